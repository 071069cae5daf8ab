/*
 * Checks the static game flow and game speed services through their events. Each test subscribes
 * handlers that write to a local list, drives the service and compares the list with the expected
 * order. Both services keep static state, so the tests set their own starting values, and the
 * speed test puts the state and speed back at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "services/game/GameManager.h"
#include "services/state/StateManager.h"

using namespace Tolvane;
using Tolvane::StateManagement::State;
using Tolvane::StateManagement::StateManager;

namespace {

TEST(GameManager, EventOrderAndFlags) {
    // Both flags start opposite to what StartGame leaves, so a handler can tell the old value from
    // the new one.
    GameManager::isGameStarted = false;
    GameManager::isGamePaused = true;
    std::vector<std::string> log;
    auto a = GameManager::gamePaused.Subscribe([&](bool p) {
        // The "was" part records the flag as the handler finds it: events are raised before the
        // flag changes, so "paused:0" still sees 1.
        log.push_back(std::string("paused:") + (p ? "1" : "0") + " was:" + (GameManager::isGamePaused ? "1" : "0"));
    });
    auto b = GameManager::gameStarted.Subscribe(
        [&] { log.push_back(std::string("started was:") + (GameManager::isGameStarted ? "1" : "0")); });
    auto c = GameManager::gameCompleted.Subscribe(
        [&] { log.push_back(std::string("completed was:") + (GameManager::isGameStarted ? "1" : "0")); });
    GameManager::StartGame();
    EXPECT_TRUE(GameManager::isGameStarted);
    EXPECT_FALSE(GameManager::isGamePaused);
    GameManager::PauseGame(true);
    GameManager::CompleteGame();
    EXPECT_FALSE(GameManager::isGameStarted);
    EXPECT_TRUE(GameManager::isGamePaused) << "completing keeps the pause flag";
    EXPECT_EQ(log, (std::vector<std::string>{"paused:0 was:1", "started was:0", "paused:1 was:0", "completed was:1"}));
}

TEST(GameSpeedManager, CycleAndResume) {
    std::vector<float> raised;
    auto token = GameSpeedManager::gameSpeedChangedEvent.Subscribe([&](float s) { raised.push_back(s); });
    GameSpeedManager::SetSpeed(1);
    // Cycling doubles 1 to 2 and 1.5 to 3; from 2 or 3 it goes back to 1.
    GameSpeedManager::CycleSpeed();
    EXPECT_FLOAT_EQ(GameSpeedManager::speedLevel(), 2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
    GameSpeedManager::CycleSpeed();
    EXPECT_FLOAT_EQ(GameSpeedManager::speedLevel(), 1);
    GameSpeedManager::SetSpeed(1.5f);
    GameSpeedManager::CycleSpeed();
    EXPECT_FLOAT_EQ(GameSpeedManager::speedLevel(), 3);
    GameSpeedManager::CycleSpeed();
    EXPECT_FLOAT_EQ(GameSpeedManager::speedLevel(), 1);

    StateManager::ResetForTests();
    GameSpeedManager::SetSpeed(2);
    // Drops what the SetSpeed calls above raised, so the list shows only pausing and resuming.
    raised.clear();
    GameSpeedManager::Pause();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    GameSpeedManager::Resume();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "outside Game resume sets 1";
    EXPECT_FLOAT_EQ(GameSpeedManager::speedLevel(), 2);
    EXPECT_TRUE(raised.empty());

    StateManager::Set(State::Game);
    GameSpeedManager::Pause();
    GameSpeedManager::Resume();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
    // One entry for the pair: during Game the resume reports the restored speed, while the pause
    // reports nothing.
    EXPECT_EQ(raised, std::vector<float>{2});
    StateManager::ResetForTests();
    GameSpeedManager::SetSpeed(1);
}

} // namespace
