/*
 * Turns a value into text by choosing one branch from its type at compile time and recursing into
 * whatever it holds. TextOf is the centre: it hands collections to SequenceText and
 * DictionaryText, which call it back for their elements, so collections may be nested. Mode
 * travels unchanged through pointers, optionals and variants, while the collection writers and the
 * pair branch set it afresh for what they contain. Since many types fit several branches, the
 * order of the branches decides the text.
 */
#pragma once
// The text form of any value as the bracketed dumps and debug logs write it:
// numbers and bools by the engine's default texts, texts as they are,
// collections as "[a,b]", dictionaries as "[{k:v},...]", a missing value as
// "null" (or nothing inside a dictionary value), a dictionary entry as "[k, v]".
#include <concepts>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/Format.h"
#include "engine/core/Object.h"

namespace Tolvane::text {

// These traits recognise a template by partial specialisation and match the bare type alone, so
// callers strip const and references before asking.
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsSmartPointer : std::false_type {};
template <class T, class D> struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};
template <class T> struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<engine::Ref<T>> : std::true_type {};
template <class T> struct IsPair : std::false_type {};
template <class A, class B> struct IsPair<std::pair<A, B>> : std::true_type {};
template <class T> struct IsVariant : std::false_type {};
template <class... T> struct IsVariant<std::variant<T...>> : std::true_type {};

// Depends on T so that the static_assert in TextOf fires when its last branch is instantiated, not
// when the template is parsed.
template <class T> constexpr bool always_false = false;

// A value that may be missing and is read through operator*.
template <class T>
concept Nullable = std::is_pointer_v<T> || IsOptional<T>::value || IsSmartPointer<T>::value || IsRef<T>::value;

// Raw pointers are left out because a C string may be null and has to be tested before it is
// viewed as text.
template <class T>
concept TextLike = std::is_convertible_v<const T&, std::string_view> && !std::is_pointer_v<T>;

// Both member types are required, so a std::set, which has just key_type, counts as a sequence.
template <class T>
concept Dictionary = std::ranges::input_range<const T> && requires {
    typename T::key_type;
    typename T::mapped_type;
};

template <class T>
concept Sequence = std::ranges::input_range<const T> && !TextLike<T> && !Dictionary<T>;

// Item: a missing value writes "null". DictValue: a missing value writes
// nothing (the dictionary dump's rule for its values).
enum class Mode { Item, DictValue };

template <Mode M, class T> std::string TextOf(const T& value);

template <class R> std::string SequenceText(const R& items, std::string_view separator) {
    std::string out = "[";
    bool first = true;
    for (const auto& item : items) {
        if (!first) out.append(separator);
        first = false;
        out += TextOf<Mode::Item>(item);
    }
    if (first) return "[]";
    out += "]";
    return out;
}

template <class D> std::string DictionaryText(const D& dictionary) {
    std::string out = "[";
    bool first = true;
    for (const auto& [key, value] : dictionary) {
        if (!first) out += ",";
        first = false;
        out += "{";
        out += TextOf<Mode::Item>(key);
        out += ":";
        // A null value under the key a gives [{a:}], while SequenceText writes null for a missing
        // item.
        out += TextOf<Mode::DictValue>(value);
        out += "}";
    }
    if (first) return "[]";
    out += "]";
    return out;
}

// A variant is as null as the alternative it holds, and types that cannot be missing answer false.
template <class T> bool IsNull(const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_null_pointer_v<U> || std::is_same_v<U, std::monostate>) {
        return true;
    } else if constexpr (std::is_same_v<U, engine::FormatArg>) {
        return value.value().index() == 0;
    } else if constexpr (Nullable<U>) {
        return !value;
    } else if constexpr (IsVariant<U>::value) {
        return std::visit([](const auto& x) { return IsNull(x); }, value);
    } else {
        return false;
    }
}

template <Mode M, class T> std::string TextOf(const T& value) {
    using U = std::remove_cvref_t<T>;
    const std::string_view nullText = M == Mode::Item ? "null" : "";
    if constexpr (std::is_null_pointer_v<U> || std::is_same_v<U, std::monostate>) {
        return std::string(nullText);
    } else if constexpr (std::is_same_v<U, engine::FormatArg>) {
        if (IsNull(value)) return std::string(nullText);
        return engine::FormatValue(value);
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        // C strings come before the general pointer branch, which would dereference them and go on
        // with a single char.
        if (!value) return std::string(nullText);
        return std::string(value);
    } else if constexpr (Nullable<U>) {
        if (!value) return std::string(nullText);
        return TextOf<M>(*value);
    } else if constexpr (IsVariant<U>::value) {
        return std::visit([](const auto& x) { return TextOf<M>(x); }, value);
    } else if constexpr (TextLike<U>) {
        // Has to precede the range branches, since a std::string is also a range of chars.
        return std::string(std::string_view(value));
    } else if constexpr (std::is_constructible_v<engine::FormatArg, const U&>) {
        return engine::FormatValue(engine::FormatArg(value));
    } else if constexpr (Dictionary<U>) {
        // Maps are tested before plain ranges: a map from 1 to 2 gives [{1:2}], but a vector
        // holding that pair gives [[1, 2]].
        return DictionaryText(value);
    } else if constexpr (std::ranges::input_range<const U>) {
        return SequenceText(value, ",");
    } else if constexpr (IsPair<U>::value) {
        // A dictionary entry seen as a collection item.
        return "[" + TextOf<Mode::Item>(value.first) + ", " + TextOf<Mode::Item>(value.second) + "]";
    } else if constexpr (std::is_base_of_v<engine::Object, U>) {
        return value.name;
    } else {
        static_assert(always_false<U>, "no text form for this type");
    }
}

} // namespace Tolvane::text
