// The server's period leaderboard: reading a period, the new-period flag, posting,
// the reward state, settling with exact grants and titles, and no second grant of a
// tier after a restart.
#include <gtest/gtest.h>

#include "engine/platform/Clocks.h"
#include "foundation/data/MiniJsonExtensions.h"
#include "tests/social/OnlineFixture.h"

using Tolvane::ServerLeaderboardManager;
using LB = Tolvane::ServerLeaderboardManager;

namespace {
// Exercises the leaderboard manager in two ways: by passing hand-made tables straight to its reply
// handlers, and through the loopback server, where Settle delivers the outstanding replies. A
// typical run sets a player id, fetches the period and reward state, posts or sets a score, and
// then calls Show, which settles what is due. The manager is reached through static members, so
// its state outlives any one call and RelaunchOnline stands for a new process. Table needs JSON
// that parses to an object, because the parsed result is dereferenced unchecked.
Tolvane::ValueTable Table(const nlohmann::json& j) { return *Tolvane::MiniJsonExtensions::hashtableFromJson(j.dump()); }

// The threshold is called "rank" in one list and "score" in the other, so its name is passed in.
nlohmann::json Tier(const char* key, int value, int type, int amount, int itemId = 0) {
    return {{key, value}, {"type", type}, {"amount", amount}, {"item_id", itemId}};
}
} // namespace

class LeaderboardTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        CreateStore();
        // Balances are read after the store exists, and the tests compare against them instead of
        // assuming a starting amount.
        coinsBefore = CurrencyManager::coinCount();
        gemsBefore = CurrencyManager::gemCount();
        newTriggered = LB::newTriggeredEvent.Subscribe([this] { ++triggers; });
    }
    // Period replies move the trusted clock to the server's time; without the reset that offset
    // would carry over into the next test.
    void TearDown() override {
        engine::Clocks::Reset();
        OnlineTest::TearDown();
    }
    // Registered as player 57, the period fetched and every reply delivered.
    void StartRegistered() {
        // The id comes first, because without one the fetch brings only the period and the
        // player's own data waits for registration.
        Tolvane::ServerPlayerManager::SetPlayerId(57);
        LB::GetCurrentLeaderboard(false);
        // A failed ASSERT leaves only this helper; the calling test still runs on.
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(LB::isInitialized);
    }
    // Keeps the order in which the dialogs were opened, so a test can check the order of the
    // grants, and passes over dialogs of other formats.
    std::vector<std::string> RewardTitles() const {
        std::vector<std::string> titles;
        for (const auto& d : dialogs) {
            if (d->format == Tolvane::UI::MessageFormat::Reward) titles.push_back(d->title);
        }
        return titles;
    }
    int coinsBefore = 0, gemsBefore = 0, triggers = 0;
    engine::EventToken newTriggered;
};

TEST_F(LeaderboardTest, APeriodReplyIsReadIntoTheEndTheTiersAndTheTrustedClock) {
    nlohmann::json period{{"end_at", "2019-06-30 00:00:00"},
                          {"utc", "2019-06-29 12:00:00"},
                          {"rank_rewards", {Tier("rank", 1, 2, 10), Tier("rank", 3, 1, 50)}},
                          {"score_rewards",
                           {Tier("score", 1000, 2, 5), Tier("score", 500, 1, 100), Tier("score", 500, 2, 1),
                            Tier("score", 100, 1, 20, 103)}}};
    const auto reply = Table(period);
    LB::OnGetCurrentLeaderboardComplete(&reply);
    // The end lies one day after "end_at": 30 June 00:00 becomes 1 July 00:00, so the named day
    // still belongs to the period.
    EXPECT_EQ(LB::currentLeaderboardEndDateTime, Tolvane::DateTime(2019, 7, 1, 0, 0, 0));
    // Four rows make three tiers, because the two rows at 500 are merged into one tier with two
    // items.
    ASSERT_EQ(LB::scoreRewards.size(), 3u);
    EXPECT_EQ(LB::scoreRewards[1].key, 500);
    EXPECT_EQ(LB::scoreRewards[1].reward.count(), 2);
    // The row names item 103, but the reward holds 110, as ItemIdFor maps it below.
    EXPECT_EQ(LB::scoreRewards[2].reward.items()[0].id(), 110);
    // No best-score tiers of its own: the rank tiers serve both.
    ASSERT_EQ(LB::highscoreRankRewards.size(), 2u);
    EXPECT_EQ(LB::highscoreRankRewards[1].key, 3);
    // The server's clock is now the trusted one (the device says otherwise).
    EXPECT_EQ(Tolvane::DateTime::FromUtcTime(engine::Clocks::TrustedUtcNow()).year(), 2019);
    EXPECT_TRUE(LB::isInitialized);

    // Some ids are translated (99 to 109, 103 to 110, 107 to 111), others such as 5 pass
    // unchanged, and a negative id becomes 0.
    struct IdCase {
        int in, out;
    } ids[] = {{99, 109}, {103, 110}, {107, 111}, {5, 5}, {0, 0}, {-4, 0}};
    for (const IdCase& c : ids) EXPECT_EQ(LB::ItemIdFor(c.in), c.out) << c.in;
}

