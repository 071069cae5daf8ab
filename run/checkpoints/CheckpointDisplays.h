#pragma once
// Small views of the checkpoint level: the scenery set switched on per level, the
// "new checkpoint" banner shown for a while after each checkpoint, and the best
// distance label.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
} // namespace engine

namespace Quillrun {

// Switches on the scenery object of the current checkpoint level (the last one past
// the end of the list) and every other one off.
class StageToggleOnCheckpoint : public engine::Script {
public:
    std::vector<engine::Ref<engine::GameObject>> gameObjects;
    void Refresh();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventTokenList _listeners;
};

// Shows its banner after a checkpoint reached past run distance 500, for a few seconds.
class NewCheckpointPanel : public engine::Script {
public:
    static constexpr int MIN_DISTANCE = 500;
    engine::Ref<engine::GameObject> _checkpointText;
    float _enableDuration = 3;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine ShowBanner();
    engine::EventToken _checkpointToken;
    engine::RoutineHandle _showing;
};

// Shows the best distance ("123m") each time it comes on.
class InGameCheckpointPanel : public engine::Script {
public:
    engine::Ref<engine::Text> _highScoreText;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
};

} // namespace Quillrun
