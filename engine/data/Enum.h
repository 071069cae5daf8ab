#pragma once
// Run-time names and values of enumerations that are stored, listed or logged
// by name. Declare next to the enum, at the enum's namespace scope:
//   ENGINE_ENUM(State, "Tolvane.StateManagement.State", None, Logo, Menu)
// Members keep their declaration order; values come from the enum itself.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

struct EnumMember {
    std::string name;
    std::int64_t value = 0;
};

class EnumInfo {
public:
    EnumInfo(std::string fullName, std::vector<EnumMember> members);

    const std::string& FullName() const { return fullName_; }
    // The name after the last '.', as "State" for "Tolvane.StateManagement.State".
    std::string ShortName() const;
    const std::vector<EnumMember>& Members() const { return members_; }

    // The first declared name with that value, or null when no member has it.
    const std::string* NameOf(std::int64_t value) const;
    std::optional<std::int64_t> ValueOf(std::string_view name, bool ignoreCase = false) const;
    bool IsDefined(std::int64_t value) const { return NameOf(value) != nullptr; }
    // Parses a text the way enum parsing of names does: surrounding spaces are
    // ignored, a member name or a decimal number is accepted, and a comma list
    // ("A, B") combines its parts bitwise. nullopt for anything else.
    std::optional<std::int64_t> ParseNameOrNumber(std::string_view text, bool ignoreCase = false) const;

private:
    std::string fullName_;
    std::vector<EnumMember> members_;
};

// Lookup of registered enums by full or short name.
class Enums {
public:
    static bool Add(const EnumInfo* info);
    static const EnumInfo* Find(std::string_view fullOrShortName);
};

template <class E>
concept RegisteredEnum = std::is_enum_v<E> && requires(E* p) {
    { EngineEnumInfo(p) } -> std::same_as<const EnumInfo&>;
};

template <RegisteredEnum E> const EnumInfo& EnumOf() { return EngineEnumInfo(static_cast<E*>(nullptr)); }

// The member's name, or the decimal value when no member has it.
template <RegisteredEnum E> std::string EnumName(E value) {
    const auto raw = static_cast<std::int64_t>(value);
    if (const std::string* name = EnumOf<E>().NameOf(raw)) return *name;
    return std::to_string(raw);
}

template <RegisteredEnum E> std::optional<E> EnumParse(std::string_view name, bool ignoreCase = false) {
    if (auto v = EnumOf<E>().ValueOf(name, ignoreCase)) return static_cast<E>(*v);
    return std::nullopt;
}

// Every member in declaration order.
template <RegisteredEnum E> std::vector<E> EnumValues() {
    std::vector<E> out;
    for (const auto& m : EnumOf<E>().Members()) out.push_back(static_cast<E>(m.value));
    return out;
}

} // namespace engine

// --- registration macro -------------------------------------------------
#define ENGINE_ENUM_PARENS ()
#define ENGINE_ENUM_EXPAND(...)                                                                                        \
    ENGINE_ENUM_EXPAND4(ENGINE_ENUM_EXPAND4(ENGINE_ENUM_EXPAND4(ENGINE_ENUM_EXPAND4(__VA_ARGS__))))
#define ENGINE_ENUM_EXPAND4(...)                                                                                       \
    ENGINE_ENUM_EXPAND3(ENGINE_ENUM_EXPAND3(ENGINE_ENUM_EXPAND3(ENGINE_ENUM_EXPAND3(__VA_ARGS__))))
#define ENGINE_ENUM_EXPAND3(...)                                                                                       \
    ENGINE_ENUM_EXPAND2(ENGINE_ENUM_EXPAND2(ENGINE_ENUM_EXPAND2(ENGINE_ENUM_EXPAND2(__VA_ARGS__))))
#define ENGINE_ENUM_EXPAND2(...)                                                                                       \
    ENGINE_ENUM_EXPAND1(ENGINE_ENUM_EXPAND1(ENGINE_ENUM_EXPAND1(ENGINE_ENUM_EXPAND1(__VA_ARGS__))))
#define ENGINE_ENUM_EXPAND1(...) __VA_ARGS__
#define ENGINE_ENUM_FOR_EACH(E, ...) __VA_OPT__(ENGINE_ENUM_EXPAND(ENGINE_ENUM_FOR_EACH_HELPER(E, __VA_ARGS__)))
#define ENGINE_ENUM_FOR_EACH_HELPER(E, a1, ...)                                                                        \
    ::engine::EnumMember{#a1, static_cast<std::int64_t>(E::a1)},                                                       \
        __VA_OPT__(ENGINE_ENUM_FOR_EACH_AGAIN ENGINE_ENUM_PARENS(E, __VA_ARGS__))
#define ENGINE_ENUM_FOR_EACH_AGAIN() ENGINE_ENUM_FOR_EACH_HELPER

#define ENGINE_ENUM(E, fullName, ...)                                                                                  \
    inline const ::engine::EnumInfo& EngineEnumInfo(E*) {                                                              \
        static const ::engine::EnumInfo info(fullName, {ENGINE_ENUM_FOR_EACH(E, __VA_ARGS__)});                        \
        return info;                                                                                                   \
    }                                                                                                                  \
    [[maybe_unused]] inline const bool engineEnumRegistered_##E = ::engine::Enums::Add(&EngineEnumInfo((E*)nullptr));