TEST_F(LeaderboardTest, RepliesWithoutTheirPartsNeverCrashAndAnUnreadableClockIsLeftAlone) {
    engine::Clocks::Reset();
    // The offset is compared, not the time, since the time itself moves on between two readings.
    const auto before = engine::Clocks::trustedOffset();
    // Every field is present but has the wrong type or an unreadable text, which has to count the
    // same as a missing one.
    const auto odd = Table({{"end_at", 7}, {"utc", "not a date"}, {"rank_rewards", "nope"}});
    LB::OnGetCurrentLeaderboardComplete(&odd);
    EXPECT_EQ(engine::Clocks::trustedOffset(), before);
    EXPECT_TRUE(LB::rankRewards.empty());
    EXPECT_TRUE(LB::scoreRewards.empty());
    LB::OnGetCurrentLeaderboardComplete(nullptr);
    const auto empty = Table(nlohmann::json::object());
    LB::OnGetRewardsComplete(&empty);
    EXPECT_FALSE(LB::hasReward);
    // A score reply without "score" keeps the local total.
    LB::SetMyScore(120);
    LB::OnPostScoresComplete(&empty);
    EXPECT_EQ(LB::myScore, 120);
    Settle();
}

TEST_F(LeaderboardTest, TheNewPeriodFlagHoldsUntilTheBoardIsShown) {
    StartRegistered();
    EXPECT_TRUE(LB::hasNewLeaderboard);
    // At least one, since the test does not fix how often the event is raised while the period is
    // being read.
    EXPECT_GE(triggers, 1);
    LB::Show();
    EXPECT_FALSE(LB::hasNewLeaderboard);
    // Fetching the same period again must not raise the flag once the board has been shown.
    LB::GetCurrentLeaderboard(false);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(LB::hasNewLeaderboard);
}

TEST_F(LeaderboardTest, ScoresPostedEarnTheReachedTiersOnceEvenAfterARestart) {
    server.SetRewardState({{"rewarded_score", 100}});
    StartRegistered();
    // Score tiers 1000 (10 gems), 500 (300 coins), 100 (100 coins); 100 was granted before.
    EXPECT_EQ(LB::rewardedScore(), 100);
    LB::PostScore(600);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.scoreTotal(57), 600);
    EXPECT_EQ(LB::myScore, 600);
    EXPECT_TRUE(LB::hasReward);
    const auto posted = server.requests();
    bool sawScore = false;
    for (const auto& r : posted) {
        // Searched for among all requests, as fetches and other posts are recorded in the same
        // list.
        if (r.target == "/leaderboards/score?game_id=5&hack=1") {
            sawScore = true;
            EXPECT_EQ(r.body, "score=600&player_id=57");
        }
    }
    EXPECT_TRUE(sawScore);

    // Dialogs from before Show would otherwise be counted among its rewards.
    dialogs.clear();
    LB::Show();
    ASSERT_TRUE(Settle());
    // Tiers are numbered from the highest threshold down, so 500 is Tier 2. A score of 600 reaches
    // 500 but not 1000, and 100 was already rewarded, which leaves one grant of 300 coins.
    EXPECT_EQ(RewardTitles(), std::vector<std::string>{"Collect Rewards: Tier 2"});
    EXPECT_EQ(CurrencyManager::coinCount(), coinsBefore + 300);
    EXPECT_EQ(LB::rewardedScore(), 500);
    EXPECT_FALSE(LB::hasReward);

    // A new process in the same period, the server still saying 100: nothing again.
    RelaunchOnline();
    CreateStore();
    const int coins = CurrencyManager::coinCount();
    EXPECT_EQ(coins, coinsBefore + 300);
    dialogs.clear();
    StartRegistered();
    // Score and flag are put back as they were before the grant, so only the 500 remembered on the
    // device, above the server's 100, can hold Tier 2 back.
    LB::SetMyScore(600);
    LB::hasReward = true; // as if a reward were announced
    LB::Show();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(RewardTitles().empty());
    EXPECT_EQ(CurrencyManager::coinCount(), coins);
}

