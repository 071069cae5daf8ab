/*
 * Converts the level's reward row into an economy reward, pays it and lays out its lines. Init
 * caches the reward and subscribes to the level's completion, which shows the panel; OnEnable then
 * runs LayOut and the payment from that cache. With an empty cache the panel still shows, but its
 * reward block is hidden and nothing is paid.
 */
#include "run/screens/LevelEndPanel.h"

#include <memory>

#include "economy/Item.h"
#include "engine/data/TypeRegistry.h"
#include "run/level/LevelLandController.h"
#include "run/level/LevelManager.h"
#include "services/time/TimeScaleManager.h"

ENGINE_REGISTER_TYPE(Quillrun::LevelEndPanel, "Quillrun.LevelEndPanel", Quillrun::GameEndPanel,
                     ENGINE_METHOD(OnRestartClick), ENGINE_METHOD(OnBackClick))

namespace Quillrun {

using Tolvane::ItemType;

// The type is cast by number, so a row's itemType has to follow ItemType's values. A row without
// items gives an empty reward, which LayOut hides.
Tolvane::Reward LevelEndPanel::ToReward(const LevelModeReward& row) {
    std::vector<Tolvane::SerializableItem> items;
    for (const LevelRewardItem& item : row.reward)
        items.emplace_back(item.id, static_cast<ItemType>(item.itemType), item.amount);
    return Tolvane::Reward(std::move(items));
}

void LevelEndPanel::Init() {
    Panel::Init();
    _completed = LevelLandController::levelCompleted.Subscribe([self = engine::Ref<LevelEndPanel>(this)] {
        if (LevelEndPanel* p = self.Get()) p->Show();
    });
    // Fixed when the scene comes up: a replayed level pays nothing.
    _cachedReward.reset();
    if (std::optional<LevelModeReward> row = LevelManager::GetLevelRewards()) _cachedReward = ToReward(*row);
}

void LevelEndPanel::Reset() {
    Panel::Reset();
    // From here on a completed level no longer shows this panel, until Init subscribes again.
    _completed.Release();
}

void LevelEndPanel::OnEnable() {
    LayOut();
    // Paid once per run, however often the screen comes up.
    if (_cachedReward && !_rewardPaid) {
        // Set before Obtain, so an OnEnable set off by the payment itself could not pay a second
        // time.
        _rewardPaid = true;
        _cachedReward->Obtain();
    }
}

void LevelEndPanel::OnDisable() { Tolvane::TimeScaleManager::SetTimescale(1.0f); }

// A reward of one Coin item turns the coin line on and the gem line off. Items of other types set
// no text, yet still count as content for the reward block.
void LevelEndPanel::LayOut() {
    bool coins = false;
    bool gems = false;
    if (_cachedReward) {
        for (const Tolvane::SerializableItem& item : _cachedReward->items()) {
            // Every item's line shows, so a reward of coins and gems shows both.
            if (item.type() == ItemType::Coin) {
                coins = true;
                if (engine::Text* t = _coinText.Get()) t->text = item.amountString();
            } else if (item.type() == ItemType::Gem) {
                gems = true;
                if (engine::Text* t = _gemText.Get()) t->text = item.amountString();
            }
        }
    }
    auto hidden = std::make_shared<Tolvane::ToggleChildrenOneByOne::ObjectList>();
    auto line = [&](const engine::Ref<engine::Text>& amount, bool shown) {
        engine::Text* t = amount.Get();
        if (!t || !t->transform()->parent()) return;
        engine::GameObject* g = t->transform()->parent()->gameObject();
        g->SetActive(shown);
        // The toggler switches children on one by one, so a line turned off here must be on its
        // ignore list or the reveal would bring it back.
        if (!shown) hidden->emplace_back(g);
    };
    line(_coinText, coins);
    line(_gemText, gems);
    if (Tolvane::ToggleChildrenOneByOne* toggler = _childToggler.Get()) toggler->SetIgnoreList(hidden);
    if (engine::GameObject* g = _rewardParent.Get()) g->SetActive(_cachedReward && !_cachedReward->items().empty());
}

void LevelEndPanel::VisitFields(engine::FieldVisitor& v) {
    GameEndPanel::VisitFields(v);
    v.Field("_childToggler", _childToggler);
    v.Field("_rewardParent", _rewardParent);
    v.Field("_coinText", _coinText);
    v.Field("_gemText", _gemText);
}

} // namespace Quillrun
