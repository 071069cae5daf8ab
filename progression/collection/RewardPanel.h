#pragma once
// The one reveal of a newly unlocked equippable, whatever unlocked it (a lootbox, a
// purchase on the collection screen, a reward): it unlocks the record, shows its model
// and rank, and lets the player use it at once or collect it. It also sells the random
// lootboxes of each kind.
//
// Revealing a granted record from any feature:
//     #include "progression/collection/RewardPanel.h"
//     Quillrun::RewardPanel::Reveal(record);   // unlocks it; shows it when the panel exists
// Granting it as an item (EquippableItem::Obtain) reveals it the same way.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "progression/collection/RankDisplayer.h"
#include "progression/equippables/BaseEquippableData.h"
#include "ui/Panel.h"

namespace Quillrun {

class RewardPanel : public Tolvane::UI::Panel {
public:
    static inline engine::Event<EquippableType, BaseEquippableData*> onRewardUsedNow;
    static inline engine::Event<EquippableType, BaseEquippableData*> onRewardCollected;

    engine::Ref<engine::Transform> rewardViewerHolder;
    // The slot template (with a PrefabUIDisplay) the revealed model is shown in.
    engine::Ref<engine::GameObject> characterTemplate;
    engine::Ref<RankDisplayer> _rankDisplayer;
    // The box a lootbox's prize comes out of: shown (afresh) only for a lootbox's reveal.
    engine::Ref<engine::GameObject> _lootbox;

    // Unlocks the record and reveals it on the scene's reward panel; without a panel the
    // record is still unlocked. True when it was shown. Nothing for no record.
    static bool Reveal(BaseEquippableData* record);

    void ShowAndUnlockEquippable(BaseEquippableData* record);
    void BuyRandomLootbox(EquippableType type);
    void BuyRandomCharacterLootbox() { BuyRandomLootbox(EquippableType::Character); }
    void BuyRandomPetLootbox() { BuyRandomLootbox(EquippableType::Pet); }
    void OnUsePurchasedItemClick();
    void OnFinishRewardClick();

    BaseEquippableData* purchasedItem() const { return _purchasedItem.Get(); }
    EquippableType currentRewardItemType() const { return _currentRewardItemType; }

    void VisitFields(engine::FieldVisitor& v);

private:
    EquippableType _currentRewardItemType = EquippableType::Character;
    engine::Ref<BaseEquippableData> _purchasedItem;
};

} // namespace Quillrun
