#pragma once
// Text helpers: big-number notations, English plural endings, cutting and
// testing texts with fixed character classes, bracketed dumps of collections
// for logs, rich-text colour tags, clock texts and fitting a UI text's height
// to its content. Texts are UTF-8; a "character" is one code point.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Enum.h"
#include "foundation/text/TextOf.h"

namespace engine {
class Text;
} // namespace engine

namespace Tolvane {

enum class StringFormatType { None = 0, Scientific = 1, Latin = 2, KMB = 3, Alphabet = 4 };
ENGINE_ENUM(StringFormatType, "Tolvane.StringFormatType", None, Scientific, Latin, KMB, Alphabet)

class StringUtils {
public:
    static constexpr std::string_view DEFAULT_NOTATION_FORMATTING = "0.##";

    // The character classes the strip and test operations use. They are
    // matched by hand (UTF-8 aware), these texts document them.
    static constexpr std::string_view REGEX_NON_DIGIT = "[^\\d]";
    static constexpr std::string_view REGEX_NON_NUMBER = "[^\\d\\.]";
    static constexpr std::string_view REGEX_NON_ALPHANUMERIC = "[^a-zA-Z0-9]";
    static constexpr std::string_view REGEX_ALPHANUMERIC = "[a-zA-Z0-9]";
    static constexpr std::string_view PATTERN_CHS_CHT = "[\\u4e00-\\u9fa5]";
    static constexpr std::string_view PATTERN_EN_NUM = "[a-zA-Z0-9\\(\\)_\\-\\.\\!\\@]";

    static constexpr std::array<std::string_view, 9> latin = {"mi",    "bi",    "tri",  "quadri", "quinti",
                                                              "sexti", "septi", "octi", "noni"};
    static constexpr std::array<std::string_view, 9> ones = {"un", "duo",   "tre",  "quattuor", "quinqua",
                                                             "se", "septe", "octo", "nove"};
    static constexpr std::array<std::string_view, 9> tens = {"deci",        "viginti",      "triginta",
                                                             "quadraginta", "quinquaginta", "sexaginta",
                                                             "septuaginta", "octoginta",    "nonaginta"};
    static constexpr std::array<std::string_view, 9> hundreds = {"centi",        "ducenti",    "trecenti",
                                                                 "quadringenti", "quingenti",  "sescenti",
                                                                 "septingenti",  "octingenti", "nongenti"};
    static constexpr std::array<std::string_view, 4> basicKMB = {"K", "M", "B", "T"};
    static constexpr std::array<char, 26> letters = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M',
                                                     'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z'};
    // 103 suffixes, index 0 for thousands; built on first use.
    static const std::vector<std::string>& kmbBase();

    // --- big numbers ------------------------------------------------------------------
    static std::string ToFormattedString(double value, StringFormatType format);
    static std::string ToFormattedString(double value, StringFormatType format, std::string_view stringFormat);
    static std::string ToFormattedString(float value, StringFormatType format) {
        return ToFormattedString(static_cast<double>(value), format);
    }
    static std::string ToFormattedString(float value, StringFormatType format, std::string_view stringFormat) {
        return ToFormattedString(static_cast<double>(value), format, stringFormat);
    }
    static std::string ToScientificNotationString(double input, std::string_view format = DEFAULT_NOTATION_FORMATTING);
    static std::string ToLatinNotationString(double input, std::string_view format = DEFAULT_NOTATION_FORMATTING);
    static std::string ToKMBNotationString(double input, std::string_view format = DEFAULT_NOTATION_FORMATTING);
    static std::string ToAlphabetNotationString(double input, std::string_view format = DEFAULT_NOTATION_FORMATTING);
    // For inputs of 1 and above; smaller inputs give exponent 0 and the input.
    static void GetScientificNotation(double input, double& significand, std::uint16_t& exponent);

    // --- words and numbers from texts -------------------------------------------------
    static std::string ToPlural(std::string_view s, int num = 2);
    static std::string ToSingular(std::string_view s);
    static int ParseToInt(std::string_view s, int defaultValue = 0);
    // Decimal numbers are read into a double (at most the decimal range).
    static double ParseToDecimal(std::string_view s, double defaultValue);
    static std::vector<int> ExtractIntegersFromString(std::string_view input);
    // Byte index of the n-th c (n counts from 1), or -1.
    static int IndexOfNth(std::string_view str, char c, int n);
    static int CountLines(std::string_view str);
    static std::string ToRomanString(int i);
    static std::string MultiplerString(int i);
    static std::string SecondsToMinutesStr(float seconds);
    static std::string SecondsToHoursStr(float seconds);

