/*
 * Stores a transform's place as local position, rotation and scale, and derives the world values
 * from the parent chain on demand. Derived values are kept with a bit each in cached_, while the
 * world setters convert into the parent's space, write the local value and end with MarkChanged.
 * Changes travel down through MarkChildrenChanged and up through StampSubtree. SetParent also
 * moves ownership of the game object from one list to another, keeping the world pose if asked.
 * The rest finds relatives or changes the order of siblings.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

using detail::WorldAccess;

// The children's world values are built on this transform's, so a change here makes theirs out of
// date as well.
void Transform::MarkChildrenChanged() {
    if (GameObject* g = gameObject()) {
        for (const auto& child : g->children()) child->transform()->MarkChanged();
    }
}

// The epoch moves on only when subtreeRead_ is set, so a burst of changes in between shares one
// number. That lets the walk upwards stop at the first ancestor already holding it: whatever
// stamped that one stamped those above it too. After one child has changed, a change to its
// sibling stops at their common parent.
void Transform::StampSubtree() {
    if (subtreeRead_) {
        ++subtreeEpoch_;
        subtreeRead_ = false;
    }
    // This transform unconditionally: it may hold the epoch's stamp from another place
    // in the hierarchy (just moved here), where its new ancestors do not.
    subtreeStamp_ = subtreeEpoch_;
    for (Transform* t = parent_; t && t->subtreeStamp_ != subtreeEpoch_; t = t->parent_) t->subtreeStamp_ = subtreeEpoch_;
}

// Only the parent's matrix is needed, since a transform's own rotation and scale do not move its
// origin.
Vector3 Transform::ComputePosition() const {
    // Returned from the local, not read back from the cache just written.
    const Vector3 p = parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
    worldPosition_ = p;
    cached_ |= POSITION;
    return p;
}

void Transform::SetPosition(Vector3 p) {
    const Transform* par = parent();
    localPosition_ = par ? par->InverseTransformPoint(p) : p;
    MarkChanged();
}

Quaternion Transform::rotation() const {
    if (!(cached_ & ROTATION)) {
        const Transform* par = parent();
        worldRotation_ = par ? par->rotation() * localRotation_ : localRotation_;
        cached_ |= ROTATION;
    }
    return worldRotation_;
}

void Transform::SetRotation(Quaternion q) {
    const Transform* par = parent();
    // Solves parent * local = q for local, hence the inverse on the left. Normalizing keeps
    // rounding errors from building up over repeated calls.
    localRotation_ = (par ? Quaternion::Inverse(par->rotation()) * q : q).normalized();
    MarkChanged();
}

// Multiplies the scales axis by axis and ignores rotations between levels, so under a rotated,
// unevenly scaled parent it is only an approximation. A local (1, 3, 1) under (2, 1, 1) gives (2,
// 3, 1).
Vector3 Transform::lossyScale() const {
    if (!(cached_ & SCALE)) {
        const Transform* par = parent();
        worldScale_ = par ? Vector3::Scale(localScale_, par->lossyScale()) : localScale_;
        cached_ |= SCALE;
    }
    return worldScale_;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

// The result refers to the cached member, whose contents change when it is next recomputed. Copy
// it to keep an old pose.
const Matrix4x4& Transform::ComputeMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    cached_ |= MATRIX;
    return worldMatrix_;
}

Vector3 Transform::TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }

namespace {
// A zero scale has flattened its axis and cannot be undone, so that axis yields 0 instead of
// infinity or NaN: (6, 4, 5) by (2, 0, 1) gives (3, 0, 5).
Vector3 DivideSafe(Vector3 v, Vector3 s) {
    return {s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f, s.z != 0.0f ? v.z / s.z : 0.0f};
}
} // namespace

// Undoes the chain from the root down, and at each level removes translation, then rotation, then
// scale, the reverse of how the matrix applies them. For an unrotated root at (10, 0, 0) with
// scale 2, the point (14, 0, 0) becomes (2, 0, 0).
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    const Transform* par = parent();
    const Vector3 local = par ? par->InverseTransformPoint(p) : p;
    return DivideSafe(Quaternion::Inverse(localRotation_) * (local - localPosition_), localScale_);
}

// Works from this transform outwards to the root. Positions play no part, because a vector has a
// direction and length but no place.
Vector3 Transform::TransformVector(Vector3 v) const {
    Vector3 r = localRotation_ * Vector3::Scale(v, localScale_);
    const Transform* par = parent();
    return par ? par->TransformVector(r) : r;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    const Transform* par = parent();
    const Vector3 local = par ? par->InverseTransformVector(v) : v;
    return DivideSafe(Quaternion::Inverse(localRotation_) * local, localScale_);
}

void Transform::Translate(Vector3 delta, Space space) {
    if (space == Space::World) {
        SetPosition(position() + delta);
    } else {
        SetPosition(position() + TransformDirection(delta));
    }
}

// The side of the product picks the axes: q on the right turns about the object's own axes, q on
// the left about the world's.
void Transform::Rotate(Vector3 eulerDeg, Space space) {
    const Quaternion q = Quaternion::Euler(eulerDeg);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float angleDeg, Space space) {
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angleDeg, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angleDeg, axis) * rotation());
    }
}

// A null newParent makes the object a root of its current scene. Everything that can be refused
// with a message is checked before Detach, so those failures leave the hierarchy untouched.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* g = gameObject();
    if (!g) return;
    if (newParent == parent()) return;
    if (g->isBeingDestroyed()) return;
    if (newParent) {
        // IsChildOf also returns true for the transform itself, so this refuses self-parenting
        // too. A cycle would leave objects owning each other, and upward walks such as root()
        // would never end.
        if (newParent->IsChildOf(this)) {
            Log::Error("[Engine] SetParent: '{0}' cannot go under its own descendant '{1}'", g->Path(),
                       newParent->gameObject()->Path());
            return;
        }
        if (newParent->gameObject()->isTemplate() != g->isTemplate()) {
            Log::Error("[Engine] SetParent: '{0}' and '{1}' are not both live (or both template) objects", g->Path(),
                       newParent->gameObject()->Path());
            return;
        }
    }
    // Read while the old parent is still in place, since the same calls answer relative to the new
    // one after the move.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    Scene* scene = g->scene();
    if (!newParent && !scene) {
        Log::Error("[Engine] SetParent: '{0}' has no scene to become a root of", g->name);
        return;
    }
    // Prepared before the detach, and the callback, which may be empty, runs once the object has
    // its new owner.
    const std::function<void()> moved = WorldAccess::PrepareParentChange(*this, worldPositionStays);
    std::unique_ptr<GameObject> owned = WorldAccess::Detach(*g);
    if (!owned) return; // a template root has no owner list here
    if (newParent) {
        WorldAccess::AddChild(*newParent->gameObject(), std::move(owned));
    } else {
        WorldAccess::AddRoot(*scene, std::move(owned));
    }
    if (moved) moved();
    if (worldPositionStays) {
        // Both setters now convert against the new parent. Scale has no world setter, so it is
        // divided by hand: a world scale of 4 under a parent scaled by 2 becomes 2. The direct
        // write to localScale_ is why MarkChanged follows.
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Transform* par = parent();
        localScale_ = par ? DivideSafe(worldScale, par->lossyScale()) : worldScale;
        MarkChanged();
    }
    if (g->scene()) detail::Lifecycle::RefreshTree(*g);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const { return gameObject() ? static_cast<int>(gameObject()->children().size()) : 0; }

Transform* Transform::GetChild(int index) const {
    if (!gameObject() || index < 0 || index >= childCount()) return nullptr;
    return gameObject()->children()[index]->transform();
}

// Each part of the path selects a direct child, so "Arm/Hand" needs Hand right below Arm. The
// first child with a matching name wins, and a later one of the same name is not tried if the rest
// of the path fails.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    std::size_t start = 0;
    while (node && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        const Transform* next = nullptr;
        for (const auto& child : node->gameObject()->children()) {
            if (child->name == part) {
                next = child->transform();
                break;
            }
        }
        node = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(node == this ? nullptr : node);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    if (!ancestor) return false;
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == ancestor) return true;
    }
    return false;
}

namespace {
// Finds the list that owns g, or null when it has neither parent nor scene. The const_cast lets
// SetSiblingIndex reorder children that are otherwise exposed read-only.
std::vector<std::unique_ptr<GameObject>>* SiblingList(GameObject& g) {
    if (g.parent()) return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&g.parent()->children());
    if (g.scene()) return &WorldAccess::Roots(*g.scene());
    return nullptr;
}
} // namespace

// 0 is also the answer when there is no list, so it does not prove that the object is the first of
// several.
int Transform::GetSiblingIndex() const {
    GameObject* g = gameObject();
    auto* list = g ? SiblingList(*g) : nullptr;
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == g) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* g = gameObject();
    auto* list = g ? SiblingList(*g) : nullptr;
    if (!list || list->empty()) return;
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    // The pointer is moved out first, so erasing its slot does not destroy the object. The target
    // counts positions after the removal: moving A from 0 to 2 in A B C D leaves B C D, then gives
    // B C A D.
    std::unique_ptr<GameObject> owned = std::move((*list)[from]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(owned));
    if (parent_) parent_->StampSubtree(); // the order below it changed
}

// Any index past the end would do, as SetSiblingIndex clamps it to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(childCount() - 1)->SetParent(nullptr, true);
}

} // namespace engine
