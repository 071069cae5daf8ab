#pragma once
// Engine-internal: how the frame passes (FixedUpdate, Update, LateUpdate) call scripts.
//
// Which hooks a script type overrides is read from the type itself when it is made
// (AddComponent<T>, the type registry's factory), never guessed from a first call:
// a type whose hook is Script's own empty one is not listed for that pass. Each
// type also gets a pass runner that calls its hook directly (no virtual call), so a
// pass over many scripts of one type is a tight loop. The pass still walks scripts in
// list order; consecutive scripts of one type share one runner call.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace engine::detail {

struct ScriptList;
enum class Pass : std::uint8_t { Fixed, Update, Late };

// Runs the pass from `begin` while the entries are of its type, up to `end`; returns
// where it stopped (always past `begin`).
using PassRunner = std::size_t (*)(ScriptList& list, std::size_t begin, std::size_t end);

struct ScriptHooks {
    bool fixedUpdate = true;
    bool update = true;
    bool lateUpdate = true;
    PassRunner runFixed = nullptr;
    PassRunner runUpdate = nullptr;
    PassRunner runLate = nullptr;

    bool Uses(Pass pass) const {
        return pass == Pass::Fixed ? fixedUpdate : pass == Pass::Update ? update : lateUpdate;
    }
    PassRunner Runner(Pass pass) const {
        return pass == Pass::Fixed ? runFixed : pass == Pass::Update ? runUpdate : runLate;
    }
};

// One list per pass (and one for pending Starts). Removal nulls the entry (a pass may
// be iterating); the list is compacted after the pass, so no pass allocates per script.
struct ScriptList {
    enum Which { START, FIXED, UPDATE, LATE };
    std::vector<Script*> items;
    std::vector<PassRunner> runners; // beside items, for the frame passes
    Which which;
    bool dirty = false;

    explicit ScriptList(Which w) : which(w) {}

    static const ScriptHooks& HooksOf(const Script& s);
    static void SetHooks(Script& s, const ScriptHooks& hooks) { s.hooks_ = &hooks; }

    std::int32_t& IndexOf(Script& s) const {
        switch (which) {
        case START: return s.startIndex_;
        case FIXED: return s.fixedIndex_;
        case UPDATE: return s.updateIndex_;
        default: return s.lateIndex_;
        }
    }
    void Add(Script& s) {
        std::int32_t& i = IndexOf(s);
        if (i >= 0) return;
        i = static_cast<std::int32_t>(items.size());
        items.push_back(&s);
        if (which != START) runners.push_back(HooksOf(s).Runner(static_cast<Pass>(which - FIXED)));
    }
    void Remove(Script& s) {
        std::int32_t& i = IndexOf(s);
        if (i < 0) return;
        if (static_cast<std::size_t>(i) < items.size() && items[i] == &s) items[i] = nullptr;
        i = -1;
        dirty = true;
    }
    void Compact() {
        if (!dirty) return;
        std::size_t out = 0;
        for (std::size_t in = 0; in < items.size(); ++in) {
            Script* s = items[in];
            if (!s) continue;
            IndexOf(*s) = static_cast<std::int32_t>(out);
            if (which != START) runners[out] = runners[in];
            items[out++] = s;
        }
        items.resize(out);
        if (which != START) runners.resize(out);
        dirty = false;
    }
    void Clear() {
        for (Script* s : items) {
            if (s) IndexOf(*s) = -1;
        }
        items.clear();
        runners.clear();
        dirty = false;
    }
    // Calls the pass's hook on every script listed when the pass began; entries
    // removed meanwhile (nulled) are skipped, entries added wait for the next pass.
    void Run() {
        const std::size_t count = items.size();
        std::size_t i = 0;
        while (i < count) i = runners[i](*this, i, count);
        Compact();
    }
};

// Logs the exception being handled, naming the script when it is still listed at
// `index` (a script that removed itself at once is gone: it is not touched).
void ReportPassThrow(const ScriptList& list, std::size_t index, const Script* script, Pass pass);

