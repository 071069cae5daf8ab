/*
 * Follows an achievement counter from report to claim: a report adds to the counter or sets it,
 * the tiers it completes become claimable in order, and a claim pays coins, stores the claimed
 * index and sends an analytics event. Tests reshape shipped groups through Group, report through
 * AchievementManager, and read the outcome back from the group, the save data, PlayerPrefs and the
 * log. The settings and the manager are static state, so the fixture resets the manager before and
 * after each test. The play-time controller is driven at the end by simulated seconds and a pause.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "progression/achievements/AchievementController.h"
#include "progression/achievements/AchievementManager.h"
#include "services/game/AchievementReports.h"
#include "tests/economy/EconomyFixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Tolvane::AchievementGroupInfo;
using Tolvane::AchievementInfo;
using Tolvane::AchievementManager;
using Tolvane::AchievementSettings;
using Tolvane::GameSave;
using Tolvane::ItemType;
using Tolvane::SerializableItem;

class AchievementTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        CreateStore();
        // Both balances start at zero, so a later coin count is exactly what the claims have paid.
        CurrencyManager::SetCoins(0);
        CurrencyManager::SetGems(0);
        AchievementManager::ResetForTests();
    }
    void TearDown() override {
        // Reset while the base fixture is still up, in the reverse of the order in SetUp.
        AchievementManager::ResetForTests();
        EconomyTest::TearDown();
    }

    // The shipped group of that member, its tiers replaced by these requirements
    // (each rewarding ten coins per unit of requirement).
    static AchievementGroupInfo& Group(Achievement member, std::vector<int> requirements, bool isIncrement = true,
                                       bool isInGame = true) {
        // Edits the current settings in place, so the manager works with the new tiers at once.
        // The enum value serves as the index, which relies on the groups standing in enum order,
        // as the first test checks. The group's id and controller stay as shipped.
        AchievementGroupInfo& g =
            AchievementSettings::current().achievementGroupInfos.at(static_cast<std::size_t>(member));
        g.isIncrement = isIncrement;
        g.isInGame = isInGame;
        // Without this the new tiers would follow the shipped ones and the indexes used by the
        // tests would be off.
        g.achievementInfos.clear();
        for (int r : requirements) {
            AchievementInfo tier;
            tier.name = "Tier";
            tier.requirement = r;
            tier.reward = Tolvane::Reward(SerializableItem(ItemType::Coin, r * 10));
            g.achievementInfos.push_back(tier);
        }
        return g;
    }
    // Keyed by enum value and filled for groups with isInGame set. A group without it keeps its
    // counter in PlayerPrefs, under this key with the member's name appended.
    static std::map<int, int> Progresses() { return GameSave::GetIntDictionary("AchievementGroupProgresses"); }
    // Maps a group to the index of its last claimed tier. Both kinds of group share this map, and
    // a group without a claim has no entry.
    static std::map<int, int> Claims() { return GameSave::GetIntDictionary("AchievementGroupRewardedIndexes"); }
    // Counts the claim events sent so far, so a refused claim that still sent one would show up.
    static int ClaimEvents() {
        int n = 0;
        for (const auto& e : engine::AnalyticsService::sent()) n += e.name == "achievement";
        return n;
    }
};

TEST_F(AchievementTest, ShippedGroupsFollowTheEnumWithTiersAndRewards) {
    const auto groups = AchievementManager::GetGroupInfos();
    // An assertion, because the loop and the lookups below rely on the full list.
    ASSERT_EQ(groups.size(), 18u);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(groups[i]->id), i);
        EXPECT_GE(groups[i]->tierCount(), 3) << engine::EnumName(groups[i]->id);
        // Starting from 0 also demands that the first tier asks for more than nothing.
        int last = 0;
        for (const AchievementInfo& tier : groups[i]->achievementInfos) {
            EXPECT_GT(tier.requirement, last) << engine::EnumName(groups[i]->id) << " rises tier by tier";
            last = tier.requirement;
            EXPECT_TRUE(tier.reward.isObtainable()) << engine::EnumName(groups[i]->id);
        }
    }
    // Best values, levels, games and owned counts are set; per-run amounts and events add.
    for (Achievement set : {Achievement::Distance, Achievement::Level, Achievement::Games, Achievement::Characters,
                            Achievement::Pets, Achievement::Mounts, Achievement::InkPets}) {
        EXPECT_FALSE(AchievementManager::GetGroupInfo(set)->isIncrement) << engine::EnumName(set);
    }
    for (Achievement add : {Achievement::TotalDistance, Achievement::Coins, Achievement::Death,
                            Achievement::WatchAds, Achievement::StayInGame, Achievement::Shares}) {
        EXPECT_TRUE(AchievementManager::GetGroupInfo(add)->isIncrement) << engine::EnumName(add);
    }
    const AchievementGroupInfo* stay = AchievementManager::GetGroupInfo(Achievement::StayInGame);
    EXPECT_FALSE(stay->isInGame);
    EXPECT_TRUE(stay->controller.Get() != nullptr);
}

TEST_F(AchievementTest, CountersAndClaimsLiveInTheirStores) {
    Group(Achievement::TotalDistance, {100, 1000, 5000});
    Group(Achievement::Distance, {10, 20, 30}, false, /*isInGame=*/false);
    // This group adds, so 60 + 70 = 130, and the name leads to the same counter as the enum value.
    AchievementManager::Report(Achievement::TotalDistance, 60);
    AchievementManager::Report("TotalDistance", 70);
    // This group sets its counter and lies outside the game save, so 25 appears in PlayerPrefs and
    // not in the dictionary.
    AchievementManager::Report(Achievement::Distance, 25);
    EXPECT_EQ(Progresses(), (std::map<int, int>{{0, 130}}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AchievementGroupProgressesDistance"), 25);
    EXPECT_EQ(AchievementManager::GetGroupInfo(Achievement::Distance)->currentCompleted(), 25);

    AchievementInfo tier = AchievementManager::GetGroupInfo(Achievement::TotalDistance)->currentInfo();
    EXPECT_EQ(tier._index, 0);
    // 130 reaches the 100 of tier 0, which pays 100 * 10 = 1000 coins.
    EXPECT_TRUE(tier.Reward());
    EXPECT_EQ(CurrencyManager::coinCount(), 1000);
    EXPECT_EQ(Claims(), (std::map<int, int>{{0, 0}}));
    EXPECT_EQ(ClaimEvents(), 1);
    // The counter of 25 does reach the 20 of tier 1, so the order of claims is the sole reason for
    // this refusal.
    EXPECT_FALSE(AchievementManager::GetGroupInfo(Achievement::Distance)->GetInfo(1).DoubleReward())
        << "tier 1 cannot be claimed before tier 0";
    EXPECT_FALSE(AchievementManager::GetGroupInfo(Achievement::Distance)->GetInfo(0).isRewarded());
    EXPECT_TRUE(AchievementManager::GetGroupInfo(Achievement::Distance)->GetInfo(0).DoubleReward());
    // Tier 0 pays 10 * 10 = 100 coins, doubled to 200 on top of the 1000.
    EXPECT_EQ(CurrencyManager::coinCount(), 1200);
    EXPECT_EQ(AchievementManager::GetGroupInfo(Achievement::Distance)->achievementInfos[0].reward.items()[0].amount(),
              100)
        << "a doubled claim leaves the asset's amounts";
    EXPECT_EQ(Claims(), (std::map<int, int>{{0, 0}, {5, 0}}));
}

TEST_F(AchievementTest, SetAndAddGroupsAndTheChangeEvent) {
    Group(Achievement::Coins, {50, 100, 200});
    Group(Achievement::Level, {5, 10, 20}, false);
    int changes = 0;
    auto token = AchievementManager::achievementChanged.Subscribe([&] { ++changes; });

    // 30 is short of the 50 of tier 0; the second report brings the counter to 60.
    AchievementManager::Report(Achievement::Coins, 30);
    EXPECT_EQ(changes, 0) << "nothing to claim yet";
    AchievementManager::Report(Achievement::Coins, 30);
    EXPECT_EQ(changes, 1);
    AchievementManager::Report(Achievement::Coins, 0);
    EXPECT_EQ(changes, 2) << "raised on every report while a claim waits";

    AchievementManager::Report(Achievement::Level, 3);
    // 6 passes the 5 of tier 0 and raises the event, which the 3 before it did not.
    AchievementManager::Report(Achievement::Level, 6);
    EXPECT_EQ(changes, 3);
    // A set group ignores a repeated value even while a claim waits, unlike the adding group
    // above, where a report of 0 raised the event.
    AchievementManager::Report(Achievement::Level, 6);
    EXPECT_EQ(changes, 3) << "the same value again changes nothing";
    AchievementManager::Report(Achievement::Level, 8);
    EXPECT_EQ(AchievementManager::GetGroupInfo(Achievement::Level)->currentCompleted(), 8);
    EXPECT_TRUE(AchievementManager::GetGroupInfo(Achievement::Level)->GetInfo(0).Reward());
    EXPECT_EQ(changes, 5) << "the report and the claim";
    // Tier 0 is claimed and 8 never reached the 10 of tier 1, so nothing holds the counter up and
    // it drops to 2.
    AchievementManager::Report(Achievement::Level, 2);
    EXPECT_EQ(AchievementManager::GetGroupInfo(Achievement::Level)->currentCompleted(), 2)
        << "a set counter falls once the tier it had completed is claimed";

    auto claimable = AchievementManager::achievementGroupInfos();
    // Coins still has 60 against its unclaimed 50, while Level has nothing left to claim.
    EXPECT_EQ(claimable.front()->id, Achievement::Coins) << "claimable groups come first";
    EXPECT_TRUE(AchievementManager::hasReward());
}

TEST_F(AchievementTest, CurrentInfoWalksThroughTheClaims) {
    AchievementGroupInfo& g = Group(Achievement::Games, {1, 10, 100}, false);
    AchievementManager::Report(Achievement::Games, 12);
    // The current tier is the one after the last claimed index, or the last tier once all are
    // claimed. It therefore has to be fetched again after each claim.
    EXPECT_EQ(g.currentInfo()._index, 0);
    EXPECT_TRUE(g.hasReward());
    ASSERT_TRUE(g.currentInfo().Reward());
    EXPECT_EQ(g.currentInfo()._index, 1);
    ASSERT_TRUE(g.currentInfo().Reward());
    const AchievementInfo third = g.currentInfo();
    EXPECT_EQ(third._index, 2);
    EXPECT_FALSE(third.isCompleted());
    // 12 of the 100 that the last tier requires.
    EXPECT_FLOAT_EQ(third.progress(), 0.12f);
    EXPECT_FALSE(g.hasReward());
    AchievementManager::Report(Achievement::Games, 100);
    ASSERT_TRUE(g.currentInfo().Reward());
    EXPECT_EQ(g.currentInfo()._index, 2) << "all claimed: the last tier";
    EXPECT_TRUE(g.currentInfo().isRewarded());
}

TEST_F(AchievementTest, ASetCounterKeepsACompletedTierUntilItIsClaimed) {
    struct Case {
        int before, report, after;
    };
    // A lower report falls no further than the highest completed tier still unclaimed. From 12,
    // tiers 1 and 10 are complete, so a report of 3 stops at 10. From 5 the floor is 1, so 3 goes
    // through. From 120 all tiers are claimed and no floor is left, so 50 stands.
    for (const Case c : {Case{12, 3, 10}, Case{5, 3, 3}, Case{0, 3, 3}, Case{120, 50, 50}}) {
        AchievementGroupInfo& g = Group(Achievement::Distance, {1, 10, 100}, false);
        // Writes the counter directly, without going through the report rule that this test is
        // about.
        g.currentCompleted(c.before);
        // The claims of the previous round are still in the save and would change which tiers
        // count as unclaimed.
        GameSave::DeleteKey("AchievementGroupRewardedIndexes");
        if (c.before == 120) {
            // Claims are accepted in rising order only, so the loop has to start at tier 0.
            for (int i = 0; i < 3; ++i) ASSERT_TRUE(g.GetInfo(i).Reward());
        }
        AchievementManager::Report(Achievement::Distance, c.report);
        EXPECT_EQ(g.currentCompleted(), c.after) << "from " << c.before << " a report of " << c.report;
    }
}

TEST_F(AchievementTest, RefusedClaimsChangeNothingAndSendNothing) {
    // Four tiers, so index 4 is the first one outside the list.
    AchievementGroupInfo& g = Group(Achievement::Death, {1, 5, 10, 0});
    AchievementManager::Report(Achievement::Death, 6);
    LogCapture log;
    struct Case {
        int index;
        const char* error;
    };
    // The order of the checks decides the message. Index 2 is refused for its unclaimed
    // predecessor, although 6 is also short of its 10. Index -1 counts as already rewarded, which
    // fits a claimed index that stands at -1 before the first claim.
    for (const Case c : {Case{2, "Earlier tier not rewarded for index=2."}, Case{4, "Invalid index=4."},
                         Case{-1, "Already rewarded for index=-1."}}) {
        EXPECT_FALSE(g.Reward(c.index)) << c.index;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.error;
    }
    ASSERT_TRUE(g.GetInfo(0).Reward());
    ASSERT_TRUE(g.GetInfo(1).Reward());
    EXPECT_FALSE(g.GetInfo(2).Reward()) << "tier 2 needs 10";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Not completed for index=2."));
    EXPECT_FALSE(g.GetInfo(1).DoubleReward());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Already rewarded for index=1."));
    EXPECT_EQ(ClaimEvents(), 2) << "only the two accepted claims were sent";
    // Tier 0 paid 10 and tier 1 paid 50; the refused claims added nothing.
    EXPECT_EQ(CurrencyManager::coinCount(), 60);
    EXPECT_EQ(g.rewardedIndex(), 1);

    AchievementInfo outside = g.GetInfo(7);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GetInfo - Invalid index=7."));
    EXPECT_FALSE(outside.Reward()) << "a tier outside the list has no group to claim from";

    // Takes the reward out of tier 2; the next report then lifts the counter to 6 + 10 = 16, so
    // the empty reward is the one reason left to refuse.
    g.achievementInfos[2].reward = Tolvane::Reward(std::vector<SerializableItem>{});
    AchievementManager::Report(Achievement::Death, 10);
    EXPECT_FALSE(g.GetInfo(2).Reward());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Reward not set for index=2."));
}

TEST_F(AchievementTest, ARequirementOfZeroIsCompleteAndOutsideValuesAreIgnored) {
    // Without any report the counter of 0 already meets 0 and -3. Progress has to be given as 1
    // for such tiers, since dividing by the requirement would yield no number for 0 and no
    // progress for -3.
    AchievementGroupInfo& g = Group(Achievement::Shares, {0, -3, 4});
    EXPECT_TRUE(g.IsCompleted(0));
    EXPECT_TRUE(g.GetInfo(1).isCompleted());
    EXPECT_FLOAT_EQ(g.GetInfo(1).progress(), 1.0f);
    EXPECT_TRUE(g.hasReward());
    AchievementInfo loose;
    loose.requirement = 0;
    EXPECT_TRUE(loose.isCompleted()) << "without a group";
    EXPECT_FLOAT_EQ(loose.progress(), 1.0f);

    LogCapture log;
    const auto before = Progresses();
    // The groups take the values 0 to 17, so 18 is the first one past the end. Names have to match
    // a member exactly, including upper and lower case.
    AchievementManager::Report(static_cast<Achievement>(18), 5);
    AchievementManager::Report(static_cast<Achievement>(-1), 5);
    AchievementManager::Report("MonthLogin", 5);
    AchievementManager::Report("totaldistance", 5);
    EXPECT_EQ(Progresses(), before);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Invalid achievement=18"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Invalid achievement=-1"));

    // Breaks the match between position and id: the group at position 1, the value of Coins, now
    // claims to be Death. The next report notices this and logs a warning.
    Group(Achievement::Coins, {1, 2, 3}).id = Achievement::Death;
    AchievementManager::Report(Achievement::Coins, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The 1-th _achievementInfo.id != Coins"));
}

