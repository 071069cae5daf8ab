// The end of a whole run reports its own counters to the achievements.
#include <gtest/gtest.h>

#include <map>

#include "progression/achievements/AchievementManager.h"
#include "run/GameController.h"
#include "run/world/DistanceManager.h"
#include "services/save/GameSave.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SaveFile.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RunPilot.h"
#include "tests/support/UiClicks.h"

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
    ASSERT_TRUE(pilot.RunUntil([&] { return pilot.dead(); }, 3600)) << "a run without strokes ends";
    ASSERT_TRUE(pilot.EndRunFromGameOver());
    ASSERT_EQ(closed, 1);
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

namespace {

// Two launches of the game on one data folder, each playing one run without strokes from
// the menu to its game-over view: after each, the save's achievement counters hold the
// runs played so far (TotalDistance the sum of their distances, as the analytics of each
// failed run report them, and Death one per run), read back afresh from the files.
TEST(PilotAchievements, TwoLaunchesCountTheirRunsInTheAchievements) {
    engine::testing::TempDir folder;
    int total = 0;
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        // A new process: nothing kept in memory from the first launch.
        Tolvane::GameSave::ResetForTests();
        engine::SaveFile::ClearCache();
        Tolvane::AchievementManager::ResetForTests();
        PilotOptions options;
        options.draw = false;
        options.endless = false;
        options.startFromMenu = true;
        options.dataDir = folder.path() / "data";
        RunPilot pilot(options);
        for (int i = 0; i < 5; ++i) pilot.Frame();
        ASSERT_TRUE(Quillrun::testing::ClickPath("MainCanvas/MainMenuPanel/PlayButton", [&] { pilot.Frame(); }));
        ASSERT_TRUE(pilot.RunUntil([&] { return pilot.dead(); }, 3600));
        total += Quillrun::DistanceManager::inGameDistance;
        ASSERT_TRUE(pilot.EndRunFromGameOver());
        for (int i = 0; i < 5; ++i) pilot.Frame();
        engine::SaveFile::ClearCache();
        const std::map<int, int> counters = Tolvane::GameSave::GetIntDictionary("AchievementGroupProgresses");
        const auto at = [&](Achievement a) {
            const auto it = counters.find(static_cast<int>(a));
            return it == counters.end() ? -1 : it->second;
        };
        EXPECT_EQ(at(Achievement::TotalDistance), total);
        EXPECT_EQ(at(Achievement::Death), launch);
        EXPECT_EQ(Tolvane::GameSave::GetInt("GameCount", 0), launch);
        for (const char* key : {"current_characterdata_id", "current_petdata_id", "current_inkpetdata_id",
                                "current_mountdata_id"}) {
            EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), 0) << key << ": the free record stays selected";
        }
    }
}

} // namespace
