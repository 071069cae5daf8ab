/*
 * Builds, links, searches, copies and destroys the objects of a scene tree. Ownership runs
 * downwards through unique_ptr lists: a scene holds its roots, an object holds its children and
 * components, and the parent, transform and scene pointers that lead back are raw and must be
 * updated with every move. New and copied objects take the same route: they are built unlinked,
 * hung into a scene or under a parent through WorldAccess, and only then given to
 * Lifecycle::RefreshTree. Changes to the tree are reported through StructureChanges and the
 * transform stamps. Searches share one depth-first walk that passes over objects being destroyed.
 */
#include "engine/core/GameObject.h"
#include "engine/core/StructureChanges.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Invoke.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

using detail::Lifecycle;
using detail::WorldAccess;

// Puts a Transform at index 0 of components_, a place AttachComponent relies on when it swaps in a
// subtype. The links are set by hand because AttachComponent reads transform_, which does not
// exist yet. The object belongs to no scene until WorldAccess links it.
GameObject::GameObject(std::string n) {
    name = std::move(n);
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->transform_ = t.get();
    t->name = name;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

// Each pass looks at the list again instead of iterating over it, so the loops hold no iterator
// while destructors run. Taking components from the back leaves the Transform at index 0 for last,
// after the components whose transform_ points to it.
GameObject::~GameObject() {
    // Children first, then components in reverse order of addition.
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

// The scene is checked before the name is moved from, so the error can still print it. Linking
// comes before RefreshTree, since AddRoot sets the scene pointer.
GameObject* GameObject::Create(std::string n) {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) {
        Log::Error("[Engine] GameObject::Create('{0}'): no active scene (is the engine initialised?)", n);
        return nullptr;
    }
    auto owned = std::make_unique<GameObject>(std::move(n));
    GameObject* g = owned.get();
    WorldAccess::AddRoot(*scene, std::move(owned));
    Lifecycle::RefreshTree(*g);
    return g;
}

// Accepts 0 to 31; a value such as 32 or -1 is logged and the old layer stays. Setting the layer
// it already has reports no change.
void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("[Engine] SetLayer: layer {0} on '{1}' is outside 0..31; ignored", layer, name);
        return;
    }
    if (layer_ != layer) SceneChanges::Note();
    layer_ = layer;
}

// The change is stamped and noted even for an object outside a scene, but the lifecycle refresh is
// left to objects that are in a scene and not being destroyed.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    transform_->NoteSubtreeChanged();
    StructureChanges::Note();
    if (!scene_ || destroying_) return;
    Lifecycle::RefreshTree(*this);
}

std::string GameObject::Path() const {
    std::string path = name;
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name + "/" + path;
    return path;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    return AttachComponent(std::move(component), true);
}

// Links a component to this object and takes ownership. With runLifecycle false it is only
// attached, so a caller can assemble an object first and refresh it later. The argument must not
// be null; AddComponent checks that for its callers.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component, bool runLifecycle) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->transform_ = transform_;
    c->name = name;
    // Also taken for a plain Transform. This branch returns early, so a replacement gets neither
    // ResolveHooks nor Refresh, whatever runLifecycle says.
    if (auto* t = dynamic_cast<Transform*>(c)) {
        // A Transform subtype takes the place of the present one, in the hierarchy too.
        t->parent_ = transform_->parent_;
        // The child list itself stays with the GameObject; only the count is kept in the transform
        // and has to be carried over.
        t->childCount_ = transform_->childCount_;
        t->version_ = transform_->version_; // moves on below: a follower of the object sees a change
        t->CopyLocalFrom(*transform_);
        // Destroys the old Transform, so everything needed from it must have been copied above.
        // Until the next line transform_ still points to the destroyed one.
        components_[0] = std::move(component);
        transform_ = t;
        // Covers the new Transform too, whose transform_ was set to the old one at the top of this
        // method.
        for (const auto& c : components_) c->transform_ = t;
        for (const auto& child : children_) child->transform_->parent_ = t;
        StructureChanges::Note(); // the old transform goes
        t->MarkChanged();
        return t;
    }
    if (runLifecycle && destroying_) {
        Log::Warning("[Engine] AddComponent on '{0}', which is being destroyed", name);
    }
    if (auto* s = dynamic_cast<Script*>(c)) Lifecycle::ResolveHooks(*s);
    components_.push_back(std::move(component));
    if (runLifecycle && scene_ && !destroying_) {
        // Refresh may run script code that destroys the component, so the result is read back
        // through a Ref and is null in that case.
        const Ref<Component> ref(c);
        Lifecycle::Refresh(*c);
        return ref.Get();
    }
    return c;
}

// Takes the component out of the list before destroying it, so that its destructor sees a
// components_ without it and no erase is under way. An unknown pointer is ignored.
void GameObject::RemoveComponentNow(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it == components_.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    owned.reset();
}

