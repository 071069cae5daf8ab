#pragma once
// Small components that act when the app state changes: activate an object,
// toggle their own object, report whether a state is matched, set a state
// once at load, or set one at a trigger's moment.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/CallList.h"
#include "engine/data/FieldVisitor.h"
#include "services/state/State.h"
#include "foundation/events/EventTrigger.h"

namespace Tolvane::StateManagement {

class ActivateOnState : public engine::Script {
public:
    State _state = State::None;
    engine::Ref<engine::GameObject> _targetGO;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_state", _state);
        v.Field("_targetGO", _targetGO);
    }

protected:
    void Awake() override;
};

class ToggleOnState : public engine::Script {
public:
    State _state = State::None;
    bool _active = true;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_state", _state);
        v.Field("_active", _active);
    }

protected:
    void Awake() override;
};

class StateMatchedListener : public engine::Script {
public:
    State _state = State::None;
    // Raised with whether the new state is `_state`.
    engine::CallList _onStateMatched;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_state", _state);
        v.Field("_onStateMatched", _onStateMatched);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventToken token_;
};

class StateInitializer : public engine::Script {
public:
    State _state = State::None;
    std::vector<State> _ignoredStateList;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_state", _state);
        v.Field("_ignoredStateList", _ignoredStateList);
    }

protected:
    void OnEnable() override;
};

class StateTrigger : public EventTrigger {
public:
    State _targetState = State::None;

    void CallEvent() override;
    void VisitFields(engine::FieldVisitor& v) {
        EventTrigger::VisitFields(v);
        v.Field("_targetState", _targetState);
    }
};

} // namespace Tolvane::StateManagement
