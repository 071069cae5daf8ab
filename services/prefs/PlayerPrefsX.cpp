/*
 * Turns collections into single texts for the preference store and back. Setters join the items
 * and store the text, or delete the key when there is nothing to store. Getters fetch the text,
 * split it into views and parse each piece; one bad piece rejects the whole collection, so a
 * caller gets either all the data or the default. The parsers and FloatText do not touch the store
 * and define the item forms that both directions rely on.
 */
#include "services/prefs/PlayerPrefsX.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/platform/PreferenceStore.h"

namespace Tolvane {

namespace {

using engine::PlayerPrefs;

// Gives one piece more than there are separators: "a||b" yields "a", "" and "b", and an empty text
// yields one empty piece, never none. The pieces are views, so the text must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// The stored text, or nothing when the key is absent.
std::optional<std::string> Stored(std::string_view key) {
    // Checked separately because an empty text is a valid stored value, for instance a string
    // array holding one empty item, and must not be taken for an absent key.
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    return PlayerPrefs::GetString(key);
}

// Store returns true and Delete false, so a setter can pass the result straight on as its answer
// to whether anything was stored.
bool Store(std::string_view key, const std::string& text) {
    PlayerPrefs::SetString(key, text);
    return true;
}

bool Delete(std::string_view key) {
    PlayerPrefs::DeleteKey(key);
    return false;
}

void WarnUnreadable(std::string_view operation, std::string_view key, std::string_view text) {
    engine::Log::Warning("[PlayerPrefsX] {0} - unreadable text at key={1}: \"{2}\"; using the default", operation, key,
                         text);
}

template <class T> std::vector<T> Filled(const T& value, int size) {
    // A negative size counts as zero; cast directly to size_t it would become a huge length.
    return std::vector<T>(static_cast<std::size_t>(size > 0 ? size : 0), value);
}

// Every piece through parse, or nothing (warned) when one does not parse.
template <class T, class Parse>
std::optional<std::vector<T>> ReadArray(std::string_view operation, std::string_view key, Parse parse) {
    // Held in a local for the whole function, since the pieces below point into it.
    const auto text = Stored(key);
    if (!text) return std::nullopt;
    std::vector<T> out;
    for (std::string_view piece : Split(*text, PlayerPrefsX::SEPARATOR)) {
        T value{};
        // An empty stored text arrives here as one empty piece, which none of the number and bool
        // parsers accept, so it ends in the warning and the default.
        if (!parse(piece, value)) {
            WarnUnreadable(operation, key, *text);
            return std::nullopt;
        }
        out.push_back(value);
    }
    return out;
}

template <class T, class Format> std::string Join(const std::vector<T>& values, char separator, Format format) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The separator goes before each item but the first, so no trailing one is left to read
        // back as an extra empty piece.
        if (i) out += separator;
        out += format(values[i]);
    }
    return out;
}

// Gives Join a single function to deduce its type from; std::to_string is overloaded and cannot be
// passed by name alone.
std::string IntText(int v) { return std::to_string(v); }

} // namespace

bool PlayerPrefsX::TryParseInt(std::string_view text, int& value) {
    text = engine::text::TrimSpace(text);
    // from_chars does not accept a leading plus, so it is removed here: "+7" reads as 7. In "+-7"
    // it is kept, so that the text fails instead of reading as -7.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12x" fails, and a number outside the range of int fails
    // through ec. After a failure value may already have been changed ("12x" leaves 12), so
    // callers must not use it.
    return ec == std::errc() && end == text.data() + text.size();
}

bool PlayerPrefsX::TryParseFloat(std::string_view text, float& value) {
    text = engine::text::TrimSpace(text);
    // These spellings, in exactly this case, are the ones FloatText writes, so non-finite values
    // survive a round trip.
    if (text == "NaN") {
        value = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (text == "Infinity" || text == "-Infinity") {
        value = text.front() == '-' ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    // Digits only: the library's own "inf" and "nan" spellings are not this form.
    const std::size_t first = !text.empty() && text.front() == '-' ? 1 : 0;
    // first is the position after an optional minus, so "-.5" is judged by its '.' and goes on to
    // from_chars, while "-" alone and "-inf" are turned away.
    if (first >= text.size() || !((text[first] >= '0' && text[first] <= '9') || text[first] == '.')) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool PlayerPrefsX::TryParseBool(std::string_view text, bool& value) {
    text = engine::text::TrimSpace(text);
    // Lowers only the ASCII letters of the text, so word must be given in lower case. "True", as
    // SetBoolArray writes it, and "TRUE" both match; "1" does not.
    auto equalsNoCase = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsNoCase("true")) {
        value = true;
        return true;
    }
    if (equalsNoCase("false")) {
        value = false;
        return true;
    }
    return false;
}

std::string PlayerPrefsX::FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    // Without a precision to_chars writes the shortest text that reads back as the same float,
    // such as "0.1" for 0.1f. That fits easily in 32 characters, and no terminator is added, so
    // the string is built up to the returned end.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

bool PlayerPrefsX::SetIntArray(std::string_view key, const std::vector<int>& values) {
    if (values.empty()) return Delete(key);
    return Store(key, Join(values, SEPARATOR, IntText));
}

bool PlayerPrefsX::SetFloatArray(std::string_view key, const std::vector<float>& values) {
    if (values.empty()) return Delete(key);
    return Store(key, Join(values, SEPARATOR, FloatText));
}

bool PlayerPrefsX::SetBoolArray(std::string_view key, const std::vector<bool>& values) {
    if (values.empty()) return Delete(key);
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) text += SEPARATOR;
        text += values[i] ? "True" : "False";
    }
    return Store(key, text);
}

