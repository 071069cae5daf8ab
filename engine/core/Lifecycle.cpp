#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Invoke.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace engine::detail {

// One list per pass. Removal nulls the entry (a pass may be iterating); the list is
// compacted after the pass, so no pass allocates per script.
struct ScriptList {
    enum Which { START, FIXED, UPDATE, LATE };
    std::vector<Script*> items;
    Which which;
    bool dirty = false;

    explicit ScriptList(Which w) : which(w) {}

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
        for (Script* s : items) {
            if (!s) continue;
            IndexOf(*s) = static_cast<std::int32_t>(out);
            items[out++] = s;
        }
        items.resize(out);
        dirty = false;
    }
    void Clear() {
        for (Script* s : items) {
            if (s) IndexOf(*s) = -1;
        }
        items.clear();
        dirty = false;
    }
    // Calls hook on every script present when the pass began; entries removed
    // meanwhile (nulled) are skipped.
    template <class F> void Run(const char* name, F&& hook) {
        const std::size_t count = items.size();
        for (std::size_t i = 0; i < count; ++i) {
            Script* s = items[i];
            if (!s) continue;
            Lifecycle::Call(*s, name, [&] { hook(*s); });
        }
        Compact();
    }
};

namespace {
struct State {
    ScriptList start{ScriptList::START};
    ScriptList fixed{ScriptList::FIXED};
    ScriptList update{ScriptList::UPDATE};
    ScriptList late{ScriptList::LATE};
    std::vector<Ref<Object>> deferred;
};
State& S() {
    // Never destroyed: scripts that die during static destruction unlist themselves here.
    static detail::Immortal<State> state;
    return state.value;
}

Script* AsScript(Component& c) { return WorldAccess::IsScript(c) ? static_cast<Script*>(&c) : nullptr; }

// Recomputes activeInHierarchy; collects the components of objects whose value
// changed, and stops the routines of objects that went inactive.
void Propagate(GameObject& g, bool parentActive, std::vector<Ref<Component>>& changed) {
    const bool now = g.activeSelf() && parentActive && g.scene() != nullptr;
    if (now != g.activeInHierarchy()) {
        WorldAccess::SetActiveInHierarchy(g, now);
        for (const auto& c : g.components()) {
            changed.emplace_back(c.get());
            if (!now) {
                if (Script* s = AsScript(*c)) RoutineScheduler::Main().StopAllOwnedBy(s);
            }
        }
    }
    for (std::size_t i = 0; i < g.children().size(); ++i) Propagate(*g.children()[i], now, changed);
}

bool WantsLive(Component& c, const GameObject& g) {
    if (!g.activeInHierarchy()) return false;
    auto* b = dynamic_cast<Behaviour*>(&c);
    return !b || b->enabled();
}

void RefreshBuiltIn(Component& c, GameObject& g) {
    if (g.activeInHierarchy()) WorldAccess::SetAwoken(c, true);
    const bool want = WantsLive(c, g);
    if (want && !WorldAccess::EnabledState(c)) {
        WorldAccess::SetEnabledState(c, true);
        Lifecycle::Call(c, "OnComponentEnabled", [&] { Lifecycle::NotifyEnabled(c); });
    } else if (!want && WorldAccess::EnabledState(c)) {
        WorldAccess::SetEnabledState(c, false);
        Lifecycle::Call(c, "OnComponentDisabled", [&] { Lifecycle::NotifyDisabled(c); });
    }
}
} // namespace

void Lifecycle::Refresh(Component& c) {
    GameObject* g = c.gameObject();
    if (!g || !g->scene() || c.isBeingDestroyed()) return;
    Script* script = AsScript(c);
    if (!script) {
        RefreshBuiltIn(c, *g);
        return;
    }
    Script& s = *script;
    const Ref<Script> self(&s);
    if (g->activeInHierarchy() && !s.awoken_) {
        s.awoken_ = true;
        Call(s, "Awake", [&] { s.Awake(); });
        if (!self || s.isBeingDestroyed()) return;
    }
    const bool want = g->activeInHierarchy() && s.enabled_;
    if (want && !s.enabledState_) {
        s.enabledState_ = true;
        if (!s.started_) {
            S().start.Add(s);
        } else {
            if (s.usesFixedUpdate_) S().fixed.Add(s);
            if (s.usesUpdate_) S().update.Add(s);
            if (s.usesLateUpdate_) S().late.Add(s);
        }
        Call(s, "OnEnable", [&] { s.OnEnable(); });
    } else if (!want && s.enabledState_) {
        s.enabledState_ = false;
        Unlist(s);
        Call(s, "OnDisable", [&] { s.OnDisable(); });
    }
}

