#pragma once
// Byte-level text helpers shared by every module: UTF-8 decoding, encoding and
// validation, code-point counts, Unicode decimal digits, hex and ASCII trimming.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::text {

// One decoded character: its code point and byte length. A malformed sequence
// (bad lead or continuation byte, over-long form, surrogate, past U+10FFFF,
// cut short) decodes one byte at a time as U+FFFD with valid false.
struct Utf8Char {
    char32_t value = 0;
    std::size_t size = 1;
    bool valid = true;
};

Utf8Char DecodeUtf8(std::string_view s, std::size_t i);
void AppendUtf8(std::string& out, char32_t cp);
bool IsValidUtf8(std::string_view s);
// Characters of well-formed text (bytes that are not continuation bytes).
std::size_t CountCodePoints(std::string_view s);

// Decimal digits of every script (Unicode category Nd).
bool IsUnicodeDigit(char32_t cp);

// Bytes as lower-case hex digits, and back (either case); nothing for an odd
// length or a character that is not a hex digit.
std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view hex);

// Without leading and trailing ' ', '\t', '\n', '\v', '\f' and '\r'.
std::string_view TrimSpace(std::string_view s);

} // namespace engine::text
