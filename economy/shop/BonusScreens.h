#pragma once
// The menu's first-purchase button and panel, the energy displays (the menu's
// energies panel and the energy info panel) and the energy shop's list.
#include <random>

#include "economy/shop/ShopData.h"
#include "engine/core/Component.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"
#include "ui/Panel.h"
#include "ui/SlotPanel.h"

namespace Tolvane::UI {

class FirstPurchaseButton : public engine::Script {
public:
    engine::Ref<engine::GameObject> _notificationIconGO;
    engine::Ref<engine::GameObject> _hintGO;
    float _hintChance = 0.1f;

    void OnClick();
    void Check();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void OnEnable() override { Check(); }
    void OnDestroy() override;

private:
    void RefreshVisible();
    engine::EventToken _click, _totalChanged, _obtained;
    // The hint is cosmetic: its draws never touch the world's generators (a seed whose first
    // draws show no hint, so the first screens of a process are the same every time).
    static inline std::minstd_rand _hintRandom{20250530u};
};

class FirstPurchasePanel : public Panel {
public:
    ItemType _shopItemType = ItemType::Coin;
    engine::Ref<engine::GameObject> _goPurchaseButtonGO;
    engine::Ref<engine::GameObject> _collectButtonGO;

    void Init() override;
    void Reset() override;
    void Toggle(bool show) override;
    void CheckPurchased(ItemType itemType, bool show);
    void OnGoPurchaseClick();
    void OnCollectClick();
    void OnCloseClick() { Hide(); }
    void VisitFields(engine::FieldVisitor& v);

private:
    void SetButtons();
    engine::EventToken _toggled, _shopToggled;
};

class EnergiesPanel : public Panel {
public:
    engine::Ref<engine::Image> _energyBar;
    engine::Ref<engine::Text> _energyLabel;
    engine::Ref<engine::Text> _regenTimeLabel;

    void SetEnergies(int count, int max);
    void SetRegenTimeSpan();
    void OnEnergyClick();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::EventToken _changed;
};

// Listens from its Init (the panel registry's), since a hidden panel is never created before it is first shown.
class EnergyInfoPanel : public Panel {
public:
    static constexpr std::string_view PREFS_ENERGY_INFO_SHOWN = "EneregyInfoShown";
    static constexpr int VIDEO_ENERGIES = 3;

    engine::Ref<engine::Text> _regenTimeText;
    engine::Ref<engine::Text> _unlimitedEnergyPriceText;
    engine::Ref<engine::GameObject> _unlimitedEnergyButtonGO;

    void Init() override;
    void Reset() override;
    void Toggle(bool show) override;
    void SetRegenTimeSpan();
    void AskForEnableNotification();
    void OnVideoAdClick();
    void OnShopClick();
    void OnCloseClick() { Toggle(false); }
    void OnUnlimitedEnergiesClick() {}
    void OnEnergyRefilled() {}
    void OnBackClick() override {}
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventToken _toggled;
};

// The energy shop's three records as slots, shown and hidden by EnergyShopManager.
class EnergyShopPanel : public SlotPanel<ShopItem> {
public:
    // The energy records are built in code, without texts or icon: each row names
    // its refill and shows this icon.
    engine::Ref<engine::Sprite> _energyIcon;

    void Init() override;
    void Reset() override;
    void OnCloseClick();
    void InitSlot(int index, Slot<ShopItem>* itemSlot, const ShopItem& item) override;
    void VisitFields(engine::FieldVisitor& v);

private:
    engine::EventToken _toggled;
};

} // namespace Tolvane::UI
