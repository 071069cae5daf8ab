/*
 * Gives the rest of the game one static way into the leaderboards: callers hand in scores through
 * the Report overloads, read entries, lists and ranks through the queries, and hear of changes
 * through the static events. LeaderboardPanel, for one, reports the saved best distance and then
 * reads the all-time list to draw its rows. The state sits in static inline members, so every
 * source file that includes the header shares one copy of it. The settings alone belong to the
 * component in the scene, which is why the set-up receives that component as an argument.
 */
#pragma once
// LeaderboardManager: the on-device boards. For each board it keeps the player's
// best entry in the preference store and ranks it against ten preset rivals in
// three time scopes; it is also the seam to the platform's score boards (reports,
// downloads, screens). Everything but the settings is static and lives for the
// process; the set-up runs when the component is created with hasInGameLeaderboards.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/FieldVisitor.h"
#include "foundation/singletons/Singleton.h"
#include "social/leaderboards/LeaderboardEntry.h"

namespace Tolvane {

class LeaderboardManager : public Singleton<LeaderboardManager> {
public:
    // These texts name what is stored on the device. Changing one cuts an install off from the
    // values it already saved under the old text.
    static constexpr std::string_view PREF_MY_LEADERBOARD_SCORE = "PlayerScore";
    static constexpr std::string_view PREF_TOP_SCORES = "TopScores";
    static constexpr std::string_view PREF_CURRENT_TIME_SCOPE = "CurrentTimeScope";
    static constexpr std::string_view PREF_CACHED_HIGH_SCORE = "LeaderboardManagerCachedHighScore";
    static constexpr std::string_view DEFAULT_MY_ENTRY = "You|11|0";
    static constexpr int BOARD_COUNT = 3;
    // Ten scores in falling order, matching the ten names below, which also run best first: 3000
    // stands beside the first name and 100 beside the tenth. Keep both arrays sorted and equal in
    // length when editing either.
    static constexpr std::array<int, 10> PRESET_SCORES_SCORES = {3000, 2600, 2200, 2000, 1500, 1000, 700, 500, 300, 100};
    // The rivals' display names, best first (authored; the scene may replace them).
    static inline std::array<std::string, 10> PRESET_SCORES_NAME = {
        "Marla Quint", "Oskar Fenwick", "Tilda Brask", "Juno Pellam", "Ravi Ostrander",
        "Ines Holloway", "Bram Keteler", "Nell Corvan", "Emrik Dalby", "Sunny Ashgrove"};

    // --- settings ---
    std::vector<LeaderboardInfo> leaderboardInfos;
    bool hasInGameLeaderboards = false;
    bool shouldLoadTopScores = false;
    int loadTopScoreCount = 10;
    bool shouldLoadMyScores = false;
    bool debugMode = false;
    std::vector<std::string> presetNames; // when given (10 names), replaces PRESET_SCORES_NAME
    void VisitFields(engine::FieldVisitor& v);

    // --- events ---
    static inline engine::Event<bool> uiToggled;
    // Scores travel as 64-bit integers in the events, so a listener that narrows one to int can
    // lose the top of a large score.
    static inline engine::Event<Leaderboard, std::int64_t> myScoreLoaded;
    // The list arrives by const reference. A listener that needs it after its handler returns has
    // to copy it.
    static inline engine::Event<Leaderboard, TimeScope, const std::vector<LeaderboardEntry>&> topScoresLoaded;
    static inline engine::Event<Leaderboard, std::int64_t> highscoreObtained;
    static inline engine::Event<Leaderboard> topScoresChanged;

    static inline TimeScope currentTimeScope = TimeScope::AllTime;

    // --- queries ---
    static Leaderboard currentLeaderboard() { return Leaderboard::Levels; }
    // The queries from here on need no component pointer. The short forms without a board
    // argument, such as myScore, are fixed to the Levels board.
    static std::string myName();
    // The result is a pointer, so check it for null before use, as LeaderboardPanel does. Copy the
    // entry if it must outlive later changes to the board.
    static const LeaderboardEntry* GetMyLeaderboardEntry(Leaderboard board);
    static std::int64_t myScore() { return GetMyLeaderboardScore(Leaderboard::Levels); }
    static std::int64_t GetMyLeaderboardScore(Leaderboard board);
    static float myFloatScore() { return GetMyLeaderboardFloatScore(Leaderboard::Levels); }
    static float GetMyLeaderboardFloatScore(Leaderboard board);
    static float highestDecimalScore();
    static int numLoadedTopScores();
    // Returns a reference rather than a copy; do not hold on to it across calls that may change
    // the list.
    static const std::vector<LeaderboardEntry>& GetTopScores(Leaderboard board, TimeScope scope);
    static const LeaderboardEntry* GetTopScores(Leaderboard board, TimeScope scope, int index);
    static int GetMyLeaderboardRank(Leaderboard board, TimeScope scope);
    static std::int64_t GetCachedHighScore(Leaderboard board);

