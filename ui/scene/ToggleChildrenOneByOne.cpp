/*
 * Both ToggleChildren overloads lead to RunPass, which takes a snapshot of the direct children,
 * puts them in the opposite state and hands the list to the OneByOne routine. With a start delay
 * RunPass is used twice: at once to hold the children in the starting state, and again from a
 * TimeManager callback for the real pass. _toggleRoutine and _delayedStart hold the running pass
 * and the waiting start, and each must be stopped before it is replaced.
 */
#include "ui/scene/ToggleChildrenOneByOne.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "foundation/scene/TransformUtils.h"
#include "services/time/TimeManager.h"

ENGINE_REGISTER_TYPE(Tolvane::ToggleChildrenOneByOne, "Tolvane.ToggleChildrenOneByOne", engine::Script)

namespace Tolvane {

using engine::GameObject;
using engine::Ref;

void ToggleChildrenOneByOne::VisitFields(engine::FieldVisitor& v) {
    v.Field("_runOnEnable", _runOnEnable);
    v.Field("_startDelay", _startDelay);
    v.Field("_ignoreTimeScale", _ignoreTimeScale);
    v.Field("_toggleChildrenOn", _toggleChildrenOn);
    v.Field("_toggleDelay", _toggleDelay);
    v.Field("_includeInactive", _includeInactive);
    v.Field("_ignoreChildGOList", *_ignoreChildGOList);
}

void ToggleChildrenOneByOne::OnEnable() {
    if (_runOnEnable) ToggleChildren();
}

void ToggleChildrenOneByOne::OnDisable() {
    StopRoutine(_toggleRoutine);
    _toggleRoutine = {};
    // A start still waiting would otherwise reveal the children of a disabled component.
    TimeManager::Stop(_delayedStart);
    _delayedStart = {};
}

void ToggleChildrenOneByOne::ToggleChildren() { ToggleChildren(_toggleChildrenOn, _toggleDelay, _startDelay); }

void ToggleChildrenOneByOne::ToggleChildren(bool value, float toggleDelay, float startDelay) {
    TimeManager::Stop(_delayedStart);
    _delayedStart = {};
    if (startDelay <= 0.0f) {
        RunPass(value, toggleDelay);
        return;
    }
    // Passing !value with no delay leaves the children where the later pass begins. With value
    // true they are switched on, then off without a wait, and stay off until startDelay has
    // passed; the later pass collects the children afresh.
    RunPass(!value, 0.0f);
    const Ref<ToggleChildrenOneByOne> self(this);
    _delayedStart = TimeManager::Invoke(
        [self, value, toggleDelay] {
            // The component may have been destroyed or disabled during the wait.
            if (ToggleChildrenOneByOne* me = self.Get(); me && me->isActiveAndEnabled()) {
                me->_delayedStart = {};
                me->RunPass(value, toggleDelay);
            }
        },
        startDelay);
}

bool ToggleChildrenOneByOne::IsIgnored(const GameObject* go) const {
    // A null go would match an entry whose object is gone, so callers rule out null first.
    return std::any_of(_ignoreChildGOList->begin(), _ignoreChildGOList->end(),
                       [go](const Ref<GameObject>& r) { return r.Get() == go; });
}

bool ToggleChildrenOneByOne::IsDirectChild(const GameObject* go) const {
    return go && go->parent() == gameObject();
}

void ToggleChildrenOneByOne::AddToIgnoreList(GameObject* childGO) {
    if (IsDirectChild(childGO) && !IsIgnored(childGO)) _ignoreChildGOList->emplace_back(childGO);
}

void ToggleChildrenOneByOne::RemoveFromIgnoreList(GameObject* childGO) {
    if (!IsDirectChild(childGO)) return;
    auto& list = *_ignoreChildGOList;
    list.erase(std::remove_if(list.begin(), list.end(), [childGO](const Ref<GameObject>& r) { return r.Get() == childGO; }),
               list.end());
}

void ToggleChildrenOneByOne::SetIgnoreList(std::shared_ptr<ObjectList> ignoreChildGOList) {
    // Null becomes an empty list, because the other methods dereference the pointer unchecked.
    _ignoreChildGOList = ignoreChildGOList ? std::move(ignoreChildGOList) : std::make_shared<ObjectList>();
}

void ToggleChildrenOneByOne::RunPass(bool value, float delay) {
    std::vector<Ref<GameObject>> children;
    for (GameObject* g : TransformUtils::GetGameObjectsInChildren(transform(), _includeInactive)) {
        // Only direct children take part, in sibling order.
        if (g->parent() == gameObject()) children.emplace_back(g);
    }
    for (const Ref<GameObject>& c : children) {
        if (GameObject* g = c.Get(); g && !IsIgnored(g)) g->SetActive(!value);
    }
    // One pass at a time: two would interleave their switches.
    StopRoutine(_toggleRoutine);
    _toggleRoutine = StartRoutine(OneByOne(std::move(children), value, delay));
}

// The list comes by value so that the routine owns it: RunPass has returned by the time later
// children are switched.
engine::Routine ToggleChildrenOneByOne::OneByOne(std::vector<Ref<GameObject>> children, bool value, float delay) {
    for (const Ref<GameObject>& c : children) {
        GameObject* g = c.Get();
        if (!g || IsIgnored(g)) continue;
        g->SetActive(value);
        // The wait follows each switch, the last one included: three children at 0.1 are switched
        // at about 0, 0.1 and 0.2 seconds, and isToggling() stays true until about 0.3.
        if (delay > 0.0f) {
            if (_ignoreTimeScale) {
                co_await engine::WaitForSecondsRealtime(delay);
            } else {
                co_await engine::WaitForSeconds(delay);
            }
        }
    }
}

} // namespace Tolvane
