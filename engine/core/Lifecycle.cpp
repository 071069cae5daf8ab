/*
 * Turns changes of active and enabled state into callbacks, runs the frame passes over scripts,
 * and tears objects down. Refresh compares a component's wanted state with its recorded one and
 * calls hooks for the difference; RefreshTrees first settles the active flags of whole trees, then
 * refreshes what changed. An enabled script waits in the start list until RunStarts reaches it,
 * then joins the pass lists for its hooks. DeferDestroy marks and queues an object;
 * ProcessDeferredDestroys tears it down. Callbacks can destroy their own object, so flags are set
 * before a call and a Ref is checked after.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Invoke.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/ScriptPasses.h"
#include "engine/data/TypeRegistry.h"

namespace engine::detail {

namespace {
struct State {
    ScriptList start{ScriptList::START};
    ScriptList fixed{ScriptList::FIXED};
    ScriptList update{ScriptList::UPDATE};
    ScriptList late{ScriptList::LATE};
    // Refs rather than pointers: an object removed before the queue is processed leaves an empty
    // entry, which is skipped.
    std::vector<Ref<Object>> deferred;
};
State& S() {
    // Never destroyed: scripts that die during static destruction unlist themselves here.
    static detail::Immortal<State> state;
    return state.value;
}

// Lists a started script for the passes its type uses.
void ListPasses(Script& s) {
    const ScriptHooks& hooks = ScriptList::HooksOf(s);
    if (hooks.fixedUpdate) S().fixed.Add(s);
    if (hooks.update) S().update.Add(s);
    if (hooks.lateUpdate) S().late.Add(s);
}

Script* AsScript(Component& c) { return WorldAccess::IsScript(c) ? static_cast<Script*>(&c) : nullptr; }

// Recomputes activeInHierarchy; collects the components of objects whose value
// changed, and stops the routines of objects that went inactive.
void Propagate(GameObject& g, bool parentActive, std::vector<Ref<Component>>& changed) {
    // An object without a scene is never active in the hierarchy, which keeps template objects
    // free of callbacks.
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
    // Children are visited even when this object's value stayed the same, so a child whose own
    // flag is out of date is still corrected.
    for (std::size_t i = 0; i < g.children().size(); ++i) Propagate(*g.children()[i], now, changed);
}

// The state a built-in component should be in. One that is not a Behaviour has no enabled switch
// and follows its object alone.
bool WantsLive(Component& c, const GameObject& g) {
    if (!g.activeInHierarchy()) return false;
    auto* b = dynamic_cast<Behaviour*>(&c);
    return !b || b->enabled();
}

// A component coming to life or leaving it changes what its subtree shows.
void NoteLiveChange(Component& c) {
    if (Transform* t = c.transform()) t->NoteSubtreeChanged();
}

void RefreshBuiltIn(Component& c, GameObject& g) {
    // Recorded even when the component is disabled, because Teardown sends OnComponentRemoved only
    // to components that have awoken.
    if (g.activeInHierarchy()) WorldAccess::SetAwoken(c, true);
    const bool want = WantsLive(c, g);
    if (want != WorldAccess::EnabledState(c)) NoteLiveChange(c);
    if (want && !WorldAccess::EnabledState(c)) {
        WorldAccess::SetEnabledState(c, true);
        Lifecycle::Call(c, "OnComponentEnabled", [&] { Lifecycle::NotifyEnabled(c); });
    } else if (!want && WorldAccess::EnabledState(c)) {
        WorldAccess::SetEnabledState(c, false);
        Lifecycle::Call(c, "OnComponentDisabled", [&] { Lifecycle::NotifyDisabled(c); });
    }
}
} // namespace

// Brings one component's recorded state in line with its object and its own switch. Calling it
// again with nothing changed does nothing, so callers need not know what changed. Components
// outside a scene or marked for destruction are left alone.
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
    // Awake depends on the object being active, not on the script being enabled, and the flag goes
    // up first so that a nested Refresh cannot run it twice.
    if (g->activeInHierarchy() && !s.awoken_) {
        s.awoken_ = true;
        Call(s, "Awake", [&] { s.Awake(); });
        if (!self || s.isBeingDestroyed()) return;
    }
    // Worked out after Awake, which may have disabled the script or deactivated its object; in
    // that case OnEnable is not called.
    const bool want = g->activeInHierarchy() && s.enabled_;
    if (want != s.enabledState_) NoteLiveChange(s);
    if (want && !s.enabledState_) {
        s.enabledState_ = true;
        // Listed before OnEnable runs, so that a script disabling itself there is taken off again
        // by the nested Refresh. One whose Start has already run skips the start list and goes
        // straight back to its passes.
        if (!s.started_) {
            S().start.Add(s);
        } else {
            ListPasses(s);
        }
        Call(s, "OnEnable", [&] { s.OnEnable(); });
    } else if (!want && s.enabledState_) {
        s.enabledState_ = false;
        Unlist(s);
        Call(s, "OnDisable", [&] { s.OnDisable(); });
    }
}

void Lifecycle::RefreshTree(GameObject& root) { RefreshTrees({Ref<GameObject>(&root)}); }

// Works in two phases: the active flags of all the trees are final before the first callback, so
// an Awake that looks at another object in them sees its new state. A root without a parent counts
// as having an active one.
void Lifecycle::RefreshTrees(const std::vector<Ref<GameObject>>& roots) {
    std::vector<Ref<Component>> changed;
    for (const auto& ref : roots) {
        if (GameObject* root = ref.Get()) {
            Propagate(*root, root->parent() ? root->parent()->activeInHierarchy() : true, changed);
        }
    }
    for (const auto& ref : changed) {
        // Refresh reads the state afresh, so if an earlier callback deactivated the object again,
        // no OnEnable follows. Components destroyed in the meantime have an empty Ref.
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
    // Fixed before the loop: scripts enabled by a Start are appended past it and get their own
    // Start in the next run.
    const std::size_t count = list.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Script* s = list.items[i];
        if (!s) continue;
        // Off the list and flagged as started before the call, so a Start that throws is not
        // repeated, and a script disabled and enabled again does not queue for a second one.
        list.Remove(*s);
        s->started_ = true;
        const Ref<Script> self(s);
        Call(*s, "Start", [&] { s->Start(); });
        // A script that disabled itself in Start joins no pass now; Refresh lists it when it is
        // enabled again.
        if (!self || !s->enabledState_ || s->isBeingDestroyed()) continue;
        ListPasses(*s);
    }
    list.Compact();
}

namespace {

// A frame pass as ScriptList::Run makes it, except that a run of scripts called through
// their virtual table goes in chunks, asking the cache for the next chunk's scripts while
// this one runs. A script's own fields sit right after the Script base, two cache lines
// from its virtual table pointer; behind a call whose target the processor cannot
// foresee (interleaved types) it cannot run ahead to the next script's memory, and waits
// on both lines every time. A run of direct calls it runs ahead of by itself.
template <Pass P> void RunChunked(ScriptList& list) {
    // With 20 virtual scripts, the first round runs 0 to 7 while fetching 8 to 15, the second runs
    // 8 to 15 while fetching 16 to 19, and the last fetches nothing.
    constexpr std::size_t CHUNK = 8;
    constexpr PassRunner VIRTUAL = &detail::RunPass<P, Script>;
    const std::size_t count = list.items.size();
    auto fetch = [&list, count](std::size_t from) {
        const std::size_t to = std::min(from + CHUNK, count);
        for (std::size_t j = from; j < to; ++j) {
            if (const Script* s = list.items[j]) {
                const char* bytes = reinterpret_cast<const char*>(s);
                __builtin_prefetch(bytes);
                __builtin_prefetch(bytes + sizeof(Script));
            }
        }
    };
    std::size_t i = 0;
    while (i < count) {
        const PassRunner runner = list.runners[i];
        if (runner != VIRTUAL) {
            // The runner returns the index to go on from. A direct run gets the whole remaining
            // range as its limit, a virtual one only its chunk.
            i = runner(list, i, count);
            continue;
        }
        const std::size_t stop = std::min(i + CHUNK, count);
        fetch(stop);
        i = runner(list, i, stop);
    }
    list.Compact();
}

} // namespace

void Lifecycle::RunFixedUpdate() { RunChunked<Pass::Fixed>(S().fixed); }
void Lifecycle::RunUpdate() { RunChunked<Pass::Update>(S().update); }
void Lifecycle::RunLateUpdate() { RunChunked<Pass::Late>(S().late); }

void Lifecycle::ResolveHooks(Script& s) {
    // Looked up once per script. For an unregistered type hooks_ stays null and the next call
    // searches again.
    if (s.hooks_) return;
    if (const TypeInfo* type = TypeRegistry::Of(s)) s.hooks_ = type->scriptHooks();
}

// Must be called from inside a catch handler: the bare throw below raises the current exception
// again to read its message, and with none in flight it would end the process. NAMES is indexed by
// the Pass value, so the two orders must agree.
void ReportPassThrow(const ScriptList& list, std::size_t index, const Script* script, Pass pass) {
    static const char* const NAMES[] = {"FixedUpdate", "Update", "LateUpdate"};
    const char* hook = NAMES[static_cast<int>(pass)];
    // Still listed at its place: alive. Otherwise it removed itself and is not touched.
    const bool alive = index < list.items.size() && list.items[index] == script;
    const Ref<Component> who(alive ? const_cast<Script*>(script) : nullptr);
    try {
        throw;
    } catch (const std::exception& e) {
        Lifecycle::ReportThrow(who, hook, e.what());
    } catch (...) {
        Lifecycle::ReportThrow(who, hook, "unknown exception");
    }
}

std::vector<Ref<Script>> Lifecycle::EnabledScripts() {
    std::vector<Ref<Script>> out;
    ForEachLiveObject(false, [&](GameObject& g) {
        for (const auto& c : g.components()) {
            auto* s = dynamic_cast<Script*>(c.get());
            if (s && s->enabledState_ && !s->isBeingDestroyed()) out.emplace_back(s);
        }
        // False keeps the walk going through all active objects.
        return false;
    });
    return out;
}

void Lifecycle::ReportThrow(const Ref<Component>& component, const char* hook, const char* what) {
    const std::string who = component ? component->DebugName() : std::string("a destroyed component");
    Log::Error("[Engine] {0} threw in {1}: {2}", who, hook, what);
}

namespace {
// A component marked for destruction gets no callback from then on: its listeners
// released, off the frame passes, its routines stopped and its delayed calls cancelled.
void MarkComponentDestroying(Component& c) {
    WorldAccess::MarkDestroying(c);
    SceneChanges::Note(); // followers drop it at their next poll
    NoteLiveChange(c);
    c.tokens().Clear();
    if (Script* s = AsScript(c)) {
        Lifecycle::Unlist(*s);
        RoutineScheduler::Main().StopAllOwnedBy(s);
        DelayedCalls::Main().CancelAll(s->GetInstanceID());
    }
}

// Marks the whole subtree at once, so a later Destroy of a child or of one of its components finds
// the mark and is not queued again.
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
    // Reached only by objects newly marked above, so repeated calls queue an object once.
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
// Parents come before their children, so teardown callbacks run from the root down.
void CollectTree(GameObject& g, std::vector<Ref<Component>>& all) {
    for (const auto& c : g.components()) all.emplace_back(c.get());
    for (const auto& child : g.children()) CollectTree(*child, all);
}

// Sends OnDisable only to a script that is enabled and OnDestroy only to one that has awoken. Each
// flag is cleared before its callback, so a nested teardown does not send it twice.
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
    // Repeated here because OnDisable or OnDestroy may have started routines or scheduled calls
    // after the marking step cleared them.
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
    // Tests for removal in progress, not for the destroying mark: a deferred object arrives here
    // already marked and still has to be removed, while a nested call from its own OnDestroy must
    // stop.
    if (WorldAccess::Removing(g)) return;
    if (g.isTemplate() && !g.parent()) {
        Log::Error("[Engine] DestroyImmediate: '{0}' is the root of a template asset and is not destroyed", g.name);
        return;
    }
    const Ref<GameObject> self(&g);
    MarkDestroying(g);
    WorldAccess::MarkRemoving(g);
    // The list is taken before any callback runs, since callbacks may change the components and
    // children being walked.
    std::vector<Ref<Component>> all;
    CollectTree(g, all);
    for (const auto& ref : all) {
        if (Component* c = ref.Get()) Teardown(*c);
    }
    // A second sweep, after all the callbacks, drops listeners they may have added.
    for (const auto& ref : all) {
        if (Component* c = ref.Get()) c->tokens().Clear();
    }
    if (!self) return;
    // Detach hands over ownership, so the object has left its parent or scene before it is
    // deleted. The reference g is dead after the reset.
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
    // OnDestroy may have removed the component by another route, for example by destroying its
    // whole object; c and g must not be used then.
    if (!self) return;
    c.tokens().Clear();
    WorldAccess::RemoveComponent(*g, c);
}

// Empties the lists and the destroy queue without calling OnDisable or OnDestroy; objects still
// queued are not destroyed by this.
void Lifecycle::Reset() {
    State& st = S();
    st.start.Clear();
    st.fixed.Clear();
    st.update.Clear();
    st.late.Clear();
    st.deferred.clear();
}

} // namespace engine::detail
