#pragma once
// A finer state inside the app state Game, with a change event and a delayed
// set in real time. Nothing in the game sets it yet, so it stays None.
#include <functional>
#include <span>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "services/state/State.h"

namespace Tolvane::StateManagement {

class GameStateManager {
public:
    static constexpr State ManagingState = State::Game;

    static inline engine::Event<GameState> gameStateChanged;

    static GameState Get() { return _currentGameState; }
    static GameState lastGameState() { return _lastGameState; }
    static void Set(GameState newState);
    static void SetAsLast() { Set(_lastGameState); }
    // Sets after `seconds` of real time (at once for 0 or less); a pending delayed set is stopped first.
    static void WaitAndSet(GameState newState, float seconds);
    static void StopWaitAndSet();

    static bool Compare(GameState checkState) { return _currentGameState == checkState; }
    static bool Compare(std::span<const GameState> checkStates);
    // False whenever the app state is not Game.
    static bool CompareWithGlobalState(GameState checkState);

    static engine::EventToken AddChangeListener(std::function<void(GameState)> callback) {
        return gameStateChanged.Subscribe(std::move(callback));
    }
    static void RemoveChangeListener(engine::EventToken& token) { gameStateChanged.Unsubscribe(token); }

    static void ResetForTests();

private:
    static inline GameState _currentGameState = GameState::None;
    static inline GameState _lastGameState = GameState::None;
    static inline engine::RoutineHandle _waitAndSetIenumerator;
};

} // namespace Tolvane::StateManagement
