#pragma once
// Composite formatting with the .NET rules that the game's texts and logs use:
// "{0}", "{1:0.00}", "{0,5}", "{{" and "}}", custom numeric formats (0 # . , %),
// the standard D, N, F, P, X, E, G forms, and the default texts of numbers
// (float up to 7 significant digits, double up to 15, "1E+20"), bools as
// "True"/"False". Invariant culture: '.' decimal point, grouping only when asked.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/data/Enum.h"

namespace engine {

// One argument of a composite format: a number, bool, text or null.
class FormatArg {
public:
    using Value = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, std::string>;

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool v) : value_(v) {}
    FormatArg(char v) : value_(std::string(1, v)) {}
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>) FormatArg(I v)
        : value_(FromIntegral(v)) {}
    FormatArg(float v) : value_(v) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(const char* v) : value_(v ? std::string(v) : std::string()) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(const std::string& v) : value_(v) {}
    FormatArg(std::string&& v) : value_(std::move(v)) {}
    // Registered enums format by member name, others by number.
    template <class E>
    requires std::is_enum_v<E> FormatArg(E v) : value_(FromEnum(v)) {}
    // Any type with a ToString() member formats as that text.
    template <class T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    }
    FormatArg(const T& v) : value_(std::string(v.ToString())) {}

    const Value& value() const { return value_; }

private:
    // Built in the member initialiser: assigning in the constructor body trips
    // GCC's maybe-uninitialized analysis of the variant's string member.
    template <class I> static Value FromIntegral(I v) {
        if constexpr (std::is_signed_v<I>) {
            return Value(std::in_place_type<std::int64_t>, static_cast<std::int64_t>(v));
        } else {
            return Value(std::in_place_type<std::uint64_t>, static_cast<std::uint64_t>(v));
        }
    }
    template <class E> static Value FromEnum(E v) {
        if constexpr (RegisteredEnum<E>) {
            return Value(std::in_place_type<std::string>, EnumName(v));
        } else {
            return Value(std::in_place_type<std::int64_t>, static_cast<std::int64_t>(v));
        }
    }

    Value value_;
};

// Formats one value with a format specifier (the part after ':'), as
// value.ToString(spec) would. Empty spec gives the default text. Returns
// nullopt when the specifier is malformed or does not fit the value ("D" on a
// float); FormatValue then gives the default text.
std::optional<std::string> TryFormatValue(const FormatArg& value, std::string_view spec);
std::string FormatValue(const FormatArg& value, std::string_view spec = {});

// Composite formatting. nullopt (and the reason in *error when given) for a
// malformed format or a missing argument, so callers can fall back.
std::optional<std::string> TryFormatArgs(std::string_view format, std::span<const FormatArg> args,
                                         std::string* error = nullptr);

template <class... A> std::optional<std::string> TryFormat(std::string_view format, const A&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    return TryFormatArgs(format, std::span<const FormatArg>(list, sizeof...(A)));
}

// As TryFormat, but a faulty format yields the format text unchanged.
template <class... A> std::string Format(std::string_view format, const A&... args) {
    if (auto s = TryFormat(format, args...)) return std::move(*s);
    return std::string(format);
}

// Default texts of numbers, as the formatter writes them.
std::string ToString(float v);
std::string ToString(double v);
std::string ToString(std::int64_t v);
inline std::string ToString(int v) { return ToString(static_cast<std::int64_t>(v)); }
inline std::string ToString(bool v) { return v ? "True" : "False"; }

} // namespace engine