void Lifecycle::RefreshTree(GameObject& root) { RefreshTrees({Ref<GameObject>(&root)}); }

void Lifecycle::RefreshTrees(const std::vector<Ref<GameObject>>& roots) {
    std::vector<Ref<Component>> changed;
    for (const auto& ref : roots) {
        if (GameObject* root = ref.Get()) {
            Propagate(*root, root->parent() ? root->parent()->activeInHierarchy() : true, changed);
        }
    }
    for (const auto& ref : changed) {
        if (Component* c = ref.Get()) Refresh(*c);
    }
}

void Lifecycle::Unlist(Script& s) {
    State& st = S();
    st.start.Remove(s);
    st.fixed.Remove(s);
    st.update.Remove(s);
    st.late.Remove(s);
}

void Lifecycle::RunStarts() {
    ScriptList& list = S().start;
    const std::size_t count = list.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Script* s = list.items[i];
        if (!s) continue;
        list.Remove(*s);
        s->started_ = true;
        const Ref<Script> self(s);
        Call(*s, "Start", [&] { s->Start(); });
        if (!self || !s->enabledState_ || s->isBeingDestroyed()) continue;
        if (s->usesFixedUpdate_) S().fixed.Add(*s);
        if (s->usesUpdate_) S().update.Add(*s);
        if (s->usesLateUpdate_) S().late.Add(*s);
    }
    list.Compact();
}

void Lifecycle::RunFixedUpdate() {
    S().fixed.Run("FixedUpdate", [](Script& s) { s.FixedUpdate(); });
}
void Lifecycle::RunUpdate() {
    S().update.Run("Update", [](Script& s) { s.Update(); });
}
void Lifecycle::RunLateUpdate() {
    S().late.Run("LateUpdate", [](Script& s) { s.LateUpdate(); });
}

void Lifecycle::DropFixedUpdate(Script& s) {
    s.usesFixedUpdate_ = false;
    S().fixed.Remove(s);
}
void Lifecycle::DropUpdate(Script& s) {
    s.usesUpdate_ = false;
    S().update.Remove(s);
}
void Lifecycle::DropLateUpdate(Script& s) {
    s.usesLateUpdate_ = false;
    S().late.Remove(s);
}

std::vector<Ref<Script>> Lifecycle::EnabledScripts() {
    std::vector<Ref<Script>> out;
    ForEachLiveObject(false, [&](GameObject& g) {
        for (const auto& c : g.components()) {
            auto* s = dynamic_cast<Script*>(c.get());
            if (s && s->enabledState_ && !s->isBeingDestroyed()) out.emplace_back(s);
        }
        return false;
    });
    return out;
}

void Lifecycle::ReportThrow(const Ref<Component>& component, const char* hook, const char* what) {
    const std::string who = component ? component->DebugName() : std::string("a destroyed component");
    Log::Error("[Engine] {0} threw in {1}: {2}", who, hook, what);
}

namespace {
// A component marked for destruction gets no callback from then on: off the frame
// passes, its routines stopped and its delayed calls cancelled.
void MarkComponentDestroying(Component& c) {
    WorldAccess::MarkDestroying(c);
    if (Script* s = AsScript(c)) {
        Lifecycle::Unlist(*s);
        RoutineScheduler::Main().StopAllOwnedBy(s);
        DelayedCalls::Main().CancelAll(s->GetInstanceID());
    }
}

void MarkDestroying(GameObject& g) {
    WorldAccess::MarkDestroying(g);
    for (const auto& c : g.components()) MarkComponentDestroying(*c);
    for (const auto& child : g.children()) MarkDestroying(*child);
}
} // namespace

