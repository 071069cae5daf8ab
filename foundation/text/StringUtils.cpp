/*
 * Turns numbers and times into display text, and cuts, filters, parses and checks strings. The
 * large-number notations share one path: GetScientificNotation splits a value into significand and
 * exponent, ScaledSignificand regroups these by thousands, and each notation picks its own suffix
 * for the group. Filters and length limits step through whole UTF-8 code points, while delimiter
 * searches work on bytes. The number parsers filter their input first and return the caller's
 * default when the rest does not parse.
 */
#include "foundation/text/StringUtils.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/gui/CanvasScaler.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/TextLayout.h"
#include "engine/gui/Widgets.h"
#include "engine/platform/Clipboard.h"

namespace Tolvane {

namespace {

// --- UTF-8 ------------------------------------------------------------------------------

using engine::text::AppendUtf8;
using engine::text::DecodeUtf8;
using engine::text::IsUnicodeDigit;

// Hands f the decoded value together with the original bytes, so callers can copy the input
// unchanged. The loop advances by the decoded size, which must therefore be at least 1.
template <class F> void ForEachCodePoint(std::string_view s, F&& f) {
    for (std::size_t i = 0; i < s.size();) {
        const engine::text::Utf8Char cp = DecodeUtf8(s, i);
        f(cp.value, s.substr(i, cp.size));
        i += cp.size;
    }
}

std::size_t CodePointCount(std::string_view s) {
    std::size_t n = 0;
    ForEachCodePoint(s, [&](char32_t, std::string_view) { ++n; });
    return n;
}

// The first `count` code points of s (all of s when it is shorter).
std::string_view FirstCodePoints(std::string_view s, std::size_t count) {
    // i advances by whole code points, so the cut does not split a multi-byte character.
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < s.size(); ++n) i += DecodeUtf8(s, i).size;
    return s.substr(0, i);
}

bool IsAsciiAlnum(char32_t cp) {
    return (cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z') || (cp >= U'0' && cp <= U'9');
}

bool IsWhiteSpace(char32_t cp) {
    return cp == U' ' || (cp >= 0x09 && cp <= 0x0D) || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

// Word characters for the \B test: ASCII letters, digits and '_', and non-ASCII
// code points other than the common punctuation and space blocks.
bool IsWordChar(char32_t cp) {
    if (cp < 0x80) return IsAsciiAlnum(cp) || cp == U'_';
    // From U+0080 to U+00BF only ª, µ and º count as word characters. The next test takes out ×
    // and ÷, which sit among the accented letters.
    if (cp >= 0x80 && cp <= 0xBF) return cp == 0xAA || cp == 0xB5 || cp == 0xBA;
    if (cp == 0xD7 || cp == 0xF7) return false;
    if (cp >= 0x2000 && cp <= 0x206F) return cp == 0x203F || cp == 0x2040 || cp == 0x2054;
    if (cp >= 0x3000 && cp <= 0x303F) return cp >= 0x3005 && cp <= 0x3007;
    if (cp >= 0xFF00 && cp <= 0xFF0F) return false;
    return !IsWhiteSpace(cp);
}

// Maps one code point to one code point; whatever lies outside the ranges below comes back
// unchanged.
char32_t ToUpper(char32_t cp) {
    if (cp >= U'a' && cp <= U'z') return cp - 32;
    // Leaves out U+00F7, the division sign, which has no capital. ÿ (U+00FF) needs its own line
    // because its capital lies outside this block.
    if ((cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)) return cp - 32;
    if (cp == 0xFF) return 0x178;
    // Final sigma (U+03C2) is left out because 32 below it lies an unassigned code point, not a
    // capital.
    if (cp >= 0x3B1 && cp <= 0x3C9 && cp != 0x3C2) return cp - 32; // Greek
    if (cp >= 0x430 && cp <= 0x44F) return cp - 32;                // Cyrillic
    // These letters sit 80 above their capitals, not 32: U+0451 becomes U+0401.
    if (cp >= 0x450 && cp <= 0x45F) return cp - 80;
    return cp;
}

template <class Keep> std::string Filter(std::string_view s, Keep keep) {
    std::string out;
    out.reserve(s.size());
    ForEachCodePoint(s, [&](char32_t cp, std::string_view bytes) {
        if (keep(cp)) out.append(bytes);
    });
    return out;
}

std::optional<int> ParseInt32(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // An overflowing value such as 2147483648 sets ec, and a digit from_chars can't read leaves
    // end short. Both give no value rather than a partial one.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// --- notations -----------------------------------------------------------------------------

std::string FormatNumber(double value, std::string_view format) { return engine::FormatValue(value, format); }

// m × 10^(e mod 3) and the group g = e / 3 - 1 (0 for thousands).
void ScaledSignificand(double input, double& scaled, int& group) {
    double m = 0.0;
    std::uint16_t e = 0;
    StringUtils::GetScientificNotation(input, m, e);
    scaled = m * std::pow(10.0, e % 3);
    // For 12,345,678, e is 7 and m about 1.2346, so scaled is about 12.346 and group is 1. Below
    // 1000 the group would be -1, no valid table index, so callers return before they get here.
    group = e / 3 - 1;
}

// Groups 1 to 9 come straight from a table; higher ones are joined from units, tens and hundreds,
// in that order. The largest double has exponent 308, which gives group 101, so h is at most 1 for
// groups from ScaledSignificand.
std::string LatinGroupName(int g) {
    if (g >= 1 && g <= 9) return std::string(StringUtils::latin[g - 1]);
    const int u = g % 10;
    const int t = (g / 10) % 10;
    const int h = g / 100;
    std::string name;
    if (u != 0) {
        name += StringUtils::ones[u - 1];
        // Units 7 and 9 take a linking letter chosen by the part that follows: the tens if there
        // are any, otherwise the hundreds. Group 17 (t = 1) gets 'n' and group 27 (t = 2) gets
        // 'm'.
        if (u == 7 || u == 9) {
            if (t != 0) {
                if (t == 2 || t == 8) {
                    name += 'm';
                } else if (t != 9) {
                    name += 'n';
                }
            } else if (h == 8) {
                name += 'm';
            } else if (h != 9) {
                name += 'n';
            }
        } else if (u == 3 || u == 6) {
            // Units 3 and 6 follow the same scheme with 's' or 'x'. Group 23 (t = 2) gets 's',
            // while group 13 (t = 1) gets nothing.
            if (t != 0) {
                if (t >= 2 && t <= 5) {
                    name += 's';
                } else if (t == 8) {
                    name += u == 6 ? 'x' : 's';
                }
            } else if (h == 1 || h == 3 || h == 4 || h == 5 || h == 8) {
                name += 's';
            }
        }
    }
    if (t != 0) name += StringUtils::tens[t - 1];
    if (h != 0 && h <= 9) name += StringUtils::hundreds[h - 1];
    // The caller appends "llion", so a closing 'a' turns into 'i' to make the name end in
    // "illion".
    if (!name.empty() && name.back() == 'a') name.back() = 'i';
    return name;
}

// The sign is added after the padding, so -5 gives "-05". Longer numbers are not cut: 123 stays
// "123".
std::string PadTwo(long long v) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

long long FloorToLong(float v) {
    const double f = std::floor(static_cast<double>(v));
    // Converting a float outside the range of long long is undefined, so the limits are tested
    // before the cast. NaN fails both comparisons and also gives 0.
    if (!(f >= -9.2e18 && f <= 9.2e18)) return 0;
    return static_cast<long long>(f);
}

// Seconds of a clock text: the remainder with the sign of the input, to the
// nearest whole number with halves to even.
long long ClockSeconds(float seconds) {
    const float rem = std::fmod(seconds, 60.0f);
    // NaN and infinities have no remainder; they show as 0 like FloorToLong.
    if (!std::isfinite(rem)) return 0;
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. The result can be 60, which
    // both clock functions carry over.
    return static_cast<long long>(std::nearbyint(rem));
}

} // namespace

// --- tables ----------------------------------------------------------------------------------

const std::vector<std::string>& StringUtils::kmbBase() {
    // Built once, at the first call. The index is the thousands group: 0 is "K", 10 is "Dc", 11 is
    // "UDc", 20 is "Vg" and 100 is "Ce". The order of the entries is therefore part of the format.
    static const std::vector<std::string> table = [] {
        std::vector<std::string> t = {"K", "M", "B", "T", "Qa", "Qt", "Sx", "Sp", "Oc", "No"};
        constexpr std::string_view groups[] = {"Dc", "Vg", "Tg", "Qd", "Qi", "Se", "St", "Og", "Nn"};
        constexpr std::string_view prefixes[] = {"U", "D", "T", "Qa", "Qt", "Sx", "Sp", "O", "N"};
        for (std::string_view group : groups) {
            t.emplace_back(group);
            for (std::string_view prefix : prefixes) t.push_back(std::string(prefix) + std::string(group));
        }
        t.emplace_back("Ce");
        t.emplace_back("UCe");
        t.emplace_back("Infinity");
        return t;
    }();
    return table;
}

// --- big numbers -------------------------------------------------------------------------------

std::string StringUtils::ToFormattedString(double value, StringFormatType format) {
    switch (format) {
    case StringFormatType::None: return engine::ToString(value);
    case StringFormatType::Scientific: return ToScientificNotationString(value);
    case StringFormatType::Latin: return ToLatinNotationString(value);
    case StringFormatType::KMB: return ToKMBNotationString(value);
    case StringFormatType::Alphabet: return ToAlphabetNotationString(value);
    }
    // Reached when format holds a number that matches none of the enumerators, as after a cast
    // from an integer.
    engine::Log::Error("Not Implemented");
    return engine::ToString(value);
}

std::string StringUtils::ToFormattedString(double value, StringFormatType format, std::string_view stringFormat) {
    switch (format) {
    case StringFormatType::None: return FormatNumber(value, stringFormat);
    case StringFormatType::Scientific: return ToScientificNotationString(value, stringFormat);
    case StringFormatType::Latin: return ToLatinNotationString(value, stringFormat);
    case StringFormatType::KMB: return ToKMBNotationString(value, stringFormat);
    case StringFormatType::Alphabet: return ToAlphabetNotationString(value, stringFormat);
    }
    engine::Log::Error("Not Implemented");
    // The fallback does not apply stringFormat.
    return engine::ToString(value);
}

void StringUtils::GetScientificNotation(double input, double& significand, std::uint16_t& exponent) {
    // Written as a negated comparison so that NaN also takes this branch. Values below 1,
    // negatives and infinities come back unchanged with exponent 0.
    if (!(input >= 1.0) || !std::isfinite(input)) {
        exponent = 0;
        significand = input;
        return;
    }
    // 250,000 has a base-10 logarithm of about 5.4, so the exponent is 5 and the significand about
    // 2.5.
    exponent = static_cast<std::uint16_t>(std::floor(std::log10(input)));
    significand = std::pow(0.1, exponent) * input;
}

std::string StringUtils::ToScientificNotationString(double input, std::string_view format) {
    // Values under a million, negatives of any size, NaN and infinities are printed as plain
    // numbers.
    if (!(input >= 1000000.0) || std::isinf(input)) return FormatNumber(input, format);
    double m = 0.0;
    std::uint16_t e = 0;
    GetScientificNotation(input, m, e);
    return FormatNumber(m, format) + "e+" + std::to_string(e);
}

std::string StringUtils::ToLatinNotationString(double input, std::string_view format) {
    // The limit of a million also keeps the group at 1 or more, since LatinGroupName has no name
    // for group 0.
    if (!(input >= 1000000.0) || std::isinf(input)) return FormatNumber(input, format);
    double x = 0.0;
    int g = 0;
    ScaledSignificand(input, x, g);
    // Keeps 999.999... from rounding up to a fourth digit within the group.
    if (x - std::floor(x) > 0.99) x = std::floor(x) + 0.99;
    return FormatNumber(x, format) + " " + LatinGroupName(g) + "llion";
}

std::string StringUtils::ToKMBNotationString(double input, std::string_view format) {
    if (!(input >= 1000.0) || std::isinf(input)) return FormatNumber(input, format);
    double x = 0.0;
    int g = 0;
    ScaledSignificand(input, x, g);
    const auto& table = kmbBase();
    // The largest finite double lands in group 101, "UCe", so the bound check guards the index and
    // is not met by ordinary values.
    const std::string suffix = g < static_cast<int>(table.size()) ? table[g] : "Infin";
    return FormatNumber(x, format) + suffix;
}

std::string StringUtils::ToAlphabetNotationString(double input, std::string_view format) {
    if (!(input >= 1000.0) || std::isinf(input)) return FormatNumber(input, format);
    double x = 0.0;
    int g = 0;
    ScaledSignificand(input, x, g);
    std::string suffix;
    // The first four groups use the short table. From group 4 (1e15) one letter is repeated:
    // groups 4 to 29 show it twice, and group 30 starts again at letters[0] with three, since 26 /
    // 26 + 2 = 3.
    if (g < 4) {
        suffix = basicKMB[g];
    } else {
        suffix.assign(static_cast<std::size_t>((g - 4) / 26 + 2), letters[(g - 4) % 26]);
    }
    return FormatNumber(x, format) + suffix;
}

// --- words and numbers ---------------------------------------------------------------------

std::string StringUtils::ToPlural(std::string_view s, int num) {
    // Zero and negative counts keep the singular form, like 1. The endings below are
    // case-sensitive and the first match wins.
    if (num <= 1) return std::string(s);
    if (s.ends_with("y")) return std::string(s.substr(0, s.size() - 1)) + "ies";
    if (s.ends_with("th")) return std::string(s) + "es";
    if (s.ends_with("s")) return std::string(s);
    return std::string(s) + "s";
}

std::string StringUtils::ToSingular(std::string_view s) {
    // The longest ending must be tested first: "berries" also ends in "es" and "s", and a plain
    // "s" test would leave "berrie".
    if (s.ends_with("ies")) return std::string(s.substr(0, s.size() - 3)) + "y";
    if (s.ends_with("es")) return std::string(s.substr(0, s.size() - 2));
    if (s.ends_with("s")) return std::string(s.substr(0, s.size() - 1));
    return std::string(s);
}

// Digits are joined across whatever stood between them, and a minus sign is dropped: "1,250" gives
// 1250 and "-5" gives 5. Text without digits, or a value too large for int, gives defaultValue.
int StringUtils::ParseToInt(std::string_view s, int defaultValue) {
    // Digits of other scripts survive the filter but do not parse: the default.
    return ParseInt32(StripNonDigit(s)).value_or(defaultValue);
}

double StringUtils::ParseToDecimal(std::string_view s, double defaultValue) {
    // Keeps digits and dots, so "1,250.50" is read as 1250.5 and a sign is lost.
    const std::string kept = StripNonNumber(s);
    if (kept.empty()) return defaultValue;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(kept.data(), kept.data() + kept.size(), value, std::chars_format::fixed);
    // With two dots, as in "1.2.3", parsing stops at the second one. The leftover text then
    // selects the default instead of 1.2.
    if (ec != std::errc() || end != kept.data() + kept.size()) return defaultValue;
    constexpr double DECIMAL_MAX = 79228162514264337593543950335.0;
    if (value > DECIMAL_MAX) return defaultValue;
    return value;
}

std::vector<int> StringUtils::ExtractIntegersFromString(std::string_view input) {
    std::vector<int> out;
    std::string piece;
    // An empty piece parses to nothing, so neighbouring separators add no entry. A run of digits
    // too large for int is left out too.
    auto flush = [&] {
        if (auto v = ParseInt32(piece)) out.push_back(*v);
        piece.clear();
    };
    ForEachCodePoint(input, [&](char32_t cp, std::string_view bytes) {
        if (IsUnicodeDigit(cp)) {
            piece.append(bytes);
        } else {
            flush();
        }
    });
    // Needed for digits that reach the end of the input: "a12b34" gives 12 here and 34 only
    // through this call.
    flush();
    return out;
}

int StringUtils::IndexOfNth(std::string_view str, char c, int n) {
    // n counts from 1 and the result is a byte offset: the 2nd '.' of "a.b.c" is at 3.
    if (n < 1) return -1;
    for (std::size_t i = 0; i < str.size(); ++i) {
        // The && makes n drop only on a match.
        if (str[i] == c && --n == 0) return static_cast<int>(i);
    }
    return -1;
}

int StringUtils::CountLines(std::string_view str) {
    bool blank = true;
    ForEachCodePoint(str, [&](char32_t cp, std::string_view) {
        if (!IsWhiteSpace(cp)) blank = false;
    });
    // Text of nothing but white space has 0 lines, even if it holds line breaks. Otherwise a
    // closing '\n' starts one more line, so "a\n" counts as 2.
    if (blank) return 0;
    return static_cast<int>(std::count(str.begin(), str.end(), '\n')) + 1;
}

// The argument is a zero-based index, so 0 gives "I". Values outside 0 to 2 give an empty string.
std::string StringUtils::ToRomanString(int i) {
    switch (i) {
    case 0: return "I";
    case 1: return "II";
    case 2: return "III";
    default: return "";
    }
}

std::string StringUtils::MultiplerString(int i) {
    switch (i) {
    case 2: return "Double";
    case 3: return "Triple";
    case 4: return "Quadruple";
    case 5: return "Quintuple";
    default: return "";
    }
}

// A negative time is the time of its magnitude with one sign in front, never a
// sign on each field.
std::string StringUtils::SecondsToMinutesStr(float seconds) {
    if (seconds < 0.0f) return "-" + SecondsToMinutesStr(-seconds);
    // Minutes are not wrapped at an hour: 3725 seconds give "62:05".
    long long minutes = FloorToLong(seconds / 60.0f);
    long long secs = ClockSeconds(seconds);
    // A remainder from 59.5 rounds to 60: carried so the clock never shows ":60".
    if (secs == 60) {
        secs = 0;
        ++minutes;
    }
    return PadTwo(minutes) + ":" + PadTwo(secs);
}

std::string StringUtils::SecondsToHoursStr(float seconds) {
    if (seconds < 0.0f) return "-" + SecondsToHoursStr(-seconds);
    long long hours = FloorToLong(seconds / 3600.0f);
    long long minutes = FloorToLong(std::fmod(seconds, 3600.0f) / 60.0f);
    long long secs = ClockSeconds(seconds);
    // The seconds must be carried before the minutes are checked, because that carry can itself
    // make 60 minutes. 3599.6 seconds start as 0 h, 59 min, 60 s and end as "01:00:00".
    if (secs == 60) {
        secs = 0;
        ++minutes;
    }
    if (minutes == 60) {
        minutes = 0;
        ++hours;
    }
    return PadTwo(hours) + ":" + PadTwo(minutes) + ":" + PadTwo(secs);
}

// --- cutting and stripping -------------------------------------------------------------------

std::string StringUtils::StripName(std::string_view name, int maxLength) {
    // A limit of at least 1 keeps the unsigned limit - 1 at the end from wrapping around.
    const std::size_t limit = static_cast<std::size_t>(std::max(maxLength, 1));
    if (CodePointCount(name) <= limit) return std::string(name);
    std::vector<std::string_view> words;
    for (std::size_t start = 0;;) {
        const std::size_t space = name.find(' ', start);
        // Two spaces in a row produce an empty word. words[0] always exists, even for a name
        // without spaces.
        words.push_back(name.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    const std::size_t l0 = CodePointCount(words[0]);
    // A first word that fits is kept whole and the following words are shortened. The added spaces
    // and the dot don't count towards the limit, so the result can be longer than maxLength.
    if (words.size() >= 2 && l0 <= limit) {
        if (l0 == limit) return std::string(words[0]);
        const std::size_t l1 = CodePointCount(words[1]);
        std::string out(words[0]);
        out += ' ';
        // With exactly two words, or when the second does not fit whole, the second is the one
        // cut: "Alexander Smith" with limit 10 gives "Alexander S.". This test also ensures that
        // words[2] exists in the other branch.
        if (words.size() == 2 || l0 + l1 > limit) {
            out += FirstCodePoints(words[1], limit - l0);
        } else {
            out += words[1];
            out += ' ';
            // "Ann Lee Parker" with limit 8 has 8 - 3 - 3 = 2 characters left and gives "Ann Lee
            // Pa.".
            out += FirstCodePoints(words[2], limit - l0 - l1);
        }
        out += '.';
        return out;
    }
    // Here the dot does count: a single word "Bartholomew" with limit 5 gives "Bart.".
    return std::string(FirstCodePoints(words[0], limit - 1)) + ".";
}

std::string StringUtils::StripAfterLast(std::string_view s, std::string_view delimiter) {
    // rfind with an empty delimiter would match at the end of the text, so it is treated as not
    // found, which returns the input whole.
    const std::size_t at = delimiter.empty() ? std::string_view::npos : s.rfind(delimiter);
    if (at == std::string_view::npos) return std::string(s);
    // The delimiter is kept: "a/b/c" cut at "/" gives "a/b/".
    return std::string(s.substr(0, at + delimiter.size()));
}

std::string StringUtils::StripBeforeLast(std::string_view s, std::string_view delimiter) {
    const std::size_t at = delimiter.empty() ? std::string_view::npos : s.rfind(delimiter);
    if (at == std::string_view::npos) return std::string(s);
    // Returns the part in front of the last delimiter, without it: "a/b/c" gives "a/b".
    return std::string(s.substr(0, at));
}

std::string StringUtils::SubstringBeforeLast(std::string_view s, std::string_view delimiter) {
    return StripBeforeLast(s, delimiter);
}

std::string StringUtils::SubstringAfterLast(std::string_view s, std::string_view delimiter) {
    const std::size_t at = delimiter.empty() ? std::string_view::npos : s.rfind(delimiter);
    if (at == std::string_view::npos) return std::string(s);
    // "a/b/c" gives "c". Without a match the whole text is returned, not an empty one.
    return std::string(s.substr(at + delimiter.size()));
}

std::string StringUtils::StripParenthesis(std::string_view s) {
    const std::size_t open = s.find('(');
    const std::size_t close = s.find(')');
    // Text that begins with '(' is returned unchanged, as is text whose first ')' comes before its
    // first '('.
    if (open == std::string_view::npos || open == 0 || close == std::string_view::npos || close < open) {
        return std::string(s);
    }
    // The first bracketed part, brackets included, becomes a pattern and each repeat of it is
    // removed. "A (1) B (1) C (2)" loses both "(1)" but keeps "(2)", and the spaces around them
    // stay.
    const std::string_view part = s.substr(open, close - open + 1);
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s.compare(i, part.size(), part) == 0) {
            i += part.size();
        } else {
            out += s[i++];
        }
    }
    return out;
}

std::string StringUtils::StripSpaces(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c != ' ') out += c;
    }
    return out;
}

// Interior spaces go as well as those at the ends: " a b " becomes "ab". Tabs and line breaks
// stay.
std::string StringUtils::TrimSpaces(std::string_view s) { return StripSpaces(s); }

// Digits of other scripts are kept too, so the result isn't necessarily made of 0 to 9.
std::string StringUtils::StripNonDigit(std::string_view s) { return Filter(s, IsUnicodeDigit); }

std::string StringUtils::StripNonNumber(std::string_view s) {
    return Filter(s, [](char32_t cp) { return cp == U'.' || IsUnicodeDigit(cp); });
}

std::string StringUtils::StripNonAlphanumeric(std::string_view s) { return Filter(s, IsAsciiAlnum); }

std::string StringUtils::MarkMystery(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (IsAsciiAlnum(static_cast<unsigned char>(c))) c = '?';
    }
    return out;
}

