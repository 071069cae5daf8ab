/*
 * Keeps the player's own entry per board and three top lists per board (all time, week, today) in
 * static tables, mirrored in the preference store and linked to the platform's boards. Awake fills
 * the tables through SetUp and subscribes to the sign-in event, whose handler asks for the
 * player's platform scores and sends scores cached offline. A new score enters through
 * Report(score), which passes it to the platform, updates the player's entry if it is a new best
 * and, when top scores are not loaded, works it into the lists.
 */
#include "social/leaderboards/LeaderboardManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/PreferenceStore.h"
#include "social/gameservices/PlayGameCenterManager.h"

ENGINE_REGISTER_TYPE(Tolvane::LeaderboardManager, "Tolvane.LeaderboardManager", engine::Script)

namespace Tolvane {

namespace {

// In the order of the enum's values, which also index _myLeaderboardEntries and leaderboardInfos.
constexpr std::array<Leaderboard, LeaderboardManager::BOARD_COUNT> BOARDS = {Leaderboard::Levels, Leaderboard::Kills,
                                                                           Leaderboard::Rating};
constexpr std::array<TimeScope, 3> SCOPES_STORED = {TimeScope::AllTime, TimeScope::Week, TimeScope::Today};

std::string Name(Leaderboard board) { return std::string(engine::EnumName(board)); }
std::string Name(TimeScope scope) { return std::string(engine::EnumName(scope)); }

// The key of the first all-time row of Kills ends in "KillsAllTime0". The names of the enum values
// are part of the key, so renaming one loses the rows stored under it.
std::string TopScoreKey(Leaderboard board, TimeScope scope, int index) {
    return std::string(LeaderboardManager::PREF_TOP_SCORES) + Name(board) + Name(scope) + std::to_string(index);
}

std::string PartsText(const std::vector<std::string>& parts) {
    std::string out = "[";
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? ", " : "") + parts[i];
    return out + "]";
}

const std::vector<LeaderboardEntry>& Empty() {
    static const std::vector<LeaderboardEntry> none;
    return none;
}

} // namespace

void LeaderboardManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("leaderboardInfos", leaderboardInfos);
    v.Field("hasInGameLeaderboards", hasInGameLeaderboards);
    v.Field("shouldLoadTopScores", shouldLoadTopScores);
    v.Field("loadTopScoreCount", loadTopScoreCount);
    v.Field("shouldLoadMyScores", shouldLoadMyScores);
    v.Field("debugMode", debugMode);
    v.Field("presetNames", presetNames);
}

LeaderboardManager* LeaderboardManager::Live() { return instanceExists() ? instance() : nullptr; }

void LeaderboardManager::Awake() {
    Singleton<LeaderboardManager>::Awake();
    if (!isInstance() || !hasInGameLeaderboards) return;
    SetUp(*this);
}

// The order matters: the entries are sized before ReadMyLeaderboardScores indexes them, and the
// sign-in subscription comes last, so its handler finds filled tables.
void LeaderboardManager::SetUp(LeaderboardManager& self) {
    // The tables are the process's: a reload of the scene finds them filled and keeps them.
    if (isSetUp()) return;
    // The target has a fixed size, so authored names replace the preset ones only when there is
    // exactly one for each; any other count leaves the presets in place.
    if (self.presetNames.size() == PRESET_SCORES_NAME.size())
        std::copy(self.presetNames.begin(), self.presetNames.end(), PRESET_SCORES_NAME.begin());
    _myLeaderboardEntries.assign(BOARD_COUNT, LeaderboardEntry());
    for (Leaderboard board : BOARDS) {
        _topScoresAllTimeDict[board];
        _topScoresWeekDict[board];
        _topScoresTodayDict[board];
    }
    ReadMyLeaderboardScores();
    ReadTopScores();
    currentTimeScope = static_cast<TimeScope>(engine::PlayerPrefs::GetInt(PREF_CURRENT_TIME_SCOPE, 0));
    for (Leaderboard board : BOARDS) {
        if (self.shouldLoadMyScores) _isMyScoreLoadedDict[board] = false;
        if (self.shouldLoadTopScores) _topScoresLoadedTimeScopeDict[board] = TimeScope::AllTime;
    }
    _signInToken = PlayGameCenterManager::authenticationSucceededEvent.Subscribe(CheckshouldLoadTopScores);
}

