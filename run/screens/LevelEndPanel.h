#pragma once
// The screen of a won level: shows and pays the level's reward (when the level was
// played for the first time), its lines revealed one by one, then ends the run like the
// game-over view.
#include <optional>

#include "economy/SerializableItem.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Text.h"
#include "run/screens/GameEndPanel.h"
#include "services/game/BalanceSettings.h"
#include "ui/scene/ToggleChildrenOneByOne.h"

namespace Quillrun {

class LevelEndPanel : public GameEndPanel {
public:
    // Reveals the reward's lines one by one; the lines of kinds not in the reward stay off.
    engine::Ref<Tolvane::ToggleChildrenOneByOne> _childToggler;
    engine::Ref<engine::GameObject> _rewardParent;
    engine::Ref<engine::Text> _coinText;
    engine::Ref<engine::Text> _gemText;
    std::optional<Tolvane::Reward> _cachedReward;

    void Init() override;
    void Reset() override;

    // The reward of a level-mode row as the economy's reward.
    static Tolvane::Reward ToReward(const LevelModeReward& row);
    bool rewardPaid() const { return _rewardPaid; }

    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LayOut();
    engine::EventToken _completed;
    bool _rewardPaid = false;
};

} // namespace Quillrun