template <Pass P, class T> inline void CallHook(T& script) {
    if constexpr (P == Pass::Fixed) {
        script.T::FixedUpdate();
    } else if constexpr (P == Pass::Update) {
        script.T::Update();
    } else {
        script.T::LateUpdate();
    }
}

// T is the script's exact type; the call is direct. Script itself means "unknown
// type": a virtual call.
template <Pass P, class T> std::size_t RunPass(ScriptList& list, std::size_t i, std::size_t end) {
    constexpr PassRunner self = &RunPass<P, T>;
    for (; i < end && list.runners[i] == self; ++i) {
        Script* s = list.items[i];
        if (!s) continue;
        try {
            if constexpr (std::is_same_v<T, Script>) {
                if constexpr (P == Pass::Fixed) {
                    s->FixedUpdate();
                } else if constexpr (P == Pass::Update) {
                    s->Update();
                } else {
                    s->LateUpdate();
                }
            } else {
                CallHook<P>(*static_cast<T*>(s));
            }
        } catch (...) {
            ReportPassThrow(list, i, s, P);
        }
    }
    return i;
}

// Whether T declares its own version of a hook (or inherits one from a base between
// it and Script), and whether the engine may call it directly (a hook T declares
// protected or private is called through the virtual table). Function-template
// detection: access failures are substitution failures here in GCC 12 and clang 14.
#define ENGINE_SCRIPT_HOOK_TRAIT(Hook)                                                                                 \
    template <class T>                                                                                                 \
    auto Declares##Hook##Test(int)                                                                                     \
        -> std::bool_constant<!std::is_same_v<decltype(&T::Hook), void (Script::*)()>>;                                \
    template <class T> std::true_type Declares##Hook##Test(...);                                                       \
    template <class T> struct Declares##Hook : decltype(Declares##Hook##Test<T>(0)) {};                                \
    template <class T> auto CanCall##Hook##Test(int) -> decltype(std::declval<T&>().T::Hook(), std::true_type{});     \
    template <class T> std::false_type CanCall##Hook##Test(...);                                                       \
    template <class T> struct CanCall##Hook : decltype(CanCall##Hook##Test<T>(0)) {};
ENGINE_SCRIPT_HOOK_TRAIT(FixedUpdate)
ENGINE_SCRIPT_HOOK_TRAIT(Update)
ENGINE_SCRIPT_HOOK_TRAIT(LateUpdate)
#undef ENGINE_SCRIPT_HOOK_TRAIT

// Hooks of a script whose exact type is not known: all passes, virtual calls.
inline constexpr ScriptHooks UNKNOWN_SCRIPT_HOOKS{
    true, true, true, &RunPass<Pass::Fixed, Script>, &RunPass<Pass::Update, Script>, &RunPass<Pass::Late, Script>};

template <Pass P, class T, bool direct> constexpr PassRunner Runner() {
    if constexpr (direct) {
        return &RunPass<P, T>;
    } else {
        return &RunPass<P, Script>;
    }
}

template <class T> const ScriptHooks& ScriptHooksOf() {
    static_assert(std::is_base_of_v<Script, T>);
    static constexpr ScriptHooks hooks{
        DeclaresFixedUpdate<T>::value,
        DeclaresUpdate<T>::value,
        DeclaresLateUpdate<T>::value,
        Runner<Pass::Fixed, T, CanCallFixedUpdate<T>::value>(),
        Runner<Pass::Update, T, CanCallUpdate<T>::value>(),
        Runner<Pass::Late, T, CanCallLateUpdate<T>::value>(),
    };
    return hooks;
}

inline const ScriptHooks& ScriptList::HooksOf(const Script& s) { return s.hooks_ ? *s.hooks_ : UNKNOWN_SCRIPT_HOOKS; }

// Gives a newly made component of exact type T its script hooks (nothing for other components).
template <class T> void BindScriptHooks(T& component) {
    if constexpr (std::is_base_of_v<Script, T>) ScriptList::SetHooks(component, ScriptHooksOf<T>());
}

} // namespace engine::detail