void LeaderboardManager::ReadMyLeaderboardScores() {
    for (Leaderboard board : BOARDS) {
        const std::string key = std::string(PREF_MY_LEADERBOARD_SCORE) + Name(board);
        const std::string text = engine::PlayerPrefs::GetString(key, DEFAULT_MY_ENTRY);
        std::optional<LeaderboardEntry> entry = LeaderboardEntry::FromRawData(LeaderboardEntry::SplitRawData(text));
        if (!entry) {
            engine::Log::Warning("LeaderboardManager:ReadMyLeaderboardScores - stored entry of {0} invalid, "
                                 "using the default: {1}",
                                 Name(board), text);
            // The default has to parse, because the result is dereferenced below without another
            // check.
            entry = LeaderboardEntry::FromRawData(LeaderboardEntry::SplitRawData(DEFAULT_MY_ENTRY));
        }
        // prefData does not store the mark, so it has to be set again after each read.
        entry->isPlayer = true;
        _myLeaderboardEntries[static_cast<std::size_t>(board)] = *entry;
    }
}

void LeaderboardManager::ReadTopScores() {
    for (Leaderboard board : BOARDS) {
        // Row 0 of the all-time list stands for the whole board: when it is empty, all three lists
        // are filled from the presets.
        if (engine::PlayerPrefs::GetString(TopScoreKey(board, TimeScope::AllTime, 0)).empty()) {
            ReadPresetTopScores(board);
            continue;
        }
        // A row that reads as empty text splits into a single part, which AddTopScore logs and
        // skips.
        for (int i = 0; i < numLoadedTopScores(); ++i) {
            for (TimeScope scope : SCOPES_STORED) {
                AddTopScore(LeaderboardEntry::SplitRawData(engine::PlayerPrefs::GetString(TopScoreKey(board, scope, i))),
                            board, scope);
            }
        }
    }
}

void LeaderboardManager::ReadPresetTopScores(Leaderboard board) {
    if (LeaderboardManager* self = Live(); self && self->debugMode)
        engine::Log::Info("ScoreManager:ReadPresetTopScores({0})", Name(board));
    for (TimeScope scope : SCOPES_STORED) ReadPresetTopScores(board, scope);
}

void LeaderboardManager::ReadPresetTopScores(Leaderboard board, TimeScope scope) {
    // Cleared first because AddTopScore appends. Ranks start at 1 while i starts at 0, and
    // PRESET_SCORES_SCORES needs a value for every name.
    List(board, scope).clear();
    for (std::size_t i = 0; i < PRESET_SCORES_NAME.size(); ++i) {
        AddTopScore({PRESET_SCORES_NAME[i], std::to_string(i + 1), std::to_string(PRESET_SCORES_SCORES[i])}, board, scope);
    }
    WriteTopScores(board, scope);
}

void LeaderboardManager::AddTopScore(const std::vector<std::string>& parts, Leaderboard board, TimeScope scope) {
    std::optional<LeaderboardEntry> entry = LeaderboardEntry::FromRawData(parts);
    if (!entry) {
        engine::Log::Warning("ScoreManager:AddTopScore - scoreData invalid: " + PartsText(parts));
        return;
    }
    List(board, scope).push_back(std::move(*entry));
}

void LeaderboardManager::WriteTopScores(Leaderboard board, TimeScope scope) {
    const std::vector<LeaderboardEntry>& list = List(board, scope);
    // numLoadedTopScores is 0 while shouldLoadTopScores is off, in which case no row is stored;
    // the list in memory is unaffected.
    const int n = std::min(numLoadedTopScores(), static_cast<int>(list.size()));
    for (int i = 0; i < n; ++i)
        engine::PlayerPrefs::SetString(TopScoreKey(board, scope, i), list[static_cast<std::size_t>(i)].topListData());
    if (scope == currentTimeScope) topScoresChanged.Raise(board);
}