    // --- changes and reports ---
    static void Report(int score) { Report(static_cast<std::int64_t>(score)); }
    // The int overload above forwards here with a widening cast. With both present, an argument of
    // another arithmetic type, such as unsigned or float, is ambiguous and does not compile, so
    // cast it at the call.
    static void Report(std::int64_t score);
    static void Report(Leaderboard board, std::int64_t score);
    static void Report(Leaderboard board, int score) { Report(board, static_cast<std::int64_t>(score)); }
    static void SetMyLeaderboardEntry(Leaderboard board, const LeaderboardEntry& entry);
    static void SetMyLeaderboardScore(Leaderboard board, std::int64_t score);
    static void SetMyLeaderboardRank(Leaderboard board, int rank);
    static void WriteMyLeaderboardEntry(Leaderboard board);
    static void SetTopScores(Leaderboard board, TimeScope scope, std::vector<LeaderboardEntry> list);
    static void SetCurrentTimeScope(TimeScope scope);
    static void SetCachedHighScore(Leaderboard board, std::int64_t score);
    // Only raises the event; whatever appears on screen is up to the subscribers.
    static void ToggleUI(bool isShown) { uiToggled.Raise(isShown); }
    static void ShowPlayGameCenterLeaderboard(int leaderboardIndex);
    static void ShowPlayGameCenterLeaderboard(Leaderboard board, TimeScope scope);
    static void ShowPlayGameCenterLeaderboards();
    static void DownloadAllLeaderboardTopScores(TimeScope scope);
    static void DownloadLeaderboardTopScores(Leaderboard board, TimeScope scope);
    static void ProcessMyLoadedScore(Leaderboard board, std::int64_t score);
    static void ProcessTopScores(Leaderboard board, std::vector<LeaderboardEntry> scores);
    static void CheckOfflineHighScores();

    // Set-up counts as done once the player's entries exist, so there is no separate flag.
    // Emptying that vector makes the manager look as if it had never been set up.
    static bool isSetUp() { return !_myLeaderboardEntries.empty(); }
    static void ResetForTests();

protected:
    void Awake() override;

private:
    // Takes the component because the settings are instance fields, which a static method cannot
    // reach without an object.
    static void SetUp(LeaderboardManager& self);
    static void ReadMyLeaderboardScores();
    static void ReadTopScores();
    static void ReadPresetTopScores(Leaderboard board);
    static void ReadPresetTopScores(Leaderboard board, TimeScope scope);
    static void AddTopScore(const std::vector<std::string>& parts, Leaderboard board, TimeScope scope);
    static void WriteTopScores(Leaderboard board, TimeScope scope);
    static void CompareScoreToLeaderboard(Leaderboard board, TimeScope scope);
    static void CheckshouldLoadTopScores();
    static std::vector<LeaderboardEntry>& List(Leaderboard board, TimeScope scope);
    static LeaderboardEntry* MyEntry(Leaderboard board, std::string_view change);
    static LeaderboardManager* Live();

    static inline std::map<Leaderboard, TimeScope> _topScoresLoadedTimeScopeDict;
    static inline std::map<Leaderboard, bool> _isMyScoreLoadedDict;
    static inline std::vector<LeaderboardEntry> _myLeaderboardEntries;
    // One map per time scope, each keyed by board. Reading a board through operator[] inserts an
    // empty list when the key is absent, so use find where a mere look must not add one.
    static inline std::map<Leaderboard, std::vector<LeaderboardEntry>> _topScoresAllTimeDict;
    static inline std::map<Leaderboard, std::vector<LeaderboardEntry>> _topScoresWeekDict;
    static inline std::map<Leaderboard, std::vector<LeaderboardEntry>> _topScoresTodayDict;
    static inline engine::EventToken _signInToken;
};

} // namespace Tolvane