std::string StringUtils::ToUCFirst(std::string_view s) {
    if (s.empty()) return {};
    const engine::text::Utf8Char first = DecodeUtf8(s, 0);
    std::string out;
    // U+FFFD with size 1 marks a byte that could not be decoded; a real U+FFFD takes three bytes.
    // The stray byte is copied as it is instead of being replaced.
    if (first.value == 0xFFFD && first.size == 1) {
        out.assign(s.substr(0, 1));
    } else {
        AppendUtf8(out, ToUpper(first.value));
    }
    out.append(s.substr(first.size));
    return out;
}

std::string StringUtils::CamelCaseToSpace(std::string_view s) {
    std::string out;
    out.reserve(s.size() + s.size() / 4);
    bool prevWord = false;
    ForEachCodePoint(s, [&](char32_t cp, std::string_view bytes) {
        // A space goes in only after a word character, so a leading capital or one that already
        // follows a space gets none. Neighbouring capitals are split: "maxHealthUI" becomes "max
        // Health U I".
        if (cp >= U'A' && cp <= U'Z' && prevWord) out += ' ';
        out.append(bytes);
        prevWord = IsWordChar(cp);
    });
    return out;
}

bool StringUtils::IsChinese(std::string_view s) {
    bool found = false;
    ForEachCodePoint(s, [&](char32_t cp, std::string_view) {
        // One ideograph in this range is enough, so Japanese text with kanji also gives true.
        if (cp >= 0x4E00 && cp <= 0x9FA5) found = true;
    });
    return found;
}

