/*
 * Registers five components with the engine and ties them to the global app state. Three subscribe
 * to stateChanged and react to later changes; the other two call StateManager::Set, which in turn
 * raises that event. Subscribing does not replay the current state.
 */
#include "services/state/StateComponents.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "services/state/StateManager.h"

ENGINE_REGISTER_TYPE(Tolvane::StateManagement::ActivateOnState, "Tolvane.StateManagement.ActivateOnState",
                     engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::StateManagement::ToggleOnState, "Tolvane.StateManagement.ToggleOnState", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::StateManagement::StateMatchedListener, "Tolvane.StateManagement.StateMatchedListener",
                     engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::StateManagement::StateInitializer, "Tolvane.StateManagement.StateInitializer",
                     engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::StateManagement::StateTrigger, "Tolvane.StateManagement.StateTrigger",
                     Tolvane::EventTrigger)

namespace Tolvane::StateManagement {

void ActivateOnState::Awake() {
    Track(StateManager::stateChanged.Subscribe([this](State s) {
        if (s != _state) return;
        // The target is looked up at each match, and a missing one is skipped. Nothing here
        // deactivates it when the state is left.
        if (engine::GameObject* target = _targetGO.Get()) target->SetActive(true);
    }));
}

void ToggleOnState::Awake() {
    Track(StateManager::stateChanged.Subscribe([this](State s) {
        if (s == _state) gameObject()->SetActive(_active);
    }));
}

// Invoked on every change, not only on a match: with Menu as _state, a change to Shop reports
// false and a change to Menu reports true.
void StateMatchedListener::OnEnable() {
    token_ = StateManager::stateChanged.Subscribe([this](State s) { _onStateMatched.Invoke(s == _state); });
}

void StateMatchedListener::OnDisable() { token_.Release(); }

void StateInitializer::OnEnable() {
    const State current = StateManager::Get();
    if (std::find(_ignoredStateList.begin(), _ignoredStateList.end(), current) == _ignoredStateList.end()) {
        StateManager::Set(_state);
    }
    // The whole object goes, even when the current state was on the ignore list and nothing was
    // set, so the initializer gets a single chance.
    engine::Destroy(gameObject());
}

void StateTrigger::CallEvent() { StateManager::Set(_targetState); }

} // namespace Tolvane::StateManagement
