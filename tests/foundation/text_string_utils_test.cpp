/*
 * Pins the exact results of the static StringUtils helpers: number notations, word and digit
 * handling, cutting, validation, container dumps and colour tags. Most tests walk a table of
 * inputs and expected texts and stream the input into the failure message, so a failing row names
 * itself. There is no fixture and the tests do not depend on their order. Two of them look beyond
 * return values: one captures the log, the other reads the clipboard back. Many rows sit right at
 * a limit, such as the last value before a suffix or the largest int.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"
#include "foundation/text/StringUtils.h"

using Tolvane::StringFormatType;
using Tolvane::StringUtils;

namespace {

// One row of a notation table. Whole-number literals convert to double here, and expected is
// compared by content because the helpers' result is the other operand.
struct NumberCase {
    double input;
    const char* expected;
};

TEST(StringUtilsNotation, KmbSuffixTableFollowsTheGroupRule) {
    // Entry i, counted from 0, stands for 10^(3(i + 1)): K is entry 0 for 10^3, Dc entry 10 for
    // 10^33 and UCe entry 101 for 10^306. The next step would be 10^309, beyond the range of a
    // double, and that last place holds Infinity. Inserting or dropping an entry shifts the
    // meaning of those after it.
    const std::vector<std::string> expected = {
        "K",    "M",    "B",    "T",    "Qa",   "Qt",   "Sx",   "Sp",   "Oc",   "No",   "Dc",   "UDc",     "DDc",
        "TDc",  "QaDc", "QtDc", "SxDc", "SpDc", "ODc",  "NDc",  "Vg",   "UVg",  "DVg",  "TVg",  "QaVg",    "QtVg",
        "SxVg", "SpVg", "OVg",  "NVg",  "Tg",   "UTg",  "DTg",  "TTg",  "QaTg", "QtTg", "SxTg", "SpTg",    "OTg",
        "NTg",  "Qd",   "UQd",  "DQd",  "TQd",  "QaQd", "QtQd", "SxQd", "SpQd", "OQd",  "NQd",  "Qi",      "UQi",
        "DQi",  "TQi",  "QaQi", "QtQi", "SxQi", "SpQi", "OQi",  "NQi",  "Se",   "USe",  "DSe",  "TSe",     "QaSe",
        "QtSe", "SxSe", "SpSe", "OSe",  "NSe",  "St",   "USt",  "DSt",  "TSt",  "QaSt", "QtSt", "SxSt",    "SpSt",
        "OSt",  "NSt",  "Og",   "UOg",  "DOg",  "TOg",  "QaOg", "QtOg", "SxOg", "SpOg", "OOg",  "NOg",     "Nn",
        "UNn",  "DNn",  "TNn",  "QaNn", "QtNn", "SxNn", "SpNn", "ONn",  "NNn",  "Ce",   "UCe",  "Infinity"};
    EXPECT_EQ(StringUtils::kmbBase(), expected);
}

TEST(StringUtilsNotation, Scientific) {
    // The exponent form starts at a million, and negative numbers stay plain whatever their size.
    // The exponent is fixed before the mantissa is rounded to two decimals: 9999999 is 9.999999 x
    // 10^6, which rounds to 10 and gives 10e+6 instead of 1e+7.
    const NumberCase cases[] = {
        {999999, "999999"},    {1234567, "1.23e+6"}, {9999999, "10e+6"},
        {-5e9, "-5000000000"}, {12.345, "12.35"},    {2.5e33, "2.5e+33"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::ToScientificNotationString(c.input), c.expected) << c.input;
    }
}

TEST(StringUtilsNotation, Latin) {
    // Names also start at a million. Decimals are cut and not rounded here: 999999999 is
    // 999.999999 million and reads 999.99, so it never shows as 1000 million. The name follows
    // from the power of ten: 5e93 is 3 x (30 + 1), group 30, trigintillion.
    const NumberCase cases[] = {
        {999999, "999999"},
        {1234567, "1.23 million"},
        {2.5e9, "2.5 billion"},
        {999999999, "999.99 million"},
        {2.5e33, "2.5 decillion"},
        {2e36, "2 undecillion"},
        {4.2e72, "4.2 tresvigintillion"},
        {5e93, "5 trigintillion"},
        {3e114, "3 septentrigintillion"},
        {1.5e300, "1.5 novenonagintillion"},
        {2e303, "2 centillion"},
        {2e306, "2 uncentillion"},
        {7e63, "7 vigintillion"},
        {6e87, "6 octovigintillion"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::ToLatinNotationString(c.input), c.expected) << c.input;
    }
}

TEST(StringUtilsNotation, LatinJoiningLetters) {
    // The input 2 x 10^(3 (g + 1)) lands in group g; each case shows one joining rule.
    struct GroupCase {
        int group;
        const char* name;
    };
    // The unit part changes with the tens name after it. Seven is septem before vigint, septen
    // before trigint and septe before nonagint; six is sex before octogint but se before dec and
    // sexagint; three is tres in 33, 63 and 83. Round groups such as 20 and 100 have no unit part.
    const GroupCase groups[] = {
        {27, "septemvigintillion"}, {37, "septentrigintillion"}, {97, "septenonagintillion"}, {29, "novemvigintillion"},
        {86, "sexoctogintillion"},  {83, "tresoctogintillion"},  {16, "sedecillion"},         {66, "sesexagintillion"},
        {63, "tresexagintillion"},  {33, "trestrigintillion"},   {20, "vigintillion"},        {100, "centillion"},
    };
    for (const auto& g : groups) {
        // Group 27 gives 2 x 10^84 and group 100 gives 2 x 10^303, which still fits in a double.
        const double input = 2.0 * std::pow(10.0, 3 * (g.group + 1));
        EXPECT_EQ(StringUtils::ToLatinNotationString(input), std::string("2 ") + g.name) << g.group;
    }
}

TEST(StringUtilsNotation, Kmb) {
    // Suffixes start at 1000 and negative numbers get none. The suffix is chosen before rounding,
    // so 999999 becomes 999.999 and then 1000K, not 1M. Unlike the Latin form this one rounds:
    // 12345 is 12.345 thousand and reads 12.35K. 2.5e34 is 25 x 10^33, hence 25Dc.
    const NumberCase cases[] = {
        {999.99, "999.99"}, {1000, "1K"},      {12345, "12.35K"}, {1234567, "1.23M"}, {2.5e34, "25Dc"},
        {5e15, "5Qa"},      {999999, "1000K"}, {-2000, "-2000"},  {1e306, "1UCe"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::ToKMBNotationString(c.input), c.expected) << c.input;
    }
}

TEST(StringUtilsNotation, Alphabet) {
    // K, M, B and T cover the groups up to 10^12, then doubled letters take over from 10^15. For
    // 2.5e33 the letter is number (33 - 15) / 3 = 6 counted from A, which is G. 10^90 reaches Z at
    // number 25, so 10^93 starts again with three letters.
    const NumberCase cases[] = {
        {999, "999"},  {1500, "1.5K"},    {2e9, "2B"},   {3e12, "3T"},   {5e15, "5AA"},
        {5e18, "5BB"}, {2.5e33, "2.5GG"}, {5e90, "5ZZ"}, {5e93, "5AAA"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::ToAlphabetNotationString(c.input), c.expected) << c.input;
    }
}

TEST(StringUtilsNotation, FormattedStringDispatchesAndKeepsCustomFormats) {
    EXPECT_EQ(StringUtils::ToFormattedString(1234567.0, StringFormatType::None), "1234567");
    EXPECT_EQ(StringUtils::ToFormattedString(1234567.0, StringFormatType::Scientific), "1.23e+6");
    EXPECT_EQ(StringUtils::ToFormattedString(1234567.0, StringFormatType::Latin), "1.23 million");
    EXPECT_EQ(StringUtils::ToFormattedString(1234567.0, StringFormatType::KMB), "1.23M");
    // The argument is a float here. 1234567 is below 2^24, so a float holds it exactly and the
    // text matches the double case.
    EXPECT_EQ(StringUtils::ToFormattedString(1234567.0f, StringFormatType::Alphabet), "1.23M");
    // The third argument replaces the default two-decimal pattern while the suffix stays: 1.234567
    // million becomes 1.235M.
    EXPECT_EQ(StringUtils::ToFormattedString(1234567.0, StringFormatType::KMB, "0.000"), "1.235M");
    EXPECT_EQ(StringUtils::ToFormattedString(12.5, StringFormatType::None, "0.00"), "12.50");
}

TEST(StringUtilsNotation, UnknownFormatLogsNotImplemented) {
    // The capture has to exist before the call, or the error would be logged with nothing
    // recording it.
    engine::LogCapture capture;
    // The highest named value is Alphabet with 4, so 9 matches no case. The number still comes
    // back as plain text beside the logged error.
    EXPECT_EQ(StringUtils::ToFormattedString(42.5, static_cast<StringFormatType>(9)), "42.5");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Not Implemented"));
}

TEST(StringUtilsNotation, InfiniteInputIsFormattedAlone) {
    // The number itself already prints as Infinity, so no exponent, group name or suffix may
    // follow it. In the suffix table the same word is an entry, which makes a doubled text easy to
    // produce.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(StringUtils::ToScientificNotationString(inf), "Infinity");
    EXPECT_EQ(StringUtils::ToLatinNotationString(inf), "Infinity");
    EXPECT_EQ(StringUtils::ToKMBNotationString(inf), "Infinity");
    EXPECT_EQ(StringUtils::ToAlphabetNotationString(inf), "Infinity");
    EXPECT_EQ(StringUtils::ToFormattedString(inf, StringFormatType::KMB), "Infinity");
}

TEST(StringUtilsNotation, ScientificParts) {
    double m = 0.0;
    std::uint16_t e = 0;
    StringUtils::GetScientificNotation(1234567.0, m, e);
    // The exponent has to be exact, while the mantissa is compared with a tolerance because
    // scaling by a power of ten can round.
    EXPECT_EQ(e, 6);
    EXPECT_NEAR(m, 1.234567, 1e-12);
    // Close to the largest double, about 1.8 x 10^308. Any step that went through 10^309 would
    // overflow to infinity.
    StringUtils::GetScientificNotation(1.7e308, m, e);
    EXPECT_EQ(e, 308);
    EXPECT_NEAR(m, 1.7, 1e-9);
}

TEST(StringUtilsWords, PluralAndSingular) {
    const std::pair<const char*, const char*> plural[] = {
        {"berry", "berries"}, {"month", "monthes"}, {"bus", "bus"}, {"a", "as"}, {"", "s"}};
    for (const auto& [in, out] : plural) EXPECT_EQ(StringUtils::ToPlural(in), out) << in;
    // The count decides whether the word changes at all: 1 and negative counts leave it as it is.
    EXPECT_EQ(StringUtils::ToPlural("cat", 1), "cat");
    EXPECT_EQ(StringUtils::ToPlural("cat", -3), "cat");

    // The ies ending has to win over es and s. Otherwise berries would become berri or berrie
    // instead of berry. A lone letter is kept, while es on its own shrinks to nothing.
    const std::pair<const char*, const char*> singular[] = {
        {"berries", "berry"}, {"boxes", "box"}, {"cats", "cat"}, {"a", "a"}, {"es", ""}};
    for (const auto& [in, out] : singular) EXPECT_EQ(StringUtils::ToSingular(in), out) << in;
}

TEST(StringUtilsWords, ParseToInt) {
    // All digits are joined into one number and everything between them is dropped, so 1.2.3 reads
    // as 123.
    EXPECT_EQ(StringUtils::ParseToInt("ver1.2.3"), 123);
    EXPECT_EQ(StringUtils::ParseToInt("-42"), 42); // the sign is not a digit
    EXPECT_EQ(StringUtils::ParseToInt("no digits", 7), 7);
    EXPECT_EQ(StringUtils::ParseToInt("", 7), 7);
    // The joined digits exceed the int range, so the caller's default comes back. The next check
    // shows that the largest int itself still parses.
    EXPECT_EQ(StringUtils::ParseToInt("12345678901", 7), 7);
    EXPECT_EQ(StringUtils::ParseToInt("2147483647"), 2147483647);
    // Arabic-Indic digits count as digits but do not parse.
    EXPECT_EQ(StringUtils::ParseToInt("1\u0663", 7), 7);
}

TEST(StringUtilsWords, ParseToDecimal) {
    // Only digits and points are kept before parsing: $1,234.50 becomes 1234.50. What remains must
    // be one valid number, so two points or a lone point give the default.
    EXPECT_DOUBLE_EQ(StringUtils::ParseToDecimal("$1,234.50", -1.0), 1234.50);
    EXPECT_DOUBLE_EQ(StringUtils::ParseToDecimal("1.2.3", -1.0), -1.0);
    EXPECT_DOUBLE_EQ(StringUtils::ParseToDecimal("abc", -1.0), -1.0);
    EXPECT_DOUBLE_EQ(StringUtils::ParseToDecimal(".", -1.0), -1.0);
    EXPECT_DOUBLE_EQ(StringUtils::ParseToDecimal("x.5", -1.0), 0.5);
    // The letter e is dropped like any other, which leaves 15 and not 100000.
    EXPECT_DOUBLE_EQ(StringUtils::ParseToDecimal("1e5", -1.0), 15.0);
}

TEST(StringUtilsWords, ExtractIntegers) {
    // Each unbroken run of digits is one number. The minus only separates runs, so the last value
    // is 3 and not -3. The outer parentheses stop the macro from splitting its arguments at the
    // commas inside the braces.
    EXPECT_EQ(StringUtils::ExtractIntegersFromString("a1b22-3"), (std::vector<int>{1, 22, 3}));
    // A run too large for int is left out entirely, with no zero or placeholder in its place.
    EXPECT_EQ(StringUtils::ExtractIntegersFromString("99999999999 and 5"), (std::vector<int>{5}));
    EXPECT_EQ(StringUtils::ExtractIntegersFromString("none"), std::vector<int>{});
    // A run that reaches the end of the text has no separator after it and must still be
    // collected.
    EXPECT_EQ(StringUtils::ExtractIntegersFromString("7"), (std::vector<int>{7}));
}

TEST(StringUtilsWords, IndexOfNthAndCountLines) {
    // Occurrences count from 1 while the returned position counts from 0. Zero, negative and too
    // large counts all give -1.
    EXPECT_EQ(StringUtils::IndexOfNth("a-b-c", '-', 1), 1);
    EXPECT_EQ(StringUtils::IndexOfNth("a-b-c", '-', 2), 3);
    EXPECT_EQ(StringUtils::IndexOfNth("a-b-c", '-', 3), -1);
    EXPECT_EQ(StringUtils::IndexOfNth("a-b-c", '-', 0), -1);
    EXPECT_EQ(StringUtils::IndexOfNth("a-b-c", '-', -2), -1);

    EXPECT_EQ(StringUtils::CountLines(""), 0);
    EXPECT_EQ(StringUtils::CountLines(" \t\n "), 0);
    EXPECT_EQ(StringUtils::CountLines("one"), 1);
    EXPECT_EQ(StringUtils::CountLines("a\nb\nc"), 3);
    // The count is the number of newlines plus one, so a trailing newline adds an empty last line:
    // two newlines give 3. Text that is only whitespace counts as 0 even when it holds a newline.
    EXPECT_EQ(StringUtils::CountLines("a\nb\n"), 3);
}

TEST(StringUtilsWords, RomanAndMultiplier) {
    const char* roman[] = {"I", "II", "III", ""};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(StringUtils::ToRomanString(i), roman[i]);
    EXPECT_EQ(StringUtils::ToRomanString(-1), "");
    // Here the argument is the multiplier itself: 2 gives Double and 5 gives Quintuple. 0, 1 and 6
    // have no word.
    const char* multiplier[] = {"", "", "Double", "Triple", "Quadruple", "Quintuple", ""};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(StringUtils::MultiplerString(i), multiplier[i]);
}

TEST(StringUtilsWords, ClockTexts) {
    // Seconds are rounded to whole ones before they are split, so 59.5 becomes 60 and reads 01:00,
    // never 00:60. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Minutes run past
    // 59, the minus sign stands once in front, and NaN reads as zero.
    const std::pair<float, const char*> minutes[] = {
        {75.0f, "01:15"},  {3725.0f, "62:05"},
        {-5.0f, "-00:05"}, {-75.0f, "-01:15"},
        {0.0f, "00:00"},   {2.5f, "00:02"},
        {3.5f, "00:04"},   {59.5f, "01:00"},
        {119.6f, "02:00"}, {std::numeric_limits<float>::quiet_NaN(), "00:00"},
    };
    for (const auto& [in, out] : minutes) EXPECT_EQ(StringUtils::SecondsToMinutesStr(in), out) << in;
    // Hours do not wrap into days: 90061 is 25 x 3600 + 61, so 25:01:01. Rounding again comes
    // first, which carries 3599.6 up to a full hour.
    const std::pair<float, const char*> hours[] = {
        {3725.0f, "01:02:05"}, {-3725.0f, "-01:02:05"}, {0.0f, "00:00:00"},
        {3599.6f, "01:00:00"}, {90061.0f, "25:01:01"},  {std::numeric_limits<float>::quiet_NaN(), "00:00:00"}};
    for (const auto& [in, out] : hours) EXPECT_EQ(StringUtils::SecondsToHoursStr(in), out) << in;
}

TEST(StringUtilsCutting, StripName) {
    // The rows fit a default limit of 16. A first word longer than that is cut to 15 characters
    // plus a point; one of exactly 16 stands alone and the rest is dropped without a point. Across
    // several words the spaces are not counted: Tiny and Extraordinar make 4 + 12 = 16 letters,
    // then the point.
    const std::pair<const char*, const char*> cases[] = {
        {"Short Name", "Short Name"},
        {"Green Forest Runner", "Green Forest Runne."},
        {"Quick Silver Mountain", "Quick Silver Mount."},
        {"Abcdefghijklmnopqrst", "Abcdefghijklmno."},
        {"Abcdefghijklmnop Rest", "Abcdefghijklmnop"},
        {"Abcdefghijklmnopq Rest", "Abcdefghijklmno."},
        {"Adventurous Wanderer", "Adventurous Wande."},
        {"Tiny Extraordinarily Long", "Tiny Extraordinar."},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(StringUtils::StripName(in), out) << in;
    EXPECT_EQ(StringUtils::StripName("Abcdef", 4), "Abc.");
    // Characters are code points, never split inside one.
    EXPECT_EQ(StringUtils::StripName("\u00e9\u00e9\u00e9\u00e9\u00e9", 3), "\u00e9\u00e9.");
}

TEST(StringUtilsCutting, LastDelimiter) {
    // The split is at the last delimiter, a comma unless given. StripAfterLast keeps the delimiter
    // itself, the other three drop it.
    EXPECT_EQ(StringUtils::StripAfterLast("a,b,c"), "a,b,");
    EXPECT_EQ(StringUtils::SubstringAfterLast("a,b,c"), "c");
    EXPECT_EQ(StringUtils::StripBeforeLast("a,b,c"), "a,b");
    EXPECT_EQ(StringUtils::SubstringBeforeLast("a,b,c"), "a,b");
    EXPECT_EQ(StringUtils::StripAfterLast("x::y", "::"), "x::");
    EXPECT_EQ(StringUtils::SubstringAfterLast("x::y", "::"), "y");
    EXPECT_EQ(StringUtils::StripBeforeLast("x::y", "::"), "x");
    // When the delimiter is absent, the whole text comes back, also from the function that returns
    // the tail.
    for (const char* none : {"abc", ""}) {
        EXPECT_EQ(StringUtils::StripAfterLast(none), none);
        EXPECT_EQ(StringUtils::StripBeforeLast(none), none);
        EXPECT_EQ(StringUtils::SubstringAfterLast(none), none);
    }
}

TEST(StringUtilsCutting, StripParenthesis) {
    // The first bracketed part is taken as the text to remove, and each repeat of that same text
    // goes too, while a different one such as (Epic) stays. Spaces around it are left, hence the
    // double space. A bracket at the very start, an unclosed pair or a reversed one changes
    // nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"Sword (Rare)", "Sword "},
        {"Sword (Rare) and (Rare) again", "Sword  and  again"},
        {"Sword (Rare) and (Epic)", "Sword  and (Epic)"},
        {"(Rare) Sword", "(Rare) Sword"},
        {"Sword (Rare", "Sword (Rare"},
        {"Sword) (Rare", "Sword) (Rare"},
        {"Plain", "Plain"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(StringUtils::StripParenthesis(in), out) << in;
}

TEST(StringUtilsCutting, StripAndMark) {
    // Only the space character is removed; the tab stays.
    EXPECT_EQ(StringUtils::StripSpaces(" a b\tc "), "ab\tc");
    EXPECT_EQ(StringUtils::TrimSpaces("  x  "), "x");
    // U+0663 is an Arabic-Indic digit and is kept, so the result may contain more than 0 to 9.
    EXPECT_EQ(StringUtils::StripNonDigit("a1b2\u0663"), "12\u0663");
    EXPECT_EQ(StringUtils::StripNonNumber("$1,234.50"), "1234.50");
    EXPECT_EQ(StringUtils::StripNonAlphanumeric("a-b_c 9\u00e9"), "abc9");
    EXPECT_EQ(StringUtils::StripNonDigit(""), "");
    // ASCII letters and digits turn into question marks; the hyphen, the space and the accented
    // letter stay. The question marks are escaped because two of them followed by a hyphen form a
    // trigraph.
    EXPECT_EQ(StringUtils::MarkMystery("Ab-9 \u00e9"), "\?\?-\? \u00e9");
    EXPECT_EQ(StringUtils::MarkMystery(""), "");
    EXPECT_EQ(StringUtils::ToUCFirst("hello world"), "Hello world");
    EXPECT_EQ(StringUtils::ToUCFirst("\u00e9t\u00e9"), "\u00c9t\u00e9");
    EXPECT_EQ(StringUtils::ToUCFirst(""), "");
    // Over-long encodings are malformed bytes, not the ASCII they spell.
    EXPECT_EQ(StringUtils::StripNonDigit("\300\2607\340\200\261"), "7"); // C0 B0, '7', E0 80 B1
    // C1 A1 would decode to the letter a if over-long forms were accepted, and the result would
    // then start with a capital A. The bytes must pass through untouched.
    EXPECT_EQ(StringUtils::ToUCFirst("\301\241b"), "\301\241b");
    EXPECT_FALSE(StringUtils::IsEngOrNum("\301\241"));
}

TEST(StringUtilsCutting, CamelCaseToSpace) {
    // A capital gets a space in front unless it starts the text or follows a space or a
    // parenthesis. Runs of capitals are therefore split letter by letter, and text that is already
    // spaced gains no second space.
    const std::pair<const char*, const char*> cases[] = {
        {"HelloWorld", "Hello World"}, {"XYZ", "X Y Z"}, {"already spaced", "already spaced"}, {"a Big", "a Big"},
        {"my_Var", "my_ Var"},         {"x1Y", "x1 Y"},  {"(Open)Door", "(Open)Door"},         {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(StringUtils::CamelCaseToSpace(in), out) << in;
}

TEST(StringUtilsTests, CharacterClassTests) {
    // One matching character anywhere is enough, under both names. U+9FA5 is the last one that
    // counts and U+9FA6 is already outside.
    EXPECT_TRUE(StringUtils::IsChinese("abc\u4e2d"));
    EXPECT_TRUE(StringUtils::ContainChinese("\u9fa5"));
    EXPECT_FALSE(StringUtils::IsChinese("\u9fa6 abc"));
    EXPECT_FALSE(StringUtils::IsChinese(""));
    // The at sign counts as a match here, while #, $ and % do not.
    EXPECT_TRUE(StringUtils::IsEngOrNum("\u4e2d@"));
    EXPECT_TRUE(StringUtils::ContainEngOrNum("\u4e2d7"));
    EXPECT_FALSE(StringUtils::IsEngOrNum("\u4e2d #$%"));
}

TEST(StringUtilsTests, Addresses) {
    // Both address families pass, including an IPv6 zone after the percent sign. The rejected ::1%
    // shows that the zone may not be empty.
    for (const char* ok : {"192.168.0.1", "::1", "2001:db8::ff00:42:8329", "fe80::1%eth0"}) {
        EXPECT_TRUE(StringUtils::IsValidIP(ok)) << ok;
    }
    for (const char* bad : {"", "256.1.1.1", "hello", "1.2.3.4.5", "::1%"}) {
        EXPECT_FALSE(StringUtils::IsValidIP(bad)) << bad;
    }
    for (const char* ok : {"http://example.com", "https://example.com/a?b=c#d", "HTTPS://EXAMPLE.COM:8080/x",
                           "http://[::1]:80/", "http://user@host/"}) {
        EXPECT_TRUE(StringUtils::IsValidWebURL(ok)) << ok;
    }
    // Each row breaks one condition: the scheme must be http or https in any letter case, the host
    // must not be empty or contain a space, and the port must fit in 16 bits.
    for (const char* bad : {"", "ftp://example.com", "example.com", "http://", "http:///path", "http://exa mple.com",
                            "http://host:99999/", "/relative/path"}) {
        EXPECT_FALSE(StringUtils::IsValidWebURL(bad)) << bad;
    }
}

TEST(StringUtilsTests, BuildStringAndClipboard) {
    const std::vector<std::string> parts = {"a", "", "bc"};
    EXPECT_EQ(StringUtils::BuildString(parts), "abc");
    // A null entry is skipped like an empty string.
    EXPECT_EQ(StringUtils::BuildString({"x", nullptr, "y"}), "xy");
    StringUtils::CopyToClipboard("copied");
    EXPECT_EQ(engine::Clipboard::GetText(), "copied");
}

TEST(StringUtilsDumps, ArraysListsAndCollections) {
    const std::vector<std::optional<int>> withNull = {1, std::nullopt, 3};
    EXPECT_EQ(StringUtils::ArrayToString(withNull, ", "), "[1, null, 3]");
    EXPECT_EQ(StringUtils::ArrayToString(std::vector<int>{}), "[]");
    // An empty separator is used as given and does not fall back to the comma.
    EXPECT_EQ(StringUtils::ArrayToString({1, 2, 3}, ""), "[123]");
    // Mixed values in one list: null prints as a word and booleans start with a capital letter.
    const std::vector<engine::FormatArg> untyped = {1, nullptr, "x", true, 2.5};
    EXPECT_EQ(StringUtils::ArrayToString(untyped), "[1,null,x,True,2.5]");

    // The null pointer needs a type, because the element type is deduced from it. A null container
    // prints null, which sets it apart from an empty one with [].
    const std::vector<std::string>* missing = nullptr;
    EXPECT_EQ(StringUtils::ListToString(missing), "null");
    const std::vector<std::string> words = {"a", "b"};
    EXPECT_EQ(StringUtils::ListToString(&words, " | "), "[a | b]");
    // Elements that are containers are dumped by the same rules, one level down.
    const std::vector<std::vector<int>> nested = {{1, 2}, {}};
    EXPECT_EQ(StringUtils::ListToString(nested), "[[1,2],[]]");
    const std::map<int, int>* noMap = nullptr;
    EXPECT_EQ(StringUtils::CollectionToString(noMap), "null");
    // A vector of unique_ptr cannot be filled from a braced list, since that would copy the
    // elements, so a lambda builds it on the spot. The dump shows the value pointed to, not the
    // address.
    const std::vector<std::unique_ptr<int>> owned = [] {
        std::vector<std::unique_ptr<int>> v;
        v.push_back(std::make_unique<int>(4));
        v.push_back(nullptr);
        return v;
    }();
    EXPECT_EQ(StringUtils::CollectionToString(owned), "[4,null]");
}

TEST(StringUtilsDumps, Dictionaries) {
    using Value = std::variant<std::vector<int>, std::map<std::string, int>>;
    // The map keeps its keys sorted, which makes the expected text stable. Whatever the variant
    // holds is dumped in its own form: a list in brackets, a map as bracketed key and value pairs.
    const std::map<std::string, Value> nested = {{"a", std::vector<int>{1, 2}},
                                                 {"b", std::map<std::string, int>{{"c", 3}}}};
    EXPECT_EQ(StringUtils::DictionaryToString(nested), "[{a:[1,2]},{b:[{c:3}]}]");

    const std::map<std::string, std::optional<float>> withNull = {{"x", 1.5f}, {"y", std::nullopt}};
    // A missing value leaves nothing after the colon, unlike the word null in the list dumps.
    EXPECT_EQ(StringUtils::DictionaryToString(withNull), "[{x:1.5},{y:}]");
    EXPECT_EQ(StringUtils::DictionaryToString(std::map<int, int>{}), "[]");
    const std::map<int, int>* missing = nullptr;
    EXPECT_EQ(StringUtils::DictionaryToString(missing), "null");
    const std::map<int, bool> one = {{7, false}};
    EXPECT_EQ(StringUtils::DictionaryToString(&one), "[{7:False}]");
}

TEST(StringUtilsDumps, ColourTags) {
    // The colour is passed without the number sign, which the tag adds.
    EXPECT_EQ(StringUtils::ToColor("hi", "123abc"), "<color=#123abc>hi</color>");
    EXPECT_EQ(StringUtils::ToRed("x"), "<color=#ff0000>x</color>");
    EXPECT_EQ(StringUtils::ToGreen("x"), "<color=#00ff00>x</color>");
    EXPECT_EQ(StringUtils::ToBlue("x"), "<color=#0000ff>x</color>");
}

TEST(StringUtilsEnum, NotationNamesAndValues) {
    EXPECT_EQ(engine::EnumName(StringFormatType::KMB), "KMB");
    // Fixes the numeric value as well as the names, so a member inserted before Alphabet fails
    // here.
    EXPECT_EQ(static_cast<int>(StringFormatType::Alphabet), 4);
    EXPECT_EQ(engine::EnumParse<StringFormatType>("Latin"), StringFormatType::Latin);
}

} // namespace