bool StringUtils::ContainChinese(std::string_view s) { return IsChinese(s); }

bool StringUtils::IsEngOrNum(std::string_view s) {
    // True as soon as one character matches, and the listed punctuation counts as well. Empty text
    // gives false.
    return std::any_of(s.begin(), s.end(), [](char c) {
        return IsAsciiAlnum(static_cast<unsigned char>(c)) ||
               std::string_view("()_-.!@").find(c) != std::string_view::npos;
    });
}

bool StringUtils::ContainEngOrNum(std::string_view s) { return IsEngOrNum(s); }

bool StringUtils::IsValidIP(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    std::string text(s);
    unsigned char buf[16];
    // inet_pton needs a terminated string, hence the copy in text. The 16-byte buffer holds either
    // address family.
    if (inet_pton(AF_INET, text.c_str(), buf) == 1) return true;
    // An IPv6 address may carry a zone ("fe80::1%eth0").
    const std::size_t zone = text.find('%');
    // inet_pton does not accept a zone, so it is cut off before the IPv6 test. A '%' with nothing
    // after it is refused.
    if (zone != std::string::npos) {
        if (zone + 1 == text.size()) return false;
        text.resize(zone);
    }
    return inet_pton(AF_INET6, text.c_str(), buf) == 1;
}