// The short getters pass a default size of 0, so an absent or unreadable key gives an empty
// vector.
std::vector<int> PlayerPrefsX::GetIntArray(std::string_view key) { return GetIntArray(key, 0, 0); }

std::vector<int> PlayerPrefsX::GetIntArray(std::string_view key, int defaultValue, int defaultSize) {
    // The outer optional tells a failed read from a successful one; only failure reaches the
    // default, and the default's size has no bearing on stored data.
    if (auto v = ReadArray<int>("GetIntArray", key, TryParseInt)) return std::move(*v);
    return Filled(defaultValue, defaultSize);
}

std::vector<float> PlayerPrefsX::GetFloatArray(std::string_view key) { return GetFloatArray(key, 0.0f, 0); }

std::vector<float> PlayerPrefsX::GetFloatArray(std::string_view key, float defaultValue, int defaultSize) {
    if (auto v = ReadArray<float>("GetFloatArray", key, TryParseFloat)) return std::move(*v);
    return Filled(defaultValue, defaultSize);
}

std::vector<bool> PlayerPrefsX::GetBoolArray(std::string_view key) { return GetBoolArray(key, false, 0); }

std::vector<bool> PlayerPrefsX::GetBoolArray(std::string_view key, bool defaultValue, int defaultSize) {
    if (auto v = ReadArray<bool>("GetBoolArray", key, TryParseBool)) return std::vector<bool>(v->begin(), v->end());
    return Filled(defaultValue, defaultSize);
}

bool PlayerPrefsX::SetVector3(std::string_view key, engine::Vector3 vector) {
    // Three values are never an empty array, so this always stores and returns true.
    return SetFloatArray(key, {vector.x, vector.y, vector.z});
}

engine::Vector3 PlayerPrefsX::GetVector3(std::string_view key) {
    const std::vector<float> v = GetFloatArray(key);
    // Also covers an absent or unreadable key, for which GetFloatArray gives an empty vector.
    // Floats beyond the third are ignored.
    if (v.size() < 3) return engine::Vector3(0.0f, 0.0f, 0.0f);
    return engine::Vector3(v[0], v[1], v[2]);
}

bool PlayerPrefsX::SetStringArray(std::string_view key, char separator, const std::vector<std::string>& values) {
    if (values.empty()) return Delete(key);
    // Items are joined as they are, so none may contain the separator: "a|b" and "c" joined with
    // '|' would read back as three items. The reader has to be given the same separator.
    return Store(key, Join(values, separator, [](const std::string& s) -> const std::string& { return s; }));
}

bool PlayerPrefsX::SetStringArray(std::string_view key, const std::vector<std::string>& values) {
    return SetStringArray(key, DEFAULT_TEXT_SEPARATOR, values);
}

std::vector<std::string> PlayerPrefsX::GetStringArray(std::string_view key, char separator) {
    return GetStringArray(key, separator, std::string(), 0);
}

std::vector<std::string> PlayerPrefsX::GetStringArray(std::string_view key) {
    return GetStringArray(key, DEFAULT_TEXT_SEPARATOR, std::string(), 0);
}

std::vector<std::string> PlayerPrefsX::GetStringArray(std::string_view key, char separator,
                                                      const std::string& defaultValue, int defaultSize) {
    // Any text is a valid item, so there is no parsing and no warning here; the default is used
    // only when the key is absent.
    const auto text = Stored(key);
    if (!text) return Filled(defaultValue, defaultSize);
    std::vector<std::string> out;
    for (std::string_view piece : Split(*text, separator)) out.emplace_back(piece);
    return out;
}

std::vector<std::string> PlayerPrefsX::GetStringArray(std::string_view key, const std::string& defaultValue,
                                                      int defaultSize) {
    return GetStringArray(key, DEFAULT_TEXT_SEPARATOR, defaultValue, defaultSize);
}

