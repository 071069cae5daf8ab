#pragma once
// Logging aid: play-mode guards, a scene reload, one-line logs of collections
// and values under a name, logs of each element, and the integer argument of
// a developer console command. Lines go to the engine log at information
// level unless they are the errors named below.
#include <array>
#include <cstddef>
#include <functional>
#include <list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/text/StringUtils.h"
#include "foundation/text/TextOf.h"

namespace Tolvane {

namespace debug_detail {

template <class T> struct IsArrayForm : std::bool_constant<std::is_array_v<T>> {};
template <class T, std::size_t N> struct IsArrayForm<std::array<T, N>> : std::true_type {};
template <class T, std::size_t N> struct IsArrayForm<std::span<T, N>> : std::true_type {};
template <class T> struct IsListForm : std::false_type {};
template <class T, class A> struct IsListForm<std::vector<T, A>> : std::true_type {};
template <class T, class A> struct IsListForm<std::list<T, A>> : std::true_type {};

enum class EachForm { Array, List, Dictionary, Collection };

template <class C> constexpr EachForm FormOf() {
    if constexpr (text::Dictionary<C>) {
        return EachForm::Dictionary;
    } else if constexpr (IsArrayForm<C>::value) {
        return EachForm::Array;
    } else if constexpr (IsListForm<C>::value) {
        return EachForm::List;
    } else {
        return EachForm::Collection;
    }
}

// An element as the engine logs a message: a missing value logs "Null".
template <class T> std::string ElementText(const T& v) {
    if (text::IsNull(v)) return "Null";
    return text::TextOf<text::Mode::Item>(v);
}

inline std::string Prefix(std::string_view name, std::string_view mark) {
    return name.empty() ? std::string() : std::string(name) + std::string(mark);
}

// The one-line text of a value: missing values "null", dictionaries and
// collections in their bracketed forms, anything else its text.
template <class T> std::string LineText(const T& value, std::string_view seperator) {
    using U = std::remove_cvref_t<T>;
    if (text::IsNull(value)) return "null";
    if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        return std::string(value);
    } else if constexpr (text::Nullable<U>) {
        return LineText(*value, seperator);
    } else if constexpr (text::IsVariant<U>::value) {
        return std::visit([&](const auto& x) { return LineText(x, seperator); }, value);
    } else if constexpr (text::Dictionary<U>) {
        return text::DictionaryText(value);
    } else if constexpr (text::Sequence<U>) {
        return text::SequenceText(value, seperator);
    } else {
        return text::TextOf<text::Mode::Item>(value);
    }
}

} // namespace debug_detail

class DebugUtils {
public:
    static constexpr std::string_view PLAYING_ERROR = "Please run while game is playing.";
    static constexpr std::string_view NOT_PLAYING_ERROR = "Please run while game is NOT playing.";

    // True while the game runs; otherwise logs PLAYING_ERROR and returns false.
    static bool CheckPlaying();
    // Calls the callback (when given) while the game runs; otherwise logs PLAYING_ERROR.
    static void CheckPlaying(const std::function<void()>& callback);
    static bool CheckNotPlaying();
    static void CheckNotPlaying(const std::function<void()>& callback);
    // While the game runs, loads the active scene again by its build index.
    static void ReloadScene();

    // name=<text>, or <text> without a name. Arrays, lists and collections are
    // written with their bracketed form and seperator, dictionaries with
    // theirs, a missing value (null pointer, empty optional, null ref) as null.
    template <class T> static void Log(const T& value, std::string_view name = {}, std::string_view seperator = ",") {
        engine::Log::Info(debug_detail::Prefix(name, "=") + debug_detail::LineText(value, seperator));
    }
    // "name: " + the collection's bracketed form.
    template <class C>
    static void LogCollection(const C& collection, std::string_view collName = {}, std::string_view seperator = ",") {
        engine::Log::Info(debug_detail::Prefix(collName, ": ") + debug_detail::LineText(collection, seperator));
    }

    // "There's {0} in {1}:" then one line per element. Arrays (C arrays,
    // std::array, std::span) count and log only their present elements and
    // use the name as given; lists (vector, list), dictionaries (values only)
    // and other collections log every element and name themselves "the list",
    // "the dictionary", "the collection" when no name is given.
    template <class C> static void LogEach(const C& container, std::string_view name = {}) {
        using debug_detail::EachForm;
        constexpr EachForm form = debug_detail::FormOf<C>();
        std::vector<std::string> lines;
        if constexpr (form == EachForm::Dictionary) {
            for (const auto& [key, value] : container) lines.push_back(debug_detail::ElementText(value));
        } else {
            for (const auto& element : container) {
                if (form == EachForm::Array && text::IsNull(element)) continue;
                lines.push_back(debug_detail::ElementText(element));
            }
        }
        std::string shown(name);
        if (shown.empty()) {
            if constexpr (form == EachForm::List) shown = "the list";
            if constexpr (form == EachForm::Dictionary) shown = "the dictionary";
            if constexpr (form == EachForm::Collection) shown = "the collection";
        }
        engine::Log::Info("There's {0} in {1}:", lines.size(), shown);
        for (const auto& line : lines) engine::Log::Info(line);
    }
    // A missing container logs name=null, or objs=null, list=null, dict=null,
    // coll=null without a name.
    template <class C> static void LogEach(const C* container, std::string_view name = {}) {
        if (container) {
            LogEach(*container, name);
            return;
        }
        using debug_detail::EachForm;
        constexpr EachForm form = debug_detail::FormOf<std::remove_cv_t<C>>();
        std::string shown(name);
        if (shown.empty()) {
            shown = form == EachForm::Array        ? "objs"
                    : form == EachForm::List       ? "list"
                    : form == EachForm::Dictionary ? "dict"
                                                   : "coll";
        }
        engine::Log::Info(shown + "=null");
    }

    // result starts at 0. Exactly one argument, parsed as a decimal int while
    // the game runs; errors "[{0}] Expected '{0}' <int>" and
    // "[{0}] could not parse '{1}' to int". Not running: false, no message.
    static bool ConsoleGetInt(std::string_view command, std::span<const std::string> args, int& result);

    // Tests and tools: fixes the play state instead of the engine's (nullopt restores it).
    static void SetPlayingOverride(std::optional<bool> playing);
    static bool IsPlaying();

    // Stored-value logs: a game-save or preference key read as a T and logged
    // under its name. They read services above this library, so they are defined
    // there (services/save/StoredValueLogs.h); include that header to call them.
    template <class T> static void LogGameSave(std::string_view key);
    template <class T> static void LogPlayerPrefs(std::string_view key);
};

} // namespace Tolvane