    // --- cutting, stripping and tests -------------------------------------------------
    static std::string StripName(std::string_view name, int maxLength = 16);
    static std::string StripAfterLast(std::string_view s, std::string_view delimiter = ",");
    static std::string StripBeforeLast(std::string_view s, std::string_view delimiter = ",");
    static std::string SubstringBeforeLast(std::string_view s, std::string_view delimiter = ",");
    static std::string SubstringAfterLast(std::string_view s, std::string_view delimiter = ",");
    static std::string StripParenthesis(std::string_view s);
    static std::string StripSpaces(std::string_view s);
    static std::string TrimSpaces(std::string_view s);
    static std::string StripNonDigit(std::string_view s);
    static std::string StripNonNumber(std::string_view s);
    static std::string StripNonAlphanumeric(std::string_view s);
    static std::string MarkMystery(std::string_view s);
    static std::string ToUCFirst(std::string_view s);
    static std::string CamelCaseToSpace(std::string_view s);
    static bool IsChinese(std::string_view s);
    static bool ContainChinese(std::string_view s);
    static bool IsEngOrNum(std::string_view s);
    static bool ContainEngOrNum(std::string_view s);
    static bool IsValidIP(std::string_view s);
    static bool IsValidWebURL(std::string_view path);
    static std::string BuildString(std::span<const std::string> strings);
    // Null items add nothing.
    static std::string BuildString(std::span<const char* const> strings);
    static std::string BuildString(std::initializer_list<const char*> strings) {
        return BuildString(std::span<const char* const>(strings.begin(), strings.size()));
    }
    static void CopyToClipboard(std::string_view str);

    // --- dumps and colour tags --------------------------------------------------------
    // Items missing a value (null pointers, empty optionals, null refs) write "null".
    template <class R>
    requires std::ranges::input_range<const R>
    static std::string ArrayToString(const R& array, std::string_view seperator = ",") {
        return text::SequenceText(array, seperator);
    }
    template <class T>
    static std::string ArrayToString(std::initializer_list<T> array, std::string_view seperator = ",") {
        return text::SequenceText(array, seperator);
    }
    template <class R>
    requires std::ranges::input_range<const R>
    static std::string ListToString(const R& list, std::string_view seperator = ",") {
        return text::SequenceText(list, seperator);
    }
    template <class R> static std::string ListToString(const R* list, std::string_view seperator = ",") {
        return list ? ListToString(*list, seperator) : "null";
    }
    template <class R>
    requires std::ranges::input_range<const R>
    static std::string CollectionToString(const R& collection, std::string_view seperator = ",") {
        return text::SequenceText(collection, seperator);
    }
    template <class R> static std::string CollectionToString(const R* collection, std::string_view seperator = ",") {
        return collection ? CollectionToString(*collection, seperator) : "null";
    }
    // Values that are collections are dumped with ListToString, dictionaries
    // recursively, missing values as nothing.
    template <text::Dictionary D> static std::string DictionaryToString(const D& dictionary) {
        return text::DictionaryText(dictionary);
    }
    template <text::Dictionary D> static std::string DictionaryToString(const D* dictionary) {
        return dictionary ? text::DictionaryText(*dictionary) : "null";
    }

    static std::string ToColor(std::string_view txt, std::string_view color);
    static std::string ToRed(std::string_view txt) { return ToColor(txt, "ff0000"); }
    static std::string ToGreen(std::string_view txt) { return ToColor(txt, "00ff00"); }
    static std::string ToBlue(std::string_view txt) { return ToColor(txt, "0000ff"); }

    // --- UI text ----------------------------------------------------------------------
    // Sets the text's rect height to its wrapped content at the canvas's scale factor
    // (the nearest CanvasScaler up the hierarchy, 1 without one), plus half the font
    // size, keeping the width. Null does nothing; a text without a RectTransform is
    // warned about and left alone.
    static void BestFitHeight(engine::Text* text);
};

} // namespace Tolvane
