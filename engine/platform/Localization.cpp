/*
 * Turns a grid of terms into lookups by key and language, and works out which language is current.
 * Lookups go through Loaded, which fills the shared table on first use; Reload and LoadRows
 * replace it as a whole. The current language is not cached: it is worked out on each call from
 * the preference store, the device locale and the table's columns. Language names therefore have
 * to be matched between the table's, the engine's and the locale's spellings, which BestMatch and
 * DeviceLanguage do with the KNOWN list.
 */
#include "engine/platform/Localization.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/platform/CsvReader.h"
#include "engine/platform/PreferenceStore.h"

namespace engine {

namespace {

// Each row holds exactly as many cells as there are languages, so an index from ColumnOf is valid
// in every row.
struct Table {
    bool loaded = false;
    std::vector<std::string> languages;
    std::unordered_map<std::string, std::vector<std::string>> rows; // key -> cell per language
};

Table& table() {
    static Table t;
    return t;
}

struct LanguageInfo {
    std::string_view name;       // the package's name
    std::string_view engineName; // the device language as the engine names it
    std::string_view code;
    std::string_view localePrefix;
};

// The first two names differ only for the two Chinese entries.
constexpr std::array<LanguageInfo, 15> KNOWN = {{
    {"English", "English", "en", "en"},
    {"Spanish", "Spanish", "es", "es"},
    {"French", "French", "fr", "fr"},
    {"Italian", "Italian", "it", "it"},
    {"Portuguese", "Portuguese", "pt", "pt"},
    {"German", "German", "de", "de"},
    {"Turkish", "Turkish", "tr", "tr"},
    {"Russian", "Russian", "ru", "ru"},
    {"Chinese (Traditional)", "ChineseTraditional", "zh-TW", "zh_TW"},
    {"Chinese (Simplified)", "ChineseSimplified", "zh-CN", "zh"},
    {"Japanese", "Japanese", "ja", "ja"},
    {"Korean", "Korean", "ko", "ko"},
    {"Vietnamese", "Vietnamese", "vi", "vi"},
    {"Thai", "Thai", "th", "th"},
    {"Arabic", "Arabic", "ar", "ar"},
}};

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

Table& Loaded() {
    Table& t = table();
    // Reload ends in LoadRows on both of its paths, which marks the table loaded even when the
    // resource is missing, so the resource is not looked up again on every call.
    if (!t.loaded) Localization::Reload();
    return t;
}

int ColumnOf(const Table& t, std::string_view language) {
    for (std::size_t i = 0; i < t.languages.size(); ++i) {
        if (t.languages[i] == language) return int(i);
    }
    return -1;
}

} // namespace

void Localization::LoadRows(const std::vector<std::vector<std::string>>& rows) {
    Table t;
    t.loaded = true;
    if (!rows.empty()) {
        for (std::size_t c = 1; c < rows[0].size(); ++c) {
            if (!rows[0][c].empty()) t.languages.push_back(rows[0][c]);
        }
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const auto& row = rows[r];
            if (row.empty() || row[0].empty()) continue;
            std::vector<std::string> cells(t.languages.size());
            // A short row leaves its remaining cells empty, and cells beyond the language count
            // are dropped.
            for (std::size_t c = 1; c < row.size() && c - 1 < cells.size(); ++c) cells[c - 1] = row[c];
            // When a key occurs twice, the later row wins.
            t.rows[row[0]] = std::move(cells);
        }
    }
    // The list is never left empty, which currentLanguage relies on when it takes the first
    // language.
    if (t.languages.empty()) t.languages.emplace_back(DEFAULT_LANGUAGE);
    table() = std::move(t);
}

void Localization::Reload() {
    auto* asset = Resources::Load<TextAsset>(TABLE_RESOURCE);
    if (!asset) {
        LoadRows({});
        return;
    }
    const CsvGrid grid = CsvGrid::Parse(asset->text, TABLE_RESOURCE);
    std::vector<std::vector<std::string>> rows;
    for (std::size_t r = 0; r < grid.rowCount(); ++r) {
        auto& row = rows.emplace_back();
        // A cell without a value becomes an empty string, which Translate reports as missing.
        for (const auto& cell : grid.Row(r)) row.push_back(cell.value_or(std::string()));
    }
    LoadRows(rows);
}