bool StringUtils::IsValidWebURL(std::string_view path) {
    auto lower = [](std::string_view v) {
        std::string out(v);
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return out;
    };
    const std::size_t sep = path.find("://");
    if (sep == std::string_view::npos) return false;
    const std::string scheme = lower(path.substr(0, sep));
    if (scheme != "http" && scheme != "https") return false;
    std::string_view rest = path.substr(sep + 3);
    const std::size_t end = rest.find_first_of("/?#");
    // Without a path, query or fragment, end is npos and the whole rest is taken.
    std::string_view authority = rest.substr(0, end);
    // User information is dropped before the port is looked for, because it may contain a ':' of
    // its own.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    std::string_view port;
    // A bracketed IPv6 address is full of colons, so its port is looked for only after the ']'.
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos) return false;
        const std::string inner(host.substr(1, close - 1));
        unsigned char buf[16];
        if (inet_pton(AF_INET6, inner.c_str(), buf) != 1) return false;
        std::string_view after = host.substr(close + 1);
        if (!after.empty() && after.front() != ':') return false;
        if (!after.empty()) port = after.substr(1);
        host = host.substr(0, close + 1);
    } else {
        const std::size_t colon = host.rfind(':');
        if (colon != std::string_view::npos) {
            port = host.substr(colon + 1);
            host = host.substr(0, colon);
        }
        if (host.empty()) return false;
        for (char c : host) {
            const auto u = static_cast<unsigned char>(c);
            // Bytes from 0x80 up are let through, so host names in other scripts are accepted
            // without being encoded.
            if (u < 0x80 && !IsAsciiAlnum(u) && c != '-' && c != '.' && c != '_') return false;
        }
    }
    // A colon with nothing after it counts as no port.
    if (!port.empty()) {
        if (port.size() > 5) return false;
        int value = 0;
        const auto [p, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (ec != std::errc() || p != port.data() + port.size() || value > 65535) return false;
    }
    // Spaces and control characters are not allowed anywhere in a link.
    return std::none_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

std::string StringUtils::BuildString(std::span<const std::string> strings) {
    std::string out;
    for (const auto& s : strings) out += s;
    return out;
}

std::string StringUtils::BuildString(std::span<const char* const> strings) {
    std::string out;
    for (const char* s : strings) {
        // Null entries are skipped, since appending a null char pointer to a string is undefined.
        if (s) out += s;
    }
    return out;
}

void StringUtils::CopyToClipboard(std::string_view str) { engine::Clipboard::SetText(str); }

std::string StringUtils::ToColor(std::string_view txt, std::string_view color) {
    // The '#' is added here, so color must come without one. txt goes in as it is, including tags
    // it may contain.
    std::string out = "<color=#";
    out += color;
    out += ">";
    out += txt;
    out += "</color>";
    return out;
}

void StringUtils::BestFitHeight(engine::Text* text) {
    if (!text) return;
    auto* rectTransform = dynamic_cast<engine::RectTransform*>(text->transform());
    if (!rectTransform) {
        engine::Log::Warning("[StringUtils] : BestFitHeight - {0} has no RectTransform", text->DebugName());
        return;
    }
    const engine::Rect rect = rectTransform->rect();
    // The scaler of a canvas that is hidden for now still decides how its texts will be laid out.
    float scaleFactor = 1.0f;
    if (const auto* scaler = text->GetComponentInParent<engine::CanvasScaler>(true)) {
        scaleFactor = scaler->scaleFactor;
        // The negated comparison also catches NaN. The scale is a divisor below, so zero must not
        // get through.
        if (!(scaleFactor > 0.0f) || !std::isfinite(scaleFactor)) {
            engine::Log::Warning("[StringUtils] : BestFitHeight - scale factor {0} of {1} is not positive; using 1",
                                 scaleFactor, scaler->DebugName());
            scaleFactor = 1.0f;
        }
    }
    engine::TextGenerationSettings settings = text->GetGenerationSettings(rect.size());
    settings.scaleFactor = scaleFactor;
    // Dividing by the scale brings the measured height back to the rect's own units, and half the
    // font size is added as extra room. With scale 2, a measured 80 and font size 20, the result
    // is 40 + 10 = 50.
    const float newHeight = engine::TextLayout::PreferredHeight(text->text, settings) / scaleFactor +
                            static_cast<float>(text->fontSize / 2);
    // The threshold is the smallest positive float, so practically any difference resizes the
    // rect, while an equal height leaves it untouched.
    if (std::abs(rect.height - newHeight) > std::numeric_limits<float>::denorm_min()) {
        // Sized through the anchors, so a stretched rect keeps its width and gets exactly newHeight.
        rectTransform->SetSize({rect.width, newHeight});
    }
}

} // namespace Tolvane
