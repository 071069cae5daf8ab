/*
 * Fills a level's sign with its number and one bonus at a time, as text plus a picture. Enabling
 * shows the first bonus at or after the current level; from then on LevelLandController's two
 * browse events move it, each step starting from the reward held in _showingLevelReward. The
 * picture is either a sprite loaded from resources or a model rendered into a sprite owned through
 * _cachedSprite, which must leave the renderer before it is freed. A separate small script turns
 * on the one object whose index equals the checkpoint level.
 */
#include "run/level/LevelBillboard.h"

#include "economy/SerializableItem.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "run/checkpoints/CheckpointManager.h"
#include "run/level/LevelLandController.h"
#include "run/level/LevelManager.h"
#include "progression/equippables/EquippableItem.h"
#include "ui/render/PrefabToImage.h"
#include "services/localization/LocalizeUtils.h"

ENGINE_REGISTER_TYPE(Quillrun::LevelBillboard, "Quillrun.LevelBillboard", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::LevelReplacer, "Quillrun.LevelReplacer", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::LevelContentLoader, "Quillrun.LevelContentLoader", engine::Script)

namespace Quillrun {

using Tolvane::LocalizeUtils;
using Tolvane::TermCategory;

void LevelBillboard::OnEnable() {
    // The events are static and can outlive this object, so the handlers hold a Ref and test it on
    // each call instead of capturing this.
    const engine::Ref<LevelBillboard> self(this);
    _browse += LevelLandController::prevRewardClicked.Subscribe([self] {
        if (LevelBillboard* b = self.Get()) b->ShowPrevReward();
    });
    _browse += LevelLandController::nextRewardClicked.Subscribe([self] {
        if (LevelBillboard* b = self.Get()) b->ShowNextReward();
    });
    UpdateBillboard();
}

// Clearing the tokens stops browsing while disabled; OnEnable subscribes anew. The renderer drops
// its pointer first because it may be showing the cached sprite that is destroyed next.
void LevelBillboard::OnDisable() {
    _browse.Clear();
    if (engine::SpriteRenderer* sr = _levelBonusRewardsSR.Get()) sr->sprite = nullptr;
    Tolvane::PrefabToImage::DestroySprite(_cachedSprite);
}

void LevelBillboard::UpdateBillboard() {
    if (engine::TextRenderer* t = _levelText.Get()) {
        t->text = LocalizeUtils::GetFormat(LEVEL_NUMBER_FORMAT, LevelManager::currentLevel());
    }
    ShowReward(LevelManager::GetNextOneOffRewards());
}

void LevelBillboard::ShowNextReward() {
    // With no reward on show, starting one below the current level makes the lookup include that
    // level: at level 10 it asks for what follows 9 and gets 10. From a shown 10 it rounds 11 up
    // to 15.
    const int shown = _showingLevelReward ? _showingLevelReward->level : LevelManager::currentLevel() - 1;
    if (std::optional<LevelModeReward> next = LevelManager::GetNextOneOffRewards(shown)) ShowReward(next);
}

// Steps to the last multiple of 5 strictly below the shown reward, so 15 leads to 10. With nothing
// shown there is no level to step back from.
void LevelBillboard::ShowPrevReward() {
    if (!_showingLevelReward) return;
    // Before level 6 there is nothing earlier: the billboard keeps its reward.
    if (std::optional<LevelModeReward> prev = LevelManager::GetPrevOneOffRewards(_showingLevelReward->level)) {
        ShowReward(prev);
    }
}

void LevelBillboard::ShowReward(const std::optional<LevelModeReward>& reward) {
    // Stored before the empty check below, so browsing can still step past a row that has no
    // items.
    _showingLevelReward = reward;
    if (engine::GameObject* g = _levelRewardObtainedGO.Get()) {
        // Winning level 10 for the first time raises the highest level to 11, and only then is the
        // bonus of level 10 marked as obtained; while the highest is 10 it is still to be won.
        g->SetActive(reward && reward->level < LevelManager::highestLevel());
    }
    engine::TextRenderer* header = _levelBonusHeaderText.Get();
    engine::TextRenderer* amount = _levelBonusRewardsText.Get();
    engine::SpriteRenderer* picture = _levelBonusRewardsSR.Get();
    if (!reward || reward->reward.empty()) {
        if (header) header->text.clear();
        if (amount) amount->text.clear();
        if (picture) picture->sprite = nullptr;
        return;
    }
    if (header) header->text = LocalizeUtils::GetFormat(TermCategory::Game, LEVEL_BONUS_HEADER_FORMAT, reward->level);
    // Only the row's first item is pictured; the empty check above is what makes front() valid.
    const LevelRewardItem& first = reward->reward.front();
    const Tolvane::SerializableItem item(first.id, static_cast<Tolvane::ItemType>(first.itemType), first.amount);
    const std::string icon = item.iconSprite();
    if (!icon.empty()) {
        if (amount) amount->text = item.amountString() + "x";
        if (picture) {
            picture->sprite = engine::Resources::Load<engine::Sprite>(icon);
            engine::Transform* t = picture->transform();
            const engine::Vector3 p = t->localPosition();
            // Only x changes, y and z keep their placed values. An icon shares the sign with the
            // amount text, while a rendered model is put at x 0 with no amount.
            t->SetLocalPosition({1.2f, p.y, p.z});
            t->SetLocalScale({2, 2, 1});
        }
        return;
    }
    // An equippable shows its model, rendered; an item with neither leaves the picture.
    Tolvane::ItemPtr concrete = item.ToItem();
    // The cast gives null for a null item or one of another kind, so those end up without a model
    // just like an equippable that has no data or prefab.
    const auto* equippable = dynamic_cast<const Tolvane::EquippableItem*>(concrete.get());
    engine::GameObject* model = equippable && equippable->data() ? equippable->data()->prefab.Get() : nullptr;
    if (!model) return;
    if (amount) amount->text.clear();
    ShowRenderedPicture(model);
}

void LevelBillboard::ShowRenderedPicture(engine::GameObject* iconTemplate) {
    engine::SpriteRenderer* picture = _levelBonusRewardsSR.Get();
    if (!picture) return;
    std::unique_ptr<engine::Sprite> sprite =
        Tolvane::PrefabToImage::GetSpriteWithAlphaInstant(iconTemplate, 64, 64, true,
                                                          Tolvane::PrefabToImage::FRONT_OF_FLAT_MODEL);
    // Without a new sprite the earlier one stays in place, as nothing has been released yet.
    if (!sprite) return;
    // The renderer holds a plain pointer, so it must let go of the old cached sprite before that
    // is destroyed. A resource sprite on show fails this test and stays until the assignment
    // below.
    if (picture->sprite == _cachedSprite.get()) picture->sprite = nullptr;
    Tolvane::PrefabToImage::DestroySprite(_cachedSprite);
    _cachedSprite = std::move(sprite);
    picture->sprite = _cachedSprite.get();
    engine::Transform* t = picture->transform();
    const engine::Vector3 p = t->localPosition();
    t->SetLocalPosition({0.0f, p.y, p.z});
    t->SetLocalScale({6, 6, 1});
}

// The shown reward and the rendered sprite are run-time state and are not visited.
void LevelBillboard::VisitFields(engine::FieldVisitor& v) {
    v.Field("_levelText", _levelText);
    v.Field("_levelRewardObtainedGO", _levelRewardObtainedGO);
    v.Field("_levelBonusHeaderText", _levelBonusHeaderText);
    v.Field("_levelBonusRewardsText", _levelBonusRewardsText);
    v.Field("_levelBonusRewardsSR", _levelBonusRewardsSR);
}

// Index i stands for checkpoint level i: at level 2 just go[2] is active, and a level outside the
// list switches them all off. Empty slots are skipped.
void LevelReplacer::OnEnable() {
    for (std::size_t i = 0; i < go.size(); ++i)
        if (engine::GameObject* g = go[i].Get()) g->SetActive(static_cast<int>(i) == CheckpointManager::level);
}

} // namespace Quillrun
