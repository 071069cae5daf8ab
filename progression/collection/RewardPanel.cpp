/*
 * Reveals a newly unlocked equippable and sells random lootboxes whose prize takes the same route.
 * Reveal and BuyRandomLootbox both lead to ShowAndUnlockEquippable, which unlocks the record,
 * rebuilds the model view and remembers the record. The two click handlers then act on that
 * remembered record, hiding the panel before they raise their event. A start-up hook also plugs
 * Reveal into EquippableItem, so granted items arrive here too.
 */
#include "progression/collection/RewardPanel.h"

#include "economy/CurrencyManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "foundation/scene/TransformUtils.h"
#include "progression/collection/PrefabUIDisplay.h"
#include "progression/equippables/EquippableItem.h"
#include "progression/equippables/EquippableManager.h"
#include "services/analytics/GameAnalytics.h"
#include "ui/PanelManager.h"

ENGINE_REGISTER_TYPE(Quillrun::RewardPanel, "RewardPanel", Tolvane::UI::Panel, ENGINE_METHOD(BuyRandomCharacterLootbox),
                     ENGINE_METHOD(BuyRandomPetLootbox), ENGINE_METHOD(OnUsePurchasedItemClick),
                     ENGINE_METHOD(OnFinishRewardClick))

namespace Quillrun {

namespace {
// A granted equippable item is revealed here when the scene has the panel.
const bool itemRevealHooked = [] {
    // Runs during static initialisation; itemRevealHooked exists to trigger it. The pointer's own
    // null is a constant initialiser, in place before code like this runs, so it cannot overwrite
    // the hook.
    Tolvane::EquippableItem::showAndUnlockEquippable = [](BaseEquippableData& record) {
        return RewardPanel::Reveal(&record);
    };
    return true;
}();
} // namespace

void RewardPanel::VisitFields(engine::FieldVisitor& v) {
    Panel::VisitFields(v);
    v.Field("rewardViewerHolder", rewardViewerHolder);
    v.Field("characterTemplate", characterTemplate);
    v.Field("_rankDisplayer", _rankDisplayer);
    v.Field("_lootbox", _lootbox);
}

bool RewardPanel::Reveal(BaseEquippableData* record) {
    if (!record) return false;
    if (RewardPanel* panel = Tolvane::UI::PanelManager::Get<RewardPanel>()) {
        panel->ShowAndUnlockEquippable(record);
        return true;
    }
    record->Unlock();
    return false;
}

void RewardPanel::BuyRandomLootbox(EquippableType type) {
    _currentRewardItemType = type;
    // True when every record of the kind is owned.
    if (EquippableManager::CanRecieveLootbox(type)) {
        engine::Log::Info("[Character Handler] - Cannot buy a new duud, we already have them all whoops");
        return;
    }
    const int price = EquippableManager::GetLootboxPrice(type);
    engine::Ref<RewardPanel> self(this);
    // The draw and the unlock sit inside the callback, so this method grants nothing until
    // SpendCoins runs it. The callback reaches the panel through a Ref and stops when that yields
    // none.
    Tolvane::CurrencyManager::SpendCoins(price, [self, price] {
        RewardPanel* panel = self.Get();
        if (!panel) return;
        Tolvane::GameAnalytics::SpendCoins(price, "lootbox_buy");
        panel->ShowAndUnlockEquippable(EquippableManager::GetRandomLockedData(panel->_currentRewardItemType));
        if (engine::GameObject* box = panel->_lootbox.Get()) box->SetActive(true);
    });
}

void RewardPanel::ShowAndUnlockEquippable(BaseEquippableData* record) {
    if (!record) return;
    record->Unlock();
    Show();
    // Switched off on every reveal, so a direct grant shows no box; a lootbox purchase switches it
    // on again once this method has returned.
    if (engine::GameObject* box = _lootbox.Get()) box->SetActive(false);
    if (engine::Transform* holder = rewardViewerHolder.Get()) {
        // The old slot goes before the new one is made under the same holder, otherwise the new
        // slot would be destroyed with it.
        Tolvane::TransformUtils::DestroyAllChildrenImmediate(holder);
        if (engine::GameObject* slotTemplate = characterTemplate.Get()) {
            engine::GameObject* slot =
                engine::Instantiate(slotTemplate, engine::Vector3{0, 0, 0}, engine::Quaternion::identity(), holder);
            slot->transform()->SetAsFirstSibling();
            if (PrefabUIDisplay* display = slot->GetComponent<PrefabUIDisplay>()) display->SetData(record, nullptr);
        }
    }
    if (RankDisplayer* rank = _rankDisplayer.Get()) rank->ForceSetEquippable(record);
    _purchasedItem = record;
    // Taken from the record because Reveal can arrive without a lootbox purchase having set the
    // kind.
    _currentRewardItemType = record->type();
}

void RewardPanel::OnUsePurchasedItemClick() {
    BaseEquippableData* record = _purchasedItem.Get();
    if (record) record->SetSelected();
    Hide();
    // Raised after Hide, so a subscriber that opens another screen does not have it opened
    // underneath a panel still to be hidden.
    if (record && onRewardUsedNow.HasSubscribers()) onRewardUsedNow.Raise(_currentRewardItemType, record);
}

void RewardPanel::OnFinishRewardClick() {
    BaseEquippableData* record = _purchasedItem.Get();
    Hide();
    if (record && onRewardCollected.HasSubscribers()) onRewardCollected.Raise(_currentRewardItemType, record);
}

} // namespace Quillrun
