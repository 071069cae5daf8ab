// Period rewards: the day's ladder of cooldowns, the cooldown that runs only while the game
// runs (across two processes) or on the wall clock, the offer's amounts paid with the claim,
// and the items the offer cannot multiply.
#include <gtest/gtest.h>

#include "economy/ads/VideoAdMultiplier.h"
#include "progression/retention/PeriodRewards.h"
#include "services/time/TimeManager.h"
#include "tests/progression/RetentionFixture.h"

namespace {

using Quillrun::PeriodRewardsManager;
using Quillrun::PeriodRewardsSettings;

// The tests reach the manager and its settings through static calls, so they share one state, and
// the order of clock steps and calls inside a test matters.
class PeriodTest : public RetentionTest {
protected:
    static PeriodRewardsSettings& Settings() { return PeriodRewardsSettings::current(); }
    // Looks at the time alone, not at the day's claim count. After the last claim of a day it can
    // still turn true, so the tests ask canClaimRewards about the count.
    static bool Claimable() { return Tolvane::DateTimeUtils::IsPast(PeriodRewardsManager::rewardsClaimTime()); }
    // The app goes to the background (its pause is heard), then closes, and opens again.
    void PauseAndRelaunch() {
        // The pause has to be raised before Relaunch, while the listeners of the running game are
        // still there to hear it.
        Tolvane::TimeManager::instance()->applicationPaused.Raise(true);
        Relaunch();
    }
};

TEST_F(PeriodTest, ADayIsALadderOfFiveClaimsWithRisingCooldownsPaidWithEachClaim) {
    EXPECT_EQ(PeriodRewardsManager::rewardsClaimCount(), 0) << "the manager comes up with the game";
    Seconds(1);
    EXPECT_TRUE(Claimable()) << "the first reward of a day waits 0 minutes";
    std::vector<int> waits;
    for (int claim = 1; claim <= 5; ++claim) {
        ASSERT_TRUE(PeriodRewardsManager::ClaimRewards()) << claim;
        EXPECT_EQ(engine::PlayerPrefs::GetInt(PeriodRewardsManager::PREFS_REWARDS_CLAIM_COUNT), claim);
        EXPECT_EQ(LastEventInt("period_rewards", "claim_count"), claim);
        // Read before the clock moves again, so the difference is the whole cooldown. The cast
        // cuts fractions off: 4.99 minutes would be noted as 4.
        waits.push_back(static_cast<int>((PeriodRewardsManager::rewardsClaimTime() - Now()).totalMinutes()));
        Seconds(1);
        // One second into a cooldown nothing may be claimable. For the fifth claim the condition
        // is false whatever the time says, so the check counts for the first four only.
        EXPECT_FALSE(Claimable() && claim < 5);
        // Together with the second above this lands just past the cooldown: after the first claim
        // 1 + 300 seconds have gone of a wait of 300, so the next claim goes through.
        Minutes(waits.back());
    }
    // Each wait is measured after a claim, so the 0 minutes before the first reward are not in the
    // list, while the wait after the fifth claim is.
    EXPECT_EQ(waits, (std::vector<int>{5, 5, 10, 10, 10}));
    EXPECT_EQ(Coins(), 50 + 100 + 150 + 200) << "no offer panel: the plain amounts, credited with the claim";
    EXPECT_EQ(Gems(), 3 + 3 + 5);
    EXPECT_FALSE(PeriodRewardsManager::canClaimRewards());
    EXPECT_FALSE(PeriodRewardsManager::ClaimRewards()) << "no sixth claim";
    EXPECT_EQ(Coins(), 500);
    // Kept in the background overnight: the resume on the next day starts its ladder.
    Tolvane::TimeManager::instance()->applicationPaused.Raise(true);
    Days(1);
    EXPECT_FALSE(PeriodRewardsManager::canClaimRewards()) << "still yesterday's count while paused";
    Tolvane::TimeManager::instance()->applicationPaused.Raise(false);
    EXPECT_TRUE(PeriodRewardsManager::canClaimRewards());
    EXPECT_TRUE(Claimable());
}

TEST_F(PeriodTest, TheCooldownRunsOnlyWhileTheGameRunsAcrossProcesses) {
    Seconds(1);
    ASSERT_TRUE(PeriodRewardsManager::ClaimRewards());
    Minutes(1);
    PauseAndRelaunch();
    // The first cooldown is 5 minutes and one of them was played: 300 - 60 = 240 seconds are
    // stored.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PeriodRewardsManager::PREFS_NEXT_REWARDS_REMAINING_SECONDS), 240);
    // The test makes no call to the manager between the relaunch and the next read, so this hour
    // stands for time with the game closed.
    Minutes(60);
    EXPECT_NEAR((PeriodRewardsManager::rewardsClaimTime() - Now()).totalSeconds(), 240.0, 0.5)
        << "an hour closed on the same day still leaves 4 minutes";
    EXPECT_EQ(PeriodRewardsManager::rewardsClaimCount(), 1);

    // A first launch on a later day restarts the ladder with its 0-minute first reward.
    PauseAndRelaunch();
    Days(1);
    EXPECT_EQ(PeriodRewardsManager::rewardsClaimCount(), 0);
    Seconds(1);
    EXPECT_TRUE(Claimable());
}

TEST_F(PeriodTest, OnTheWallClockACooldownThatEndedWhileClosedIsOverOnReturn) {
    Settings().countLaunchingPeriodOnly = false;
    Seconds(1);
    EXPECT_TRUE(Claimable()) << "no stored time: claimable at once";
    ASSERT_TRUE(PeriodRewardsManager::ClaimRewards());
    // Kept from before the relaunch, to show below that the very same moment comes back and not
    // one counted anew from the return.
    const auto next = PeriodRewardsManager::rewardsClaimTime();
    PauseAndRelaunch();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PeriodRewardsManager::PREFS_NEXT_REWARDS_REMAINING_SECONDS));
    // Six minutes are more than the first cooldown of 5, so the stored moment has passed.
    Minutes(6);
    EXPECT_EQ(PeriodRewardsManager::rewardsClaimTime(), next);
    EXPECT_TRUE(Claimable());
}

