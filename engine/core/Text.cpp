/*
 * Converts between UTF-8 bytes and code points, and between raw bytes and hex, without keeping any
 * state. DecodeUtf8 holds the strict rules, and IsValidUtf8 walks a string by the sizes it
 * returns. CountCodePoints skips that decoding and looks only at the top two bits of each byte.
 * AppendUtf8 goes the other way, and ToHex and FromHex undo each other apart from letter case.
 */
#include "engine/core/Text.h"

namespace engine::text {

// The caller must pass i < s.size(), because the lead byte is read before any length check. The
// lead byte gives the length and the top bits, and each continuation byte adds six more: E2 82 AC
// starts as 2, becomes 0x82, then 0x20AC with size 3.
Utf8Char DecodeUtf8(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) return {b0, 1, true};
    constexpr Utf8Char MALFORMED{0xFFFD, 1, false};
    std::size_t len = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        return MALFORMED;
    }
    // Must come before the loop, which reads s[i + k] without a check of its own.
    if (i + len > s.size()) return MALFORMED;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return MALFORMED;
        cp = (cp << 6) | (b & 0x3F);
    }
    // An over-long '0' must not pass for a digit, nor a surrogate for a character.
    constexpr char32_t SHORTEST[] = {0, 0, 0x80, 0x800, 0x10000};
    // SHORTEST is indexed by length. C0 B0 decodes to 0x30 with length 2, which is below 0x80, so
    // it is refused.
    if (cp < SHORTEST[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return MALFORMED;
    return {cp, len, true};
}

// The length comes from the size of cp alone, so cp must already be a real character, not a
// surrogate or a value past 0x10FFFF.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const Utf8Char c = DecodeUtf8(s, i);
        if (!c.valid) return false;
        i += c.size;
    }
    return true;
}

std::size_t CountCodePoints(std::string_view s) {
    std::size_t n = 0;
    for (const char c : s) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    }
    return n;
}

namespace {
// Code points whose digit 0 opens a run of ten decimal digits.
constexpr char32_t DIGIT_ZEROS[] = {
    0x0030,  0x0660,  0x06F0,  0x07C0,  0x0966,  0x09E6,  0x0A66,  0x0AE6,  0x0B66,  0x0BE6,  0x0C66,  0x0CE6,
    0x0D66,  0x0DE6,  0x0E50,  0x0ED0,  0x0F20,  0x1040,  0x1090,  0x17E0,  0x1810,  0x1946,  0x19D0,  0x1A80,
    0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,  0xA8D0,  0xA900,  0xA9D0,  0xA9F0,  0xAA50,  0xABF0,
    0xFF10,  0x104A0, 0x10D30, 0x11066, 0x110F0, 0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0, 0x11650, 0x116C0,
    0x11730, 0x118E0, 0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x11F50, 0x16A60, 0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8,
    0x1D7E2, 0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0, 0x1E4F0, 0x1E950, 0x1FBF0};
} // namespace

bool IsUnicodeDigit(char32_t cp) {
    if (cp >= U'0' && cp <= U'9') return true;
    // Past the ASCII digits the table starts at 0x0660, so Latin text never pays for the scan.
    if (cp < 0x0660) return false;
    for (const char32_t zero : DIGIT_ZEROS) {
        if (cp >= zero && cp < zero + 10) return true;
    }
    return false;
}

std::string_view TrimSpace(std::string_view s) {
    // The range from '\t' to '\r' also takes in '\n', '\v' and '\f'. Bytes of multi-byte
    // characters match neither test, so trimming cannot split one.
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::string ToHex(std::string_view bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type matters: a negative char shifted right would index before DIGITS.
    for (const unsigned char c : bytes) {
        out += DIGITS[c >> 4];
        out += DIGITS[c & 0x0F];
    }
    return out;
}

std::optional<std::string> FromHex(std::string_view hex) {
    // Empty input passes this test and yields an empty string, not nullopt.
    if (hex.size() % 2 != 0) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = digit(hex[i]);
        const int lo = digit(hex[i + 1]);
        // One bad digit discards the whole result, including bytes already decoded.
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>((hi << 4) | lo);
    }
    return out;
}

} // namespace engine::text
