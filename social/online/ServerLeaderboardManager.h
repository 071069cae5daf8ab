#pragma once
// The server's period leaderboard: for the current period its end, the reward
// tiers (by rank, by accumulated score, by rank on the best-score board), the
// two boards with the player's rows, and what the player was already granted.
// It posts scores, works out whether a reward is waiting, starts over when shown
// after the period ended, and settles waiting rewards with the server before
// granting the tiers reached. The state is static and lives for the process; the
// period end last shown and the highest score tier granted in a period are kept
// in the preference store.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/SerializableItem.h"
#include "engine/core/Event.h"
#include "foundation/data/Value.h"
#include "foundation/singletons/Singleton.h"
#include "foundation/time/DateTime.h"

namespace Tolvane {

class ServerLeaderboardReward {
public:
    ServerLeaderboardReward(int key, Reward reward) : key(key), reward(std::move(reward)) {}
    ServerLeaderboardReward(int key, SerializableItem item) : key(key), reward(std::move(item)) {}
    int key;
    Reward reward;
    std::string ToString() const;
};

class ServerLeaderboardScore {
public:
    ServerLeaderboardScore(int playerId, int rank, std::string name, int score)
        : playerId(playerId), rank(rank), name(std::move(name)), score(score) {}
    int playerId;
    int rank;
    std::string name;
    int score;
    void SetRank(int newRank) { rank = newRank; }
    std::string ToString() const;
};

class ServerLeaderboardManager : public Singleton<ServerLeaderboardManager> {
public:
    static constexpr std::string_view PREF_CURRENT_LEADERBOARD_END_DATE_TIME = "ServerLeaderboardCurrentLeaderboardEndDateTime";
    // The period and the highest score tier granted in it, so a restart never grants it again.
    static constexpr std::string_view PREF_REWARDED_PERIOD = "ServerLeaderboardRewardedPeriod";
    static constexpr std::string_view PREF_REWARDED_SCORE = "ServerLeaderboardRewardedScore";
    static constexpr std::string_view TERM_SCORE_TIER = "Collect Rewards: Tier {0}";
    static constexpr std::string_view TERM_RANK_TIER = "Collect Ranking Rewards: #{0}";
    static constexpr std::string_view TERM_HIGHSCORE_RANK_TIER = "Wave Ranking Rewards: #{0}";
    static constexpr std::string_view CONNECTION_ERROR_TITLE = "Connection Error";
    static constexpr std::string_view CONNECTION_ERROR_CONTENT =
        "Unable to connect with the server. Check your network connection and try again.";

    static inline std::vector<ServerLeaderboardReward> rankRewards;
    static inline std::vector<ServerLeaderboardReward> scoreRewards;
    static inline std::vector<ServerLeaderboardReward> highscoreRankRewards;
    static inline std::vector<ServerLeaderboardScore> scores;
    static inline std::vector<ServerLeaderboardScore> highscores;
    static inline std::optional<ServerLeaderboardScore> playerLeaderboardScore;
    static inline std::optional<ServerLeaderboardScore> playerLeaderboardHighScore;
    static inline bool isInitialized = false;
    static inline bool hasNewLeaderboard = false;
    static inline bool hasReward = false;
    static inline int myScore = 0;
    static inline DateTime currentLeaderboardEndDateTime = DateTime::MinValue();

    static inline engine::Event<bool> toggledEvent;
    static inline engine::Event<> initializedEvent;
    static inline engine::Event<> scoresUpdatedEvent;
    static inline engine::Event<> highscoresUpdatedEvent;
    static inline engine::Event<> newTriggeredEvent;
    static inline engine::Event<int> myScoreUpdateEvent;

    static void GetCurrentLeaderboard(bool showFailed);
    static bool CheckInitialized(std::function<void()> onSucceed);
    static void GetScores();
    static void GetHighscores();
    static void GetRewards();
    static void PostScore(int score);
    static void PostHighscore(int highscore);
    static void PostScores(int score, int highscore);
    static void SetMyScore(int score);
    static void SetMyScore() { myScoreUpdateEvent.Raise(myScore); }
    static void PostRewards();
    static void Toggle(bool doShow);
    static void Show() { Toggle(true); }
    static void WaitAndShow(float seconds);
    static void UnsetHasNewLeaderboard();
    static void Reset();

    // --- replies (public for tests) ---------------------------------------------------------------
    static void OnGetCurrentLeaderboardComplete(const ValueTable* reply);
    static void OnGetCurrentLeaderboardFailed();
    static void OnGetScoresComplete(const std::vector<ValueTable>& reply);
    static void OnGetHighscoresComplete(const std::vector<ValueTable>& reply);
    static void OnGetRewardsComplete(const ValueTable* reply);
    static void OnPostScoresComplete(const ValueTable* reply);
    static void OnPostRewardsComplete();
    static void SetRewards(const Value* objArray, std::string_view keyName, std::vector<ServerLeaderboardReward>& rewards);
    // The item id a tier element's "item_id" stands for (0: none).
    static int ItemIdFor(int itemId);

    static int rewardedScore() { return _rewardedScore; }
    static int lastRank() { return _lastRank; }
    static int lastHighscoreRank() { return _lastHighscoreRank; }
    static int myHighscore() { return _myHighscore; }
    static void ResetForTests();

protected:
    void Start() override;

private:
    static void SetRewardedScore(int score);
    static inline int _myHighscore = 0;
    static inline int _lastRank = -1;
    static inline int _lastHighscoreRank = -1;
    static inline int _rewardedScore = 0;
    static inline std::function<void()> _checkInitializedSucceedAction;
    static inline bool _showFailedOnInitialize = false;
    static inline engine::EventToken _registerToken;
};

} // namespace Tolvane