TEST_F(AchievementTest, LowerLayersReportThroughTheServicesHook) {
    Group(Achievement::WatchAds, {1, 5, 10});
    ASSERT_NE(Tolvane::AchievementReports::reporter, nullptr);
    Tolvane::AchievementReports::Report("WatchAds", 1);
    Tolvane::AchievementReports::Report("WatchAds", 1);
    // 6 is the enum value of WatchAds; both reports through the hook have to land on that one
    // counter.
    EXPECT_EQ(Progresses().at(6), 2);
}

TEST_F(AchievementTest, TheControllerReportsWholeSecondsOfPlayAtAPause) {
    // This group adds and is kept outside the game save, so its counter is read from PlayerPrefs
    // below.
    Group(Achievement::StayInGame, {60, 600, 3600}, true, false);
    AchievementManager::Init();
    // Comes after Group, so the controller works with the tiers set here; one frame then passes
    // before it is looked up.
    Step();
    auto* controller = engine::FindObjectOfType<Tolvane::AchievementStayInGameController>();
    ASSERT_NE(controller, nullptr);
    RunFor(90.7);
    // 90.7 seconds count as 90, with the fraction left out.
    EXPECT_EQ(controller->_stayInGameSeconds(), 90);
    engine::Engine::Pause(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AchievementGroupProgressesStayInGame"), 90);
    RunFor(30);
    engine::Engine::Pause(false);
    RunFor(10.2);
    // Play adds up to 90.7 + 10.2 = 100.9 seconds, hence 100. The counter already holds 90 and
    // this group adds, so the controller may report just the 10 new seconds; reporting the total
    // again would give 190.
    AchievementManager::ToggleUI(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AchievementGroupProgressesStayInGame"), 100)
        << "a paused stretch does not count; showing the screen brings the counter up to date";
}

} // namespace
