#pragma once
// The localisation package: term tables with one column per language, the list of
// languages, the current language (kept in the preference store across launches),
// best match of a language name, lookups and the device language.
//
// The table is the text resource "Localization/Terms" (CSV: a header row
// "Key,<language>,<language>...", then one row per term key). English texts are
// the terms themselves, so without a table, or without a translation, callers show
// the term and never an empty label.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Localization {
public:
    static constexpr std::string_view TABLE_RESOURCE = "Localization/Terms";
    static constexpr std::string_view PREF_LANGUAGE = "CurrentLanguage";
    static constexpr std::string_view DEFAULT_LANGUAGE = "English";

    // Replaces the table with these rows (header first). Loaded from the resource on
    // first use otherwise.
    static void LoadRows(const std::vector<std::vector<std::string>>& rows);
    // Reads the table resource again (language list included).
    static void Reload();

    // Languages of the table in column order; "English" alone without a table.
    static std::vector<std::string> languages();
    // The current language's name: the stored choice, else the device language when the
    // table has it, else the first language.
    static std::string currentLanguage();
    // Two-letter code ("en", "de", "zh-CN", ...) of the current language.
    static std::string currentLanguageCode();
    static std::string LanguageCode(std::string_view language);
    // Switches to the best supported match of name, stores it and raises languageChanged.
    static void SetCurrentLanguage(std::string_view name);
    static Event<>& languageChanged();
    // The supported language closest to name: exact, then case-insensitive, then the
    // first whose name starts with name's first word ("Chinese" -> a Chinese); empty
    // when none.
    static std::string BestMatch(std::string_view name);

    // Translation of key in the language (current when empty); nullopt when missing or
    // empty.
    static std::optional<std::string> Translate(std::string_view key, std::string_view language = {});
    static bool TryTranslate(std::string_view key, std::string& out, std::string_view language = {});

    // The device language as the engine names it ("German", "ChineseSimplified", ...),
    // from the system locale (LC_ALL, LC_MESSAGES, LANG); "English" when unknown.
    static std::string DeviceLanguage();

    // Drops the table and the cached choice (tests).
    static void ResetForTests();
};

} // namespace engine
