/*
 * Converts board rows to and from the text kept in the preference store, and keeps one current
 * score for a platform board. prefData escapes the name and joins the parts; SplitRawData undoes
 * both, and FromRawData checks and parses the result, so a row makes its round trip through those
 * three.
 */
#include "social/leaderboards/LeaderboardEntry.h"

#include <charconv>

#include "engine/core/Format.h"
#include "engine/platform/PreferenceStore.h"

namespace Tolvane {

namespace {

// The whole text has to be one number that fits N: "12" gives 12, while "12x", "" and a value out
// of range give none.
template <class N> std::optional<N> ParseNumber(std::string_view text) {
    N value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string Escaped(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c == '|' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

} // namespace

// The name `a|b` with rank 2 and score 50 is stored as `a\|b|2|50` and splits into "a|b", "2" and
// "50". An empty text gives a single empty part, which CheckRawDataValid then rejects; a lone '\'
// at the very end is kept as it is.
std::vector<std::string> LeaderboardEntry::SplitRawData(std::string_view text) {
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            parts.back() += text[++i];
        } else if (c == '|') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

std::optional<LeaderboardEntry> LeaderboardEntry::FromRawData(const std::vector<std::string>& parts) {
    if (!CheckRawDataValid(parts)) return std::nullopt;
    const auto rank = ParseNumber<std::int32_t>(parts[1]);
    const auto score = ParseNumber<std::int64_t>(parts[2]);
    if (!rank || !score) return std::nullopt;
    // An absent fourth part is no error: the row is read as not the player's.
    return LeaderboardEntry(parts[0], *rank, *score, parts.size() > 3 && parts[3] == "1");
}

std::string LeaderboardEntry::prefData() const {
    return Escaped(name) + "|" + std::to_string(rank) + "|" + std::to_string(score);
}

std::string LeaderboardEntry::ToString() const {
    return engine::Format("[LeaderboardEntry: name={0}, rank={1}, score={2}]", name, rank, score);
}

std::int64_t LeaderboardInfo::currentScore() const {
    return engine::PlayerPrefs::GetInt(std::string(PREF_LEADERBOARD_CURRENT_SCORE) + androidId, 0);
}

void LeaderboardInfo::SetCurrentScore(std::int64_t value) const {
    engine::PlayerPrefs::SetInt(std::string(PREF_LEADERBOARD_CURRENT_SCORE) + androidId, static_cast<std::int32_t>(value));
}

std::string LeaderboardInfo::ToString() const {
    return engine::Format("[LeaderboardInfo: id={0}, iOSId={1}, androidId={2}, currentScore={3}]", androidId, iOSId,
                          androidId, currentScore());
}

} // namespace Tolvane
