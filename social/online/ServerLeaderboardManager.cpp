/*
 * Runs the server-side leaderboard period: its reward tiers, the player's running total and
 * highscore, and the granting of earned rewards. Start asks for the current period; its reply
 * fills the tier lists and, once the player is registered, requests scores, highscores and
 * rewards. Posting a score updates the local total at once and the reply then corrects it. Replies
 * only set hasReward; the grant waits until Toggle opens the board, posts the rewards and gets its
 * answer. All of this works on shared static state, and the grant relies on score tiers running
 * highest first and rank tiers best first.
 */
#include "social/online/ServerLeaderboardManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/data/DataUtils.h"
#include "foundation/time/DateTimeUtils.h"
#include "services/loading/Loading.h"
#include "services/localization/LocalizeUtils.h"
#include "services/time/TimeManager.h"
#include "social/online/ServerManager.h"
#include "social/online/ServerPlayerManager.h"
#include "social/online/ServerRewards.h"
#include "ui/Message.h"

ENGINE_REGISTER_TYPE(Tolvane::ServerLeaderboardManager, "Tolvane.ServerLeaderboardManager", engine::Script)

namespace Tolvane {

using engine::Log;

namespace {

// A missing key gives the fallback, so callers need not test for each field of a reply.
int IntOf(const ValueTable& table, std::string_view key, int fallback = 0) {
    const Value* v = table.Find(key);
    return v ? DataUtils::GetInt(*v, fallback) : fallback;
}

// A date-time text of the reply; nothing for another value or an unreadable text.
std::optional<DateTime> DateOf(const ValueTable& table, std::string_view key) {
    const Value* v = table.Find(key);
    const std::string* text = v ? v->AsString() : nullptr;
    if (!text) return std::nullopt;
    return DateTime::TryParse(*text);
}

void Claim(Reward& reward, const std::string& title) { reward.Claim(title); }

} // namespace

std::string ServerLeaderboardReward::ToString() const {
    return engine::Format("[ServerLeaderboardReward: key={0}, reward={1}]", key, reward.ToString());
}

std::string ServerLeaderboardScore::ToString() const {
    return engine::Format("[ServerLeaderboardScore: playerId={0}, rank={1}, name={2}, score={3}]", playerId, rank, name, score);
}

void ServerLeaderboardManager::Start() {
    // Only the surviving singleton asks; a duplicate component would send the same request again.
    // The false keeps a failure at launch from opening a dialog.
    if (!isInstance()) return;
    GetCurrentLeaderboard(false);
}

void ServerLeaderboardManager::GetCurrentLeaderboard(bool showFailed) {
    // Kept in a static because the reply handlers receive no such argument. A second call before
    // the first reply overwrites it for both.
    _showFailedOnInitialize = showFailed;
    ServerManager::Get(
        "leaderboards/current?game_id={gameId}",
        ServerManager::TableSucceed([](const ValueTable* reply) { OnGetCurrentLeaderboardComplete(reply); }),
        ServerManager::TableFailed([](const ValueTable*) { OnGetCurrentLeaderboardFailed(); }));
}

// Returns true when the caller can go on at once. Otherwise it shows the loading screen, keeps the
// callback and returns false; the callback runs when the period data arrives. There is one slot,
// so a second caller who also has to wait replaces the first one's callback.
bool ServerLeaderboardManager::CheckInitialized(std::function<void()> onSucceed) {
    if (isInitialized) return true;
    UI::Loading::Display();
    _checkInitializedSucceedAction = std::move(onSucceed);
    GetCurrentLeaderboard(true);
    return false;
}

int ServerLeaderboardManager::ItemIdFor(int itemId) {
    switch (itemId) {
    case 99: return 109;
    case 103: return 110;
    case 107: return 111;
    // Other positive ids pass unchanged; zero and negative ids, including the 0 of a missing
    // "item_id", become 0.
    default: return itemId > 0 ? itemId : 0;
    }
}

// Rebuilds one tier list from the reply. The list is cleared first, so a missing or non-list value
// leaves it empty, not stale. Tiers keep the server's order, which the code that grants rewards
// depends on.
void ServerLeaderboardManager::SetRewards(const Value* objArray, std::string_view keyName,
                                          std::vector<ServerLeaderboardReward>& rewards) {
    rewards.clear();
    const ValueList* list = objArray ? objArray->AsList() : nullptr;
    if (!list) return;
    for (const Value& element : *list) {
        const ValueTable* t = element.AsTable();
        if (!t) continue;
        const int key = IntOf(*t, keyName);
        auto item = ServerRewards::ReadItem(IntOf(*t, "type"), IntOf(*t, "amount"), ItemIdFor(IntOf(*t, "item_id")),
                                            "ServerLeaderboardManager");
        if (!item) continue;
        // Neighbouring entries with the same key share a tier. Keys 1, 1, 2 give two tiers, the
        // first holding two items; keys 1, 2, 1 give three, because only the last tier is
        // compared.
        if (!rewards.empty() && rewards.back().key == key) {
            rewards.back().reward.AddItem(std::move(*item));
        } else {
            rewards.emplace_back(key, std::move(*item));
        }
    }
}

void ServerLeaderboardManager::OnGetCurrentLeaderboardComplete(const ValueTable* reply) {
    if (!reply) {
        Log::Warning("ServerLeaderboardManager:OnGetCurrentLeaderboardComplete - the reply is not a table; nothing changed");
        UI::Loading::Hide();
        _showFailedOnInitialize = false;
        return;
    }
    // The period runs 24 hours past "end_at": a value of midnight on the 10th closes at midnight
    // on the 11th. An unreadable date gives a moment far in the past, so the next Toggle treats
    // the period as over and asks again.
    currentLeaderboardEndDateTime = DateOf(*reply, "end_at").value_or(DateTime::MinValue()).AddHours(24);
    const DateTime shownEnd = DateTimeUtils::GetPlayerPrefs(PREF_CURRENT_LEADERBOARD_END_DATE_TIME);
    // The end time serves as the period's identity: if it differs from the one saved when the
    // board was last opened, the period is new to this player.
    hasNewLeaderboard = shownEnd != currentLeaderboardEndDateTime;
    if (hasNewLeaderboard) newTriggeredEvent.Raise();
    // An unreadable "utc" says nothing about the time: the trusted clock stays.
    if (const auto utc = DateOf(*reply, "utc")) engine::Clocks::SetServerUtcNow(utc->ToUtcTime());
    SetRewards(reply->Find("rank_rewards"), "rank", rankRewards);
    SetRewards(reply->Find("score_rewards"), "score", scoreRewards);
    if (reply->Contains("highscore_rank_rewards")) {
        SetRewards(reply->Find("highscore_rank_rewards"), "highscore_rank", highscoreRankRewards);
    } else {
        // Without tiers of their own, highscore ranks use the rank tiers. This copies the list
        // filled just above, so that call has to come first.
        highscoreRankRewards = rankRewards;
    }
    // What this install was granted in this period holds across restarts.
    if (DateTimeUtils::GetPlayerPrefs(PREF_REWARDED_PERIOD, DateTime::MinValue()) == currentLeaderboardEndDateTime) {
        // After a restart the static is 0; with 300 saved for this period it becomes 300, and
        // tiers up to 300 are not granted again. A record saved for another period is ignored.
        _rewardedScore = std::max(_rewardedScore, engine::PlayerPrefs::GetInt(PREF_REWARDED_SCORE, 0));
    }
    isInitialized = true;
    // Raised after the tier lists are filled and isInitialized is set, so listeners can read both.
    initializedEvent.Raise();
    // The exchange empties the slot before the call, so the callback runs once and may itself
    // store a new one through CheckInitialized.
    if (auto action = std::exchange(_checkInitializedSucceedAction, nullptr)) action();
    // The three requests name the player by id, so they wait for registration. The IsSubscribed
    // test keeps repeated replies from adding further subscriptions, and the handler releases its
    // token so that it runs for one registration only.
    if (ServerPlayerManager::isRegistered()) {
        GetScores();
        GetHighscores();
        GetRewards();
    } else if (!_registerToken.IsSubscribed()) {
        _registerToken = ServerPlayerManager::registerSucceedEvent.Subscribe([] {
            _registerToken.Release();
            GetScores();
            GetHighscores();
            GetRewards();
        });
    }
    UI::Loading::Hide();
    _showFailedOnInitialize = false;
}

void ServerLeaderboardManager::OnGetCurrentLeaderboardFailed() {
    // The dialog appears only when a caller asked for it; the loading screen is hidden in both
    // cases. A callback stored by CheckInitialized stays and runs on the next successful reply.
    if (_showFailedOnInitialize) {
        auto message = std::make_shared<UI::Message>();
        message->format = UI::MessageFormat::Confirm;
        message->title = std::string(CONNECTION_ERROR_TITLE);
        message->content = std::string(CONNECTION_ERROR_CONTENT);
        message->Show();
    }
    UI::Loading::Hide();
    _showFailedOnInitialize = false;
}

void ServerLeaderboardManager::GetScores() {
    ServerManager::Get("leaderboards/scores?game_id={gameId}&player_id={playerId}",
                       ServerManager::ListSucceed([](const std::vector<ValueTable>& reply) { OnGetScoresComplete(reply); }));
}

void ServerLeaderboardManager::GetHighscores() {
    ServerManager::Get("leaderboards/highscores?game_id={gameId}&player_id={playerId}",
                       ServerManager::ListSucceed([](const std::vector<ValueTable>& reply) { OnGetHighscoresComplete(reply); }));
}

void ServerLeaderboardManager::GetRewards() {
    ServerManager::Get("leaderboards/rewards?game_id={gameId}&player_id={playerId}",
                       ServerManager::TableSucceed([](const ValueTable* reply) { OnGetRewardsComplete(reply); }));
}

namespace {
// Builds a row for both boards; scoreKey picks the field that holds the figure. Missing numbers
// become 0 and a missing name becomes an empty text.
ServerLeaderboardScore RowOf(const ValueTable& t, std::string_view scoreKey) {
    const Value* name = t.Find("name");
    return ServerLeaderboardScore(IntOf(t, "player_id"), IntOf(t, "rank"), name && name->AsString() ? *name->AsString() : "",
                                  IntOf(t, scoreKey));
}
} // namespace

void ServerLeaderboardManager::OnGetScoresComplete(const std::vector<ValueTable>& reply) {
    scores.clear();
    for (const ValueTable& t : reply) {
        scores.push_back(RowOf(t, "score"));
        // The player's own row also sets the running total, so the server's figure replaces the
        // local one. If the reply holds no such row, the earlier total and row are kept.
        if (scores.back().playerId == ServerPlayerManager::playerId()) {
            playerLeaderboardScore = scores.back();
            SetMyScore(scores.back().score);
            Log::Info("ServerLeaderboardManager:OnGetScoreComplete - playerLeaderboardScore={0}", playerLeaderboardScore->ToString());
        }
    }
    scoresUpdatedEvent.Raise();
}

void ServerLeaderboardManager::OnGetHighscoresComplete(const std::vector<ValueTable>& reply) {
    highscores.clear();
    for (const ValueTable& t : reply) {
        highscores.push_back(RowOf(t, "highscore"));
        if (highscores.back().playerId == ServerPlayerManager::playerId()) {
            // PostHighscore and PostScores compare with this value, so it decides which later
            // results are sent.
            _myHighscore = highscores.back().score;
            playerLeaderboardHighScore = highscores.back();
            Log::Info("ServerLeaderboardManager:OnGetHighscoresComplete - playerLeaderboardHighScore={0}",
                      playerLeaderboardHighScore->ToString());
        }
    }
    highscoresUpdatedEvent.Raise();
}

// Works out whether anything waits to be granted. A last rank is enough by itself; otherwise a
// score tier must be reached. With 100 rewarded, a total of 350 and tiers 500, 300 and 100, the
// 300 tier waits. This method only turns hasReward on; clearing it is left to the grant and the
// resets.
void ServerLeaderboardManager::OnGetRewardsComplete(const ValueTable* reply) {
    if (!reply) return;
    const bool hasRewarded = reply->Contains("rewarded_score");
    const bool hasLastRank = reply->Contains("last_rank");
    const bool hasLastHighscoreRank = reply->Contains("last_highscore_rank");
    // The server's count never lowers what this install already granted in the period.
    if (hasRewarded) _rewardedScore = std::max(IntOf(*reply, "rewarded_score"), _rewardedScore);
    // An unreadable rank becomes -1, which PostRewards and the grant treat as no rank.
    if (hasLastRank) _lastRank = IntOf(*reply, "last_rank", -1);
    if (hasLastHighscoreRank) _lastHighscoreRank = IntOf(*reply, "last_highscore_rank", -1);
    bool waiting = false;
    if (hasLastRank || hasLastHighscoreRank) {
        waiting = true;
    } else if (hasRewarded) {
        waiting = std::any_of(scoreRewards.begin(), scoreRewards.end(),
                              [](const auto& tier) { return tier.key > _rewardedScore && tier.key <= myScore; });
    } else {
        waiting = std::any_of(scoreRewards.begin(), scoreRewards.end(), [](const auto& tier) { return tier.key <= myScore; });
    }
    if (waiting) {
        hasReward = true;
        newTriggeredEvent.Raise();
    }
}

// Changes go through here so that listeners hear of them; the event is raised even when the value
// is the same. The resets write the field directly and stay silent.
void ServerLeaderboardManager::SetMyScore(int score) {
    myScore = score;
    myScoreUpdateEvent.Raise(myScore);
}

// The argument is the amount to add, not the new total. With 200 on record, posting 50 shows 250
// at once, and the reply may then replace it with the server's total.
void ServerLeaderboardManager::PostScore(int score) {
    SetMyScore(myScore + score);
    ServerManager::Post("leaderboards/score?game_id={gameId}&hack=1",
                        ServerManager::Fields{{"score", std::to_string(score)}, {"player_id", "{playerId}"}},
                        [](const ValueTable* reply) { OnPostScoresComplete(reply); }, ServerManager::TextFailed{});
}

void ServerLeaderboardManager::PostHighscore(int highscore) {
    if (_myHighscore >= highscore) return;
    // Raised before the request goes out, so an equal or lower result is not sent while the first
    // is under way.
    _myHighscore = highscore;
    ServerManager::Post("leaderboards/score?game_id={gameId}&hack=1",
                        ServerManager::Fields{{"highscore", std::to_string(highscore)}, {"player_id", "{playerId}"}},
                        ServerManager::TableSucceed{}, ServerManager::TextFailed{});
}

void ServerLeaderboardManager::PostScores(int score, int highscore) {
    SetMyScore(myScore + score);
    ServerManager::Fields fields{{"score", std::to_string(score)}, {"player_id", "{playerId}"}};
    // Score and highscore share one request; the highscore field is added only for a new best.
    if (highscore > _myHighscore) {
        _myHighscore = highscore;
        fields.emplace_back("highscore", std::to_string(highscore));
    }
    ServerManager::Post("leaderboards/score?game_id={gameId}&hack=1", fields,
                        [](const ValueTable* reply) { OnPostScoresComplete(reply); }, ServerManager::TextFailed{});
}

void ServerLeaderboardManager::OnPostScoresComplete(const ValueTable* reply) {
    // A reply without the server's total keeps the local one.
    if (reply && reply->Contains("score")) SetMyScore(IntOf(*reply, "score", myScore));
    // Relies on tiers running from highest to lowest. With tiers 500, 300 and 100, 100 rewarded
    // and a total of 350, it skips 500 as not reached and stops at 300, which waits. Reaching a
    // tier at or below the rewarded score ends the search, as those after it are lower still.
    for (const ServerLeaderboardReward& tier : scoreRewards) {
        if (tier.key <= _rewardedScore) break;
        if (tier.key > myScore) continue;
        hasReward = true;
        break;
    }
    Log::Info("ServerLeaderboardManager:OnPostScoresComplete - hasReward={0}, myScore={1}", hasReward, myScore);
    if (hasReward) newTriggeredEvent.Raise();
    // Fetched again because the new score can move the player and others on both boards.
    GetScores();
    GetHighscores();
}

void ServerLeaderboardManager::PostRewards() {
    ServerManager::Fields fields{{"player_id", "{playerId}"}};
    // Ranks start at 1; -1 or 0 means there is none to claim, and the field is left out.
    if (_lastRank > 0) fields.emplace_back("rank", std::to_string(_lastRank));
    if (_lastHighscoreRank > 0) fields.emplace_back("highscore_rank", std::to_string(_lastHighscoreRank));
    ServerManager::Post("leaderboards/player_rewards?game_id={gameId}", fields,
                        [](const ValueTable*) { OnPostRewardsComplete(); }, ServerManager::TextFailed{});
}

// Stores the score together with the period it belongs to, so the record is not applied to a later
// period.
void ServerLeaderboardManager::SetRewardedScore(int score) {
    _rewardedScore = score;
    DateTimeUtils::SetPlayerPrefs(PREF_REWARDED_PERIOD, currentLeaderboardEndDateTime);
    engine::PlayerPrefs::SetInt(PREF_REWARDED_SCORE, score);
}

void ServerLeaderboardManager::OnPostRewardsComplete() {
    // Tiers 500, 300 and 100 with nothing rewarded and a total of 350: 100 is granted, then 300,
    // and 500 ends the loop. Starting from the top would raise _rewardedScore to 300 first and
    // leave the 100 tier ungranted.
    if (_rewardedScore < myScore) {
        // From the lowest tier up to the first (highest) one the total reaches.
        for (std::size_t i = scoreRewards.size(); i-- > 0;) {
            ServerLeaderboardReward& tier = scoreRewards[i];
            if (tier.key > myScore) break;
            if (tier.key > _rewardedScore) {
                // Recorded before the claim, so a reply that arrives later finds the tier already
                // counted and does not grant it twice.
                SetRewardedScore(tier.key);
                // The number shown is the place in the list, counted from 1 at the highest tier,
                // so the lowest tier has the largest number.
                Claim(tier.reward, LocalizeUtils::GetFormat(TermCategory::Leaderboard, TERM_SCORE_TIER, static_cast<int>(i) + 1));
            }
        }
    }
    // A posted rank is granted once: the first tier it reaches (tiers ordered best first).
    auto claimRank = [](int& lastRank, std::vector<ServerLeaderboardReward>& tiers, std::string_view term) {
        if (lastRank <= 0) return;
        const int rank = lastRank;
        // Cleared through the reference before the claim, so another reply finds no rank left; the
        // copy above keeps the number for the search and the title.
        lastRank = -1;
        for (ServerLeaderboardReward& tier : tiers) {
            // A rank tier's key is the worst rank it covers. With tiers 1, 3 and 10, rank 7 takes
            // the tier of 10, and rank 12 takes none, though it is used up all the same.
            if (tier.key >= rank) {
                Claim(tier.reward, LocalizeUtils::GetFormat(TermCategory::Leaderboard, term, rank));
                break;
            }
        }
    };
    claimRank(_lastRank, rankRewards, TERM_RANK_TIER);
    claimRank(_lastHighscoreRank, highscoreRankRewards, TERM_HIGHSCORE_RANK_TIER);
    hasReward = false;
}

void ServerLeaderboardManager::Toggle(bool doShow) {
    toggledEvent.Raise(doShow);
    if (!doShow) return;
    // Saves the end of the period just shown. It precedes Reset so that a new period, whose end
    // differs, is flagged as new when the reply comes.
    UnsetHasNewLeaderboard();
    // A finished period is dropped and the next one requested without posting rewards; at the
    // exact end moment the period still counts as running.
    if (currentLeaderboardEndDateTime < DateTimeUtils::UtcNow()) {
        Reset();
    } else if (hasReward) {
        PostRewards();
    }
}

void ServerLeaderboardManager::WaitAndShow(float seconds) {
    TimeManager::Invoke([] { Show(); }, seconds);
}

void ServerLeaderboardManager::UnsetHasNewLeaderboard() {
    hasNewLeaderboard = false;
    DateTimeUtils::SetPlayerPrefs(PREF_CURRENT_LEADERBOARD_END_DATE_TIME, currentLeaderboardEndDateTime);
}

// Clears the player's figures for the old period, then asks for the current one. isInitialized and
// the fetched lists stay as they are until replies replace them, so CheckInitialized keeps
// returning true meanwhile. If the period turns out to be the same, the stored rewarded score is
// read back by the reply handler.
void ServerLeaderboardManager::Reset() {
    hasReward = false;
    myScore = 0;
    _myHighscore = 0;
    _lastRank = -1;
    _lastHighscoreRank = -1;
    _rewardedScore = 0;
    GetCurrentLeaderboard(false);
}

// Goes further than Reset: the fetched lists, the flags, the stored callback and the registration
// wait are cleared too, and no request is sent. Values in the preferences remain.
void ServerLeaderboardManager::ResetForTests() {
    rankRewards.clear();
    scoreRewards.clear();
    highscoreRankRewards.clear();
    scores.clear();
    highscores.clear();
    playerLeaderboardScore.reset();
    playerLeaderboardHighScore.reset();
    isInitialized = false;
    hasNewLeaderboard = false;
    hasReward = false;
    myScore = 0;
    currentLeaderboardEndDateTime = DateTime::MinValue();
    _myHighscore = 0;
    _lastRank = -1;
    _lastHighscoreRank = -1;
    _rewardedScore = 0;
    _checkInitializedSucceedAction = nullptr;
    _showFailedOnInitialize = false;
    _registerToken.Release();
}

} // namespace Tolvane