TEST_F(PeriodTest, TheOfferMultipliesCoinsAndGemsAndOtherItemsAreGrantedAsTheyAre) {
    // Declared before the token, so it is destroyed after it and outlives the subscription that
    // writes to it by reference.
    std::shared_ptr<Tolvane::VideoAdMultiplier> offer;
    auto token = Tolvane::VideoAdMultiplier::shown.Subscribe([&](auto o) { offer = o; });
    Settings().rewards[0] = Tolvane::Reward(std::vector<Tolvane::SerializableItem>{
        {Tolvane::ItemType::Coin, 200}, {Tolvane::ItemType::Gem, 5}, {2, Tolvane::ItemType::Pet, 1}});
    Seconds(1);
    ASSERT_TRUE(PeriodRewardsManager::ClaimRewards());
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->coinAmount, 200);
    EXPECT_EQ(offer->gemAmount, 5);
    EXPECT_EQ(offer->adMultiplier, 5.0f);
    EXPECT_EQ(Coins(), 200) << "paid in the claim's frame, before the offer is settled";
    EXPECT_EQ(Gems(), 5);
    EXPECT_TRUE(Owns("owned_pets", 2)) << "an item the offer cannot carry is granted, not dropped";
    // Settling adds only what is missing to the multiplied amount: 200 coins are paid already, 200
    // * 5 = 1000 are due, so 800 follow. The gems go from 5 to 25 likewise.
    offer->Settle(true);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(Gems(), 25);
    offer->Settle(false);
    EXPECT_EQ(Coins(), 1000) << "an offer settles once";

    Settings().adMultiplier = 0;
    Minutes(6);
    // Emptied first, so that a pointer found here after the claim could only come from a new
    // offer.
    offer.reset();
    ASSERT_TRUE(PeriodRewardsManager::ClaimRewards());
    EXPECT_FALSE(offer) << "a multiplier of 0 grants directly";
    // The second reward of the ladder adds its plain 100 to the 1000 from before.
    EXPECT_EQ(Coins(), 1100);
}

TEST_F(PeriodTest, EmptyListsOfferNothingAndCostNothing) {
    Settings().cooldownMinutes.clear();
    EXPECT_EQ(PeriodRewardsManager::nextCooldownMinutes(), 0);
    Settings().rewards.clear();
    // Repeating is switched on with no rewards at all: there is no last one to repeat, so the
    // claim must be refused rather than look into the empty list.
    Settings().allowRepeatingLastReward = true;
    EXPECT_FALSE(PeriodRewardsManager::canClaimRewards());
    EXPECT_FALSE(PeriodRewardsManager::ClaimRewards());
    EXPECT_EQ(Coins(), 0);
}

TEST_F(PeriodTest, RepeatingTheLastRewardGoesOnAfterTheFifthWithTheLastCooldown) {
    Settings().allowRepeatingLastReward = true;
    Seconds(1);
    // Five claims of the ladder and two repeats. The fifth reward is paid three times in all,
    // which makes 300 + 600 = 900 coins.
    for (int claim = 1; claim <= 7; ++claim) {
        ASSERT_TRUE(PeriodRewardsManager::ClaimRewards()) << claim;
        Minutes(PeriodRewardsManager::nextCooldownMinutes());
        Seconds(1);
    }
    EXPECT_EQ(Coins(), 50 + 100 + 150 + 200 * 3);
    EXPECT_EQ(PeriodRewardsManager::nextCooldownMinutes(), 10);
}

} // namespace
