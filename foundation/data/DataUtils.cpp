/*
 * Parses and formats single values without keeping any state. Text readers rest on two templates,
 * ParseInteger and ParseFloating, which report failure as nullopt; the Get methods turn that into
 * the caller's default plus an optional log. Component readers first cut the text with Split and
 * accept a result only when each needed part parses, so a vector or colour is never half read. The
 * Value overloads pick out the stored kind and pass texts on to the text overloads.
 */
#include "foundation/data/DataUtils.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace Tolvane {

namespace {

using engine::text::TrimSpace;

void LogError(std::string_view error) {
    if (!error.empty()) engine::Log::Error(error);
}

// Folds ASCII letters only and ignores the locale; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// 4 decimals, exact halves to even, written in the double's general form.
std::string Rounded(float v) {
    // Scaling in double keeps the float exact before rounding: 0.03125 becomes 312.5, goes to the
    // even 312 and is written as 0.0312. nearbyint follows the current rounding mode, which is
    // half to even by default.
    const double r = std::nearbyint(static_cast<double>(v) * 10000.0) / 10000.0 + 0.0; // + 0.0 drops "-0"
    return engine::ToString(r);
}

template <std::size_t N> std::string JoinComponents(const std::array<std::string, N>& parts, char split) {
    std::string out = parts[0];
    for (std::size_t i = 1; i < N; ++i) {
        out += split;
        out += parts[i];
    }
    return out;
}

// The first n parts as floats; nullopt when there are fewer or one is no float.
template <std::size_t N>
std::optional<std::array<float, N>> ReadFloats(std::string_view s, char separator, bool exactCount) {
    // Splitting comes before number parsing, so with ',' as separator a comma always divides
    // components: "1,234" is two parts. With '|' the text "1,234|5" gives 1234 and 5.
    const auto parts = DataUtils::Split(s, separator);
    // Without exactCount surplus parts are ignored and not even parsed, so "1,2,x" still reads as
    // the pair 1 and 2.
    if (parts.size() < N || (exactCount && parts.size() != N)) return std::nullopt;
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        auto f = DataUtils::TryParseFloat(parts[i]);
        if (!f) return std::nullopt;
        out[i] = *f;
    }
    return out;
}

// The text of a text-or-null object; nullopt (and a log) for another kind.
std::optional<std::string_view> TextOf(const Value& obj, std::string_view operation) {
    if (const std::string* s = obj.AsString()) return std::string_view(*s);
    // Null turns into the empty text, which then fails in the component reader. A null object
    // therefore ends in the default and the caller's error, not in nullopt.
    if (obj.IsNull()) return std::string_view();
    engine::Log::Error("[DataUtils] : {0} - Invalid cast from {1}", operation, obj.kind());
    return std::nullopt;
}

// A float text in the accepted shape, with its group separators removed.
std::optional<std::string> CleanFloatText(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
    bool digits = false;
    // A comma is skipped only once a digit has been seen, so ",5" is refused. Group lengths are
    // not checked: "1,234" and "12,34" both become 1234.
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || (s[i] == ',' && digits))) {
        if (s[i] != ',') {
            out += s[i];
            digits = true;
        }
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        out += s[i++];
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            out += s[i++];
            digits = true;
        }
    }
    // The flag is shared by the integral and fractional parts, so "5." and ".5" pass while "." and
    // a lone sign do not.
    if (!digits) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        out += s[i++];
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
        bool expDigits = false;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            out += s[i++];
            expDigits = true;
        }
        // An exponent mark needs at least one digit after it: "1e5" passes, "1e" and "1e+" do not.
        if (!expDigits) return std::nullopt;
    }
    // Whatever is left over makes the text invalid, including a comma after the decimal point.
    if (i != s.size()) return std::nullopt;
    return out;
}

template <class F> std::optional<F> ParseFloating(std::string_view s) {
    s = TrimSpace(s);
    if (s.empty()) return std::nullopt;
    // body is the text without its sign and serves only the named values; s keeps the sign for
    // CleanFloatText. Names must be tested first, because CleanFloatText accepts nothing without
    // digits.
    std::string_view body = s;
    const bool negative = body.front() == '-';
    if (body.front() == '+' || body.front() == '-') body.remove_prefix(1);
    if (EqualsIgnoreCase(body, "Infinity") || body == "\u221E") {
        return negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    }
    // A sign before NaN is accepted and has no effect.
    if (EqualsIgnoreCase(body, "NaN")) return std::numeric_limits<F>::quiet_NaN();
    auto clean = CleanFloatText(s);
    if (!clean) return std::nullopt;
    const char* first = clean->data();
    // from_chars does not accept a leading plus, though it does accept a minus.
    if (*first == '+') ++first;
    F value{};
    const auto [end, ec] = std::from_chars(first, clean->data() + clean->size(), value);
    // from_chars leaves value unchanged on a range error, so the text is parsed again to get the
    // rounded result. As a float, "1e50" gives infinity and "-1e50" negative infinity.
    if (ec == std::errc::result_out_of_range) {
        // Past the range: an infinity or a zero, as strtod rounds it.
        if constexpr (std::is_same_v<F, float>)
            return std::strtof(clean->c_str(), nullptr);
        else
            return std::strtod(clean->c_str(), nullptr);
    }
    if (ec != std::errc() || end != clean->data() + clean->size()) return std::nullopt;
    return value;
}

} // namespace

