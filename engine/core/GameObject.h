#pragma once
// GameObject: a named node of a scene with a tag, a layer, an active switch, one
// Transform (always its first component) and an ordered list of components.
// GameObjects are owned by their scene (roots) or their parent (children); code keeps
// Ref<GameObject>. Also the free object functions: Instantiate, Destroy,
// DestroyImmediate, DontDestroyOnLoad and the finds.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ScriptPasses.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Scene;
class ObjectTemplate;

class GameObject final : public Object {
public:
    // Use GameObject::Create (live) - the constructor is for the engine's loaders.
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // A new active root object in the active scene, with a Transform.
    static GameObject* Create(std::string name = "GameObject");

    std::string tag = "Untagged";
    bool CompareTag(std::string_view t) const { return tag == t; }
    int layer() const { return layer_; }
    // 0..31; other values are logged and ignored.
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs Awake/OnEnable or OnDisable for every script whose state changes, at once.
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    // The scene it lives in; null for template objects (not live).
    Scene* scene() const { return scene_; }
    // True for the objects of a template (asset): they get no callbacks.
    bool isTemplate() const { return scene_ == nullptr; }
    bool isBeingDestroyed() const { return destroying_; }
    // Names from the root down to this object joined by "/".
    std::string Path() const;

    // --- components ----------------------------------------------------------------
    // Adds a T; for a live active object its Awake and OnEnable run before this returns.
    // A Transform subtype replaces the present Transform (keeping its local values).
    template <class T> T* AddComponent();
    // Adds an already made component (by type name from the registry, or a clone).
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T> T* GetComponent() const;
    template <class T> T* GetOrAddComponent();
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    // By registered full or short type name (subclasses match).
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the bound method of that name (ENGINE_METHOD) on every component that has
    // it; a missing receiver is not an error. Returns how many were called.
    int SendMessage(std::string_view methodName);
    // The same with a text argument (a native plug-in's message to a named object).
    int SendMessage(std::string_view methodName, const std::string& text);
    // The same with an object argument (a copy told which object it copies).
    int SendMessage(std::string_view methodName, Object* argument);

    // --- hierarchy (Transform forwards here) ----------------------------------------
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    // --- finds ---------------------------------------------------------------------
    // An active object by name, or by "/" path ("Root/Child"; a leading "/" anchors at
    // a root). Null when none.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Transform;
    friend class Scene;
    friend class Component;
    friend class detail::Lifecycle;
    friend class detail::WorldAccess;

    Component* AttachComponent(std::unique_ptr<Component> component, bool runLifecycle);
    void RemoveComponentNow(Component* component);

    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool removing_ = false;
};

// --- object functions --------------------------------------------------------------

// Copies a live or template object with its subtree and field values; references
// inside the subtree point at the copy. The copy is named "Name(Clone)", goes under
// `parent` (or the active scene's roots) and gets Awake/OnEnable before this returns.
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// Copies the component's object and returns the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent = nullptr,
                                                        bool worldPositionStays = false);
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const Ref<T>& original, Transform* parent = nullptr,
                                                        bool worldPositionStays = false) {
    return Instantiate<T>(original.Get(), parent, worldPositionStays);
}
inline GameObject* Instantiate(const Ref<GameObject>& original) { return Instantiate(original.Get()); }

// GameObject or component: stops its callbacks at once, removes it at the end of the
// frame (after `delay` scaled seconds when given). Idempotent; null is ignored.
void Destroy(Object* object, float delay = 0.0f);
inline void Destroy(const Ref<Object>& object, float delay = 0.0f) { Destroy(object.Get(), delay); }
// Removes at once (OnDisable, OnDestroy, then gone). Idempotent.
void DestroyImmediate(Object* object);
// Moves a root object into the "DontDestroyOnLoad" scene; a non-root is warned about and ignored.
void DontDestroyOnLoad(Object* object);

// First component of T (subclasses match) on an active object across the loaded
// scenes (the persistent scene last); null when none.
template <class T> T* FindObjectOfType(bool includeInactive = false);
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T> int CountObjectsOfType(bool includeInactive = false) {
    return static_cast<int>(FindObjectsOfType<T>(includeInactive).size());
}

namespace detail {
// Depth-first over every live object of the loaded scenes (persistent scene last);
// stops when fn returns true.
void ForEachLiveObject(bool includeInactive, const std::function<bool(GameObject&)>& fn);
Component* InstantiateComponentCopy(const Component* original, Transform* parent, bool worldPositionStays);
} // namespace detail

// --- template definitions ----------------------------------------------------------

template <class T> T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto made = std::make_unique<T>();
    detail::BindScriptHooks(*made);
    return static_cast<T*>(AttachComponent(std::move(made), true));
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->isBeingDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T> T* GameObject::GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->isBeingDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : children_) {
        for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    }
    return out;
}

template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* g = this; g; g = g->parent_) {
        if (!includeInactive && !g->activeInHierarchy_ && !g->isTemplate()) continue;
        if (T* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_ ? gameObject_->GetComponent<T>() : nullptr; }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent, bool worldPositionStays) {
    return dynamic_cast<T*>(detail::InstantiateComponentCopy(original, parent, worldPositionStays));
}

template <class T> T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    detail::ForEachLiveObject(includeInactive, [&](GameObject& g) {
        found = g.GetComponent<T>();
        return found != nullptr;
    });
    return found;
}

template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    detail::ForEachLiveObject(includeInactive, [&](GameObject& g) {
        for (T* t : g.GetComponents<T>()) out.push_back(t);
        return false;
    });
    return out;
}

} // namespace engine
