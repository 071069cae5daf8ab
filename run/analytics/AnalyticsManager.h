#pragma once
// The game's own layer over the analytics facade: it fills the facade's basic data
// with the highest level and the game count, and reports the run's life cycle (level
// start, fail, completion; endless start and game over; revives) and the equippable
// events with the run's figures.
#include <string_view>

#include "progression/equippables/EquippableType.h"

class AnalyticsManager {
public:
    // Performs the static set-up (the basic-data listener).
    static void Init();

    static void LevelStart(int lvl);
    static void GameStart();
    static void LevelFail(int lvl, int attempts);
    static void LevelComplete(int lvl, int attempts);
    static void GameOver(int gameCount);
    static void Revive(bool isEndless, int distance, int level);
    static void AcquireEquippable(EquippableType type, std::string_view name);
    static void RewardEquippable(EquippableType type, std::string_view name, std::string_view eventName);
    static void UpgradeEquippable(EquippableType type, std::string_view name);

    static float levelStartTime() { return _levelStartTime; }
    static float gameStartTime() { return _gameStartTime; }
    static void ResetForTests();

private:
    static inline float _levelStartTime = 0.0f;
    static inline float _gameStartTime = 0.0f;
};
