// The on-device boards from a fresh start through the player's reports: the lists in
// each scope, the stored texts, signed in and out, the change event, and the stored
// forms that must read back whole.
#include <gtest/gtest.h>

#include "tests/social/SocialFixture.h"

using Tolvane::LeaderboardEntry;
using Tolvane::LeaderboardManager;
using Tolvane::TimeScope;

// Boards are set up when the manager's object becomes active: the player's own entry is read from
// the stored preferences and the lists are filled with ten preset rivals. Report then goes through
// one chain, where a new best is stored, raised as an event, sent to the platform and placed in
// the lists. Which lists move depends on the sign-in state and on whether the platform supplies
// them. The tests read the results back through the manager, the raw stored texts and the reports
// the platform received, so anything stored beforehand must be written before Boards is called.
class LeaderboardsTest : public SocialTest {
protected:
    // Make takes a plain function pointer, so the lambda cannot capture the argument; the static
    // carries it in and must be set before Make runs.
    LeaderboardManager* Boards(bool topFromPlatform = false) {
        static bool platform;
        platform = topFromPlatform;
        return Make<LeaderboardManager>("LeaderboardManager", [](LeaderboardManager& m) {
            m.hasInGameLeaderboards = true;
            m.shouldLoadTopScores = platform;
            // A board's enum value is its index here, so Levels reports as board0 and Kills as
            // board1.
            for (int i = 0; i < 3; ++i)
                m.leaderboardInfos.push_back({static_cast<Leaderboard>(i), "ios" + std::to_string(i), "board" + std::to_string(i), false});
        });
    }
    static std::vector<long long> Scores(TimeScope scope) {
        std::vector<long long> out;
        for (const auto& e : LeaderboardManager::GetTopScores(Leaderboard::Levels, scope)) out.push_back(e.score);
        return out;
    }
    static std::vector<int> Ranks(TimeScope scope) {
        std::vector<int> out;
        for (const auto& e : LeaderboardManager::GetTopScores(Leaderboard::Levels, scope)) out.push_back(e.rank);
        return out;
    }
    // The default text tells a key that was not written from one holding an empty string.
    static std::string Stored(std::string_view key) { return engine::PlayerPrefs::GetString(key, "(none)"); }
};

// Highest first, as the lists are kept. A new score's place can be read off here: 2100 falls
// between 2200 and 2000, so it comes fourth.
const std::vector<long long> PRESETS = {3000, 2600, 2200, 2000, 1500, 1000, 700, 500, 300, 100};
const std::vector<int> RANKS = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

