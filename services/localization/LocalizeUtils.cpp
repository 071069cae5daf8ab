/*
 * Looks up translations through the engine's Localization and guarantees a readable text when one
 * is missing. The categorised calls build a key with GetTerm and go through LookupWithFallback;
 * formatting and the categorised plural build on them. Language values are turned into the
 * package's names on the way in and parsed back by currentLanguage, with the two Chinese names
 * mapped by hand. SetLanguage switches the package first and then tells the listeners.
 */
#include "services/localization/LocalizeUtils.h"

#include "engine/gui/LocalizedText.h"
#include "engine/platform/Localization.h"
#include "foundation/text/StringUtils.h"
#include "foundation/text/TermTexts.h"

namespace {
// Foundation texts reach the terms through their own hook, since this layer sits above them.
[[maybe_unused]] const bool termHookRegistered = [] {
    // Assigned while statics are initialised; the bool exists to give this code a variable to run
    // from.
    Tolvane::TermTexts::formatter = [](std::string_view term, std::span<const engine::FormatArg> args) {
        return Tolvane::LocalizeUtils::GetFormatArgs(Tolvane::TermCategory::Default, term, args);
    };
    return true;
}();
} // namespace

namespace Tolvane {

namespace {

using engine::Localization;

// The package's translation for a language name (current when empty); "" when missing.
std::string Lookup(std::string_view key, std::string_view language) {
    return Localization::Translate(key, language).value_or(std::string());
}

std::string LookupWithFallback(TermCategory category, std::string_view term, std::string_view language) {
    if (term.empty()) return {};
    const std::string key = LocalizeUtils::GetTerm(category, term);
    // A result equal to the key counts as missing, so a player does not see a text like
    // "Menu/Play" but gets the bare term's translation or "Play".
    if (std::string text = Lookup(key, language); !text.empty() && text != key) return text;
    if (std::string text = Lookup(term, language); !text.empty()) return text;
    return std::string(term);
}

} // namespace

std::string LocalizeUtils::GetTerm(TermCategory category, std::string_view term) {
    if (category == TermCategory::Default) return std::string(term);
    return engine::EnumName(category) + "/" + std::string(term);
}

std::string LocalizeUtils::Get(std::string_view key) { return Get(key, currentLanguage()); }

std::string LocalizeUtils::Get(std::string_view key, Language language) {
    if (key.empty()) return {};
    std::string text = Lookup(key, Localization::BestMatch(LanguageToString(language)));
    return text.empty() ? std::string(key) : text;
}

// The empty language name leaves the choice to the package, without the trip through the Language
// enum that Get(key) makes.
std::string LocalizeUtils::Get(TermCategory category, std::string_view term) {
    return LookupWithFallback(category, term, {});
}

std::string LocalizeUtils::Get(TermCategory category, std::string_view term, Language language) {
    return LookupWithFallback(category, term, Localization::BestMatch(LanguageToString(language)));
}

// Tests this exact key without the fallback to a bare term, so it can be false where a categorised
// Get still finds a translation.
bool LocalizeUtils::HasTerm(std::string_view key) { return Localization::Translate(key).has_value(); }

void LocalizeUtils::SetLocalizeText(engine::Component* text, TermCategory category, std::string_view term) {
    if (!text) return;
    if (auto* localized = text->gameObject()->GetComponent<engine::LocalizedText>()) {
        localized->SetTerm(GetTerm(category, term));
    }
}

std::string LocalizeUtils::GetFormatArgs(TermCategory category, std::string_view term,
                                         std::span<const engine::FormatArg> args) {
    const std::string translated = Get(category, term);
    // The translation is itself the format string, so a bad placeholder in one language fails here
    // at run time and ends in unformatted text.
    if (auto text = engine::TryFormatArgs(translated, args)) return std::move(*text);
    engine::Log::Error("LocalizeUtils:LocalizeFormat - FormatException at term={0}", translated);
    return Get(term);
}

std::string LocalizeUtils::GetPlural(TermCategory category, std::string_view term, int count) {
    return Get(category, StringUtils::ToPlural(term, count));
}

std::string LocalizeUtils::GetPlural(std::string_view term, int count) {
    const std::string plural = StringUtils::ToPlural(term, count);
    std::string text = Get(plural);
    // Get returns the key itself when nothing is found, so an unchanged plural is taken as missing
    // and the singular term is looked up.
    if (text == plural) return Get(term);
    return text;
}

Language LocalizeUtils::currentLanguage() {
    const std::string name = Localization::currentLanguage();
    // These names hold spaces and brackets, which no enumerator can, so they are matched before
    // the parse. A name the enum does not know reads as English.
    if (name == "Chinese (Simplified)") return Language::ChineseSimplified;
    if (name == "Chinese (Traditional)") return Language::ChineseTraditional;
    return engine::EnumParse<Language>(name).value_or(Language::English);
}

std::string LocalizeUtils::currentLanguageCode() { return Localization::currentLanguageCode(); }

std::string LocalizeUtils::systemLanguage() {
    std::string name = Localization::DeviceLanguage();
    if (name == "ChineseSimplified") return "Chinese (Simplified)";
    if (name == "ChineseTraditional") return "Chinese (Traditional)";
    return name;
}

void LocalizeUtils::SetLanguage(std::string_view name) {
    if (name.empty()) return;
    Localization::SetCurrentLanguage(name);
    // Raised after the switch, so a handler that looks up texts gets the new language.
    languageChangedEvent().Raise();
}

std::string LocalizeUtils::LanguageToString(Language language) {
    switch (language) {
    case Language::ChineseTraditional: return "Chinese (Traditional)";
    case Language::ChineseSimplified: return "Chinese (Simplified)";
    default: break;
    }
    // A value outside the enum becomes its number as text, so the result is not empty.
    if (engine::EnumOf<Language>().IsDefined(static_cast<int>(language))) return engine::EnumName(language);
    return std::to_string(static_cast<int>(language));
}

// Chinese texts give the part of the price still paid, in tenths where it comes out even: 30 off
// gives "7", 25 off gives "75". Other languages get the percentage as it is.
std::string LocalizeUtils::GetSalePercentageString(int percentage) {
    if (Localization::currentLanguage().find("Chinese") == std::string::npos) return std::to_string(percentage);
    if (percentage % 10 == 0) return std::to_string((100 - percentage) / 10);
    // Tested after the multiples of ten, so 90 still gives "1" while 95 takes the "Less than"
    // text.
    if (percentage >= 91) return GetFormat(TermCategory::Default, "Less than {0}", 1);
    return std::to_string(100 - percentage);
}

engine::Event<>& LocalizeUtils::languageChangedEvent() {
    // Created on first use, so code that subscribes during static initialisation finds it ready.
    static engine::Event<> event;
    return event;
}

} // namespace Tolvane
