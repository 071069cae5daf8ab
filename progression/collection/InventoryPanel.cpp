/*
 * Runs the collection screen for one kind of record at a time, and the menu button that opens it.
 * RefreshUI takes the kind's active record, rebuilds the sorted slot row and fills the detail
 * area; after that, clicks and events go through PickSlot, which moves the picked record and ends
 * in RefreshStats. Picking only changes what is looked at; OnSelectButtonClick makes it the
 * selected record. Upgrades and purchases finish in callbacks, which hold weak references and
 * check them again, since panel or record may be gone by then. InventoryButton shows a mark when
 * something is affordable.
 */
#include "progression/collection/InventoryPanel.h"

#include <algorithm>
#include <cctype>

#include "economy/AdsManager.h"
#include "economy/CurrencyManager.h"
#include "economy/ads/RewardedVideoItem.h"
#include "economy/shop/ShopManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/RectTransform.h"
#include "foundation/scene/TransformUtils.h"
#include "progression/collection/ClawSelector.h"
#include "progression/collection/EquippableDisplay.h"
#include "progression/collection/RewardPanel.h"
#include "progression/equippables/EquippableManager.h"
#include "services/analytics/GameAnalytics.h"
#include "services/localization/LocalizeUtils.h"
#include "services/state/StateManager.h"
#include "services/time/TimeManager.h"
#include "ui/PanelManager.h"
#include "ui/UIUtils.h"

ENGINE_REGISTER_TYPE(Quillrun::InventoryPanel, "InventoryPanel", Tolvane::UI::Panel, ENGINE_METHOD(Hide), ENGINE_METHOD(OnUpgradeClick),
                     ENGINE_METHOD(OnPurchaseClick), ENGINE_METHOD(OnSelectButtonClick),
                     ENGINE_METHOD(ToggleStatDescriptionPanel), ENGINE_METHOD(OnAbilityDescriptionPanelToggled))
ENGINE_REGISTER_TYPE(Quillrun::InventoryButton, "InventoryButton", engine::Script, ENGINE_METHOD(OnShowInventoryClicked))