// --- number texts --------------------------------------------------------------------

namespace {
// A whole number with an optional single sign, spaces around allowed.
template <class I> std::optional<I> ParseInteger(std::string_view s) {
    s = TrimSpace(s);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // With the plus removed, "+-5" would reach from_chars as "-5" and be read as a number, so
        // a second sign is refused here.
        if (!s.empty() && (s.front() == '+' || s.front() == '-')) return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    I value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The error code catches missing digits and overflow; the end check catches trailing
    // characters, as in "12abc".
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}
} // namespace

std::optional<int> DataUtils::TryParseInt(std::string_view s) { return ParseInteger<int>(s); }

std::optional<std::int64_t> DataUtils::TryParseInt64(std::string_view s) { return ParseInteger<std::int64_t>(s); }

std::optional<std::uint8_t> DataUtils::TryParseByte(std::string_view s) {
    // Parsing as int first lets values such as 256 or -1 be seen and refused instead of wrapping
    // into a byte.
    auto v = TryParseInt(s);
    if (!v || *v < 0 || *v > 255) return std::nullopt;
    return static_cast<std::uint8_t>(*v);
}

std::optional<float> DataUtils::TryParseFloat(std::string_view s) { return ParseFloating<float>(s); }

std::optional<double> DataUtils::TryParseDouble(std::string_view s) { return ParseFloating<double>(s); }

// The result has at least one part: the empty text gives one empty part, and "a|" gives "a" and an
// empty one. Parts are views into the storage behind s, which must outlive them.
std::vector<std::string_view> DataUtils::Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = s.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, end - start));
        start = end + 1;
    }
}

// --- writers ---------------------------------------------------------------------------

std::string DataUtils::Vector2ToString(engine::Vector2 v, char split) {
    return JoinComponents<2>({Rounded(v.x), Rounded(v.y)}, split);
}

std::string DataUtils::Vector3ToString(engine::Vector3 v, char split) {
    return JoinComponents<3>({Rounded(v.x), Rounded(v.y), Rounded(v.z)}, split);
}

std::string DataUtils::Vector4ToString(engine::Vector4 v, char split) {
    return JoinComponents<4>({Rounded(v.x), Rounded(v.y), Rounded(v.z), Rounded(v.w)}, split);
}

// Unlike the vector writers, this one does not round its components to 4 decimals.
std::string DataUtils::QuaternionToString(engine::Quaternion c, char split) {
    return JoinComponents<4>(
        {engine::ToString(c.x), engine::ToString(c.y), engine::ToString(c.z), engine::ToString(c.w)}, split);
}

std::string DataUtils::Color32ToString(engine::Color32 c, char split) {
    return JoinComponents<4>({std::to_string(c.r), std::to_string(c.g), std::to_string(c.b), std::to_string(c.a)},
                             split);
}

// Each limit sits one below the round number, so 999 already reads "1K" and 999999 reads "1M".
// Negative numbers of any size take the plain decimal path.
std::string DataUtils::ToKMBString(int num, bool highPrecision) {
    if (num < 999) return std::to_string(num);
    std::int64_t divisor = 1000;
    int decimals = 1;
    char suffix = 'K';
    if (num >= 999'999'999) {
        divisor = 1'000'000'000;
        decimals = 3;
        suffix = 'B';
    } else if (num >= 999'999) {
        divisor = 1'000'000;
        decimals = 2;
        suffix = 'M';
    }
    if (highPrecision) ++decimals;
    // scale holds the kept decimals as a whole factor. With 1234 it is 10, giving (1234 * 10 * 2 +
    // 1000) / 2000 = 12, written as "1.2K"; high precision uses 100 and gives "1.23K". The
    // products need 64 bits, since a large int times scale exceeds 32.
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // num is positive here: round half away from zero on the exact quotient.
    const std::int64_t scaled = (static_cast<std::int64_t>(num) * scale * 2 + divisor) / (2 * divisor);
    std::string fraction = std::to_string(scaled % scale);
    // Leading zeros of the fraction are lost in to_string and must be put back: 1050000 scales to
    // 105, whose remainder 5 becomes "05" for "1.05M" rather than "1.5M".
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    // Trailing zeros are dropped only in normal precision: 2000 gives "2K", or "2.00K" in high
    // precision.
    if (!highPrecision) {
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    }
    std::string out = std::to_string(scaled / scale);
    if (!fraction.empty()) out += "." + fraction;
    out += suffix;
    return out;
}

