#pragma once
// Components: the parts a GameObject is built from.
//   Component - anything attached to a GameObject (Transform, colliders, renderers...);
//               holds event tokens that are released when it is destroyed.
//   Behaviour - a Component with an `enabled` switch.
//   Script    - a Behaviour with the lifecycle hooks (Awake, OnEnable, Start, Update, ...),
//               routines and delayed calls by name. Game classes derive from Script.
// Built-in components (colliders, bodies, renderers, canvases, audio sources) are not
// Scripts; the lifecycle tells them of the same changes through the protected
// OnComponent* hooks below, in the same order as scripts get OnEnable/OnDisable/OnDestroy.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentPool.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;
class Collider2D;
struct Collision2D;
class Camera;

namespace detail {
class Lifecycle;
class WorldAccess;
struct ScriptList;
struct ScriptHooks;
// Defined in ScriptPasses.h.
template <class T> void BindScriptHooks(T& component);
} // namespace detail

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // Pooled by size (see ComponentPool.h); the deleting destructor passes the dynamic size.
    static void* operator new(std::size_t size) { return detail::AllocateComponent(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::FreeComponent(p, size); }

    GameObject* gameObject() const { return gameObject_; }
    // Its object's Transform (kept here: scripts read it every frame).
    Transform* transform() const { return transform_; }
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Keeps an event subscription until this component is marked for destruction (its
    // listener then stops at once); names it as the listener's owner in the log.
    void Track(EventToken token) {
        if (destroying_) return; // released here: the component is on its way out
        token.SetOwner(this);
        tokens_.Add(std::move(token));
    }
    EventTokenList& tokens() { return tokens_; }

    // True between Destroy (of it or its object) and its removal.
    bool isBeingDestroyed() const { return destroying_; }

    // Field hook for types that have no fields; derived types call Base::VisitFields.
    void VisitFields(FieldVisitor&) {}

    // "Type on 'Root/Child'" for logs.
    std::string DebugName() const;

    // True between the lifecycle's enable and disable of this component: it is on a
    // live object that is active in the hierarchy and, for a Behaviour, enabled.
    bool isLive() const { return enabledState_; }

protected:
    // --- engine-internal hooks for built-in components ---------------------------
    // Not called on Scripts (they get OnEnable, OnDisable and OnDestroy). Called at once
    // by the lifecycle, never for template objects; what they throw is logged.
    //   OnComponentEnabled:  it became live (added to an active object, the object or
    //                        an ancestor activated, or the Behaviour enabled).
    //   OnComponentDisabled: it stopped being live (disabled, its object or an ancestor
    //                        deactivated, or just before removal).
    //   OnComponentRemoved:  it is being removed (Destroy, its object destroyed, scene
    //                        unload), after OnComponentDisabled; only for a component
    //                        that was on an active object once, like OnDestroy.
    virtual void OnComponentEnabled() {}
    virtual void OnComponentDisabled() {}
    virtual void OnComponentRemoved() {}

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Script;
    friend class detail::Lifecycle;
    friend class detail::WorldAccess;
    enum class Kind : std::uint8_t { Plain, Behaviour, Script };
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;
    EventTokenList tokens_;
    Kind kind_ = Kind::Plain;
    bool destroying_ = false;
    bool removing_ = false;
    bool awoken_ = false;       // brought up on an active object once
    bool enabledState_ = false; // enabled (OnEnable ran) and not disabled since
};

class Behaviour : public Component {
public:
    Behaviour() { kind_ = Kind::Behaviour; }
    bool enabled() const { return enabled_; }
    // Runs OnEnable/OnDisable at once when "active in hierarchy and enabled" changes.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

private:
    friend class detail::Lifecycle;
    friend class detail::WorldAccess;
    bool enabled_ = true;
};

class Script : public Behaviour {
public:
    Script() { kind_ = Kind::Script; }
    ~Script() override;

    // --- lifecycle hooks -----------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Per-frame hooks. Whether a type overrides them is read from the type when the
    // script is made, so an override may call its base class's version freely.
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // 2D contacts and triggers (called by the physics adapter).
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    // Renderer visibility and camera hooks (called by the render module).
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnPreRender() {}
    virtual void OnPostRender() {}

    // --- routines ------------------------------------------------------------------
    // Owned by this script: stopped when its object is deactivated or destroyed (not
    // when only the script is disabled). Starting on an inactive object logs an error
    // and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // --- delayed calls by bound method name (scaled time) --------------------------
    // The method must be bound with ENGINE_METHOD in the type's registration.
    void Invoke(std::string_view methodName, float delay);
    void InvokeRepeating(std::string_view methodName, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view methodName);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view methodName) const;

    bool hasStarted() const { return started_; }

private:
    friend class detail::Lifecycle;
    friend class detail::WorldAccess;
    friend struct detail::ScriptList;
    // Position in the frame loop's lists (-1: not listed).
    std::int32_t startIndex_ = -1;
    std::int32_t fixedIndex_ = -1;
    std::int32_t updateIndex_ = -1;
    std::int32_t lateIndex_ = -1;
    bool started_ = false;
    // The passes its type uses and how they call it (null: type unknown, all passes).
    const detail::ScriptHooks* hooks_ = nullptr;
};

} // namespace engine

#include "engine/core/GameObject.h"