std::vector<std::string> Localization::languages() { return Loaded().languages; }

std::string Localization::currentLanguage() {
    const Table& t = Loaded();
    const std::string stored = PlayerPrefs::GetString(PREF_LANGUAGE);
    // A stored choice that the table has no column for is passed over but stays stored, so it
    // applies again if the column returns.
    if (!stored.empty() && ColumnOf(t, stored) >= 0) return stored;
    const std::string device = BestMatch(DeviceLanguage());
    if (!device.empty()) return device;
    return t.languages.front();
}

std::string Localization::LanguageCode(std::string_view language) {
    for (const auto& info : KNOWN) {
        if (info.name == language) return std::string(info.code);
    }
    return {};
}

std::string Localization::currentLanguageCode() { return LanguageCode(currentLanguage()); }

std::string Localization::BestMatch(std::string_view name) {
    const Table& t = Loaded();
    if (name.empty()) return {};
    if (ColumnOf(t, name) >= 0) return std::string(name);
    // The engine's spelling of a language ("ChineseSimplified") names the same one.
    for (const auto& info : KNOWN) {
        // "ChineseSimplified" gives "Chinese (Simplified)" here. The steps below would miss it,
        // because no separator splits the word.
        if (info.engineName == name && ColumnOf(t, info.name) >= 0) return std::string(info.name);
    }
    const std::string lower = Lower(name);
    for (const auto& l : t.languages) {
        if (Lower(l) == lower) return l;
    }
    // "German (Austria)" is reduced to "german"; a name without a separator is used whole. When
    // several languages share the first word, the leftmost column wins.
    const std::string firstWord = lower.substr(0, lower.find_first_of(" (_-"));
    for (const auto& l : t.languages) {
        if (Lower(l).starts_with(firstWord)) return l;
    }
    return {};
}

void Localization::SetCurrentLanguage(std::string_view name) {
    const std::string match = BestMatch(name);
    if (match.empty()) {
        Log::Warning("Localization: language '{0}' is not supported; keeping {1}", name, currentLanguage());
        return;
    }
    // Stores the table's own spelling, which currentLanguage looks up exactly, and does so before
    // raising the event so that handlers already see the new language.
    PlayerPrefs::SetString(PREF_LANGUAGE, match);
    languageChanged().Raise();
}

Event<>& Localization::languageChanged() {
    static Event<> event;
    return event;
}

std::optional<std::string> Localization::Translate(std::string_view key, std::string_view language) {
    const Table& t = Loaded();
    const std::string lang = language.empty() ? currentLanguage() : std::string(language);
    // The name must equal a column header exactly; BestMatch is not applied, so "german" finds
    // nothing in a "German" column.
    const int column = ColumnOf(t, lang);
    if (column < 0) return std::nullopt;
    auto it = t.rows.find(std::string(key));
    if (it == t.rows.end() || it->second[std::size_t(column)].empty()) return std::nullopt;
    return it->second[std::size_t(column)];
}

bool Localization::TryTranslate(std::string_view key, std::string& out, std::string_view language) {
    auto text = Translate(key, language);
    // On a miss, out keeps what it held, so a caller can fill it with a fallback beforehand.
    if (!text) return false;
    out = std::move(*text);
    return true;
}

std::string Localization::DeviceLanguage() {
    std::string locale;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (const char* v = std::getenv(var); v && *v) {
            locale = v;
            break;
        }
    }
    if (locale.empty() || locale == "C" || locale == "POSIX") return std::string(DEFAULT_LANGUAGE);
    // Longest prefix first, so zh_TW is told from zh.
    const LanguageInfo* best = nullptr;
    for (const auto& info : KNOWN) {
        // "zh_TW.UTF-8" fits both "zh" and "zh_TW" and the longer wins, whatever the list order;
        // "zh_CN.UTF-8" fits only "zh" and gives "ChineseSimplified".
        if (locale.starts_with(info.localePrefix) && (!best || info.localePrefix.size() > best->localePrefix.size())) {
            best = &info;
        }
    }
    return std::string(best ? best->engineName : DEFAULT_LANGUAGE);
}

// The stored language preference is left as it is.
void Localization::ResetForTests() { table() = Table{}; }

} // namespace engine
