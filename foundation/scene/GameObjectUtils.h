#pragma once
// Scene-object helpers: lookup by path, new children from templates (given or
// loaded from the resources folder), destroys that follow the game's state,
// field-by-field component copies and required-component checks.
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/FieldCopy.h"
#include "engine/data/TypeRegistry.h"

namespace Tolvane {

class GameObjectUtils {
public:
    static engine::GameObject* GetObjectByPath(std::string_view nameOrPath, std::string_view separator = "/");
    // A copy of prefab under parent (the top level when null); the template's placement
    // is local to the parent unless instantiateInWorldSpace.
    static engine::GameObject* AddChild(engine::GameObject* parent, const engine::GameObject* prefab,
                                        bool instantiateInWorldSpace = false);
    // Null (the load already logged) when the resources folder has no template there.
    static engine::GameObject* AddChild(engine::GameObject* parent, std::string_view path,
                                        bool instantiateInWorldSpace = false);
    static engine::GameObject* AddChild(engine::GameObject* parent, const char* path,
                                        bool instantiateInWorldSpace = false) {
        return AddChild(parent, std::string_view(path), instantiateInWorldSpace);
    }
    static engine::GameObject* GetResourcePrefab(std::string_view path);
    static engine::GameObject* AddChildToPath(std::string_view parentPath, std::string_view path);
    // An unresolved parent path is warned about and the copy made at the top level.
    static engine::GameObject* AddChildToPath(std::string_view parentPath, const engine::GameObject* prefab);
    static engine::GameObject* CreateGameObjectChild(std::string childName, engine::Transform* parent,
                                                     bool resetTransform = true);
    // At the end of the frame while the game runs, at once otherwise.
    static void Destroy(engine::GameObject* go);
    static void SetActive(const std::vector<engine::GameObject*>& objects, bool value);

    template <class T> static T* GetOrAddComponent(engine::GameObject* go) { return go->GetOrAddComponent<T>(); }
    template <class T> static T* GetComponentInOldestParent(engine::GameObject* go) {
        return go->transform()->root()->gameObject()->GetComponentInChildren<T>(false);
    }
    // A new component of source's own type on target with source's field values.
    template <class T> static T* CopyComponent(const engine::Component* source, engine::GameObject* target) {
        return dynamic_cast<T*>(CopyComponentTo(source, target));
    }
    template <class T> static T* CopyComponent(const engine::Component* source, T* target) {
        if (source && target) engine::detail::CopyFieldValues(*source, *target);
        return target;
    }

    // Records that components of `type` need the listed types (first, second, third).
    static void DeclareRequired(std::type_index type, std::initializer_list<std::type_index> required);
    template <class T, class... R> static void DeclareRequired() { DeclareRequired(typeid(T), {typeid(R)...}); }
    // Whether a declaration on obj (or a registered base) names requirement, or a
    // base of it, first.
    static bool Requires(std::type_index obj, std::type_index requirement);
    // False when some component on go requires t.
    static bool CanDestroy(const engine::GameObject* go, std::type_index t);

private:
    static engine::Component* CopyComponentTo(const engine::Component* source, engine::GameObject* target);
};

} // namespace Tolvane

// Get-or-add next to a component, and switching off a subtree's scripts.
class ComponentUtils {
public:
    template <class T> static T* GetOrAddComponent(engine::Component* cmpt) {
        return cmpt->gameObject()->GetOrAddComponent<T>();
    }
    // Disables every script of the game's own types on the object and its descendants,
    // inactive ones included.
    static void TurnOffAllMono(engine::GameObject* gameObj);
};