// Returns the first match in list order, and a component of a derived type satisfies a request for
// its base. An unregistered type name gives null, and components without type information are
// passed over.
Component* GameObject::GetComponent(std::string_view typeName) const {
    const TypeInfo* wanted = TypeRegistry::Find(typeName);
    if (!wanted) return nullptr;
    for (const auto& c : components_) {
        if (c->isBeingDestroyed()) continue;
        const TypeInfo* t = TypeRegistry::Of(*c);
        if (t && t->IsSubclassOf(*wanted)) return c.get();
    }
    return nullptr;
}

namespace {
// Returns how many calls completed: a receiver that throws is logged, not counted, and does not
// keep the later ones from being called.
int SendToComponents(const std::vector<std::unique_ptr<Component>>& components, std::string_view methodName,
                     const CallArg& arg) {
    // The targets are fixed before the first call, because a called method may add or remove
    // components and so invalidate iterators into the list. Components added meanwhile are not
    // called; those gone or being destroyed are skipped.
    std::vector<Ref<Component>> targets;
    for (const auto& c : components) targets.emplace_back(c.get());
    int called = 0;
    for (const auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || c->isBeingDestroyed()) continue;
        const TypeInfo* t = TypeRegistry::Of(*c);
        const MethodInfo* m = t ? t->FindMethod(methodName) : nullptr;
        if (!m) continue;
        // Named before the call: it may destroy its receiver at once.
        const std::string who = c->DebugName();
        try {
            m->invoke(*c, arg);
            ++called;
        } catch (const std::exception& e) {
            Log::Error("[Engine] {0} threw in {1}: {2}", who, methodName, e.what());
        }
    }
    return called;
}
} // namespace

int GameObject::SendMessage(std::string_view methodName) { return SendToComponents(components_, methodName, CallArg{}); }

int GameObject::SendMessage(std::string_view methodName, const std::string& text) {
    return SendToComponents(components_, methodName, CallArg{text});
}

int GameObject::SendMessage(std::string_view methodName, Object* argument) {
    return SendToComponents(components_, methodName, CallArg{Ref<Object>(argument)});
}

namespace {
// Keeps empty parts: "a/b" gives "a" and "b", "a/" gives "a" and "", and an empty path gives one
// empty part. The result is therefore never empty. The parts are views into the caller's text and
// must not outlive it.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        parts.push_back(path.substr(start, end - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}
} // namespace

