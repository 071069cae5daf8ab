#pragma once
// LeaderboardEntry: one row of an on-device board (name, rank from 1, 64-bit score)
// and its stored text form "name|rank|score". A '|' or '\' inside the name is
// stored behind a '\', so any name reads back whole; a row copied from the
// player's own entry carries a fourth part "1", so the player's row is told from a
// rival's of the same name in a stored top list.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Enum.h"
#include "engine/data/FieldVisitor.h"

enum class Leaderboard { Levels = 0, Kills = 1, Rating = 2 };
ENGINE_ENUM(Leaderboard, "Leaderboard", Levels, Kills, Rating)

namespace Tolvane {

enum class TimeScope { Today = 0, Week = 1, AllTime = 2 };
ENGINE_ENUM(TimeScope, "Tolvane.TimeScope", Today, Week, AllTime)

class LeaderboardEntry {
public:
    std::string name;
    std::int32_t rank = 0;
    std::int64_t score = 0;
    bool isPlayer = false;

    LeaderboardEntry() = default;
    LeaderboardEntry(std::string entryName, std::int32_t entryRank, std::int64_t entryScore, bool player = false)
        : name(std::move(entryName)), rank(entryRank), score(entryScore), isPlayer(player) {}
    // A copy of orig's name and score with rank r.
    LeaderboardEntry(const LeaderboardEntry& orig, std::int32_t r)
        : name(orig.name), rank(r), score(orig.score), isPlayer(orig.isPlayer) {}
    // From the parts of the stored form; none when the rank or score do not parse.
    static std::optional<LeaderboardEntry> FromRawData(const std::vector<std::string>& parts);

    // The stored form of the player's own entry and of a rival's row.
    std::string prefData() const;
    // The stored form of a row in a top list: the player's row is marked.
    std::string topListData() const { return isPlayer ? prefData() + "|1" : prefData(); }
    float floatScore() const { return score > 0 ? static_cast<float>(score) / 100.0f : 0.0f; }
    std::string ToString() const;

    // Splits a stored text at its unescaped '|' and unescapes the parts.
    static std::vector<std::string> SplitRawData(std::string_view text);
    static bool CheckRawDataValid(const std::vector<std::string>& parts) { return parts.size() > 2; }
};

// One platform board, authored in the scene.
class LeaderboardInfo {
public:
    static constexpr std::string_view PREF_LEADERBOARD_CURRENT_SCORE = "LeaderboardCurrentScore";
    Leaderboard id = Leaderboard::Levels;
    std::string iOSId;
    std::string androidId;
    bool isIncrement = false;

    const std::string& leaderboardId() const { return androidId; }
    std::int64_t currentScore() const;
    void SetCurrentScore(std::int64_t value) const;
    std::string ToString() const;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("iOSId", iOSId);
        v.Field("androidId", androidId);
        v.Field("isIncrement", isIncrement);
    }
};

} // namespace Tolvane