void Lifecycle::DeferDestroy(Object& object) {
    if (auto* g = dynamic_cast<GameObject*>(&object)) {
        if (g->isBeingDestroyed()) return;
        if (g->isTemplate()) {
            Log::Error("[Engine] Destroy: '{0}' belongs to a template asset and is not destroyed", g->name);
            return;
        }
        MarkDestroying(*g);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (c->isBeingDestroyed()) return;
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("[Engine] Destroy: a Transform cannot be removed from '{0}'", c->gameObject()->name);
            return;
        }
        MarkComponentDestroying(*c);
    } else {
        // Assets and other objects: nothing runs per frame; removal is not supported.
        Log::Warning("[Engine] Destroy: '{0}' is not a scene object; ignored", object.name);
        return;
    }
    S().deferred.emplace_back(&object);
}

void Lifecycle::ProcessDeferredDestroys() {
    // Destroys asked for by OnDestroy callbacks run in this same pass.
    for (std::size_t i = 0; i < S().deferred.size(); ++i) {
        Object* o = S().deferred[i].Get();
        if (!o) continue;
        if (auto* g = dynamic_cast<GameObject*>(o)) {
            DestroyNow(*g);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            DestroyNow(*c);
        }
    }
    S().deferred.clear();
}

namespace {
void CollectTree(GameObject& g, std::vector<Ref<Component>>& all) {
    for (const auto& c : g.components()) all.emplace_back(c.get());
    for (const auto& child : g.children()) CollectTree(*child, all);
}

void TeardownScript(Script& s) {
    const Ref<Script> self(&s);
    Lifecycle::Unlist(s);
    if (WorldAccess::EnabledState(s)) {
        WorldAccess::SetEnabledState(s, false);
        Lifecycle::Call(s, "OnDisable", [&] { s.OnDisable(); });
    }
    if (!self) return;
    if (WorldAccess::Awoken(s)) {
        WorldAccess::SetAwoken(s, false);
        Lifecycle::Call(s, "OnDestroy", [&] { s.OnDestroy(); });
    }
    if (!self) return;
    RoutineScheduler::Main().StopAllOwnedBy(&s);
    DelayedCalls::Main().CancelAll(s.GetInstanceID());
}

void Teardown(Component& c) {
    if (Script* s = AsScript(c)) {
        TeardownScript(*s);
        return;
    }
    const Ref<Component> self(&c);
    if (WorldAccess::EnabledState(c)) {
        WorldAccess::SetEnabledState(c, false);
        Lifecycle::Call(c, "OnComponentDisabled", [&] { Lifecycle::NotifyDisabled(c); });
    }
    if (!self) return;
    if (WorldAccess::Awoken(c)) {
        WorldAccess::SetAwoken(c, false);
        Lifecycle::Call(c, "OnComponentRemoved", [&] { Lifecycle::NotifyRemoved(c); });
    }
}
} // namespace

void Lifecycle::DestroyNow(GameObject& g) {
    if (WorldAccess::Removing(g)) return;
    if (g.isTemplate() && !g.parent()) {
        Log::Error("[Engine] DestroyImmediate: '{0}' is the root of a template asset and is not destroyed", g.name);
        return;
    }
    const Ref<GameObject> self(&g);
    MarkDestroying(g);
    WorldAccess::MarkRemoving(g);
    std::vector<Ref<Component>> all;
    CollectTree(g, all);
    for (const auto& ref : all) {
        if (Component* c = ref.Get()) Teardown(*c);
    }
    for (const auto& ref : all) {
        if (Component* c = ref.Get()) c->tokens().Clear();
    }
    if (!self) return;
    std::unique_ptr<GameObject> owned = WorldAccess::Detach(g);
    owned.reset();
}

void Lifecycle::DestroyNow(Component& c) {
    GameObject* g = c.gameObject();
    if (!g) return;
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error("[Engine] DestroyImmediate: a Transform cannot be removed from '{0}'", g->name);
        return;
    }
    if (WorldAccess::Removing(c)) return;
    WorldAccess::MarkDestroying(c);
    WorldAccess::MarkRemoving(c);
    const Ref<Component> self(&c);
    Teardown(c);
    if (!self) return;
    c.tokens().Clear();
    WorldAccess::RemoveComponent(*g, c);
}

void Lifecycle::Reset() {
    State& st = S();
    st.start.Clear();
    st.fixed.Clear();
    st.update.Clear();
    st.late.Clear();
    st.deferred.clear();
}

} // namespace engine::detail
