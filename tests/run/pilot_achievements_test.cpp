// The end of a whole run reports its own counters to the achievements.
#include <gtest/gtest.h>

#include <map>

#include "progression/achievements/AchievementManager.h"
#include "run/GameController.h"
#include "run/world/DistanceManager.h"
#include "services/save/GameSave.h"
#include "tests/support/RunPilot.h"

namespace {

using Quillrun::testing::PilotOptions;
using Quillrun::testing::RunPilot;

TEST(PilotAchievements, AClosedRunReportsItsDistancesCoinsDeathAndGames) {
    PilotOptions options;
    options.draw = false;
    RunPilot pilot(options);
    int closed = 0;
    int distance = -1, best = -1, coins = -1, games = -1;
    auto token = GameController::gameEnded.Subscribe([&] {
        ++closed;
        distance = Quillrun::DistanceManager::inGameDistance;
        best = Quillrun::DistanceManager::maxDistance();
        coins = GameController::instance() ? GameController::instance()->cachedCoinCount : -1;
        games = GameController::gameCount;
    });
    ASSERT_TRUE(pilot.RunUntil([&] { return closed == 1; }, 3600)) << "a run without strokes ends";
    pilot.Frame();
    EXPECT_GT(distance, 0);
    const std::map<int, int> counters = Tolvane::GameSave::GetIntDictionary("AchievementGroupProgresses");
    const auto at = [&](Achievement a) {
        const auto it = counters.find(static_cast<int>(a));
        return it == counters.end() ? -1 : it->second;
    };
    EXPECT_EQ(at(Achievement::TotalDistance), distance);
    EXPECT_EQ(at(Achievement::Distance), best);
    EXPECT_EQ(at(Achievement::Coins), coins);
    EXPECT_EQ(at(Achievement::Death), 1);
    EXPECT_EQ(at(Achievement::Games), games) << "the endless world counts games";
    EXPECT_EQ(games, 1);
}

} // namespace
