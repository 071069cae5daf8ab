#pragma once
// Reveals or hides the direct children of its object one after another: every
// child first jumps to the opposite state, then they reach the target state a
// delay apart, after an optional start delay in real time. Children on the ignore
// list are never switched. One pass runs at a time: a new pass stops the one
// before it, and disabling stops the pass and any pending delayed start.
#include "engine/data/FieldVisitor.h"
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace Tolvane {

class ToggleChildrenOneByOne : public engine::Script {
public:
    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

    bool _runOnEnable = true;
    float _startDelay = 0.0f;
    bool _ignoreTimeScale = false;
    bool _toggleChildrenOn = true;
    float _toggleDelay = 0.1f;
    bool _includeInactive = true;

    ToggleChildrenOneByOne() : _ignoreChildGOList(std::make_shared<ObjectList>()) {}

    void OnEnable() override;
    void OnDisable() override;

    void ToggleChildren();
    void ToggleChildren(bool value, float toggleDelay, float startDelay);
    void AddToIgnoreList(engine::GameObject* childGO);
    void RemoveFromIgnoreList(engine::GameObject* childGO);
    // Shares the caller's list: later changes to it count for children not yet reached.
    void SetIgnoreList(std::shared_ptr<ObjectList> ignoreChildGOList);
    const ObjectList& ignoreList() const { return *_ignoreChildGOList; }
    bool isToggling() const { return _toggleRoutine.IsRunning(); }

    void VisitFields(engine::FieldVisitor& v);

private:
    bool IsIgnored(const engine::GameObject* go) const;
    bool IsDirectChild(const engine::GameObject* go) const;
    void RunPass(bool value, float delay);
    engine::Routine OneByOne(std::vector<engine::Ref<engine::GameObject>> children, bool value, float delay);

    std::shared_ptr<ObjectList> _ignoreChildGOList;
    engine::RoutineHandle _toggleRoutine;
    engine::RoutineHandle _delayedStart;
};

} // namespace Tolvane