bool PlayerPrefsX::Set2DIntArray(std::string_view key, const std::vector<std::vector<int>>& grid) {
    bool anyCell = false;
    // A grid whose rows are all empty counts as nothing to store, just like a grid without rows.
    for (const auto& row : grid) anyCell = anyCell || !row.empty();
    if (!anyCell) return Delete(key);
    std::string text;
    for (const auto& row : grid) {
        for (int cell : row) {
            text += std::to_string(cell);
            text += ',';
        }
        text += SEPARATOR;
    }
    return Store(key, text);
}

std::vector<std::vector<int>> PlayerPrefsX::Get2DIntArray(std::string_view key) { return Get2DIntArray(key, 0, 0, 0); }

std::vector<std::vector<int>> PlayerPrefsX::Get2DIntArray(std::string_view key, int defaultValue, int defaultRows,
                                                          int defaultColumns) {
    // Builds one default row and repeats it, giving defaultRows rows of defaultColumns cells. It
    // is a lambda so that the work is done only when the default is needed.
    auto fallback = [&] { return Filled(Filled(defaultValue, defaultColumns), defaultRows); };
    const auto text = Stored(key);
    if (!text) return fallback();
    const std::vector<std::string_view> rows = Split(*text, SEPARATOR);
    // Split gives at least one piece, so the subtraction cannot wrap below zero; an empty text
    // gives no rows.
    const std::size_t rowCount = rows.size() - 1; // the writer's last "|" leaves an empty last piece
    // Cells end with a comma too, so the last piece is dropped here as well. "1,2,|3,4,|" has
    // three row pieces, so two rows, and "1,2," has three cell pieces, so two columns.
    const std::size_t columns = rowCount > 0 ? Split(rows[0], ',').size() - 1 : 0;
    std::vector<std::vector<int>> grid(rowCount, std::vector<int>(columns));
    for (std::size_t r = 0; r < rowCount; ++r) {
        const std::vector<std::string_view> cells = Split(rows[r], ',');
        // Keeps the index below within cells. A row one cell short, such as "3," with two columns,
        // still passes because of its empty last piece, and then fails when that piece is parsed.
        // Cells beyond the column count are ignored.
        if (cells.size() < columns) {
            WarnUnreadable("Get2DIntArray", key, *text);
            return fallback();
        }
        for (std::size_t c = 0; c < columns; ++c) {
            if (!TryParseInt(cells[c], grid[r][c])) {
                WarnUnreadable("Get2DIntArray", key, *text);
                return fallback();
            }
        }
    }
    return grid;
}

bool PlayerPrefsX::SetIntDictionary(std::string_view key, const IntEntries& dictionary) {
    if (dictionary.empty()) return Delete(key);
    std::string text;
    for (const auto& [k, v] : dictionary) text += std::to_string(k) + ',' + std::to_string(v) + SEPARATOR;
    // Drops the separator after the last entry. The text cannot be empty here, since an empty
    // dictionary returned above.
    text.pop_back();
    return Store(key, text);
}

bool PlayerPrefsX::SetStringDictionary(std::string_view key, const StringEntries& dictionary) {
    if (dictionary.empty()) return Delete(key);
    std::string text;
    // A value must contain neither ',' nor '|': the reader would cut it at the first and begin a
    // new entry at the second, so 1 with "a,b" comes back as "a".
    for (const auto& [k, v] : dictionary) text += std::to_string(k) + ',' + v + SEPARATOR;
    text.pop_back();
    return Store(key, text);
}

namespace {
// Entries of a dictionary text: pieces at "|", key and value at ",".
template <class V, class Parse>
std::map<int, V> ReadDictionary(std::string_view operation, std::string_view key, Parse parseValue) {
    std::map<int, V> out;
    const auto text = Stored(key);
    if (!text) return out;
    for (std::string_view piece : Split(*text, PlayerPrefsX::SEPARATOR)) {
        const std::vector<std::string_view> parts = Split(piece, ',');
        // An empty text is one piece without a comma, so it gives an empty map and no warning.
        if (parts.size() < 2) continue;
        int k = 0;
        V v{};
        if (!PlayerPrefsX::TryParseInt(parts[0], k) || !parseValue(parts[1], v)) {
            WarnUnreadable(operation, key, *text);
            // One bad key or value discards the entries already read as well, so the caller never
            // gets part of a dictionary.
            return {};
        }
        // The map sorts by key, so the written order is lost: "2,7|1,5" comes back as 1 with 5,
        // then 2 with 7.
        out[k] = std::move(v);
    }
    return out;
}
} // namespace

std::map<int, int> PlayerPrefsX::GetIntDictionary(std::string_view key) {
    return ReadDictionary<int>("GetIntDictionary", key, TryParseInt);
}

std::map<int, std::string> PlayerPrefsX::GetStringDictionary(std::string_view key) {
    // This parser accepts any text, so only a key that is not an int can make the read fail. It
    // copies the piece, because the view ends with the stored text.
    return ReadDictionary<std::string>("GetStringDictionary", key, [](std::string_view s, std::string& out) {
        out = std::string(s);
        return true;
    });
}

} // namespace Tolvane
