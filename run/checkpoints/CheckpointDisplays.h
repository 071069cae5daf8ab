#pragma once
// Small views of the checkpoint level: the scenery set switched on per level, the
// "new checkpoint" banner shown for a while after each checkpoint, the best
// distance label, and the list of the abilities the active equipment brings along.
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

class BaseStatSlot;

// One row per ability of the active character, pet and ink pet, in that order, made
// again whenever one of them changes while it is on.
class CheckpointInventoryPanel : public engine::Script {
public:
    engine::Ref<engine::Transform> _statSlotParent;
    // The row template; kept outside the parent, whose children are replaced.
    engine::Ref<BaseStatSlot> _statSlotPrefab;
    void Rebuild();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override { _listeners.Clear(); }

private:
    engine::EventTokenList _listeners;
};

} // namespace Quillrun