TEST_F(LeaderboardTest, SettlingWalksUpToTheFirstTierAndGrantsTheRankTierOfTheLastRank) {
    server.SetRewardState({{"last_rank", 2}});
    StartRegistered();
    // The waiting rank alone raises the flag; the score is set only afterwards.
    EXPECT_TRUE(LB::hasReward);
    LB::SetMyScore(1200);
    dialogs.clear();
    LB::Show();
    ASSERT_TRUE(Settle());
    // Tiers 3, 2 and 1 of the score list, then the rank tier of 3 (the first at least 2).
    EXPECT_EQ(RewardTitles(), (std::vector<std::string>{"Collect Rewards: Tier 3", "Collect Rewards: Tier 2",
                                                        "Collect Rewards: Tier 1", "Collect Ranking Rewards: #2"}));
    EXPECT_EQ(CurrencyManager::coinCount(), coinsBefore + 100 + 300);
    // 10 gems of score tier 1, 20 of rank tier 3.
    EXPECT_EQ(CurrencyManager::gemCount(), gemsBefore + 10 + 20);
    EXPECT_EQ(LB::lastRank(), -1);
    // The threshold of the highest tier granted is remembered, not the score of 1200.
    EXPECT_EQ(LB::rewardedScore(), 1000);
    const auto requests = server.requests();
    // The first 28 characters are exactly the path, so whatever follows it is left out of the
    // comparison.
    EXPECT_EQ(requests.back().target.substr(0, 28), "/leaderboards/player_rewards");
}

TEST_F(LeaderboardTest, ARankBeyondEveryTierGrantsNothingAndIsCleared) {
    server.SetRewardState({{"last_rank", 11}});
    StartRegistered();
    dialogs.clear();
    LB::Show();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(RewardTitles().empty());
    // -1 means no rank is waiting. It is cleared although nothing was granted, so the next Show
    // does not take it up again.
    EXPECT_EQ(LB::lastRank(), -1);
}

TEST_F(LeaderboardTest, ShowingAfterThePeriodEndStartsOverAndGrantsNothing) {
    nlohmann::json ended = quillrun::testing::TestServer::SamplePeriod();
    ended["end_at"] = "2001-01-01 00:00:00";
    server.SetCurrentLeaderboard(ended);
    server.SetRewardState({{"last_rank", 1}});
    StartRegistered();
    // Counted after the start, so only requests caused by Show can raise the number.
    const std::size_t before = server.requestCount();
    dialogs.clear();
    LB::Show();
    ASSERT_TRUE(Settle());
    // Rank 1 would earn a tier in a running period; here the end date stops it.
    EXPECT_TRUE(RewardTitles().empty());
    EXPECT_GT(server.requestCount(), before); // fetched again
    EXPECT_EQ(LB::myScore, 0);
}

TEST_F(LeaderboardTest, BeforeRegistrationThePlayerDataWaitsForItOnce) {
    LB::GetCurrentLeaderboard(false);
    ASSERT_TRUE(Settle());
    LB::GetCurrentLeaderboard(false);
    ASSERT_TRUE(Settle());
    const std::size_t periodsOnly = server.requestCount();
    EXPECT_EQ(periodsOnly, 2u);
    Tolvane::ServerPlayerManager::PostNewPlayer();
    // Both earlier fetches left player data waiting, yet it is requested once: 1 + 3 requests,
    // where one set per fetch would make 1 + 6.
    ASSERT_TRUE(Settle());
    // The registration, then scores, best scores and reward state once.
    EXPECT_EQ(server.requestCount(), periodsOnly + 4);

    // The initialised callback runs once.
    LB::ResetForTests();
    int called = 0;
    // False means not ready yet, and the callback is kept for later. Once ready, the call returns
    // true without running the callback, so the caller has to carry on by itself.
    EXPECT_FALSE(LB::CheckInitialized([&] { ++called; }));
    ASSERT_TRUE(Settle());
    LB::GetCurrentLeaderboard(false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(LB::CheckInitialized([&] { ++called; }));
    EXPECT_EQ(called, 1);
}

TEST_F(LeaderboardTest, ABestScoreNotAboveTheKnownOneIsNotSent) {
    StartRegistered();
    LB::PostHighscore(300);
    ASSERT_TRUE(Settle());
    const std::size_t sent = server.requestCount();
    // Equal is not above, so neither 300 against 300 nor 200 against 300 causes a request.
    LB::PostHighscore(300);
    LB::PostHighscore(200);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.requestCount(), sent);
    EXPECT_EQ(LB::myHighscore(), 300);
}