TEST_F(LeaderboardsTest, AFreshStartThenASeriesOfOwnReportsSignedOutAndIn) {
    std::vector<std::pair<Leaderboard, long long>> best;
    std::vector<Leaderboard> changed;
    // Subscribed before the boards exist, so events raised during set-up are recorded too. The
    // list of bests is not cleared later, which means set-up must not raise one.
    auto t1 = LeaderboardManager::highscoreObtained.Subscribe([&](Leaderboard b, std::int64_t s) { best.emplace_back(b, s); });
    auto t2 = LeaderboardManager::topScoresChanged.Subscribe([&](Leaderboard b) { changed.push_back(b); });
    Boards();
    // Every board: the player 11th with nothing, the ten rivals in every scope.
    for (Leaderboard board : {Leaderboard::Levels, Leaderboard::Kills, Leaderboard::Rating}) {
        ASSERT_NE(LeaderboardManager::GetMyLeaderboardEntry(board), nullptr);
        // Stored as name, rank and score. Rank 11 stands for a place just below the ten listed
        // rivals.
        EXPECT_EQ(LeaderboardManager::GetMyLeaderboardEntry(board)->prefData(), "You|11|0");
        for (TimeScope scope : {TimeScope::Today, TimeScope::Week, TimeScope::AllTime})
            EXPECT_EQ(LeaderboardManager::GetTopScores(board, scope).size(), 10u);
    }
    EXPECT_EQ(Scores(TimeScope::AllTime), PRESETS);
    EXPECT_EQ(Ranks(TimeScope::Week), RANKS);
    EXPECT_EQ(LeaderboardManager::GetTopScores(Leaderboard::Levels, TimeScope::AllTime, 0)->name, "Marla Quint");
    EXPECT_EQ(LeaderboardManager::myName(), "You");
    EXPECT_EQ(LeaderboardManager::currentTimeScope, TimeScope::Today) << "the stored scope, Today when absent";
    // The preset lists are not stored while the platform does not give the lists.
    EXPECT_EQ(Stored("TopScoresLevelsAllTime0"), "(none)");
    // Drops the events of the set-up so that later checks see those of the reports alone.
    changed.clear();

    // 2100, signed out: past 2000 and below 2200 in the all-time list only.
    LeaderboardManager::Report(2100);
    EXPECT_EQ(best, (std::vector<std::pair<Leaderboard, long long>>{{Leaderboard::Levels, 2100}}));
    // The list stays at ten rows: the player enters at index 3 and the last rival, with 100, falls
    // off.
    EXPECT_EQ(Scores(TimeScope::AllTime), (std::vector<long long>{3000, 2600, 2200, 2100, 2000, 1500, 1000, 700, 500, 300}));
    EXPECT_EQ(Ranks(TimeScope::AllTime), RANKS);
    EXPECT_TRUE(LeaderboardManager::GetTopScores(Leaderboard::Levels, TimeScope::AllTime, 3)->isPlayer);
    EXPECT_EQ(Stored("PlayerScoreLevels"), "You|4|2100");
    EXPECT_EQ(Scores(TimeScope::Week), PRESETS);
    EXPECT_EQ(Scores(TimeScope::Today), PRESETS);
    EXPECT_TRUE(changed.empty()) << "the all-time list is not the current scope";
    // The platform gets the score while the player is signed out as well, under the board's
    // platform id.
    EXPECT_EQ(engine::GameServices::reports(), (std::vector<engine::ScoreReport>{{"board0", 2100}}));

    // Not above the best: nothing changes, nothing is raised.
    LeaderboardManager::Report(2100);
    // The best is 2100, so an equal score and a lower one are both turned down.
    LeaderboardManager::Report(50);
    EXPECT_EQ(best.size(), 1u);
    EXPECT_EQ(Stored("PlayerScoreLevels"), "You|4|2100");

    // 2200 stops below the rival of 2200.
    LeaderboardManager::Report(2200);
    // The player's 2100 row is replaced, so no further rival falls off. On a tie the player goes
    // below the rival and stays fourth.
    EXPECT_EQ(Scores(TimeScope::AllTime), (std::vector<long long>{3000, 2600, 2200, 2200, 2000, 1500, 1000, 700, 500, 300}));
    EXPECT_EQ(Stored("PlayerScoreLevels"), "You|4|2200");

    // Signed in: a new best also moves the player in the week and today lists, which
    // then raise the change event for the current scope (Today) once.
    Tolvane::PlayGameCenterManager::isAuthenticated = true;
    LeaderboardManager::Report(2700);
    EXPECT_EQ(Scores(TimeScope::AllTime), (std::vector<long long>{3000, 2700, 2600, 2200, 2000, 1500, 1000, 700, 500, 300}));
    // The player was not in the week list until now, so 100 falls off here. The all-time list only
    // moves the player's row, and the two end up equal.
    EXPECT_EQ(Scores(TimeScope::Week), (std::vector<long long>{3000, 2700, 2600, 2200, 2000, 1500, 1000, 700, 500, 300}));
    EXPECT_EQ(Scores(TimeScope::Today), Scores(TimeScope::Week));
    EXPECT_EQ(LeaderboardManager::GetMyLeaderboardRank(Leaderboard::Levels, TimeScope::Week), 2);
    EXPECT_EQ(Stored("PlayerScoreLevels"), "You|2|2700") << "the stored rank follows the all-time list";
    // The week list changed as well, but the event is raised only for the scope on show.
    EXPECT_EQ(changed, (std::vector<Leaderboard>{Leaderboard::Levels}));

    // The next better score refreshes the player's own row in the week list, found as the player's.
    LeaderboardManager::Report(3500);
    // The old 2700 row must go when 3500 comes in. If it stayed, the player would have two rows
    // and the rival with 300 would be pushed out.
    EXPECT_EQ(Scores(TimeScope::Week), (std::vector<long long>{3500, 3000, 2600, 2200, 2000, 1500, 1000, 700, 500, 300}));
    EXPECT_EQ(LeaderboardManager::GetMyLeaderboardRank(Leaderboard::Levels, TimeScope::Today), 1);
    // The decimal score is the whole number divided by 100: 3500 gives 35.0.
    EXPECT_FLOAT_EQ(LeaderboardManager::myFloatScore(), 35.0f);
    EXPECT_FLOAT_EQ(LeaderboardManager::highestDecimalScore(), 35.0f);

    // The scope is stored; a board beyond the platform's list only logs.
    LeaderboardManager::SetCurrentTimeScope(TimeScope::Week);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentTimeScope", -1), 1);
    // One entry is left, so Rating with index 2 has no platform id and must be logged rather than
    // looked up.
    LeaderboardManager::instance()->leaderboardInfos.resize(1);
    LeaderboardManager::Report(Leaderboard::Rating, 5);
    EXPECT_TRUE(Logged("LeaderboardManager:Report - leaderboard index (2) out of bound."));
}