// Meant for changes: a missing list is created here, whereas GetTopScores only looks it up and
// leaves the tables untouched.
std::vector<LeaderboardEntry>& LeaderboardManager::List(Leaderboard board, TimeScope scope) {
    switch (scope) {
    case TimeScope::Today:
        return _topScoresTodayDict[board];
    case TimeScope::Week:
        return _topScoresWeekDict[board];
    default:
        return _topScoresAllTimeDict[board];
    }
}

// --- queries -----------------------------------------------------------------------

std::string LeaderboardManager::myName() {
    const LeaderboardEntry* e = GetMyLeaderboardEntry(Leaderboard::Levels);
    return e ? e->name : "You";
}

// Null until SetUp has sized the entries. The pointer leads into the vector, so it must not be
// kept across ResetForTests.
const LeaderboardEntry* LeaderboardManager::GetMyLeaderboardEntry(Leaderboard board) {
    const auto i = static_cast<std::size_t>(board);
    return i < _myLeaderboardEntries.size() ? &_myLeaderboardEntries[i] : nullptr;
}

std::int64_t LeaderboardManager::GetMyLeaderboardScore(Leaderboard board) {
    const LeaderboardEntry* e = GetMyLeaderboardEntry(board);
    return e ? e->score : 0;
}

float LeaderboardManager::GetMyLeaderboardFloatScore(Leaderboard board) {
    const LeaderboardEntry* e = GetMyLeaderboardEntry(board);
    return e ? e->floatScore() : 0.0f;
}

// Compares the scores in hundredths, as floatScore gives them: entries of 1250 and 900 yield 12.5.
// The result is 0 when no score is positive.
float LeaderboardManager::highestDecimalScore() {
    float best = 0;
    for (const LeaderboardEntry& e : _myLeaderboardEntries) best = std::max(best, e.floatScore());
    return best;
}

int LeaderboardManager::numLoadedTopScores() {
    LeaderboardManager* self = Live();
    return self && self->shouldLoadTopScores ? self->loadTopScoreCount : 0;
}

const std::vector<LeaderboardEntry>& LeaderboardManager::GetTopScores(Leaderboard board, TimeScope scope) {
    const auto& table = scope == TimeScope::Today ? _topScoresTodayDict
                        : scope == TimeScope::Week ? _topScoresWeekDict
                                                   : _topScoresAllTimeDict;
    auto it = table.find(board);
    return it == table.end() ? Empty() : it->second;
}