namespace Quillrun {

using Tolvane::CurrencyManager;
using Tolvane::LocalizeUtils;
using Tolvane::TermCategory;

namespace {
constexpr const char* UPGRADE_VIDEO_TERM = "Watch Ad to <color=red><size=140%>Upgrade</size></color>";

// Levels whose upgrade is paid with a video instead of coins.
bool IsVideoUpgradeLevel(int level) { return level == 4 || level == 9; }

// Gives the prefix of the analytics labels: the kind Pet becomes "pet", and so "pet_upgrade" or
// "pet_buy". The unsigned char parameter matters because std::tolower is undefined for negative
// values.
std::string LowerTypeName(EquippableType type) {
    std::string name(engine::EnumName(type));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

void SetShown(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* g = o.Get()) g->SetActive(shown);
}

// Picks the shop page that sells the currency of a price, falling back to the coin page without
// one.
Tolvane::ItemType ShopPageOf(const Tolvane::Item* cost) {
    return cost ? cost->type() : Tolvane::ItemType::Coin;
}
} // namespace

void InventoryPanel::VisitFields(engine::FieldVisitor& v) {
    Panel::VisitFields(v);
    v.Field("_collectionHeaderUI", _collectionHeaderUI);
    v.Field("_selectedDataName", _selectedDataName);
    v.Field("_selectedDescription", _selectedDescription);
    v.Field("_selectedRank", _selectedRank);
    v.Field("_collectionScrollRect", _collectionScrollRect);
    v.Field("_characterTemplate", _characterTemplate);
    v.Field("_statSlotParent", _statSlotParent);
    v.Field("_statSlotPrefab", _statSlotPrefab);
    v.Field("_upgradeButton", _upgradeButton);
    v.Field("_upgradeButtonIconImage", _upgradeButtonIconImage);
    v.Field("_upgradeButtonText", _upgradeButtonText);
    v.Field("_purchaseButton", _purchaseButton);
    v.Field("_purchaseButtonIconImage", _purchaseButtonIconImage);
    v.Field("_purchaseButtonText", _purchaseButtonText);
    v.Field("_purchaseButtonNotif", _purchaseButtonNotif);
    v.Field("_adUnlockButton", _adUnlockButton);
    v.Field("_adUnlockButtonText", _adUnlockButtonText);
    v.Field("_maxLevelUI", _maxLevelUI);
    v.Field("_notOwnedUI", _notOwnedUI);
    v.Field("_ownedUI", _ownedUI);
    v.Field("_statDescriptionPanel", _statDescriptionPanel);
    v.Field("_statDescriptionParent", _statDescriptionParent);
    v.Field("_descriptionPrefab", _descriptionPrefab);
    v.Field("_lootboxButtonUI", _lootboxButtonUI);
    v.Field("_coinIcon", _coinIcon);
    v.Field("_videoIcon", _videoIcon);
    v.Field("_inventoryType", _inventoryType);
}

// Returns null for a value outside the enum, which ForceInventoryType turns into a fixed header
// text.
const char* InventoryPanel::HeaderTerm(EquippableType type) {
    switch (type) {
    case EquippableType::Character: return "Baby Collection";
    case EquippableType::Pet: return "Pet Collection";
    case EquippableType::Ink: return "Inky Collection";
    case EquippableType::Mount: return "Mount Collection";
    }
    return nullptr;
}

// Builds the key under which a record's video price is tracked: kind value 1 and id 3 give
// "Quillrun.PetData3". The names are indexed by the kind's numeric value, so their order must
// follow the enum. RefreshStats and OnPurchaseClick both use this key, so the amount shown and the
// one being paid belong together.
std::string InventoryPanel::AdCountId(const BaseEquippableData& data) {
    static constexpr const char* CLASS_NAMES[] = {"Quillrun.CharacterData", "Quillrun.PetData", "Quillrun.InkPetData",
                                                  "Quillrun.MountData"};
    const int kind = static_cast<int>(data.type());
    const char* name = kind >= 0 && kind < 4 ? CLASS_NAMES[kind] : "Quillrun.BaseEquippableData";
    return std::string(name) + std::to_string(data.id);
}

void InventoryPanel::Toggle(bool show) {
    // Only a real hide returns to the menu: hiding a panel that is not shown leaves the
    // app state alone.
    const bool wasShown = isShown();
    // The base call changes the shown state, which is why it was read beforehand.
    Panel::Toggle(show);
    if (show) {
        Tolvane::StateManagement::StateManager::Set(Tolvane::StateManagement::State::Inventory);
    } else if (wasShown) {
        Tolvane::StateManagement::StateManager::Set(Tolvane::StateManagement::State::Menu);
    }
}

void InventoryPanel::OnEnable() {
    SetShown(_statDescriptionPanel, false);
    // The forced variant is needed here: SetInventoryType would skip the rebuild because the kind
    // is unchanged, and records may have changed while the panel was off.
    ForceInventoryType(_inventoryType);
    // Compares with the kind at the time of the event, so the subscriptions stay right when the
    // panel switches to another kind.
    auto own = [this](EquippableType type) { return type == _inventoryType; };
    _listeners += EquippableManager::equippableUnlocked.Subscribe([this, own](EquippableType type, BaseEquippableData*) {
        if (!own(type)) return;
        RefreshSlotLooks();
        RefreshStats();
    });
    _listeners += EquippableManager::equippableLevelled.Subscribe([this, own](EquippableType type, BaseEquippableData*) {
        if (own(type)) RefreshStats();
    });
    _listeners += EquippableManager::selectedEquippableChanged.Subscribe(
        [this, own](EquippableType type, BaseEquippableData* data) {
            if (!own(type)) return;
            // A selection made outside the row moves the pick as well. When the record is already
            // picked this returns early, yet the slots below still need redrawing because the
            // selected one changed.
            PickSlot(data);
            RefreshSlotLooks();
        });
    _listeners += RewardPanel::onRewardUsedNow.Subscribe([this, own](EquippableType type, BaseEquippableData*) {
        if (own(type)) Hide();
    });
    _listeners += RewardPanel::onRewardCollected.Subscribe([this, own](EquippableType type, BaseEquippableData* data) {
        // Brings the newly collected record into view, not just into the detail area.
        if (own(type)) FocusSlot(data);
    });
    // Strokes are off while the panel is enabled; OnDisable switches them on again.
    if (CollectionHooks::toggleBrush) CollectionHooks::toggleBrush(false);
}

void InventoryPanel::OnDisable() {
    _listeners.Clear();
    if (CollectionHooks::toggleBrush) CollectionHooks::toggleBrush(true);
}

void InventoryPanel::SetInventoryType(EquippableType type) {
    if (type != _inventoryType) ForceInventoryType(type);
}

void InventoryPanel::ForceInventoryType(EquippableType type) {
    // Stored first, because RefreshUI reads the kind from this field.
    _inventoryType = type;
    if (engine::Text* header = _collectionHeaderUI.Get()) {
        const char* term = HeaderTerm(type);
        header->text = term ? LocalizeUtils::Get(TermCategory::Inventory, term) : "Undefined Collection";
    }
    if (LootboxButtonUI* lootbox = _lootboxButtonUI.Get()) lootbox->SetLootboxType(type);
    if (RankDisplayer* rank = _selectedRank.Get()) rank->SetEquippableType(type);
    RefreshUI();
}

void InventoryPanel::RefreshUI() {
    // Set before the row is built, since RebuildRow marks the slot of this record as selected.
    _currentlySelectedData = EquippableManager::GetActiveData(_inventoryType);
    RebuildRow();
    // Null means "redraw the current one". Passing the active record itself would return early, as
    // it is already the current one, and leave the details of the previous kind on screen.
    PickSlot(nullptr);
}

// Replaces all slots with new ones for the current kind, ordered by rank and then id, and
// schedules a scroll to the picked one.
void InventoryPanel::RebuildRow() {
    for (engine::Ref<PrefabUIDisplay>& slot : _dataScrollItems) {
        if (PrefabUIDisplay* s = slot.Get()) {
            // The claw may hang under this slot and would be destroyed along with it.
            ClawSelector::ReleaseFrom(s->transform());
            // Off at once so the row's layout no longer counts it.
            s->gameObject()->SetActive(false);
            engine::Destroy(s->gameObject());
        }
    }
    _dataScrollItems.clear();
    engine::ScrollRect* scroll = _collectionScrollRect.Get();
    engine::Transform* content = scroll && scroll->content.Get() ? scroll->content.Get() : nullptr;
    engine::GameObject* slotTemplate = _characterTemplate.Get();
    // Checked after the old slots are gone, so a panel lacking its content or template ends with
    // an empty row.
    if (!content || !slotTemplate) return;
    std::vector<BaseEquippableData*> records = EquippableManager::GetAllData(_inventoryType).value_or(
        std::vector<BaseEquippableData*>{});
    // Lower ranks come first and ids break ties: (rank 1, id 7), (rank 0, id 9), (rank 1, id 2)
    // end up as ids 9, 2, 7.
    std::stable_sort(records.begin(), records.end(), [](const BaseEquippableData* a, const BaseEquippableData* b) {
        if (a->rank != b->rank) return static_cast<int>(a->rank) < static_cast<int>(b->rank);
        return a->id < b->id;
    });
    for (BaseEquippableData* record : records) {
        engine::GameObject* slotObject =
            engine::Instantiate(slotTemplate, engine::Vector3{0, 0, 0}, engine::Quaternion::identity(), content);
        slotObject->name = "Inventory" + std::to_string(record->id);
        // Appending in sorted order makes the sibling order match the sort.
        slotObject->transform()->SetAsLastSibling();
        PrefabUIDisplay* slot = slotObject->GetComponent<PrefabUIDisplay>();
        if (!slot) continue;
        slot->SetData(record, [this](PrefabUIDisplay& clicked) { PickSlot(clicked.baseData()); });
        slot->SetSelected(record == _currentlySelectedData.Get());
        _dataScrollItems.emplace_back(slot);
    }
    // The scroll runs some frames later, when the panel may already be destroyed, so the callback
    // holds a reference it can test instead of a bare pointer.
    engine::Ref<InventoryPanel> self(this);
    Tolvane::TimeManager::WaitForFrames(SCROLL_DELAY_FRAMES, [self] {
        if (InventoryPanel* panel = self.Get()) panel->ScrollToPicked();
    });
}

void InventoryPanel::ScrollToPicked() {
    PrefabUIDisplay* slot = SlotOf(_currentlySelectedData.Get());
    engine::ScrollRect* scroll = _collectionScrollRect.Get();
    // The picked record may have no slot, for example when nothing is active; the row then stays
    // where it is.
    if (!slot || !scroll) return;
    Tolvane::UIUtils::ScrollToCenter(scroll, dynamic_cast<const engine::RectTransform*>(slot->transform()), 0);
}

// Finds the slot by record identity; null data never matches, so callers can pass the current pick
// unchecked.
PrefabUIDisplay* InventoryPanel::SlotOf(const BaseEquippableData* data) const {
    for (const engine::Ref<PrefabUIDisplay>& slot : _dataScrollItems)
        if (PrefabUIDisplay* s = slot.Get(); s && data && s->baseData() == data) return s;
    return nullptr;
}

void InventoryPanel::FocusSlot(BaseEquippableData* data) {
    PickSlot(data);
    // Runs even when PickSlot returned early, so focusing the record already picked still scrolls
    // back to it.
    ScrollToPicked();
}

void InventoryPanel::FocusSlot(PrefabUIDisplay* slot) {
    if (slot) FocusSlot(slot->baseData());
}

// With no record: fill the detail area with the current one (the screen's refresh).
void InventoryPanel::PickSlot(BaseEquippableData* data) {
    if (data) {
        // Clicking the picked slot again does nothing, which spares RefreshStats destroying and
        // recreating the description rows.
        if (data == _currentlySelectedData.Get()) return;
        _currentlySelectedData = data;
    }
    BaseEquippableData* current = _currentlySelectedData.Get();
    // Goes over every slot, so the previous pick loses its mark in the same pass that sets the new
    // one.
    for (engine::Ref<PrefabUIDisplay>& slot : _dataScrollItems)
        if (PrefabUIDisplay* s = slot.Get()) s->SetSelected(s->baseData() == current);
    if (engine::Text* name = _selectedDataName.Get())
        name->text = current ? LocalizeUtils::Get(TermCategory::Inventory, current->displayName) : std::string();
    if (engine::Text* text = _selectedDescription.Get())
        text->text = current ? LocalizeUtils::Get(TermCategory::Inventory, current->description) : std::string();
    if (RankDisplayer* rank = _selectedRank.Get()) rank->ForceSetEquippable(current);
    RefreshStats();
}

void InventoryPanel::RefreshSlotLooks() {
    for (engine::Ref<PrefabUIDisplay>& slot : _dataScrollItems)
        if (PrefabUIDisplay* s = slot.Get()) s->ForceRefreshUI();
}

// Redraws everything that depends on the picked record's level, ownership and price. It changes no
// record, so it can be called after any event; with nothing picked it leaves the screen as it is.
void InventoryPanel::RefreshStats() {
    BaseEquippableData* data = _currentlySelectedData.Get();
    if (!data) return;
    const std::vector<BaseEquippableData::AbilityPtr> abilities = data->activeAbilities();
    // The description list.
    if (engine::Transform* parent = _statDescriptionParent.Get()) {
        // Immediate destruction keeps the old rows from sharing the list with the new ones added
        // right after.
        Tolvane::TransformUtils::DestroyAllChildrenImmediate(parent);
        if (engine::GameObject* prefab = _descriptionPrefab.Get())
            for (const BaseEquippableData::AbilityPtr& ability : abilities)
                if (auto* row = engine::Instantiate(prefab, parent, false)->GetComponent<AbilityDescriptionSlot>())
                    row->Set(*ability);
    }
    // The stat rows, reused and grown on demand.
    if (engine::Transform* parent = _statSlotParent.Get()) {
        // Rows are kept between records: going from two abilities to three creates one row, and
        // going on to a single ability hides the second and third in the loop below.
        for (std::size_t i = 0; i < abilities.size(); ++i) {
            BaseStatSlot* row = i < _baseStatSlots.size() ? _baseStatSlots[i].Get() : nullptr;
            if (!row) {
                engine::GameObject* prefab = _statSlotPrefab.Get();
                row = prefab ? engine::Instantiate(prefab, parent, false)->GetComponent<BaseStatSlot>() : nullptr;
                // Without a prefab, or with one lacking the component, no later ability could get
                // a row either.
                if (!row) break;
                // A row that was destroyed elsewhere leaves an empty reference, which is refilled
                // in place so that row i keeps showing ability i.
                if (i < _baseStatSlots.size()) _baseStatSlots[i] = row;
                else _baseStatSlots.emplace_back(row);
            }
            // The row may have been hidden by an earlier record with fewer abilities.
            row->gameObject()->SetActive(true);
            row->Set(abilities[i]);
        }
        for (std::size_t i = abilities.size(); i < _baseStatSlots.size(); ++i)
            if (BaseStatSlot* row = _baseStatSlots[i].Get()) row->gameObject()->SetActive(false);
    }
    const bool owned = data->isOwned();
    const int level = data->currentLevel();
    const int max = data->GetMaxAbilityLevel();
    // For an owned record exactly one of the two shows: level 3 of 10 gives the button, 10 of 10
    // the maximum label.
    SetShown(_upgradeButton, owned && level < max);
    SetShown(_maxLevelUI, owned && level >= max);
    SetShown(_notOwnedUI, !owned);
    SetShown(_ownedUI, owned);
    // Tests the level before the upgrade, so the step from 4 to 5 and the one from 9 to 10 ask for
    // a video. OnUpgradeClick uses the same test, which keeps the label and the actual payment in
    // agreement.
    if (IsVideoUpgradeLevel(level)) {
        if (engine::Image* icon = _upgradeButtonIconImage.Get()) icon->sprite = _videoIcon.Get();
        if (engine::Text* text = _upgradeButtonText.Get())
            text->text = LocalizeUtils::Get(TermCategory::Shop, UPGRADE_VIDEO_TERM);
    } else {
        if (engine::Image* icon = _upgradeButtonIconImage.Get()) icon->sprite = _coinIcon.Get();
        if (engine::Text* text = _upgradeButtonText.Get()) text->text = std::to_string(data->upgradeCost());
    }
    using Unlock = BaseEquippableData::UnlockType;
    const Unlock unlock = data->unlockRequirement;
    // A record that is neither paid nor unlocked by video, such as a free one, shows neither
    // purchase button.
    const bool paid = unlock == Unlock::Coins || unlock == Unlock::Gems || unlock == Unlock::Money;
    SetShown(_purchaseButton, !owned && paid);
    SetShown(_adUnlockButton, !owned && unlock == Unlock::RewardedVideo);
    if (LootboxButtonUI* lootbox = _lootboxButtonUI.Get()) lootbox->gameObject()->SetActive(false);
    Tolvane::ItemPtr cost = data->costItem();
    if (!cost) return;
    if (unlock == Unlock::RewardedVideo) {
        // The key is set before the amount is read, so the text is produced for this record's own
        // key.
        cost->SetId(AdCountId(*data));
        engine::Log::Info("{0}", cost->ToString());
        if (engine::Text* text = _adUnlockButtonText.Get()) text->text = cost->amountString();
    } else if (paid) {
        if (engine::Image* icon = _purchaseButtonIconImage.Get()) {
            engine::Sprite* sprite = nullptr;
            if (const std::string path = cost->iconSprite(); !path.empty())
                sprite = engine::Resources::Load<engine::Sprite>(path);
            icon->sprite = sprite;
            // With no path, or a sprite that fails to load, the icon is switched off instead of
            // showing a leftover picture.
            icon->SetEnabled(sprite != nullptr);
        }
        if (engine::Text* text = _purchaseButtonText.Get()) text->text = cost->amountString();
        // Marks the button when the player can already afford the price.
        SetShown(_purchaseButtonNotif, CurrencyManager::CheckCurrency(*cost));
    }
}

void InventoryPanel::OpenCoinShop() { Tolvane::ShopManager::ToggleUI(Tolvane::ItemType::Coin, true); }

// Pays for one level of the picked record, by video or coins depending on its level, and levels it
// up once the payment reports success.
void InventoryPanel::OnUpgradeClick() {
    BaseEquippableData* data = _currentlySelectedData.Get();
    if (!data) return;
    // The references and the kind are captured now, because by the time a video ends the panel may
    // be gone or show another kind.
    engine::Ref<InventoryPanel> self(this);
    engine::Ref<BaseEquippableData> record(data);
    const EquippableType type = _inventoryType;
    // Shared by both ways of paying. The level-up depends only on the record, so closing the panel
    // during the payment does not lose it; only the redraw is skipped.
    auto levelled = [self, record, type] {
        BaseEquippableData* r = record.Get();
        if (!r) return;
        r->LevelUp();
        if (CollectionHooks::upgradeEquippable) CollectionHooks::upgradeEquippable(type, r->displayName);
        if (InventoryPanel* panel = self.Get()) panel->RefreshStats();
    };
    // Both a refused video and a failed coin payment lead to the coin shop.
    auto refused = [self] {
        if (InventoryPanel* panel = self.Get()) panel->OpenCoinShop();
    };
    if (IsVideoUpgradeLevel(data->currentLevel())) {
        Tolvane::AdsManager::ShowRewardedVideo(Tolvane::AdTag::ItemUpgrade, levelled, refused);
        return;
    }
    // The price of this upgrade, read before the level moves on.
    const int cost = data->upgradeCost();
    CurrencyManager::SpendCoins(
        cost,
        [levelled, cost, type] {
            // Reports the captured price: after the level-up, upgradeCost() could already give the
            // next one.
            Tolvane::GameAnalytics::SpendCoins(cost, LowerTypeName(type) + "_upgrade");
            levelled();
        },
        refused);
}

// Does not call Unlock itself; the record is handed to the reward screen, and the acquisition is
// then reported if the hook is set.
void InventoryPanel::UnlockWithReveal(BaseEquippableData& data) {
    RewardPanel::Reveal(&data);
    if (CollectionHooks::acquireEquippable) CollectionHooks::acquireEquippable(data.type(), data.displayName);
}

void InventoryPanel::OnPurchaseClick() {
    BaseEquippableData* data = _currentlySelectedData.Get();
    using Unlock = BaseEquippableData::UnlockType;
    // Stops before any payment when there is nothing to buy.
    if (!data || data->isOwned() || data->unlockRequirement == Unlock::Free) return;
    engine::Ref<InventoryPanel> self(this);
    engine::Ref<BaseEquippableData> record(data);
    // Runs after a successful payment. If the panel is gone by then, the record is unlocked
    // without the reveal, so what was paid for still arrives.
    auto unlock = [self, record] {
        InventoryPanel* panel = self.Get();
        BaseEquippableData* r = record.Get();
        if (panel && r) panel->UnlockWithReveal(*r);
        else if (r) r->Unlock();
    };
    switch (data->unlockRequirement) {
    case Unlock::Money: Tolvane::ShopManager::TryPurchase(data->unlockCost, unlock); break;
    case Unlock::RewardedVideo: {
        Tolvane::ItemPtr cost = data->costItem();
        auto* video = dynamic_cast<Tolvane::RewardedVideoItem*>(cost.get());
        // Only a video item can be obtained by watching, so a cost of another type ends the
        // attempt.
        if (!video) return;
        // The cost item was newly fetched, so it needs the record's key again before use.
        video->SetId(AdCountId(*data));
        auto refresh = [self] {
            if (InventoryPanel* panel = self.Get()) panel->RefreshStats();
        };
        video->Obtain(Tolvane::AdTag::ItemUnlock, unlock, refresh);
        break;
    }
    case Unlock::Coins:
    case Unlock::Gems: {
        Tolvane::ItemPtr cost = data->costItem();
        if (!cost) return;
        // A shortage is handled before anything is spent: the slot shakes, the shop opens at the
        // page of the missing currency, and the purchase ends here. The player has to press the
        // button again after topping up.
        if (!CurrencyManager::CheckCurrency(*cost)) {
            if (PrefabUIDisplay* slot = SlotOf(data)) slot->ShakeUI();
            Tolvane::ShopManager::ToggleUI(ShopPageOf(cost.get()), true);
            return;
        }
        // Unlocked and reported only once the spend went through.
        const EquippableType type = _inventoryType;
        // Shared ownership lets the callback hold the price item and still be copied. The item
        // lives as long as the callback does, so its type and amount can be read for the report
        // after this method has returned.
        std::shared_ptr<Tolvane::Item> spent(std::move(cost));
        CurrencyManager::SpendCurrency(
            *spent,
            [unlock, spent, type] {
                Tolvane::GameAnalytics::SpendCurrency({static_cast<int>(spent->type()), spent->amount()},
                                                     LowerTypeName(type) + "_buy");
                unlock();
            },
            {});
        break;
    }
    case Unlock::Free: break;
    }
}

// Makes an owned record the selected one and closes the screen. One not owned only shakes its
// slot, and the panel stays open.
void InventoryPanel::OnSelectButtonClick() {
    BaseEquippableData* data = _currentlySelectedData.Get();
    if (!data) return;
    if (data->isOwned()) {
        data->SetSelected();
        Hide();
    } else if (PrefabUIDisplay* slot = SlotOf(data)) {
        slot->ShakeUI();
    }
}

void InventoryPanel::ToggleStatDescriptionPanel(bool show) { SetShown(_statDescriptionPanel, show); }

// --- the menu's button --------------------------------------------------------------

void InventoryButton::VisitFields(engine::FieldVisitor& v) {
    v.Field("_notification", _notification);
    v.Field("_type", _type);
}

// Listens to everything the mark depends on: both currencies, plus unlocks, level-ups and
// selections of its own kind. Changes missed while disabled are covered by the update at the end.
void InventoryButton::OnEnable() {
    _listeners += CurrencyManager::coinsChanged.Subscribe([this](int) { UpdateNotification(); });
    _listeners += CurrencyManager::gemsChanged.Subscribe([this](int) { UpdateNotification(); });
    auto own = [this](EquippableType type, BaseEquippableData*) {
        if (type == _type) UpdateNotification();
    };
    _listeners += EquippableManager::equippableUnlocked.Subscribe(own);
    _listeners += EquippableManager::equippableLevelled.Subscribe(own);
    _listeners += EquippableManager::selectedEquippableChanged.Subscribe(own);
    UpdateNotification();
}

void InventoryButton::OnDisable() { _listeners.Clear(); }

// True when the selected record has a level left and its upgrade is affordable, or when a record
// not owned yet can be paid for. With 250 coins, an upgrade at 300 does not count, but a locked
// record at 200 does.
bool InventoryButton::HasSomethingToGet(EquippableType type) {
    if (BaseEquippableData* selected = EquippableManager::GetSelectedData(type))
        if (selected->currentLevel() < selected->GetMaxAbilityLevel() &&
            CurrencyManager::CheckCoins(selected->upgradeCost()))
            return true;
    for (BaseEquippableData* record : EquippableManager::GetAllData(type).value_or(std::vector<BaseEquippableData*>{})) {
        if (record->isOwned()) continue;
        Tolvane::ItemPtr cost = record->costItem();
        // Records without a cost item cannot be bought, so they never raise the mark.
        if (cost && CurrencyManager::CheckCurrency(*cost)) return true;
    }
    return false;
}

void InventoryButton::UpdateNotification() { SetShown(_notification, HasSomethingToGet(_type)); }

void InventoryButton::SetButtonType(EquippableType type) {
    if (type == _type) return;
    _type = type;
    UpdateNotification();
}

void InventoryButton::OnShowInventoryClicked() {
    InventoryPanel* panel = Tolvane::UI::PanelManager::Get<InventoryPanel>();
    if (!panel) {
        engine::Log::Error("[MainMenuPanel] - Unable to Show inventory panel, Could not find our inventory panel instance");
        return;
    }
    panel->Show();
    // The panel opens with the kind it had last and is then switched; when the kind already
    // matches, this call does nothing and the row is not rebuilt.
    panel->SetInventoryType(_type);
}

} // namespace Quillrun