TEST_F(LeaderboardsTest, WithTheListsFromThePlatformABestIsKeptButNoListMoves) {
    Boards(true);
    LeaderboardManager::Report(2500);
    // The best is stored, but the rank stays 11 because it comes from a list that did not move.
    EXPECT_EQ(Stored("PlayerScoreLevels"), "You|11|2500");
    EXPECT_EQ(Scores(TimeScope::AllTime), PRESETS);
    // Those lists are stored, the player's row marked.
    EXPECT_EQ(Stored("TopScoresLevelsAllTime0"), "Marla Quint|1|3000");
}

TEST_F(LeaderboardsTest, StoredFormsReadBackWholeAndBadOnesFallBack) {
    struct Case {
        const char* stored;
        const char* name;
        int rank;
        long long score;
        bool warned;
    } cases[] = {
        {"Ann\\|Bo|3|12", "Ann|Bo", 3, 12, false},                      // an escaped '|'
        {"back\\\\slash|2|5", "back\\slash", 2, 5, false},             // an escaped '\'
        {"Big|1|9000000000123", "Big", 1, 9000000000123LL, false},     // beyond 32 bits
        {"Old|7", "You", 11, 0, true},                                 // too few parts
        {"Bad|x|10", "You", 11, 0, true},                              // not a number
        {"Bad|1|12abc", "You", 11, 0, true},                           // trailing junk
        {"Huge|99999999999|1", "You", 11, 0, true},                    // rank beyond 32 bits
    };
    // An entry is accepted whole or not at all: one bad part replaces name, rank and score
    // together with the defaults and logs a warning.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written before the manager is set up again, since the entry is read at that point.
        engine::PlayerPrefs::SetString("PlayerScoreKills", c.stored);
        // Without this, a warning from an earlier case would count for the next one.
        logs.Clear();
        LeaderboardManager::ResetForTests();
        // The old manager has to be gone at once, before Boards creates its successor.
        if (LeaderboardManager::instanceExists()) engine::DestroyImmediate(LeaderboardManager::instance()->gameObject());
        Boards();
        const LeaderboardEntry* e = LeaderboardManager::GetMyLeaderboardEntry(Leaderboard::Kills);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->name, c.name);
        EXPECT_EQ(e->rank, c.rank);
        EXPECT_EQ(e->score, c.score);
        EXPECT_EQ(Logged("LeaderboardManager:ReadMyLeaderboardScores - stored entry of Kills invalid"), c.warned);
    }
    // Written forms escape and keep 64 bits.
    LeaderboardEntry pipe("A|B\\C", 2, 1LL << 40);
    // With the C++ escapes removed the stored text is A\|B\\C|2|1099511627776, so only the two
    // bare bars separate parts.
    EXPECT_EQ(pipe.prefData(), "A\\|B\\\\C|2|1099511627776");
    auto back = LeaderboardEntry::FromRawData(LeaderboardEntry::SplitRawData(pipe.prefData()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "A|B\\C");
    EXPECT_EQ(back->score, 1LL << 40);
    // Copying with a new rank keeps the name and score. This form is for reading, so the name
    // appears without escapes.
    EXPECT_EQ(LeaderboardEntry(pipe, 5).ToString(), "[LeaderboardEntry: name=A|B\\C, rank=5, score=1099511627776]");
}

