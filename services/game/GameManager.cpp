/*
 * Raises the run's events and updates the matching flags, and drives the engine's time scale from
 * a remembered speed level. Pause leaves that level alone, so Resume can bring it back in the Game
 * state.
 */
#include "services/game/GameManager.h"

#include "engine/core/Time.h"
#include "services/state/StateManager.h"

namespace Tolvane {

void GameManager::StartGame() {
    PauseGame(false);
    gameStarted.Raise();
    isGameStarted = true;
}

void GameManager::PauseGame(bool isPaused) {
    gamePaused.Raise(isPaused);
    isGamePaused = isPaused;
}

void GameManager::CompleteGame() {
    gameCompleted.Raise();
    isGameStarted = false;
}

void GameSpeedManager::SetSpeed(float newSpeed) {
    _speedLevel = newSpeed;
    engine::Time::SetTimeScale(_speedLevel);
    gameSpeedChangedEvent.Raise(_speedLevel);
}

// From 1 the level doubles to 2; at 2 or above it drops back to 1.
void GameSpeedManager::CycleSpeed() {
    if (_speedLevel >= GAME_SPEED_MULTIPLIER) {
        SetSpeed(DEFAULT_GAME_SPEED);
    } else {
        SetSpeed(_speedLevel * GAME_SPEED_MULTIPLIER);
    }
}

void GameSpeedManager::Pause() { engine::Time::SetTimeScale(0.0f); }

void GameSpeedManager::Resume() {
    if (StateManagement::StateManager::Compare(StateManagement::State::Game)) {
        SetToCurrentSpeed();
    } else {
        engine::Time::SetTimeScale(1.0f);
    }
}

} // namespace Tolvane
