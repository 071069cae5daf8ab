// Whole runs of the shipped game on a fresh data folder, played through pointer input
// and clicks by object path only: a failed level from the menu back to the menu, and a
// won level with its reward.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/CurrencyManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/PreferenceStore.h"
#include "run/GameController.h"
#include "run/level/LevelLandController.h"
#include "run/level/LevelManager.h"
#include "run/world/DistanceManager.h"
#include "services/save/GameSave.h"
#include "services/state/StateManager.h"
#include "tests/support/RunPilot.h"
#include "tests/support/UiClicks.h"

namespace {

using Quillrun::testing::ClickPath;
using Quillrun::testing::PilotOptions;
using Quillrun::testing::RunPilot;
using Quillrun::testing::ScreenCentreOf;
using Tolvane::StateManagement::State;
using Tolvane::StateManagement::StateManager;

bool Visible(const std::string& path) { return ScreenCentreOf(path).has_value(); }

std::vector<std::string> RunEvents() {
    std::vector<std::string> out;
    for (const auto& e : engine::AnalyticsService::sent())
        if (e.name.rfind("level_", 0) == 0 || e.name == "game_start" || e.name == "revive") out.push_back(e.name);
    return out;
}

// Presses play on the menu and waits for the run.
void Play(RunPilot& pilot) {
    for (int i = 0; i < 5; ++i) pilot.Frame();
    ASSERT_TRUE(StateManager::Compare(State::Menu));
    ASSERT_TRUE(ClickPath("MainCanvas/MainMenuPanel/PlayButton", [&] { pilot.Frame(); }));
    ASSERT_TRUE(pilot.RunUntil([&] { return pilot.runStarted(); }, 120));
}

// Takes the end-of-run coin offer as it stands, as a player's tap on Collect does.
void CollectCoinOffer(RunPilot& pilot) {
    const std::string collect = "MainCanvas/VideoAdMultiplierPanel/Card/CollectButton";
    ASSERT_TRUE(pilot.RunUntil([&] { return Visible(collect); }, 60));
    ASSERT_TRUE(ClickPath(collect, [&] { pilot.Frame(); }));
}

TEST(RunLoop, AFailedLevelFromTheMenuBackToTheMenu) {
    PilotOptions options;
    options.startFromMenu = true;
    options.endless = false;
    options.draw = false;
    RunPilot pilot(options);
    engine::AnalyticsService::ClearSent();
    Play(pilot);
    const int startCoins = Tolvane::CurrencyManager::coinCount();
    ASSERT_TRUE(pilot.RunUntil([&] { return Visible("MainCanvas/ContinuePanel/Revive"); }, 60 * 60));
    // Too few coins for the revive: the spend fails and the offer runs on to game over.
    ASSERT_TRUE(ClickPath("MainCanvas/ContinuePanel/Revive/CoinButton", [&] { pilot.Frame(); }));
    EXPECT_EQ(Tolvane::CurrencyManager::coinCount(), startCoins);
    ASSERT_TRUE(pilot.RunUntil([&] { return Visible("MainCanvas/ContinuePanel/GameOver"); }, 6 * 60));
    const int runCoins = GameController::instance()->cachedCoinCount;
    const int best = Quillrun::DistanceManager::inGameDistance;
    GameController* first = GameController::instance();
    ASSERT_TRUE(ClickPath("MainCanvas/ContinuePanel/GameOver/MenuButton", [&] { pilot.Frame(); }));
    CollectCoinOffer(pilot);
    ASSERT_TRUE(pilot.RunUntil([&] { return GameController::instance() && GameController::instance() != first; }, 120));
    for (int i = 0; i < 10; ++i) pilot.Frame();
    EXPECT_TRUE(StateManager::Compare(State::Menu));
    EXPECT_TRUE(Visible("MainCanvas/MainMenuPanel/PlayButton"));
    EXPECT_EQ(Tolvane::CurrencyManager::coinCount(), startCoins + runCoins);
    EXPECT_EQ(Tolvane::GameSave::GetInt("GameCount", 0), 1);
    EXPECT_NEAR(Tolvane::GameSave::GetInt("Highscore", 0), best, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelFailedCount", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LVMPROGRESS", 1), 1);
    EXPECT_EQ(RunEvents(), (std::vector<std::string>{"level_start", "level_fail", "level_fail_1"}));
}

TEST(RunLoop, AWonLevelPaysItsRewardOnceAndOpensTheNext) {
    PilotOptions options;
    options.startFromMenu = true;
    options.endless = false;
    RunPilot pilot(options);
    Play(pilot);
    const int startCoins = Tolvane::CurrencyManager::coinCount();
    ASSERT_TRUE(pilot.RunUntil([&] { return pilot.dead() || Quillrun::LevelLandController::isLevelPassed; }, 3 * 60 * 60));
    ASSERT_TRUE(Quillrun::LevelLandController::isLevelPassed) << "died at " << pilot.distance();
    ASSERT_TRUE(pilot.RunUntil([&] { return Visible("MainCanvas/LevelEndPanel/Card/NextButton"); }, 3 * 60));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LVMPROGRESS", 1), 2);
    EXPECT_EQ(Tolvane::CurrencyManager::coinCount(), startCoins + 200) << "the first level's reward";
    EXPECT_TRUE(Visible("MainCanvas/LevelEndPanel/Card/Reward/CoinLine"));
    EXPECT_FALSE(Visible("MainCanvas/LevelEndPanel/Card/Reward/GemLine"));
    const int runCoins = GameController::instance()->cachedCoinCount;
    GameController* first = GameController::instance();
    ASSERT_TRUE(ClickPath("MainCanvas/LevelEndPanel/Card/NextButton", [&] { pilot.Frame(); }));
    CollectCoinOffer(pilot);
    ASSERT_TRUE(pilot.RunUntil([&] { return GameController::instance() && GameController::instance() != first; }, 120));
    EXPECT_EQ(Tolvane::CurrencyManager::coinCount(), startCoins + 200 + runCoins) << "paid once";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelFailedCount", 0), 0);
    // The next level starts by itself.
    ASSERT_TRUE(pilot.RunUntil([&] { return pilot.runStarted(); }, 5 * 60));
    EXPECT_EQ(Quillrun::LevelManager::currentLevel(), 2);
}

} // namespace
