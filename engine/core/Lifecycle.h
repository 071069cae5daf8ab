#pragma once
// Engine-internal: the frame loop's script lists and the low-level tree operations
// the loaders and the scene manager use. Game code does not include this.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine::detail {

class Lifecycle {
public:
    // Brings the component's callbacks in line with its flags: for a script Awake on
    // first activation, OnEnable/OnDisable on a change of "active in hierarchy and
    // enabled"; for a built-in component OnComponentEnabled/OnComponentDisabled.
    static void Refresh(Component& component);
    // Recomputes activeInHierarchy below (and including) `root` from its parent and
    // runs the callbacks for every component whose state changed, depth first.
    static void RefreshTree(GameObject& root);
    // The same for several roots at once (a scene coming up): every flag is set before
    // the first callback, so an Awake finds the objects that come after it.
    static void RefreshTrees(const std::vector<Ref<GameObject>>& roots);

    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    // Every script with OnEnable run (live, active and enabled), depth first over the scenes.
    static std::vector<Ref<Script>> EnabledScripts();

    static void Unlist(Script& script);
    // A script added as a made object (clone, by type name): its hooks from the registry.
    static void ResolveHooks(Script& script);
    // Marks for removal at the end of the frame.
    static void DeferDestroy(Object& object);
    static void ProcessDeferredDestroys();
    static void DestroyNow(GameObject& object);
    static void DestroyNow(Component& component);
    static void Reset();

    // Runs fn, logging what it throws with the component's name. The component is
    // named through a Ref taken before the call: fn may destroy it at once.
    template <class F> static void Call(Component& component, const char* hook, F&& fn) {
        const Ref<Component> self(&component);
        try {
            fn();
        } catch (const std::exception& e) {
            ReportThrow(self, hook, e.what());
        } catch (...) {
            ReportThrow(self, hook, "unknown exception");
        }
    }
    static void ReportThrow(const Ref<Component>& component, const char* hook, const char* what);
    // The built-in hooks (protected on Component).
    static void NotifyEnabled(Component& c) { c.OnComponentEnabled(); }
    static void NotifyDisabled(Component& c) { c.OnComponentDisabled(); }
    static void NotifyRemoved(Component& c) { c.OnComponentRemoved(); }
};

class WorldAccess {
public:
    // Tree building without callbacks (loaders, Instantiate, scenes).
    static void AddChild(GameObject& parent, std::unique_ptr<GameObject> child, int index = -1);
    static void AddRoot(Scene& scene, std::unique_ptr<GameObject> root, int index = -1);
    static std::unique_ptr<GameObject> Detach(GameObject& object);
    // What the transform's type keeps across a move to another parent (see Transform).
    static std::function<void()> PrepareParentChange(Transform& t, bool keepsWorldPosition);
    static void SetSceneRecursive(GameObject& object, Scene* scene);
    static Component* AttachQuiet(GameObject& object, std::unique_ptr<Component> component) {
        return object.AttachComponent(std::move(component), false);
    }
    static void SetActiveQuiet(GameObject& object, bool active) { object.activeSelf_ = active; }
    static void SetEnabledQuiet(Behaviour& behaviour, bool enabled) { behaviour.enabled_ = enabled; }
    static void SetLayerQuiet(GameObject& object, int layer) { object.layer_ = layer; }
    static std::vector<std::unique_ptr<GameObject>>& Roots(Scene& scene) { return scene.roots_; }
    static void SetSceneLoaded(Scene& scene, bool loaded) { scene.loaded_ = loaded; }

    // Flags the lifecycle keeps on objects.
    static void SetActiveInHierarchy(GameObject& g, bool v) { g.activeInHierarchy_ = v; }
    static void MarkDestroying(GameObject& g) { g.destroying_ = true; }
    static void MarkDestroying(Component& c) { c.destroying_ = true; }
    static bool Removing(const GameObject& g) { return g.removing_; }
    static bool Removing(const Component& c) { return c.removing_; }
    static void MarkRemoving(GameObject& g) { g.removing_ = true; }
    static void MarkRemoving(Component& c) { c.removing_ = true; }
    static bool EnabledState(const Component& c) { return c.enabledState_; }
    static void SetEnabledState(Component& c, bool v) { c.enabledState_ = v; }
    static bool Awoken(const Component& c) { return c.awoken_; }
    static void SetAwoken(Component& c, bool v) { c.awoken_ = v; }
    static bool IsScript(const Component& c) { return c.kind_ == Component::Kind::Script; }
    static void RemoveComponent(GameObject& g, Component& c) { g.RemoveComponentNow(&c); }
};

} // namespace engine::detail
