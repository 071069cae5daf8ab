/*
 * Helpers that find, create, copy and destroy game objects, and tell whether a component type may
 * be removed. The creation calls end in engine::Instantiate or GameObject::Create, and prefabs
 * given by path pass through GetResourcePrefab, which logs a failed load. The removal check rests
 * on a table that DeclareRequired fills and CanDestroy reads through Requires, so declarations
 * must be made before the question is asked. Null arguments mostly lead to a null result or no
 * action.
 */
#include "foundation/scene/GameObjectUtils.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "foundation/scene/TransformUtils.h"

namespace Tolvane {

using engine::GameObject;

namespace {

// Created on first use, so declarations made during static initialisation already find the table
// built.
std::map<std::type_index, std::vector<std::type_index>>& Declarations() {
    static std::map<std::type_index, std::vector<std::type_index>> table;
    return table;
}

// The registered type and its registered bases, nearest first.
std::vector<std::type_index> Chain(std::type_index type) {
    // A type missing from the registry yields a chain of just itself, so its base classes are not
    // considered.
    std::vector<std::type_index> chain{type};
    const engine::TypeInfo* info = nullptr;
    for (const engine::TypeInfo* candidate : engine::TypeRegistry::All()) {
        if (candidate->cppType() == type) info = candidate;
    }
    for (const engine::TypeInfo* b = info ? info->base() : nullptr; b; b = b->base()) chain.push_back(b->cppType());
    return chain;
}

} // namespace

GameObject* GameObjectUtils::GetObjectByPath(std::string_view nameOrPath, std::string_view separator) {
    engine::Transform* tf = TransformUtils::GetTransformByPath(nameOrPath, separator);
    return tf ? tf->gameObject() : nullptr;
}

// A null parent is allowed and passes no parent transform to Instantiate; a null prefab gives
// null.
GameObject* GameObjectUtils::AddChild(GameObject* parent, const GameObject* prefab, bool instantiateInWorldSpace) {
    if (!prefab) return nullptr;
    return engine::Instantiate(prefab, parent ? parent->transform() : nullptr, instantiateInWorldSpace);
}

GameObject* GameObjectUtils::AddChild(GameObject* parent, std::string_view path, bool instantiateInWorldSpace) {
    GameObject* prefab = GetResourcePrefab(path);
    return prefab ? AddChild(parent, prefab, instantiateInWorldSpace) : nullptr;
}

GameObject* GameObjectUtils::GetResourcePrefab(std::string_view path) {
    GameObject* prefab = engine::Resources::Load<GameObject>(path);
    if (!prefab) engine::Log::Error("GameObjectHelper:GetResourcePrefab - Invalid path={0}", path);
    return prefab;
}

GameObject* GameObjectUtils::AddChildToPath(std::string_view parentPath, std::string_view path) {
    // A failed load passes null on, and the prefab overload turns it into a null result.
    return AddChildToPath(parentPath, GetResourcePrefab(path));
}

GameObject* GameObjectUtils::AddChildToPath(std::string_view parentPath, const GameObject* prefab) {
    if (!prefab) return nullptr;
    engine::Transform* parent = nullptr;
    // An empty path asks for no parent and gives no warning. A path that is not found is warned
    // about, but the object is still created, without a parent.
    if (!parentPath.empty()) {
        parent = TransformUtils::GetTransformByPath(parentPath, "/");
        if (!parent) engine::Log::Warning("GameObjectHelper:AddChildToPath - Invalid parent path={0}", parentPath);
    }
    return engine::Instantiate(prefab, parent, false);
}

GameObject* GameObjectUtils::CreateGameObjectChild(std::string childName, engine::Transform* parent,
                                                   bool resetTransform) {
    GameObject* child = GameObject::Create(std::move(childName));
    child->transform()->SetParent(parent, true);
    // Comes after SetParent so that the reset has the last word on the child's transform.
    if (resetTransform) TransformUtils::ResetTransform(child->transform());
    return child;
}

void GameObjectUtils::Destroy(GameObject* go) {
    if (engine::Application::isPlaying()) {
        engine::Destroy(go);
    } else {
        engine::DestroyImmediate(go);
    }
}

void GameObjectUtils::SetActive(const std::vector<GameObject*>& objects, bool value) {
    for (GameObject* go : objects) {
        if (go) go->SetActive(value);
    }
}

engine::Component* GameObjectUtils::CopyComponentTo(const engine::Component* source, GameObject* target) {
    if (!source || !target) return nullptr;
    // Looks up the type of the object itself, so a source passed as a base Component pointer is
    // copied as its real type.
    const engine::TypeInfo* info = engine::TypeRegistry::Of(*source);
    if (!info || !info->canCreate()) {
        engine::Log::Error("GameObjectHelper:CopyComponent - type of {0} cannot be created", source->name);
        return nullptr;
    }
    std::unique_ptr<engine::Object> made = info->Create();
    auto* component = dynamic_cast<engine::Component*>(made.get());
    if (!component) return nullptr;
    // Ownership is given up only after the cast succeeds; on the early return above, made still
    // deletes the object.
    made.release();
    engine::Component* added = target->AddComponent(std::unique_ptr<engine::Component>(component));
    // Fields are copied after attaching, so the source's values replace any that were set while
    // the component was added.
    if (added) engine::detail::CopyFieldValues(*source, *added);
    return added;
}

void GameObjectUtils::DeclareRequired(std::type_index type, std::initializer_list<std::type_index> required) {
    // Assigns rather than appends: a second call for the same type replaces its earlier list.
    Declarations()[type] = std::vector<std::type_index>(required);
}

// Both sides are widened to their registered bases. A declaration on a base class thus holds for
// derived components, and a requirement for a base type is met by a derived one. If Door lists
// Collider first, Requires(Door, BoxCollider) is true when BoxCollider is registered with base
// Collider. The comparison uses the first type in each declaration.
bool GameObjectUtils::Requires(std::type_index obj, std::type_index requirement) {
    std::vector<std::type_index> requirementChain = Chain(requirement);
    for (std::type_index declared : Chain(obj)) {
        auto it = Declarations().find(declared);
        if (it == Declarations().end() || it->second.empty()) continue;
        std::type_index first = it->second.front();
        for (std::type_index r : requirementChain) {
            if (r == first) return true;
        }
    }
    return false;
}

// One component that requires t is enough to refuse; a null object has nothing to protect and
// gives true.
bool GameObjectUtils::CanDestroy(const GameObject* go, std::type_index t) {
    if (!go) return true;
    for (const auto& c : go->components()) {
        if (Requires(engine::DynamicTypeOf(*c), t)) return false;
    }
    return true;
}

} // namespace Tolvane

// The name tested is that of the script's most derived type, so a game script inheriting from an
// engine script is still disabled. In the prefix, N opens a nested name and 6 is the length of
// "engine", as the Itanium C++ ABI writes it; renaming that namespace means changing the prefix
// too.
void ComponentUtils::TurnOffAllMono(engine::GameObject* gameObj) {
    if (!gameObj) return;
    for (engine::Script* script : gameObj->GetComponentsInChildren<engine::Script>(true)) {
        // The engine's built-in scripts are the types of its namespace (mangled "N6engine...").
        if (std::string_view(typeid(*script).name()).starts_with("N6engine")) continue;
        script->SetEnabled(false);
    }
}
