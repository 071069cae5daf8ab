#pragma once
// The global app state: the current and the previous State, and an event
// raised on every change. Screens and features show, hide and test by it.
#include <initializer_list>
#include <span>

#include "engine/core/Event.h"
#include "services/state/State.h"

namespace Tolvane::StateManagement {

class StateManager {
public:
    static inline engine::Event<State> stateChanged;

    static State currentState() { return currentState_; }
    static State lastState() { return lastState_; }

    static State Get() { return currentState_; }
    static void Set(State newState);
    // Returns to the previous state (a swap: the current one becomes the last).
    static void SetAsLast() { Set(lastState_); }

    static bool Compare(State checkState) { return currentState_ == checkState; }
    static bool Compare(std::span<const State> checkStates);
    static bool Compare(std::initializer_list<State> checkStates) {
        return Compare(std::span<const State>(checkStates.begin(), checkStates.size()));
    }
    static bool Compare(StateMask checkStateMask) { return checkStateMask.Has(currentState_); }
    static bool CompareLast(State checkState) { return lastState_ == checkState; }
    static bool CompareLast(StateMask checkStateMask) { return checkStateMask.Has(lastState_); }

    // Back to the process-start values (tests).
    static void ResetForTests();

private:
    static inline State currentState_ = State::None;
    static inline State lastState_ = State::None;
};

} // namespace Tolvane::StateManagement
