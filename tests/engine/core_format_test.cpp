/*
 * Checks the engine's text formatting against tables of format, arguments and expected text, and
 * its fixed-point rounding against a second implementation written here. The table tests hand
 * their cases to one runner, which formats each through the variant that reports errors. Malformed
 * formats are checked apart, both for the failure itself and for the text that callers get in its
 * place. The rounding test builds its reference from the exact decimal digits of each double, so
 * near-ties are judged by the stored value and not by the literal in the source.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using engine::FormatArg;

struct Case {
    // The two views do not own their text, so a table has to be built from literals or from
    // strings that outlive it.
    std::string_view format;
    std::vector<FormatArg> args;
    std::string_view expected;
};

void RunTable(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        std::string error;
        auto result = engine::TryFormatArgs(c.format, c.args, &error);
        // A format that fails ends the table at once, because there is no result to compare, while
        // a wrong text is reported and the remaining cases still run.
        ASSERT_TRUE(result.has_value()) << "format \"" << c.format << "\" failed: " << error;
        EXPECT_EQ(*result, c.expected) << "format \"" << c.format << "\"";
    }
}

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

// A positive width aligns right and a negative one left, and a width never cuts: 12345 in a width
// of 2 stays whole. The width applies after the specifier, so -1.5 as F2 is "-1.50" with three
// spaces before it to make 8. Null becomes empty text but is still padded. In "{{{0}}}" the outer
// pairs are escapes and the middle braces the item.
TEST(FormatComposite, ItemsEscapesAndAlignment) {
    RunTable({
        {"plain text", {}, "plain text"},
        {"{0}", {5}, "5"},
        {"a{0}b{1}c", {1, "x"}, "a1bxc"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"{{0}}", {5}, "{0}"},
        {"{{{0}}}", {5}, "{5}"},
        {"}}{{", {}, "}{"},
        {"{0,5}|", {42}, "   42|"},
        {"{0,-5}|", {42}, "42   |"},
        {"{0,2}", {12345}, "12345"},
        {"{0, 8:0.00}|", {3.14159}, "    3.14|"},
        {"{0,8:F2}", {-1.5}, "   -1.50"},
        {"{0,-6:D3}|", {7}, "007   |"},
        {"{0 ,3}", {1}, "  1"},
        {"{0}", {nullptr}, ""},
        {"[{0,3}]", {nullptr}, "[   ]"},
        {"{0,4}", {"\xC3\xA9"}, "   \xC3\xA9"}, // padding counts characters, not bytes
        {"{0:xyz}", {"text"}, "text"},
        {"{0:D5} {1}", {true, false}, "True False"},
        {"{0}", {'c'}, "c"},
        {"{10}", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"}, "ten"},
        {"{0:0.0}{{", {1.0}, "1.0{"},
    });
}

// Covers broken syntax, an index beyond the arguments, and specifiers that do not suit the value,
// such as D or X on a floating-point number. All three kinds fail in the same way: no result and a
// filled error text.
TEST(FormatComposite, MalformedFormatsAndMissingArguments) {
    const std::vector<std::pair<std::string_view, std::vector<FormatArg>>> bad = {
        {"{0", {1}},    {"{", {1}},           {"}", {1}},        {"a}b", {1}},       {"{a}", {1}},
        {"{-1}", {1}},  {"{ 0}", {1}},        {"{0,}", {1}},     {"{0,x}", {1}},     {"{0,- 5}", {1}},
        {"{0 1}", {1}}, {"{0:0.00", {1.0}},   {"{0:{}", {1}},    {"{}", {1}},        {"{0,5", {1}},
        {"{1}", {1}},   {"{0}", {}},          {"x{2}", {1, 2}},  {"{0:D}", {1.5}},   {"{0:X}", {2.0f}},
        {"{0:Z}", {5}}, {"{0:F1000}", {1.0}}, {"{0:Q2}", {1.0}}, {"{9999999}", {1}},
    };
    for (const auto& [format, args] : bad) {
        std::string error;
        EXPECT_FALSE(engine::TryFormatArgs(format, args, &error).has_value()) << format;
        EXPECT_FALSE(error.empty()) << format;
    }
    // Format() falls back to the format text itself.
    EXPECT_EQ(engine::Format("Score {0} of {1}", 3), "Score {0} of {1}");
    // D takes integers only, so 2.5 fails and the caller sees the format text, not the number.
    EXPECT_EQ(engine::Format("{0:D}", 2.5), "{0:D}");
    EXPECT_EQ(engine::Format("unclosed {0", 1), "unclosed {0");
    EXPECT_EQ(engine::TryFormat("{0}"), std::nullopt);
}

// The default text switches to an exponent by size. A double of 1e14 is written out while 1e15
// becomes "1E+15", and 0.0001 is written out while 0.00001 becomes "1E-05". A float keeps 7
// digits, so 1234567 stays plain and 123456789 becomes "1.234568E+08". Negative zero keeps its
// sign, and NaN and the infinities give their names whatever the specifier.
TEST(FormatDefaults, NumbersBoolsAndSpecialValues) {
    RunTable({
        // float: 7 significant digits
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {1.0f / 3}, "0.3333333"},
        {"{0}", {1e20f}, "1E+20"},
        {"{0}", {1.5e-5f}, "1.5E-05"},
        {"{0}", {123456789.0f}, "1.234568E+08"},
        {"{0}", {1234567.0f}, "1234567"},
        {"{0}", {0.5f}, "0.5"},
        {"{0}", {2.25f}, "2.25"},
        {"{0}", {100.0f}, "100"},
        {"{0}", {-3.5f}, "-3.5"},
        {"{0}", {0.0001f}, "0.0001"},
        {"{0}", {3.14159265f}, "3.141593"},
        {"{0}", {0.0f}, "0"},
        // double: 15 significant digits
        {"{0}", {0.1 + 0.2}, "0.3"},
        {"{0}", {1.0 / 3}, "0.333333333333333"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {1e14}, "100000000000000"},
        {"{0}", {0.00001}, "1E-05"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0}", {123456789.123}, "123456789.123"},
        {"{0}", {-2.5}, "-2.5"},
        {"{0}", {1e-300}, "1E-300"},
        {"{0}", {DBL_MAX}, "1.79769313486232E+308"},
        {"{0}", {0.0}, "0"},
        {"{0}", {-0.0}, "-0"},
        {"{0} {1} {2}", {NaN, INF, -INF}, "NaN Infinity -Infinity"},
        {"{0} {1}",
         {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()},
         "NaN -Infinity"},
        {"{0:0.00} {1:F2} {2:E}", {NaN, INF, -INF}, "NaN Infinity -Infinity"},
        // integers
        {"{0} {1} {2}", {0, -17, 1234567890123LL}, "0 -17 1234567890123"},
        {"{0}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
        {"{0}", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
        {"{0} {1}", {static_cast<unsigned char>(200), static_cast<short>(-3)}, "200 -3"},
        {"{0} {1}", {true, false}, "True False"},
    });
    // ToString has to give the same default text as a bare "{0}", for each type it takes.
    EXPECT_EQ(engine::ToString(0.1f), "0.1");
    EXPECT_EQ(engine::ToString(0.1 + 0.2), "0.3");
    EXPECT_EQ(engine::ToString(1e20), "1E+20");
    EXPECT_EQ(engine::ToString(std::int64_t{-42}), "-42");
    EXPECT_EQ(engine::ToString(7), "7");
    EXPECT_EQ(engine::ToString(true), "True");
}

// F rounds the stored value: 0.125 is exact, a true tie, and goes up to 0.13, while 1.005 is
// stored slightly below and gives 1.00. P multiplies by 100 before rounding, so 0.00125 becomes
// 0.125 and then "0.13 %". X on a negative number shows the two's complement in the argument's own
// width: 8 digits for the int -1, 16 for a 64-bit value. G turns to an exponent when the precision
// is too small for the integer digits: 12345 fits G5 but not G2.
TEST(FormatStandard, NumericSpecifiers) {
    RunTable({
        // D
        {"{0:D} {0:D5} {1:D5} {2:d3}", {42, -42, 1234}, "42 00042 -00042 1234"},
        {"{0:D}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
        // N: grouping, 2 decimals by default
        {"{0:N}", {1234567.891}, "1,234,567.89"},
        {"{0:N0}", {1234.5}, "1,235"},
        {"{0:N1}", {-1234.56}, "-1,234.6"},
        {"{0:N}", {0}, "0.00"},
        {"{0:N}", {1234}, "1,234.00"},
        {"{0:N3}", {999.9995}, "1,000.000"},
        {"{0:n2}", {123.0}, "123.00"},
        // F: half away from zero on the exact binary value
        {"{0:F}", {3.14159}, "3.14"},
        {"{0:F0} {1:F0} {2:F0} {3:F0}", {2.5, -2.5, 3.5, 0.5}, "3 -3 4 1"},
        {"{0:F2}", {0.125}, "0.13"},
        {"{0:F2}", {1.005}, "1.00"},
        {"{0:F2}", {2.675}, "2.67"},
        {"{0:F1}", {0.05}, "0.1"},
        {"{0:F3}", {-0.0004}, "-0.000"},
        {"{0:F}", {42}, "42.00"},
        {"{0:f4}", {-7}, "-7.0000"},
        {"{0:F2}", {1e21}, "1000000000000000000000.00"},
        {"{0:F10}", {0.1f}, "0.1000000015"},
        {"{0:F1}", {1234567.9f}, "1234567.9"},
        // P: x100, "n %"
        {"{0:P}", {0.5}, "50.00 %"},
        {"{0:P0}", {0.5}, "50 %"},
        {"{0:P1}", {-0.1234}, "-12.3 %"},
        {"{0:P}", {12.345}, "1,234.50 %"},
        {"{0:P0}", {1}, "100 %"},
        {"{0:p2}", {0.00125}, "0.13 %"},
        {"{0:P}", {0.0}, "0.00 %"},
        // X
        {"{0:X} {0:x} {0:X4}", {255}, "FF ff 00FF"},
        {"{0:X}", {-1}, "FFFFFFFF"},
        {"{0:X}", {-5000000000LL}, "FFFFFFFED5FA0E00"},
        {"{0:X}", {std::numeric_limits<std::uint64_t>::max()}, "FFFFFFFFFFFFFFFF"},
        {"{0:X}", {0}, "0"},
        // E: 6 decimals, three exponent digits
        {"{0:E}", {1000.0}, "1.000000E+003"},
        {"{0:e2}", {12345.678}, "1.23e+004"},
        {"{0:E0}", {25.0}, "3E+001"},
        {"{0:E}", {0.0}, "0.000000E+000"},
        {"{0:E3}", {-0.000123456}, "-1.235E-004"},
        {"{0:E}", {12345}, "1.234500E+004"},
        // G
        {"{0:G3}", {0.000123456}, "0.000123"},
        {"{0:G2}", {12345.0}, "1.2E+04"},
        {"{0:G2}", {1.25}, "1.3"},
        {"{0:G}", {0.1 + 0.2}, "0.3"},
        {"{0:g2}", {12345}, "1.2e+04"},
        {"{0:G5} {0:G}", {12345}, "12345 12345"},
        {"{0:G}", {1e20f}, "1E+20"},
        // R: shortest round trip
        {"{0:R}", {0.1 + 0.2}, "0.30000000000000004"},
        {"{0:R}", {0.1f}, "0.1"},
        {"{0:R}", {1e15}, "1E+15"},
        {"{0:R}", {16777216.0f}, "16777216"},
        {"{0:R}", {-0.5}, "-0.5"},
        // C: invariant currency sign
        {"{0:C}",
         {1.0},
         "\xC2\xA4"
         "1.00"},
        {"{0:C}",
         {-1234.5},
         "(\xC2\xA4"
         "1,234.50)"},
        {"{0:C0}",
         {1234.5},
         "\xC2\xA4"
         "1,235"},
    });
}

// A 0 always prints a digit and a # only one that counts, so "#" gives empty text for 0 and for
// 0.4, yet "-1" for -0.5. The width made by zeros leaves out the sign: -7 as "000" is "-007". A
// negative value that rounds to zero keeps its minus, as in "-0.0". Rounding to 15 digits first is
// why 1.005 gives 1.01 here but 1.00 under F2.
TEST(FormatCustom, Placeholders) {
    RunTable({
        {"{0:0.00}", {3.14159}, "3.14"},
        {"{0:0.00}", {-3.14159}, "-3.14"},
        {"{0:0.00}", {2.0f}, "2.00"},
        {"{0:0.00}", {7}, "7.00"},
        // custom formats see doubles rounded to 15 digits first (1.005 -> "1.01")
        {"{0:0.00}", {1.005}, "1.01"},
        {"{0:0.#}", {1.25}, "1.3"},
        {"{0:0.#}", {1.0}, "1"},
        {"{0:0.#}", {0.04}, "0"},
        {"{0:#,##0}", {1234567}, "1,234,567"},
        {"{0:#,##0}", {0}, "0"},
        {"{0:#,##0}", {-1234}, "-1,234"},
        {"{0:#,##0}", {999}, "999"},
        {"{0:#,##0.00}", {1234.5}, "1,234.50"},
        {"{0:#,##0}", {std::numeric_limits<std::int64_t>::min()}, "-9,223,372,036,854,775,808"},
        {"{0:#,##0}", {1e20}, "100,000,000,000,000,000,000"},
        {"{0:0}", {1e20}, "100000000000000000000"},
        {"{0:00}", {5}, "05"},
        {"{0:00}", {123}, "123"},
        {"{0:000}", {-7}, "-007"},
        {"{0:00.00}", {1.5}, "01.50"},
        {"{0:#0.0#}", {12.3456}, "12.35"},
        {"{0:#}", {0}, ""},
        {"{0:#}", {5}, "5"},
        {"{0:#}", {0.4}, ""},
        {"{0:#}", {-0.5}, "-1"},
        {"{0:0.0}", {-0.04}, "-0.0"},
        {"{0:0.0}", {0.04}, "0.0"},
        {"{0:0}", {-0.4}, "-0"},
        {"{0:#.##}", {0.5}, ".5"},
        {"{0:#.##}", {1.234}, "1.23"},
        {"{0:0.00000000}", {0.1f}, "0.10000000"},
        {"{0:0.0000000000000000}", {0.1}, "0.1000000000000000"},
    });
}

// Sections are chosen by sign: positive, negative, zero. The negative section prints no minus of
// its own, so -5 in "(0)" is "(5)", and an empty one falls back to the first with the minus kept.
// A value that rounds to zero moves to the zero section, as 0.01 does under "0.0". Each comma
// after the last digit divides by 1000: 1234567 with one becomes 1234.567 and then "1,235". Quotes
// and backslashes make the characters they cover literal, even # and the semicolon.
TEST(FormatCustom, PercentExponentSectionsLiteralsAndScaling) {
    RunTable({
        {"{0:0%}", {0.256}, "26%"},
        {"{0:0.0%}", {0.5}, "50.0%"},
        {"{0:0\xE2\x80\xB0}", {0.0123}, "12\xE2\x80\xB0"},
        {"{0:0.00E+00}", {12345.0}, "1.23E+04"},
        {"{0:0.0e0}", {12345.0}, "1.2e4"},
        {"{0:0E-0}", {0.00012}, "1E-4"},
        {"{0:0.###E+000}", {1234.5}, "1.235E+003"},
        {"{0:0.00E+00}", {0.0}, "0.00E+00"},
        {"{0:0E0}", {-5}, "-5E0"},
        {"{0:0;(0);zero}", {-5}, "(5)"},
        {"{0:0;(0);zero}", {0}, "zero"},
        {"{0:0;(0);zero}", {5}, "5"},
        {"{0:0.0;(0.0);zero}", {0.01}, "zero"},
        {"{0:#;minus}", {-3}, "minus"},
        {"{0:0.00;}", {-1.5}, "-1.50"},
        {"{0:0.#;-0.#}", {-0.01}, "-0"}, // zero after rounding: first section, sign kept
        {"{0:'#'0}", {5}, "#5"},
        {"{0:\"x\"0}", {5}, "x5"},
        {"{0:\\#0}", {5}, "#5"},
        {"{0:0 'kg'}", {5}, "5 kg"},
        {"{0:[0]}", {5}, "[5]"},
        {"{0:0';'}", {5}, "5;"},
        {"{0:#,##0,}", {1234567}, "1,235"},
        {"{0:0,,}", {1234567890}, "1235"},
        {"{0:0.00}", {1234.5f}, "1234.50"},
        {"{0:ab0}", {3}, "ab3"}, // not a standard specifier: letters then digits only
        {"{0:x0}", {26}, "1a"},
    });
}

// FormatValue has no format text to fall back on, so a bad specifier gives the value's default
// text. Format, by contrast, returns its format string.
TEST(FormatValue, SpecifierOnSingleValues) {
    EXPECT_EQ(engine::FormatValue(3.14159, "0.00"), "3.14");
    EXPECT_EQ(engine::FormatValue(12), "12");
    EXPECT_EQ(engine::TryFormatValue(1.5, "D"), std::nullopt);
    EXPECT_EQ(engine::FormatValue(1.5, "D"), "1.5"); // bad specifier: default text
    EXPECT_EQ(engine::FormatValue("name", "0.00"), "name");
    EXPECT_EQ(engine::FormatValue(nullptr), "");
}

// Stands for a user type with a ToString member, which is all it offers the formatter.
struct Scored {
    int points = 0;
    std::string ToString() const { return "Scored(" + engine::ToString(points) + ")"; }
};

// An enum without a text of its own prints its underlying number. A null C string counts as empty
// text, so it has to be recognised before anything reads through the pointer.
TEST(FormatArgs, ToStringTypesAndPlainEnums) {
    enum class Plain { A = 3 };
    EXPECT_EQ(engine::Format("{0} {1}", Scored{4}, Plain::A), "Scored(4) 3");
    std::string text = "abc";
    std::string_view view = "def";
    EXPECT_EQ(engine::Format("{0}{1}{2}", text, view, std::string("ghi")), "abcdefghi");
    const char* null = nullptr;
    EXPECT_EQ(engine::Format("[{0}]", null), "[]");
}

} // namespace

namespace {

// Reference for "F<d>": the exact binary value (fixed notation, all digits),
// rounded half away from zero by hand.
std::string ReferenceFixed(double x, int decimals) {
    // The smallest doubles need 1074 decimals, so 1100 are enough to write any finite double
    // exactly. With at most 309 integer digits and the point that makes 1410 characters, which fit
    // in 1500.
    std::vector<char> buf(1500);
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(x), std::chars_format::fixed, 1100);
    std::string exact(buf.data(), r.ptr);
    // The position of the point is also the number of integer digits, which is what lets the point
    // be dropped from `digits` below.
    const size_t point = exact.find('.');
    std::string digits = exact.substr(0, point) + exact.substr(point + 1);
    const size_t keep = point + static_cast<size_t>(decimals);
    // Looking at the first dropped digit alone is enough, because the digits are exact and ties go
    // away from zero: 5 or more means at least half. The index is in range as long as fewer than
    // 1100 decimals are asked for.
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
        // Carries through trailing nines. 99.96875 at one decimal keeps "999" and drops a 6, so
        // the nines become "000", i reaches -1, and the inserted 1 gives "1000", read below as
        // 100.0.
        int i = static_cast<int>(keep) - 1;
        while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
        if (i < 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[static_cast<size_t>(i)];
        }
    }
    // Splits from the right, since a carry may have made the integer part one digit longer than
    // `point` says.
    std::string intPart = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
    // Keeps at least one digit. For "0" the search finds nothing and returns npos, so min picks
    // size() - 1, which is 0, and nothing is erased.
    intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size() - 1));
    // Uses the sign bit and not x < 0, so -0.0 keeps its minus. Values that round to zero keep it
    // too: -0.0004 at three decimals is "-0.000", as in the F table.
    std::string out = (std::signbit(x) ? "-" : "") + intPart;
    if (decimals > 0) out += "." + digits.substr(digits.size() - static_cast<size_t>(decimals));
    return out;
}

TEST(FormatRounding, FixedMatchesExactHalfAwayFromZero) {
    std::vector<double> values = {1.005, 1.015, 1.025, 1.035, 1.045, 2.675, 0.125, 0.375, 1.125,  -0.125,   0.5,
                                  1.5,   2.5,   -2.5,  0.05,  0.15,  0.25,  0.35,  9.995, 99.995, 0.0049999};
    // A fixed seed makes runs of the same build draw the same values, so a failure can be
    // repeated.
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 3000; ++i) {
        // The remainder is 0 to 11, so the scale runs from 1e-4 to 1e7. It is cast to int before 4
        // is taken off, because the unsigned result would wrap below zero.
        const double scale = std::pow(10.0, static_cast<int>(rng() % 12) - 4);
        values.push_back(unit(rng) * scale);
        values.push_back(std::round(unit(rng) * 100000.0) / 1000.0); // three decimals: many near-ties
        // Whole numbers from -2000 to 1999 over 16 are exact in binary, so their ties are real:
        // 8/16 is one at no decimals, 4/16 at one, 2/16 at two and 1/16 at three.
        values.push_back(static_cast<double>(static_cast<std::int64_t>(rng() % 4000) - 2000) / 16.0); // exact ties
    }
    for (double v : values) {
        for (int d : {0, 1, 2, 3, 5}) {
            const std::string spec = "F" + std::to_string(d);
            // Stops at the first mismatch, so a single rounding fault does not print thousands of
            // failures.
            ASSERT_EQ(engine::FormatValue(v, spec), ReferenceFixed(v, d)) << v << " " << spec;
        }
    }
}

} // namespace
