// The run's analytics events: their tables, durations and names.
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/PreferenceStore.h"
#include "progression/equippables/EquippableManager.h"
#include "run/analytics/AnalyticsManager.h"
#include "services/analytics/GameAnalytics.h"
#include "services/analytics/User.h"
#include "services/save/GameSave.h"
#include "tests/run/RunFixture.h"

namespace {

using engine::AnalyticsService;

class AnalyticsManagerTest : public RunFixture {
protected:
    // The saves and both analytics layers are emptied before either Init runs, so state left by an
    // earlier test can't leak in. ClearSent comes last: anything sent during the set-up is
    // dropped, and a test finds just its own events in the list.
    void SetUp() override {
        RunFixture::SetUp();
        Tolvane::GameSave::ResetForTests();
        Tolvane::GameAnalytics::ResetForTests();
        AnalyticsManager::ResetForTests();
        Tolvane::GameAnalytics::Init();
        AnalyticsManager::Init();
        AnalyticsService::ClearSent();
    }
    // Needs at least one event sent since SetUp, because back() on an empty list is undefined.
    const engine::AnalyticsEvent& Last() { return AnalyticsService::sent().back(); }
    // Keeps the order of the entries, so the comparisons below check the order of the parameters
    // as well as their names.
    static std::vector<std::string> Names(const engine::AnalyticsParams& p) {
        std::vector<std::string> out;
        for (const auto& e : p.entries()) out.push_back(e.name);
        return out;
    }
};

TEST_F(AnalyticsManagerTest, LevelEventsCarryTheRunAndItsDuration) {
    engine::PlayerPrefs::SetInt(Quillrun::LevelManager::PREFS_LEVEL_MODE_PROGRESS, 12);
    GameController::gameCount = 9;
    EquippableRecord("CharacterData", 4, "", "Kid");
    CharacterManager::instance()->SetSelected(4, false);
    // The clock moves on before the level starts. A duration counted from the clock's zero would
    // then come out 100 s too long instead of passing by chance.
    Step(1, 100.0);
    AnalyticsManager::LevelStart(12);
    const auto& start = Last();
    EXPECT_EQ(start.name, "level_start");
    EXPECT_EQ(Names(start.params),
              (std::vector<std::string>{"levels", "game_count", "character", "inky", "mount", "pet"}));
    EXPECT_EQ(std::get<std::string>(*start.params.Find("character")), "Kid") << "the active record's asset name";
    EXPECT_EQ(std::get<std::string>(*start.params.Find("mount")), "MountData_0");

    Step(1, 45.5);
    Quillrun::DistanceManager::inGameDistance = 640;
    // One call sends two events: the general "level_fail" first, then one with the level number in
    // its name. With the start event that makes the three asked for below.
    AnalyticsManager::LevelFail(12, 2);
    const auto& sent = AnalyticsService::sent();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[sent.size() - 2].name, "level_fail");
    EXPECT_EQ(Last().name, "level_fail_12");
    EXPECT_EQ(Names(Last().params), (std::vector<std::string>{"failed_attempts", "distance", "death_distance", "enemy",
                                                              "coins", "gems", "duration"}));
    EXPECT_NEAR(std::get<double>(*Last().params.Find("duration")), 45.5, 1e-3);
}

TEST_F(AnalyticsManagerTest, GameOverRoundsTheCheckpointDistanceDown) {
    // 4321 drops to 4000 and 999 to 0. Rounding to the nearest thousand would turn 999 into 1000,
    // so the second pair tells the two rules apart.
    for (auto [distance, checkpoint] : {std::pair{4321, 4000}, std::pair{999, 0}}) {
        Quillrun::DistanceManager::inGameDistance = distance;
        AnalyticsManager::GameOver(3);
        EXPECT_EQ(Last().name, "game_over_3");
        EXPECT_EQ(std::get<std::int64_t>(*Last().params.Find("distance_checkpoint")), checkpoint);
        EXPECT_TRUE(Last().params.Contains("coins"));
    }
}

TEST_F(AnalyticsManagerTest, RevivesAndEquippableEventNames) {
    // The first argument decides whether the event has a "level" parameter: true leaves it out,
    // false puts it in.
    AnalyticsManager::Revive(true, 500, 4);
    EXPECT_FALSE(Last().params.Contains("level"));
    AnalyticsManager::Revive(false, 500, 4);
    EXPECT_TRUE(Last().params.Contains("level"));
    // The equippable's type, in lower case, opens the event name. The endings are not uniform:
    // "acquired" and "rewarded", but "upgrade".
    AnalyticsManager::AcquireEquippable(EquippableType::Ink, "Blot");
    EXPECT_EQ(Last().name, "ink_acquired");
    AnalyticsManager::UpgradeEquippable(EquippableType::Mount, "Board");
    EXPECT_EQ(Last().name, "mount_upgrade");
    AnalyticsManager::RewardEquippable(EquippableType::Pet, "Cat", "lootbox_buy");
    EXPECT_EQ(Last().name, "pet_rewarded");
    EXPECT_EQ(std::get<std::string>(*Last().params.Find("event")), "lootbox_buy");
}

TEST_F(AnalyticsManagerTest, TheBasicDataIsTheLevelAndTheGameCount) {
    GameController::gameCount = 5;
    Tolvane::GameAnalytics::UseConsumable("Magnet");
    // The two basic entries stand ahead of the event's own "name" parameter.
    EXPECT_EQ(Names(Last().params), (std::vector<std::string>{"levels", "game_count", "name"}));
    EXPECT_EQ(std::get<std::int64_t>(*Last().params.Find("game_count")), 5);
}

TEST_F(AnalyticsManagerTest, APlainProfileHasNoProgressRatherThanNaN) {
    Tolvane::User::ResetForTests();
    // NaN equals nothing, itself included, so a progress worked out as zero over zero would fail
    // this comparison.
    EXPECT_EQ(Tolvane::User::current().levelProgress(), 0.0f);
    EXPECT_FALSE(Tolvane::User::current().isSpender());
}

} // namespace