// --- readers: components ------------------------------------------------------------------

engine::Vector2 DataUtils::GetVector2(std::string_view s, char separator, engine::Vector2 defaultValue,
                                      std::string_view error) {
    if (auto f = ReadFloats<2>(s, separator, false)) return {(*f)[0], (*f)[1]};
    LogError(error);
    return defaultValue;
}

engine::Vector2 DataUtils::GetVector2(std::string_view s, engine::Vector2 defaultValue, std::string_view error) {
    return GetVector2(s, DEFAULT_SPLIT, defaultValue, error);
}

std::optional<engine::Vector3> DataUtils::GetVector2(const Value& obj, engine::Vector2 defaultValue,
                                                     std::string_view error) {
    // The two failures stay apart: nullopt means the object was of the wrong kind, while
    // unreadable text still produces a vector, namely the default. The other object readers of
    // components follow the same pattern.
    auto text = TextOf(obj, "GetVector2");
    if (!text) return std::nullopt;
    return engine::Vector3(GetVector2(*text, defaultValue, error));
}

engine::Vector3 DataUtils::GetVector3(std::string_view s, char separator, engine::Vector3 defaultValue,
                                      std::string_view error) {
    if (auto f = ReadFloats<3>(s, separator, false)) return {(*f)[0], (*f)[1], (*f)[2]};
    LogError(error);
    return defaultValue;
}

engine::Vector3 DataUtils::GetVector3(std::string_view s, engine::Vector3 defaultValue, std::string_view error) {
    return GetVector3(s, DEFAULT_SPLIT, defaultValue, error);
}

std::optional<engine::Vector3> DataUtils::GetVector3(const Value& obj, engine::Vector3 defaultValue,
                                                     std::string_view error) {
    auto text = TextOf(obj, "GetVector3");
    if (!text) return std::nullopt;
    return GetVector3(*text, defaultValue, error);
}

engine::Vector4 DataUtils::GetVector4(std::string_view s, char separator, engine::Vector4 defaultValue,
                                      std::string_view error) {
    if (auto f = ReadFloats<4>(s, separator, false)) return {(*f)[0], (*f)[1], (*f)[2], (*f)[3]};
    LogError(error);
    return defaultValue;
}

engine::Vector4 DataUtils::GetVector4(std::string_view s, engine::Vector4 defaultValue, std::string_view error) {
    return GetVector4(s, DEFAULT_SPLIT, defaultValue, error);
}

std::optional<engine::Vector4> DataUtils::GetVector4(const Value& obj, engine::Vector4 defaultValue,
                                                     std::string_view error) {
    auto text = TextOf(obj, "GetVector4");
    if (!text) return std::nullopt;
    return GetVector4(*text, defaultValue, error);
}

engine::Quaternion DataUtils::GetQuaternion(std::string_view s, char separator, engine::Quaternion defaultValue,
                                            std::string_view error) {
    // Passing true demands the exact count, so a fifth part gives the default here, whereas
    // GetVector4 would ignore it.
    if (auto f = ReadFloats<4>(s, separator, true)) return {(*f)[0], (*f)[1], (*f)[2], (*f)[3]};
    LogError(error);
    return defaultValue;
}

engine::Quaternion DataUtils::GetQuaternion(std::string_view s, engine::Quaternion defaultValue,
                                            std::string_view error) {
    return GetQuaternion(s, DEFAULT_SPLIT, defaultValue, error);
}

std::optional<engine::Quaternion> DataUtils::GetQuaternion(const Value& obj, engine::Quaternion defaultValue,
                                                           std::string_view error) {
    auto text = TextOf(obj, "GetQuaternion");
    if (!text) return std::nullopt;
    return GetQuaternion(*text, defaultValue, error);
}

engine::Color32 DataUtils::GetColor32(std::string_view s, char separator, engine::Color32 defaultValue,
                                      std::string_view error) {
    const auto parts = Split(s, separator);
    // Parts past the fourth are ignored. One channel that is missing, not an integer or outside 0
    // to 255 discards the whole colour, so defaults are not mixed in per channel.
    if (parts.size() >= 4) {
        auto r = TryParseByte(parts[0]), g = TryParseByte(parts[1]), b = TryParseByte(parts[2]),
             a = TryParseByte(parts[3]);
        if (r && g && b && a) return {*r, *g, *b, *a};
    }
    LogError(error);
    return defaultValue;
}

engine::Color32 DataUtils::GetColor32(std::string_view s, engine::Color32 defaultValue, std::string_view error) {
    return GetColor32(s, DEFAULT_SPLIT, defaultValue, error);
}

