#pragma once
// The run-event hub: the run's start, pause, restart and completion as static
// events, so the run controller, panels and abilities agree without knowing
// each other.
#include "engine/core/Event.h"

namespace Tolvane {

class GameManager {
public:
    static inline engine::Event<> gameStarted;
    static inline engine::Event<bool> gamePaused;
    static inline engine::Event<> gameRestarted;
    static inline engine::Event<> gameCompleted;

    static inline bool isGameStarted = false;
    static inline bool isGamePaused = false;

    // Raises gamePaused(false) first, then gameStarted; the flag is set after.
    static void StartGame();
    static void PauseGame(bool isPaused);
    static void SetGameStarted() { isGameStarted = true; }
    static void RestartGame() { gameRestarted.Raise(); }
    static void CompleteGame();
};

// Normal and double game speed through direct writes of the time scale.
class GameSpeedManager {
public:
    static constexpr int DEFAULT_GAME_SPEED = 1;
    static constexpr int REGULAR_MAX_SPEED = 2;
    static constexpr int SUBSCRIBED_MAX_SPEED = 4;
    static constexpr float GAME_SPEED_MULTIPLIER = 2.0f;

    static inline engine::Event<float> gameSpeedChangedEvent;

    static int maxGameSpeed() { return REGULAR_MAX_SPEED; }
    static float speedLevel() { return _speedLevel; }

    static void SetSpeed(float newSpeed);
    static void CycleSpeed();
    static void ResetGameSpeed() { SetSpeed(DEFAULT_GAME_SPEED); }
    static void SetToCurrentSpeed() { SetSpeed(_speedLevel); }
    static void Pause();
    static void Resume();

private:
    static inline float _speedLevel = 1.0f;
};

} // namespace Tolvane
