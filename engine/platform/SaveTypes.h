#pragma once
// How the save file stores one C++ type: a type tag written beside every value
// and the value's JSON form. The engine covers the plain types, their lists,
// int-keyed dictionaries and registered records; other layers add their own
// (dates) by specialising SaveType<T>.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

// Specialise with: static std::string Tag(); static nlohmann::json ToJson(const T&);
// static std::optional<T> FromJson(const nlohmann::json&).
template <class T> struct SaveType;

namespace detail {
nlohmann::json SaveText(const std::string& text);
std::optional<std::string> LoadText(const nlohmann::json& j);
nlohmann::json SaveFloat(float v);
std::optional<float> LoadFloat(const nlohmann::json& j);
std::optional<int> LoadInt(const nlohmann::json& j);
// Records go through the type registry's field lists.
std::string RecordTag(const std::type_info& type);
nlohmann::json SaveRecord(Object& record);
std::unique_ptr<Object> LoadRecord(const nlohmann::json& j, const std::type_info& type);
} // namespace detail

template <> struct SaveType<int> {
    static std::string Tag() { return "int"; }
    static nlohmann::json ToJson(int v) { return v; }
    static std::optional<int> FromJson(const nlohmann::json& j) { return detail::LoadInt(j); }
};

template <> struct SaveType<bool> {
    static std::string Tag() { return "bool"; }
    static nlohmann::json ToJson(bool v) { return v; }
    static std::optional<bool> FromJson(const nlohmann::json& j) {
        if (!j.is_boolean()) return std::nullopt;
        return j.get<bool>();
    }
};

template <> struct SaveType<float> {
    static std::string Tag() { return "float"; }
    static nlohmann::json ToJson(float v) { return detail::SaveFloat(v); }
    static std::optional<float> FromJson(const nlohmann::json& j) { return detail::LoadFloat(j); }
};

template <> struct SaveType<std::string> {
    static std::string Tag() { return "string"; }
    static nlohmann::json ToJson(const std::string& v) { return detail::SaveText(v); }
    static std::optional<std::string> FromJson(const nlohmann::json& j) { return detail::LoadText(j); }
};

// Arrays and lists are one kind: a sequence of the element type.
template <class E> struct SaveType<std::vector<E>> {
    static std::string Tag() { return SaveType<E>::Tag() + "-list"; }
    static nlohmann::json ToJson(const std::vector<E>& v) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& e : v) out.push_back(SaveType<E>::ToJson(e));
        return out;
    }
    static std::optional<std::vector<E>> FromJson(const nlohmann::json& j) {
        if (!j.is_array()) return std::nullopt;
        std::vector<E> out;
        out.reserve(j.size());
        for (const auto& e : j) {
            auto v = SaveType<E>::FromJson(e);
            if (!v) return std::nullopt;
            out.push_back(std::move(*v));
        }
        return out;
    }
};

// Int-keyed dictionaries: a list of [key, value] pairs in key order.
template <class V> struct SaveType<std::map<int, V>> {
    static std::string Tag() { return "int-" + SaveType<V>::Tag() + "-dictionary"; }
    static nlohmann::json ToJson(const std::map<int, V>& m) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& [k, v] : m) out.push_back(nlohmann::json::array({k, SaveType<V>::ToJson(v)}));
        return out;
    }
    static std::optional<std::map<int, V>> FromJson(const nlohmann::json& j) {
        if (!j.is_array()) return std::nullopt;
        std::map<int, V> out;
        for (const auto& pair : j) {
            if (!pair.is_array() || pair.size() != 2) return std::nullopt;
            auto k = detail::LoadInt(pair[0]);
            auto v = SaveType<V>::FromJson(pair[1]);
            if (!k || !v) return std::nullopt;
            out[*k] = std::move(*v);
        }
        return out;
    }
};

// A record type registered with the type registry (an Object with VisitFields),
// held by unique_ptr: the value of an absent key is null.
template <class T>
requires std::derived_from<T, Object>
struct SaveType<std::unique_ptr<T>> {
    static std::string Tag() { return detail::RecordTag(typeid(T)); }
    static nlohmann::json ToJson(const std::unique_ptr<T>& v) {
        if (!v) return nullptr;
        return detail::SaveRecord(*v);
    }
    static std::optional<std::unique_ptr<T>> FromJson(const nlohmann::json& j) {
        if (j.is_null()) return std::unique_ptr<T>();
        std::unique_ptr<Object> made = detail::LoadRecord(j, typeid(T));
        if (!made) return std::nullopt;
        auto* typed = dynamic_cast<T*>(made.get());
        if (!typed) return std::nullopt;
        made.release();
        return std::unique_ptr<T>(typed);
    }
};

template <class T>
concept SaveStorable = requires(const T& t, const nlohmann::json& j) {
    { SaveType<T>::Tag() } -> std::convertible_to<std::string>;
    { SaveType<T>::ToJson(t) } -> std::convertible_to<nlohmann::json>;
    { SaveType<T>::FromJson(j) } -> std::same_as<std::optional<T>>;
};

} // namespace engine
