/*
 * Drives three power-up buttons that share one purchase path. OnEnable paints each from the owned
 * amount, the price and the ad's availability. A press goes through Buy or BuyAd, which take the
 * power-up's success handler as a member pointer. That handler fires the power-up, hides the spent
 * buttons and logs the use.
 */
#include "run/hud/BuyPowerUp.h"

#include "economy/Consumables.h"
#include "economy/CurrencyManager.h"
#include "engine/data/TypeRegistry.h"
#include "run/player/PlayerController.h"
#include "services/game/BalanceSettings.h"
#include "run/powerups/PowerUpController.h"
#include "services/analytics/GameAnalytics.h"

ENGINE_REGISTER_TYPE(BuyPowerUp, "BuyPowerUp", engine::Script, ENGINE_METHOD(BuyTinyDash), ENGINE_METHOD(BuySuperDash),
                     ENGINE_METHOD(BuyBike), ENGINE_METHOD(BuyTinyDashAd), ENGINE_METHOD(BuySuperDashAd),
                     ENGINE_METHOD(BuyBikeAd), ENGINE_METHOD(HideMe))

using Tolvane::AdTag;
using Tolvane::ConsumableManager;
using Tolvane::GameAnalytics;

namespace {
// An unbound reference is skipped, so a layout may leave out any of the widgets.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
Quillrun::BalanceSettings& Tuning() { return Quillrun::BalanceSettings::current(); }
} // namespace

void BuyPowerUp::Awake() {
    // The token lives from Awake to OnDestroy, so the subscription outlasts a disable. The lambda
    // holds a bare this, which makes the release in OnDestroy necessary.
    _died = Quillrun::PlayerController::died.Subscribe([this] { HideMe(); });
}

void BuyPowerUp::OnEnable() { InitializePowerupUI(); }

// Sets the widgets inside the buttons but not buttonGO, so a button hidden after a use stays
// hidden when the bar is enabled again.
void BuyPowerUp::InitializePowerupUI() {
    // Each tag must match the one its Buy...Ad method passes, or the ad button would reflect the
    // availability of a different ad.
    SetPowerupUI(tinyDashUI, TINY_DASH_ID, Tuning().TINY_DASH_BOOST_PRICE, AdTag::Gadget1);
    SetPowerupUI(superDashUI, SUPER_DASH_ID, Tuning().SUPER_DASH_BOOST_PRICE, AdTag::Gadget2);
    SetPowerupUI(bikeBoostUI, BIKE_ID, Tuning().BIKE_BOOST_PRICE, AdTag::Gadget3);
}

void BuyPowerUp::SetPowerupUI(PowerupButtonUI& ui, int consumableId, int price, AdTag tag) {
    const bool owned = ConsumableManager::CheckAmount(consumableId);
    // The price and owned parts exclude each other, and the ad is offered only when nothing is
    // owned. An amount of 2 is written as "x2".
    SetActive(ui.videoAdButton, !owned && Tolvane::AdsManager::IsRewardedVideoAvailable(tag));
    SetActive(ui.priceGO, !owned);
    SetActive(ui.ownedGO, owned);
    if (engine::Text* t = ui.ownedAmount.Get())
        t->text = "x" + std::to_string(ConsumableManager::GetAmount(consumableId));
    if (engine::Text* t = ui.boostPrice.Get()) t->text = std::to_string(price);
}

void BuyPowerUp::Buy(int consumableId, int price, void (BuyPowerUp::*succeed)()) {
    // An owned consumable is used up first and no coins are touched; the success handler then runs
    // at once, within the press.
    if (ConsumableManager::CheckAmount(consumableId)) {
        ConsumableManager::Consume(consumableId);
        (this->*succeed)();
        return;
    }
    // The replies may come after the HUD is gone (a reload): they find it again first.
    const engine::Ref<BuyPowerUp> self(this);
    // The price is captured by value, so the analytics report what was charged even if the tuning
    // changes before the reply. They are logged before the HUD is looked up because the coins are
    // spent whether or not it still exists.
    CurrencyManager::SpendCoins(
        price,
        [self, consumableId, price, succeed] {
            GameAnalytics::SpendCoins(price, "consumable_buy");
            GameAnalytics::AcquireConsumable(ConsumableManager::GetName(consumableId), "buy");
            if (BuyPowerUp* me = self.Get()) (me->*succeed)();
        },
        [self] {
            if (BuyPowerUp* me = self.Get()) me->OnBuyFailed();
        });
}

void BuyPowerUp::BuyAd(int consumableId, AdTag tag, void (BuyPowerUp::*succeed)()) {
    // An ad's reply can come much later, after a reload destroyed this HUD.
    const engine::Ref<BuyPowerUp> self(this);
    Tolvane::AdsManager::ShowRewardedVideo(
        tag,
        [self, consumableId, succeed] {
            BuyPowerUp* me = self.Get();
            if (!me) return;
            GameAnalytics::AcquireConsumable(ConsumableManager::GetName(consumableId), "buy");
            (me->*succeed)();
        },
        [self] {
            if (BuyPowerUp* me = self.Get()) me->OnBuyFailed();
        });
}

void BuyPowerUp::BuyTinyDash() { Buy(TINY_DASH_ID, Tuning().TINY_DASH_BOOST_PRICE, &BuyPowerUp::OnBuyTinyDashSucceed); }
void BuyPowerUp::BuySuperDash() {
    Buy(SUPER_DASH_ID, Tuning().SUPER_DASH_BOOST_PRICE, &BuyPowerUp::OnBuySuperDashSucceed);
}
void BuyPowerUp::BuyBike() { Buy(BIKE_ID, Tuning().BIKE_BOOST_PRICE, &BuyPowerUp::OnBuyBikeSucceed); }
void BuyPowerUp::BuyTinyDashAd() { BuyAd(TINY_DASH_ID, AdTag::Gadget1, &BuyPowerUp::OnBuyTinyDashSucceed); }
void BuyPowerUp::BuySuperDashAd() { BuyAd(SUPER_DASH_ID, AdTag::Gadget2, &BuyPowerUp::OnBuySuperDashSucceed); }
void BuyPowerUp::BuyBikeAd() { BuyAd(BIKE_ID, AdTag::Gadget3, &BuyPowerUp::OnBuyBikeSucceed); }

void BuyPowerUp::HideMe() { gameObject()->SetActive(false); }

void BuyPowerUp::OnBuyTinyDashSucceed() {
    if (Quillrun::PowerUpController* s = Quillrun::PowerUpController::instance()) s->DoTinyDash();
    SetActive(tinyDashUI.buttonGO, false);
    SetActive(superDashUI.buttonGO, false);
    // Logged for owned and bought dashes alike: a bought one records an acquire and then this use,
    // an owned one only the use.
    GameAnalytics::UseConsumable(ConsumableManager::GetName(TINY_DASH_ID));
}

void BuyPowerUp::OnBuySuperDashSucceed() {
    if (Quillrun::PowerUpController* s = Quillrun::PowerUpController::instance()) s->DoSuperDash();
    SetActive(superDashUI.buttonGO, false);
    SetActive(tinyDashUI.buttonGO, false);
    GameAnalytics::UseConsumable(ConsumableManager::GetName(SUPER_DASH_ID));
}

void BuyPowerUp::OnBuyBikeSucceed() {
    if (Quillrun::PowerUpController* s = Quillrun::PowerUpController::instance()) s->DoBike();
    SetActive(bikeBoostUI.buttonGO, false);
    GameAnalytics::UseConsumable(ConsumableManager::GetName(BIKE_ID));
}
