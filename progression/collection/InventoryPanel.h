#pragma once
// The collection screen: the records of one kind as a row of models, ordered by rank
// then id, and the detail area of the picked one (name, description, rank, a stat row
// and a description per ability) with the buttons that buy, upgrade or select it.
// InventoryButton opens it on one kind from the menu, with a badge when something of
// that kind can be bought or upgraded.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Text.h"
#include "progression/collection/AbilitySlots.h"
#include "progression/collection/Lootboxes.h"
#include "progression/collection/PrefabUIDisplay.h"
#include "progression/collection/RankDisplayer.h"
#include "progression/equippables/BaseEquippableData.h"
#include "ui/Panel.h"

namespace Quillrun {

class InventoryPanel : public Tolvane::UI::Panel {
public:
    static constexpr int SCROLL_DELAY_FRAMES = 2;

    engine::Ref<engine::Text> _collectionHeaderUI;
    engine::Ref<engine::Text> _selectedDataName;
    engine::Ref<engine::Text> _selectedDescription;
    engine::Ref<RankDisplayer> _selectedRank;
    engine::Ref<engine::ScrollRect> _collectionScrollRect;
    engine::Ref<engine::GameObject> _characterTemplate;
    engine::Ref<engine::Transform> _statSlotParent;
    engine::Ref<engine::GameObject> _statSlotPrefab;
    engine::Ref<engine::GameObject> _upgradeButton;
    engine::Ref<engine::Image> _upgradeButtonIconImage;
    engine::Ref<engine::Text> _upgradeButtonText;
    engine::Ref<engine::GameObject> _purchaseButton;
    engine::Ref<engine::Image> _purchaseButtonIconImage;
    engine::Ref<engine::Text> _purchaseButtonText;
    engine::Ref<engine::GameObject> _purchaseButtonNotif;
    engine::Ref<engine::GameObject> _adUnlockButton;
    engine::Ref<engine::Text> _adUnlockButtonText;
    engine::Ref<engine::GameObject> _maxLevelUI;
    engine::Ref<engine::GameObject> _notOwnedUI;
    engine::Ref<engine::GameObject> _ownedUI;
    engine::Ref<engine::GameObject> _statDescriptionPanel;
    engine::Ref<engine::Transform> _statDescriptionParent;
    engine::Ref<engine::GameObject> _descriptionPrefab;
    engine::Ref<LootboxButtonUI> _lootboxButtonUI;
    // The coin and video icons of the upgrade button's two faces.
    engine::Ref<engine::Sprite> _coinIcon;
    engine::Ref<engine::Sprite> _videoIcon;
    // The kind shown (the scene sets the first one).
    EquippableType _inventoryType = EquippableType::Character;

    void Toggle(bool show) override;
    void ForceInventoryType(EquippableType type);
    void SetInventoryType(EquippableType type);
    void FocusSlot(BaseEquippableData* data);
    void FocusSlot(PrefabUIDisplay* slot);
    void OnUpgradeClick();
    void OnPurchaseClick();
    void OnSelectButtonClick();
    void ToggleStatDescriptionPanel(bool show);
    void OnAbilityDescriptionPanelToggled(bool show) { ToggleStatDescriptionPanel(show); }

    EquippableType inventoryType() const { return _inventoryType; }
    BaseEquippableData* currentlySelectedData() const { return _currentlySelectedData.Get(); }
    const std::vector<engine::Ref<PrefabUIDisplay>>& slots() const { return _dataScrollItems; }
    const std::vector<engine::Ref<BaseStatSlot>>& statSlots() const { return _baseStatSlots; }
    // The header term of a kind ("Baby Collection", ...).
    static const char* HeaderTerm(EquippableType type);
    // The id the ads left for a record are counted under: its full class name and id.
    static std::string AdCountId(const BaseEquippableData& data);

    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshUI();
    void RebuildRow();
    void PickSlot(BaseEquippableData* data);
    void RefreshStats();
    void RefreshSlotLooks();
    void ScrollToPicked();
    void UnlockWithReveal(BaseEquippableData& data);
    PrefabUIDisplay* SlotOf(const BaseEquippableData* data) const;
    void OpenCoinShop();

    std::vector<engine::Ref<PrefabUIDisplay>> _dataScrollItems;
    std::vector<engine::Ref<BaseStatSlot>> _baseStatSlots;
    engine::Ref<BaseEquippableData> _currentlySelectedData;
    engine::EventTokenList _listeners;
};

class InventoryButton : public engine::Script {
public:
    engine::Ref<engine::GameObject> _notification;
    EquippableType _type = EquippableType::Character;

    void SetButtonType(EquippableType type);
    void OnShowInventoryClicked();
    void UpdateNotification();
    // Something of the kind can be bought or the selected record upgraded.
    static bool HasSomethingToGet(EquippableType type);

    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventTokenList _listeners;
};

} // namespace Quillrun