TEST_F(LeaderboardsTest, ARivalWithThePlayersNameIsNotThePlayersRow) {
    // The table of names is static and read during set-up, so it is changed just before Boards and
    // put back right after, ahead of any check.
    Tolvane::LeaderboardManager::PRESET_SCORES_NAME[5] = "You";
    Boards();
    Tolvane::LeaderboardManager::PRESET_SCORES_NAME[5] = "Ines Holloway";
    // A search by name would find the rival at rank 6. The answer 11 shows that the player's mark
    // decides.
    EXPECT_EQ(LeaderboardManager::GetMyLeaderboardRank(Leaderboard::Levels, TimeScope::Week), 11);
    Tolvane::PlayGameCenterManager::isAuthenticated = true;
    // 800 lies between 1000 and 700, which gives index 6 and rank 7. The sign-in above is needed
    // for the week list to move.
    LeaderboardManager::Report(800);
    // The rival "You" (1000) keeps its place; the player comes in below it.
    const auto& week = LeaderboardManager::GetTopScores(Leaderboard::Levels, TimeScope::Week);
    EXPECT_EQ(week[5].name, "You");
    EXPECT_EQ(week[5].score, 1000);
    EXPECT_FALSE(week[5].isPlayer);
    EXPECT_TRUE(week[6].isPlayer);
    EXPECT_EQ(week[6].score, 800);
    EXPECT_EQ(LeaderboardManager::GetMyLeaderboardRank(Leaderboard::Levels, TimeScope::Week), 7);
}

TEST_F(LeaderboardsTest, ChangesBeforeTheBoardsAreSetUpAreIgnoredWithAWarning) {
    Make<LeaderboardManager>("LeaderboardManager");  // hasInGameLeaderboards off
    // The setters must leave everything as it was: a warning is logged, reads give the defaults
    // and no entry is stored.
    LeaderboardManager::SetMyLeaderboardScore(Leaderboard::Levels, 10);
    LeaderboardManager::SetMyLeaderboardRank(Leaderboard::Levels, 1);
    LeaderboardManager::Report(500);
    EXPECT_TRUE(Logged("LeaderboardManager:SetMyLeaderboardScore - the boards are not set up, Levels is ignored."));
    EXPECT_TRUE(Logged("LeaderboardManager:Report - the boards are not set up"));
    EXPECT_EQ(LeaderboardManager::myName(), "You");
    EXPECT_EQ(LeaderboardManager::myScore(), 0);
    EXPECT_EQ(Stored("PlayerScoreLevels"), "(none)");
}

TEST_F(LeaderboardsTest, AnOfflineScoreIsReportedOnceAtSignIn) {
    Boards();
    LeaderboardManager::SetCachedHighScore(Leaderboard::Kills, 40);
    // A lower score does not replace the cached 40.
    LeaderboardManager::SetCachedHighScore(Leaderboard::Kills, 30);
    EXPECT_EQ(LeaderboardManager::GetCachedHighScore(Leaderboard::Kills), 40);
    Tolvane::PlayGameCenterManager::authenticationSucceededEvent.Raise();
    // The first event sends the cached score and sets it back to 0, so the second finds nothing to
    // send.
    Tolvane::PlayGameCenterManager::authenticationSucceededEvent.Raise();
    EXPECT_EQ(engine::GameServices::reports(), (std::vector<engine::ScoreReport>{{"board1", 40}}));
    EXPECT_EQ(LeaderboardManager::GetCachedHighScore(Leaderboard::Kills), 0);
}
