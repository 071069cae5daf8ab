#pragma once
// Hierarchy helpers over transforms: path texts and lookups by path, child
// destroys and toggles, placement changes that leave children where they are,
// depth and ancestry, and component lookups near a transform. No state.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Tolvane {

class TransformUtils {
public:
    // --- paths and lookup ----------------------------------------------------------
    // Names from the top-level object down to tf joined by separator; "" for null.
    static std::string ToPath(const engine::Transform* tf, std::string_view separator = "/");
    // The same below rootTF ("" for rootTF itself); the full path when rootTF is not an ancestor.
    static std::string ToPath(const engine::Transform* tf, const engine::Transform* rootTF,
                              std::string_view separator = "/");
    template <class T>
    requires(std::is_base_of_v<engine::Component, T> && !std::is_base_of_v<engine::Transform, T>) static std::string
        ToPath(const T* component, std::string_view separator = "/") {
        return component ? ToPath(component->transform(), separator) : std::string();
    }
    // Global find first (active objects), then the active scene's roots with a child
    // find below the first part, so inactive objects are found too.
    static engine::Transform* GetTransformByPath(std::string_view path, std::string_view separator = "/");
    static engine::Transform* GetTransformByPath(const engine::Transform* parentTF, std::string_view path);
    // Resolves path, creating each missing level (an empty object, or a copy of
    // prefab) with a reset local placement.
    static engine::Transform* GetOrAddChildByPath(engine::Transform* parent, std::string_view path,
                                                  const engine::GameObject* prefab = nullptr,
                                                  std::string_view separator = "/");
    template <class T> static T* GetComponentByPath(std::string_view path) {
        engine::Transform* tf = GetTransformByPath(path, "/");
        return tf ? tf->gameObject()->GetComponent<T>() : nullptr;
    }

    // --- children ------------------------------------------------------------------
    static std::vector<engine::Transform*> GetAllChildrenTF(const engine::Transform* tf);
    static std::vector<engine::GameObject*> GetGameObjectsInChildren(const engine::Transform* tf,
                                                                     bool includeInactive = false);
    static void DestroyAllChildren(engine::Transform* tf);
    static void DestroyAllChildrenImmediate(engine::Transform* tf);
    static void DestroyChildrenExclude(engine::Transform* tf, const engine::Transform* excludeTF);
    static void DestroyChildren(engine::Transform* tf, std::string_view childrenName);
    static void DestroyChildrenExclude(engine::Transform* tf, std::string_view excludeName);
    static void DestroyChildrenExclude(engine::Transform* tf, const char* excludeName) {
        DestroyChildrenExclude(tf, std::string_view(excludeName));
    }
    static void RenameChildren(engine::Transform* tf, std::string_view newName);
    static void ToggleChildren(engine::Transform* tf, bool isShown = true);
    static void DisableChildren(engine::Transform* tf) { ToggleChildren(tf, false); }
    template <class T> static void DestroyChildrenComponents(engine::Transform* tf) {
        for (engine::Transform* child : GetAllChildrenTF(tf)) {
            if (T* c = child->gameObject()->GetComponent<T>()) engine::Destroy(c);
        }
    }
    template <class T> static void DestroyAllChildrenComponents(engine::Transform* tf, bool includeInactive) {
        for (T* c : tf->gameObject()->GetComponentsInChildren<T>(includeInactive)) engine::Destroy(c);
    }

    // --- components near a transform -------------------------------------------------
    template <class T> static T* GetOrAddComponent(engine::Transform* tf) {
        return tf ? tf->gameObject()->GetOrAddComponent<T>() : nullptr;
    }
    template <class T> static T* GetComponentInSiblings(const engine::Transform* tf) {
        if (!tf) return nullptr;
        if (!tf->parent()) return tf->gameObject()->GetComponent<T>();
        return GetComponentInTopLevelChildren<T>(tf->parent());
    }
    template <class T> static T* GetComponentInTopLevelChildren(const engine::Transform* tf) {
        if (!tf) return nullptr;
        for (engine::Transform* child : GetAllChildrenTF(tf)) {
            if (T* c = child->gameObject()->GetComponent<T>()) return c;
        }
        return nullptr;
    }

    // --- placement -------------------------------------------------------------------
    static void ResetTransform(engine::Transform* tf);
    // Gives rootTransform these world values without moving its children.
    static void SetTransformWithoutAffectingChildren(engine::Transform* rootTransform, engine::Vector3 position,
                                                     engine::Quaternion rotation, engine::Vector3 scale);
    // Hands the children to the parent (keeping their world placement), then destroys tf's object.
    static void DestroyTransformWithoutAffectingChildren(engine::Transform* tf, bool destroyImmediate = false);
    static void SetLossyScale(engine::Transform* trans, engine::Vector3 scale, bool onGlobalAxis);
    // Every descendant gets the world rotation; a top-level root is never turned, no world position moves.
    static void SetRotationRecursively(engine::Transform* rootTransform, engine::Quaternion rotation);
    static void SetRotationRecursively(engine::Transform* rootTransform, engine::Vector3 eulerAngles);
    // Every descendant turns its forward axis towards its parent.
    static void LookAtParentRecursively(engine::Transform* rootTransform);

    // --- ancestry --------------------------------------------------------------------
    static int GetDepth(const engine::Transform* tf);
    static bool IsChildOfTransform(const engine::Transform* parent, const engine::Transform* child);
    static bool IsEitherChildOfTransform(const engine::Transform* transform1, const engine::Transform* transform2);
    static engine::Transform* GetYoungestSharedParent(const engine::Transform* child1, const engine::Transform* child2);

private:
    // The filtered destroys: detached at once while the game runs, else destroyed now.
    static void RemoveChild(engine::Transform* child);
};

} // namespace Tolvane