// --- readers: single values ------------------------------------------------------------------

int DataUtils::GetInt(std::string_view s, int defaultValue, std::string_view error) {
    if (auto v = TryParseInt(s)) return *v;
    LogError(error);
    return defaultValue;
}

int DataUtils::GetInt(const Value& o, int defaultValue, std::string_view error) {
    if (const auto* i = o.TryGet<std::int32_t>()) return *i;
    if (const auto* d = o.TryGet<double>()) {
        // Truncating before the range check lets 2147483647.9 through as 2147483647. The check
        // must precede the cast, because converting a double that does not fit in int is undefined
        // behaviour.
        const double t = std::trunc(*d);
        // A double beyond the int range (or NaN) has no int to give.
        if (t >= -2147483648.0 && t <= 2147483647.0) return static_cast<int>(t);
    }
    if (const std::string* s = o.AsString()) return GetInt(*s, defaultValue, error);
    LogError(error);
    return defaultValue;
}

float DataUtils::GetFloat(std::string_view s, float defaultValue, std::string_view error) {
    if (auto v = TryParseFloat(s)) return *v;
    LogError(error);
    return defaultValue;
}

float DataUtils::GetFloat(const Value& o, float defaultValue, std::string_view error) {
    if (const auto* f = o.TryGet<float>()) return *f;
    if (const auto* d = o.TryGet<double>()) return static_cast<float>(*d);
    // A float holds whole numbers exactly only up to 16777216; larger ones may be rounded, as
    // 16777217 is to 16777216.
    if (const auto* i = o.TryGet<std::int32_t>()) return static_cast<float>(*i);
    if (const std::string* s = o.AsString()) return GetFloat(*s, defaultValue, error);
    LogError(error);
    return defaultValue;
}

// The return value says whether the text was understood, and result carries the meaning. "2"
// therefore returns true with result false, while GetBool takes the same text as true.
bool DataUtils::TryGetBool(std::string_view s, bool& result) {
    result = false;
    s = TrimSpace(s);
    if (s.empty()) return false;
    if (auto i = TryParseInt(s)) {
        result = *i == 1;
        return true;
    }
    if (EqualsIgnoreCase(s, "true")) {
        result = true;
        return true;
    }
    // result is still false from the first line, which is the right value for "false" and the
    // stated one for unreadable text.
    return EqualsIgnoreCase(s, "false");
}

DateTime DataUtils::GetDateTime(std::string_view s, DateTime defaultValue, std::string_view error) {
    if (auto d = DateTime::TryParse(s)) return *d;
    LogError(error);
    return defaultValue;
}

// A bad part is replaced by the default and logged on its own, so positions are kept: "1|x|3" with
// default 0 gives 1, 0, 3. The empty text counts as one bad part and gives a single default
// element.
std::vector<int> DataUtils::GetIntArray(std::string_view s, int defaultValue, std::string_view error) {
    std::vector<int> out;
    for (std::string_view part : Split(s, ARRAY_SEPARATOR)) out.push_back(GetInt(part, defaultValue, error));
    return out;
}

// Parts are copied into strings, so the result does not depend on the storage of s. The empty text
// gives one empty string, not an empty array.
std::vector<std::string> DataUtils::GetStringArray(std::string_view s) {
    std::vector<std::string> out;
    for (std::string_view part : Split(s, ARRAY_SEPARATOR)) out.emplace_back(part);
    return out;
}

std::optional<std::vector<std::string>> DataUtils::GetStringArray(const Value& obj) {
    // Null leaves quietly before the list check, which would log it as an invalid cast.
    if (obj.IsNull()) return std::nullopt;
    const ValueList* list = obj.AsList();
    if (!list) {
        engine::Log::Error("[DataUtils] : GetStringArray - Invalid cast from {0}", obj.kind());
        return std::nullopt;
    }
    std::vector<std::string> out;
    for (const Value& item : *list) {
        // Skipped items leave no gap, so an index in the result can differ from the index in the
        // list.
        if (const std::string* s = item.AsString()) out.push_back(*s);
    }
    return out;
}

// Signs, spaces and decimal points make it false. A true result does not promise that TryParseInt
// succeeds: that parser takes only ASCII digits and is bound by the int range.
bool DataUtils::IsAllDigital(std::string_view s) {
    if (s.empty()) return false;
    for (std::size_t i = 0; i < s.size();) {
        // Decoding works by code point, because a digit outside ASCII spans several bytes; the
        // index then advances by the decoded size.
        const engine::text::Utf8Char c = engine::text::DecodeUtf8(s, i);
        if (!engine::text::IsUnicodeDigit(c.value)) return false;
        i += c.size;
    }
    return true;
}

} // namespace Tolvane
