/*
 * Holds the current and previous GameState in static fields and raises gameStateChanged on each
 * real change. An immediate and a delayed request both end in Set, so the same equality test, log
 * and event apply to both. At most one delayed request is held through the shared handle.
 */
#include "services/state/GameStateManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "services/state/StateManager.h"
#include "services/state/StateSettings.h"
#include "services/time/TimeManager.h"

namespace Tolvane::StateManagement {
namespace {

engine::Routine WaitAndSetRoutine(GameState newState, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    GameStateManager::Set(newState);
}

} // namespace

void GameStateManager::Set(GameState newState) {
    if (newState == _currentGameState) return;
    if (StateSettings::current().debugMode) engine::Log::Info("GameStateManager:Set({0})", newState);
    // Both fields are updated before the event, so a listener that asks for the current or last
    // state sees the finished change. None, then Dialogue, then Pause leaves Dialogue as last.
    _lastGameState = _currentGameState;
    _currentGameState = newState;
    gameStateChanged.Raise(_currentGameState);
}

void GameStateManager::WaitAndSet(GameState newState, float seconds) {
    StopWaitAndSet();
    if (seconds > 0.0f) {
        _waitAndSetIenumerator = TimeManager::Start(WaitAndSetRoutine(newState, seconds));
    } else {
        Set(newState);
    }
}

void GameStateManager::StopWaitAndSet() {
    if (!_waitAndSetIenumerator.IsEmpty()) TimeManager::Stop(_waitAndSetIenumerator);
    _waitAndSetIenumerator = {};
}

bool GameStateManager::Compare(std::span<const GameState> checkStates) {
    // An empty list matches nothing.
    return std::find(checkStates.begin(), checkStates.end(), _currentGameState) != checkStates.end();
}

bool GameStateManager::CompareWithGlobalState(GameState checkState) {
    return StateManager::Compare(ManagingState) && Compare(checkState);
}

void GameStateManager::ResetForTests() {
    StopWaitAndSet();
    // Assigned directly, so no change event is raised.
    _currentGameState = GameState::None;
    _lastGameState = GameState::None;
}

} // namespace Tolvane::StateManagement
