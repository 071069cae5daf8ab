/*
 * Keeps the process-wide app state and its predecessor, and announces each change after both are
 * stored.
 */
#include "services/state/StateManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "services/state/StateSettings.h"

namespace Tolvane::StateManagement {

void StateManager::Set(State newState) {
    // Setting the same state again must stop here: otherwise last would become equal to current,
    // and SetAsLast could no longer return to the earlier state.
    if (newState == currentState_) return;
    if (StateSettings::current().debugMode) engine::Log::Info("StateManager:Set({0})", newState);
    lastState_ = currentState_;
    currentState_ = newState;
    stateChanged.Raise(currentState_);
}

bool StateManager::Compare(std::span<const State> checkStates) {
    return std::find(checkStates.begin(), checkStates.end(), currentState_) != checkStates.end();
}

void StateManager::ResetForTests() {
    currentState_ = State::None;
    lastState_ = State::None;
}

} // namespace Tolvane::StateManagement