const LeaderboardEntry* LeaderboardManager::GetTopScores(Leaderboard board, TimeScope scope, int index) {
    const auto& list = GetTopScores(board, scope);
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

// The all-time rank is kept in the player's entry and can lie beyond the list. For the other
// scopes it is read from the marked row, and without one the player counts as just behind the
// last: 10 rows give rank 11.
int LeaderboardManager::GetMyLeaderboardRank(Leaderboard board, TimeScope scope) {
    if (scope == TimeScope::AllTime) {
        const LeaderboardEntry* e = GetMyLeaderboardEntry(board);
        return e ? e->rank : 0;
    }
    // The player's own row, never a rival who happens to carry the same name.
    const auto& list = GetTopScores(board, scope);
    for (const LeaderboardEntry& e : list) {
        if (e.isPlayer) return e.rank;
    }
    return static_cast<int>(list.size()) + 1;
}

std::int64_t LeaderboardManager::GetCachedHighScore(Leaderboard board) {
    return engine::PlayerPrefs::GetInt(std::string(PREF_CACHED_HIGH_SCORE) + Name(board), 0);
}

// --- changes -----------------------------------------------------------------------

LeaderboardEntry* LeaderboardManager::MyEntry(Leaderboard board, std::string_view change) {
    // Before SetUp the vector is empty, so each board fails this test and the change is logged and
    // dropped. `change` is the caller's name for that log.
    const auto i = static_cast<std::size_t>(board);
    if (i < _myLeaderboardEntries.size()) return &_myLeaderboardEntries[i];
    engine::Log::Warning("LeaderboardManager:{0} - the boards are not set up, {1} is ignored.", change, Name(board));
    return nullptr;
}

void LeaderboardManager::SetMyLeaderboardEntry(Leaderboard board, const LeaderboardEntry& entry) {
    if (LeaderboardEntry* mine = MyEntry(board, "SetMyLeaderboardEntry")) {
        *mine = entry;
        // The copied entry may come without the mark, and GetMyLeaderboardRank finds the player's
        // row in a week or today list by it alone.
        mine->isPlayer = true;
        WriteMyLeaderboardEntry(board);
    }
}

void LeaderboardManager::SetMyLeaderboardScore(Leaderboard board, std::int64_t score) {
    if (LeaderboardEntry* mine = MyEntry(board, "SetMyLeaderboardScore")) {
        mine->score = score;
        WriteMyLeaderboardEntry(board);
    }
}

void LeaderboardManager::SetMyLeaderboardRank(Leaderboard board, int rank) {
    if (LeaderboardEntry* mine = MyEntry(board, "SetMyLeaderboardRank")) {
        mine->rank = rank;
        WriteMyLeaderboardEntry(board);
    }
}

void LeaderboardManager::WriteMyLeaderboardEntry(Leaderboard board) {
    if (const LeaderboardEntry* e = GetMyLeaderboardEntry(board))
        engine::PlayerPrefs::SetString(std::string(PREF_MY_LEADERBOARD_SCORE) + Name(board), e->prefData());
}

void LeaderboardManager::SetTopScores(Leaderboard board, TimeScope scope, std::vector<LeaderboardEntry> list) {
    List(board, scope) = std::move(list);
    WriteTopScores(board, scope);
}

void LeaderboardManager::SetCurrentTimeScope(TimeScope scope) {
    currentTimeScope = scope;
    engine::PlayerPrefs::SetInt(PREF_CURRENT_TIME_SCOPE, static_cast<int>(scope));
}

// The cache only rises here: an equal or lower score is ignored. A score of 3000000000 is stored
// as 2147483647.
void LeaderboardManager::SetCachedHighScore(Leaderboard board, std::int64_t score) {
    if (score <= GetCachedHighScore(board)) return;
    // The preference store keeps 32-bit integers: a larger score keeps the largest one.
    const auto kept = static_cast<int>(std::min<std::int64_t>(score, std::numeric_limits<int>::max()));
    engine::PlayerPrefs::SetInt(std::string(PREF_CACHED_HIGH_SCORE) + Name(board), kept);
}

void LeaderboardManager::Report(std::int64_t score) {
    LeaderboardManager* self = Live();
    if (!self) return;
    if (self->debugMode) engine::Log::Info("ScoreManager:ReportScore({0})", score);
    Report(Leaderboard::Levels, score);
    const std::int64_t best = GetMyLeaderboardScore(Leaderboard::Levels);
    if (self->debugMode) engine::Log::Info("ScoreManager:ReportScore - score={0}, myLocalScore={1}", score, best);
    if (score <= best) return;
    // Tested before the event, so listeners are not told of a high score that cannot be kept.
    if (!MyEntry(Leaderboard::Levels, "Report")) return;
    // Raised before the score is stored, so a listener can still read the old best with
    // GetMyLeaderboardScore.
    highscoreObtained.Raise(Leaderboard::Levels, score);
    SetMyLeaderboardScore(Leaderboard::Levels, score);
    // With loaded top scores this method leaves the lists alone. Otherwise the all-time list is
    // compared in any case, the shorter scopes only when signed in.
    if (self->shouldLoadTopScores) return;
    CompareScoreToLeaderboard(Leaderboard::Levels, TimeScope::AllTime);
    if (PlayGameCenterManager::isAuthenticated) {
        CompareScoreToLeaderboard(Leaderboard::Levels, TimeScope::Week);
        CompareScoreToLeaderboard(Leaderboard::Levels, TimeScope::Today);
    }
}

void LeaderboardManager::Report(Leaderboard board, std::int64_t score) {
    LeaderboardManager* self = Live();
    if (!self) return;
    const auto index = static_cast<std::size_t>(board);
    // The board's value picks the info by position and the info's own id is not consulted, so the
    // scene has to list the boards in enum order.
    if (index < self->leaderboardInfos.size()) {
        engine::GameServices::ReportScore(self->leaderboardInfos[index].leaderboardId(), score);
        if (self->debugMode) engine::Log::Info("LeaderboardManager:Report({0},{1})", Name(board), score);
    } else {
        engine::Log::Info("LeaderboardManager:Report - leaderboard index ({0}) out of bound.", static_cast<int>(board));
    }
}

// Moves the player's row up past each rival with a lower score. Take a week list of 500, 300, 100
// with no own row and a new best of 350: r is 4 and i starts at 3. The 100 falls off the end, the
// 300 moves from place 2 to 3, and the 500 stops the loop, leaving 500, 350, 300. A rival with an
// equal score stays ahead.
void LeaderboardManager::CompareScoreToLeaderboard(Leaderboard board, TimeScope scope) {
    LeaderboardManager* self = Live();
    if (!self) return;
    if (self->debugMode)
        engine::Log::Info("LeaderboardManager:CompareScoreToLeaderboard({0},{1})", Name(board), Name(scope));
    const LeaderboardEntry* mine = GetMyLeaderboardEntry(board);
    if (!mine) return;
    std::vector<LeaderboardEntry> list = List(board, scope);
    const int n = static_cast<int>(list.size());
    const std::int64_t best = mine->score;
    const int r = GetMyLeaderboardRank(board, scope);
    bool changed = r <= n;
    // A player already listed first gets the new score in the old place, then climbs from there.
    if (r >= 1 && r <= n) list[static_cast<std::size_t>(r - 1)] = LeaderboardEntry(*mine, r);
    for (int i = std::min(n, r - 1); i >= 1; --i) {
        // Taken by value, since the slot is overwritten before the rival is written one place
        // lower.
        const LeaderboardEntry e = list[static_cast<std::size_t>(i - 1)];
        if (e.score >= best) break;
        // Only the all-time rank belongs to the player's entry. It changes in place, so `mine`
        // stays valid.
        if (scope == TimeScope::AllTime) SetMyLeaderboardRank(board, i);
        list[static_cast<std::size_t>(i - 1)] = LeaderboardEntry(*GetMyLeaderboardEntry(board), i);
        engine::Log::Info(std::to_string(i - 1) + "|" + list[static_cast<std::size_t>(i - 1)].ToString());
        // At i == n there is no slot below, so the last rival drops out. This happens only when
        // the player was not yet in the list.
        if (i != n) list[static_cast<std::size_t>(i)] = LeaderboardEntry(e, i + 1);
        changed = true;
    }
    if (self->debugMode) engine::Log::Info("LeaderboardManager:CompareScoreToLeaderboard - topScoresChanged={0}", changed);
    if (changed) {
        SetTopScores(board, scope, std::move(list));
        DownloadLeaderboardTopScores(board, scope);
    }
}

// --- the platform's boards ---------------------------------------------------------------

void LeaderboardManager::ShowPlayGameCenterLeaderboard(int leaderboardIndex) {
    LeaderboardManager* self = Live();
    if (!self) return;
    // The press starts a forced sign-in instead, whose failure is shown in a dialog; this call
    // opens no screen. When signed in, an index out of range is ignored.
    if (!PlayGameCenterManager::isAuthenticated) {
        PlayGameCenterManager::TryAuthentication(true);
        return;
    }
    if (leaderboardIndex >= 0 && leaderboardIndex < static_cast<int>(self->leaderboardInfos.size()))
        engine::GameServices::ShowScreen("leaderboard:" +
                                         self->leaderboardInfos[static_cast<std::size_t>(leaderboardIndex)].leaderboardId());
}

void LeaderboardManager::ShowPlayGameCenterLeaderboard(Leaderboard board, TimeScope) {
    ShowPlayGameCenterLeaderboard(static_cast<int>(board));
}

void LeaderboardManager::ShowPlayGameCenterLeaderboards() {
    if (!PlayGameCenterManager::isAuthenticated) {
        PlayGameCenterManager::TryAuthentication(true);
        return;
    }
    engine::GameServices::ShowScreen("leaderboards");
}

void LeaderboardManager::DownloadAllLeaderboardTopScores(TimeScope scope) {
    if (LeaderboardManager* self = Live(); self && self->debugMode)
        engine::Log::Info("LeaderboardManager:DownloadAllLeaderboardTopScores({0})", Name(scope));
    for (Leaderboard board : BOARDS) DownloadLeaderboardTopScores(board, scope);
}

void LeaderboardManager::DownloadLeaderboardTopScores(Leaderboard board, TimeScope scope) {
    if (LeaderboardManager* self = Live(); self && self->debugMode)
        engine::Log::Info("LeaderboardManager:DownloadLeaderboardTopScores({0},{1})", Name(board), Name(scope));
}

void LeaderboardManager::ProcessMyLoadedScore(Leaderboard board, std::int64_t score) {
    // The platform's score can only raise the local one, yet the event carries it even when it is
    // lower.
    if (score > GetMyLeaderboardScore(board)) SetMyLeaderboardScore(board, score);
    myScoreLoaded.Raise(board, score);
}

void LeaderboardManager::ProcessTopScores(Leaderboard board, std::vector<LeaderboardEntry> scores) {
    TimeScope& loading = _topScoresLoadedTimeScopeDict[board];
    if (loading == TimeScope::AllTime) {
        loading = TimeScope::Week;
        DownloadAllLeaderboardTopScores(TimeScope::Week);
    } else if (loading == TimeScope::Week) {
        loading = TimeScope::Today;
        DownloadAllLeaderboardTopScores(TimeScope::Today);
    }
    const TimeScope scope = loading;
    // Passed as a copy, because the event below still needs the rows; moving them here would take
    // them from its listeners.
    SetTopScores(board, scope, scores);
    topScoresLoaded.Raise(board, scope, scores);
}

void LeaderboardManager::CheckshouldLoadTopScores() {
    LeaderboardManager* self = Live();
    if (self && self->shouldLoadMyScores) {
        for (const LeaderboardInfo& info : self->leaderboardInfos) {
            // The board is captured by value, since the answer may come after the loop has ended.
            // No score on the platform leaves the local one alone.
            engine::GameServices::LoadMyScore(info.leaderboardId(), [board = info.id](std::optional<std::int64_t> score) {
                if (score) ProcessMyLoadedScore(board, *score);
            });
        }
    }
    CheckOfflineHighScores();
    if (self && self->shouldLoadTopScores) DownloadAllLeaderboardTopScores(TimeScope::AllTime);
}

void LeaderboardManager::CheckOfflineHighScores() {
    for (Leaderboard board : BOARDS) {
        const std::int64_t cached = GetCachedHighScore(board);
        if (cached <= 0) continue;
        engine::Log::Info("LeaderboardManager:CheckOfflineHighscores - Report a offline {0} score: {1}", Name(board), cached);
        // This overload only sends to the platform; the local best and the lists stay as they are.
        Report(board, cached);
        // Set to 0 directly, because SetCachedHighScore ignores a value that is not higher.
        // Without this the next sign-in would send the same score again.
        engine::PlayerPrefs::SetInt(std::string(PREF_CACHED_HIGH_SCORE) + Name(board), 0);
    }
}

// Returns the queries to their answers from before SetUp, and releases the token so that the old
// subscription does not linger beside a new one. The preference store is not touched, so stored
// rows survive.
void LeaderboardManager::ResetForTests() {
    currentTimeScope = TimeScope::AllTime;
    _topScoresLoadedTimeScopeDict.clear();
    _isMyScoreLoadedDict.clear();
    _myLeaderboardEntries.clear();
    _topScoresAllTimeDict.clear();
    _topScoresWeekDict.clear();
    _topScoresTodayDict.clear();
    _signInToken.Release();
}

} // namespace Tolvane
