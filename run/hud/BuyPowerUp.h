#pragma once
// The HUD's power-up bar: the tiny dash, the super dash and the bike, each
// fired with an owned consumable when there is one, else bought with coins at
// the tuning asset's price (or for a watched video). Either dash hides both
// dash buttons, the bike hides its own, the player's death hides the bar.
#include "economy/AdsManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/Text.h"

struct PowerupButtonUI {
    engine::Ref<engine::GameObject> buttonGO;
    engine::Ref<engine::GameObject> videoAdButton;
    engine::Ref<engine::GameObject> priceGO;
    engine::Ref<engine::GameObject> ownedGO;
    engine::Ref<engine::Text> boostPrice;
    engine::Ref<engine::Text> ownedAmount;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("buttonGO", buttonGO);
        v.Field("videoAdButton", videoAdButton);
        v.Field("priceGO", priceGO);
        v.Field("ownedGO", ownedGO);
        v.Field("boostPrice", boostPrice);
        v.Field("ownedAmount", ownedAmount);
    }
};

class BuyPowerUp : public engine::Script {
public:
    static constexpr int TINY_DASH_ID = 1;
    static constexpr int SUPER_DASH_ID = 2;
    static constexpr int BIKE_ID = 3;

    PowerupButtonUI tinyDashUI;
    PowerupButtonUI superDashUI;
    PowerupButtonUI bikeBoostUI;

    void BuyTinyDash();
    void BuySuperDash();
    void BuyBike();
    void BuyTinyDashAd();
    void BuySuperDashAd();
    void BuyBikeAd();
    void HideMe();
    void OnBuyTinyDashSucceed();
    void OnBuySuperDashSucceed();
    void OnBuyBikeSucceed();
    void OnBuyFailed() {}

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("tinyDashUI", tinyDashUI);
        v.Field("superDashUI", superDashUI);
        v.Field("bikeBoostUI", bikeBoostUI);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override { _died.Release(); }

private:
    void InitializePowerupUI();
    static void SetPowerupUI(PowerupButtonUI& ui, int consumableId, int price, Tolvane::AdTag tag);
    void Buy(int consumableId, int price, void (BuyPowerUp::*succeed)());
    void BuyAd(int consumableId, Tolvane::AdTag tag, void (BuyPowerUp::*succeed)());
    engine::EventToken _died;
};