// Matches the path from its last part upwards through the parents. For "A/B" an object named B is
// tried first, then its parent must be A; that A may itself lie deeper in the tree. With "/A/B" it
// must be a root. Inactive objects are not found, and the first match in walk order wins.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    const bool anchored = nameOrPath.front() == '/';
    if (anchored) nameOrPath.remove_prefix(1);
    const std::vector<std::string_view> parts = SplitPath(nameOrPath);
    GameObject* found = nullptr;
    detail::ForEachLiveObject(false, [&](GameObject& g) {
        const GameObject* node = &g;
        for (std::size_t i = parts.size(); i-- > 0;) {
            if (!node || node->name != parts[i]) return false;
            // Not advanced at the first part, so after the loop node is the topmost matched
            // object, the one the anchored test must check.
            if (i > 0) node = node->parent_;
        }
        if (anchored && node->parent_) return false;
        found = &g;
        return true;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    GameObject* found = nullptr;
    detail::ForEachLiveObject(false, [&](GameObject& g) {
        if (g.tag != t) return false;
        found = &g;
        return true;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    detail::ForEachLiveObject(false, [&](GameObject& g) {
        if (g.tag == t) out.push_back(&g);
        // Returning false keeps the walk going, so that every match is collected.
        return false;
    });
    return out;
}

// --- Transform's hierarchy side ------------------------------------------------------

namespace detail {

// Run at each linking, so that no descendant keeps the pointer to the scene it came from.
void WorldAccess::SetSceneRecursive(GameObject& g, Scene* scene) {
    g.scene_ = scene;
    for (const auto& child : g.children_) SetSceneRecursive(*child, scene);
}

std::function<void()> WorldAccess::PrepareParentChange(Transform& t, bool keepsWorldPosition) {
    return t.PrepareParentChange(keepsWorldPosition);
}

// An index from 0 to the list's size inserts there; others append. With three children, 1 makes
// the child the second, while -1 and 4 put it last. The child must already be detached from its
// former place, as nothing here removes it from there.
void WorldAccess::AddChild(GameObject& parent, std::unique_ptr<GameObject> child, int index) {
    GameObject* c = child.get();
    c->parent_ = &parent;
    c->transform_->parent_ = parent.transform_;
    ++parent.transform_->childCount_;
    auto& list = parent.children_;
    if (index < 0 || index > static_cast<int>(list.size())) {
        list.push_back(std::move(child));
    } else {
        list.insert(list.begin() + index, std::move(child));
    }
    SetSceneRecursive(*c, parent.scene_);
    StructureChanges::Note();
    c->transform_->StampSubtree(); // its new ancestors, even when it holds the epoch's stamp
    c->transform()->MarkChanged();
}

void WorldAccess::AddRoot(Scene& scene, std::unique_ptr<GameObject> root, int index) {
    GameObject* r = root.get();
    r->parent_ = nullptr;
    r->transform_->parent_ = nullptr;
    auto& list = scene.roots_;
    if (index < 0 || index > static_cast<int>(list.size())) {
        list.push_back(std::move(root));
    } else {
        list.insert(list.begin() + index, std::move(root));
    }
    SetSceneRecursive(*r, &scene);
    StructureChanges::Note();
    r->transform_->StampSubtree();
    r->transform()->MarkChanged();
}

// Hands ownership to the caller, who must link the object again or let it be destroyed. Null means
// that it was in neither a parent's nor a scene's list. The scene pointers of the subtree stay as
// they were until AddChild or AddRoot rewrites them.
std::unique_ptr<GameObject> WorldAccess::Detach(GameObject& g) {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (g.parent_) {
        list = &g.parent_->children_;
    } else if (g.scene_) {
        list = &g.scene_->roots_;
    }
    if (!list) return nullptr;
    auto it =
        std::find_if(list->begin(), list->end(), [&](const std::unique_ptr<GameObject>& p) { return p.get() == &g; });
    if (it == list->end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list->erase(it);
    StructureChanges::Note();
    // Must come before parent_ is cleared, since the former parent's child count and stamp are
    // reached through it.
    if (g.parent_) {
        --g.parent_->transform_->childCount_;
        g.parent_->transform_->NoteSubtreeChanged();
    }
    g.parent_ = nullptr;
    g.transform_->parent_ = nullptr;
    return owned;
}

// Visits a parent before its children and the persistent scene after the others, which decides the
// match that a search returns first.
void ForEachLiveObject(bool includeInactive, const std::function<bool(GameObject&)>& fn) {
    // Returns true to stop.
    std::function<bool(GameObject&)> walk = [&](GameObject& g) {
        // False here skips the whole subtree but lets the walk go on with the next sibling.
        if (g.isBeingDestroyed()) return false;
        if (!includeInactive && !g.activeInHierarchy()) return false;
        if (fn(g)) return true;
        // Goes by index and reads the size anew each time, because the callback may change the
        // list, which would invalidate iterators.
        for (std::size_t i = 0; i < g.children().size(); ++i) {
            if (walk(*g.children()[i])) return true;
        }
        return false;
    };
    auto walkScene = [&](Scene* scene) {
        if (!scene) return false;
        for (std::size_t i = 0; i < scene->roots().size(); ++i) {
            if (walk(*scene->roots()[i])) return true;
        }
        return false;
    };
    for (int i = 0; i < SceneManager::sceneCount(); ++i) {
        if (walkScene(SceneManager::GetSceneAt(i))) return;
    }
    walkScene(SceneManager::persistentScene());
}

} // namespace detail

// --- object functions -----------------------------------------------------------------

namespace {
// Gives the copy its place, then its pose, and runs the lifecycle last so that Awake already sees
// both. On an early return the copy is still owned here and is destroyed with the parameter.
GameObject* PlaceCopy(std::unique_ptr<GameObject> copy, const GameObject& original, Transform* parent,
                      bool worldPositionStays, const Vector3* position, const Quaternion* rotation) {
    GameObject* g = copy.get();
    const Transform& src = *original.transform();
    const Vector3 worldPos = src.position();
    const Quaternion worldRot = src.rotation();
    // The copy was built without a parent; what its type measures against the parent
    // (a rect's anchored positions) is kept into the new one.
    const std::function<void()> placed =
        WorldAccess::PrepareParentChange(*g->transform(), position || rotation || !parent || worldPositionStays);
    if (parent) {
        if (parent->gameObject()->isTemplate()) {
            Log::Error("[Engine] Instantiate: the parent '{0}' belongs to a template asset",
                       parent->gameObject()->name);
            return nullptr;
        }
        WorldAccess::AddChild(*parent->gameObject(), std::move(copy));
    } else {
        Scene* scene = SceneManager::GetActiveScene();
        if (!scene) {
            Log::Error("[Engine] Instantiate('{0}'): no active scene", original.name);
            return nullptr;
        }
        WorldAccess::AddRoot(*scene, std::move(copy));
    }
    // Has to run after linking, when the new parent is known, and before the world pose is set
    // below.
    if (placed) placed();
    Transform& t = *g->transform();
    // A missing position or rotation is filled in from the original's world pose. With a parent,
    // no pose given and worldPositionStays false, neither branch runs, and the copy's local values
    // count relative to the new parent.
    if (position || rotation) {
        t.SetPosition(position ? *position : worldPos);
        t.SetRotation(rotation ? *rotation : worldRot);
    } else if (!parent || worldPositionStays) {
        t.SetPosition(worldPos);
        t.SetRotation(worldRot);
    }
    // A copy's Awake or OnEnable may remove it at once: hand back null, not freed memory.
    const Ref<GameObject> self(g);
    Lifecycle::RefreshTree(*g);
    return self.Get();
}

GameObject* InstantiateImpl(const GameObject* original, Transform* parent, bool worldPositionStays,
                            const Vector3* position, const Quaternion* rotation) {
    if (!original) {
        Log::Error("[Engine] Instantiate: the object to copy is null");
        return nullptr;
    }
    std::unique_ptr<GameObject> copy = AssetLoader::CloneTree(*original);
    if (!copy) return nullptr;
    copy->name = original->name + "(Clone)";
    // Components carry their object's name, as in the constructor and AttachComponent, so they are
    // renamed with it. Children of the copy keep their names.
    for (const auto& c : copy->components()) c->name = copy->name;
    return PlaceCopy(std::move(copy), *original, parent, worldPositionStays, position, rotation);
}
} // namespace

GameObject* Instantiate(const GameObject* original) {
    return InstantiateImpl(original, nullptr, false, nullptr, nullptr);
}
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return InstantiateImpl(original, parent, worldPositionStays, nullptr, nullptr);
}
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    return InstantiateImpl(original, parent, false, &position, &rotation);
}

namespace detail {
Component* InstantiateComponentCopy(const Component* original, Transform* parent, bool worldPositionStays) {
    if (!original || !original->gameObject()) {
        Log::Error("[Engine] Instantiate: the component to copy is null");
        return nullptr;
    }
    const GameObject& src = *original->gameObject();
    // The copy's component at the same index.
    std::size_t index = 0;
    // With components Transform, A, B the original B has index 2. If A could not be copied, the
    // copy holds only Transform and B, index 2 is out of range, and the search by type below finds
    // B at index 1.
    for (; index < src.components().size(); ++index) {
        if (src.components()[index].get() == original) break;
    }
    // Read before the copy is made, since InstantiateImpl runs lifecycle code.
    const TypeInfo* type = TypeRegistry::Of(*original);
    GameObject* g = InstantiateImpl(&src, parent, worldPositionStays, nullptr, nullptr);
    if (!g) return nullptr;
    if (index < g->components().size()) {
        Component* c = g->components()[index].get();
        // Without type information the index alone decides.
        if (!type || TypeRegistry::Of(*c) == type) return c;
    }
    // Indices differ when a component could not be copied: fall back to the type.
    for (const auto& c : g->components()) {
        if (type && TypeRegistry::Of(*c) == type) return c.get();
    }
    return nullptr;
}
} // namespace detail

// A delay of zero or less goes straight to DeferDestroy. With a delay only a Ref is kept, so an
// object that is gone by then is simply skipped.
void Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        // Owned by the process, not the object: CancelInvoke() on the object cancels
        // its own calls by name, never a pending Destroy of it.
        const Ref<Object> ref(object);
        DelayedCalls::Main().Schedule(
            Ref<Object>(), "Destroy",
            [ref] {
                if (Object* o = ref.Get()) Lifecycle::DeferDestroy(*o);
            },
            delay);
        return;
    }
    Lifecycle::DeferDestroy(*object);
}

void DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        Lifecycle::DestroyNow(*g);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        Lifecycle::DestroyNow(*c);
    } else {
        Log::Warning("[Engine] DestroyImmediate: '{0}' is not a scene object; ignored", object->name);
    }
}

// A component stands for its object. The root moves with its whole subtree by Detach and AddRoot,
// with no lifecycle refresh here, and an object already in the persistent scene is left as it is.
void DontDestroyOnLoad(Object* object) {
    if (!object) return;
    GameObject* g = dynamic_cast<GameObject*>(object);
    if (!g) {
        if (auto* c = dynamic_cast<Component*>(object)) g = c->gameObject();
    }
    if (!g || g->isTemplate()) {
        Log::Warning("[Engine] DontDestroyOnLoad: '{0}' is not a live scene object; ignored", object->name);
        return;
    }
    if (g->parent()) {
        Log::Warning("[Engine] DontDestroyOnLoad only works for root objects; '{0}' has a parent; ignored", g->Path());
        return;
    }
    Scene* persistent = SceneManager::persistentScene();
    if (!persistent || g->scene() == persistent) return;
    std::unique_ptr<GameObject> owned = WorldAccess::Detach(*g);
    if (owned) WorldAccess::AddRoot(*persistent, std::move(owned));
}

} // namespace engine
