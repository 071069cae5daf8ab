#pragma once
// Position, rotation and scale of a GameObject, local to its parent, with the world
// forms computed through the parent chain and cached until something changes. The
// hierarchy itself (parent and ordered children) belongs to the GameObjects;
// Transform forwards to it.
//
// version() moves on whenever the world placement may have changed: a local change
// of this transform or of an ancestor, or a re-parenting. Followers (colliders
// without a body, culling, layout) keep the version they last read of a transform
// and re-read its world values only when it differs. Each transform counts on its
// own (no shared counter on the hot path): compare versions of the same transform.
//
// subtreeVersion() moves on with any change at or below a transform: a placement
// change of it or of any descendant (so also of an ancestor, which moves them all), a
// child added, removed or re-ordered below it, an object below it (de)activated, or a
// component's NoteSubtreeChanged(). A follower of a whole subtree (a group's cached
// bounds, a canvas's gathered draw list) compares it with the value it last read.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SceneChanges.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;

    // Moves on with every change of the world placement (see above).
    std::uint64_t version() const { return version_; }
    // Moves on with any change in this subtree (see above). Values of one transform only.
    std::uint64_t subtreeVersion() const {
        subtreeRead_ = true;
        return subtreeStamp_;
    }
    // Makes this transform's and its ancestors' subtreeVersion() move on: for a component
    // whose drawn content or box changed without a transform change.
    void NoteSubtreeChanged() {
        if (subtreeStamp_ != subtreeEpoch_ || subtreeRead_) StampSubtree();
    }

    // --- local -------------------------------------------------------------------
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        MarkChanged();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q.normalized();
        MarkChanged();
    }
    // Puts back a local pose read from localPosition() and localRotation() bit for bit
    // (SetLocalRotation normalises): for a pose lent out and returned.
    void RestoreLocalPose(Vector3 position, Quaternion rotation) {
        localPosition_ = position;
        localRotation_ = rotation;
        MarkChanged();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        MarkChanged();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) {
        localRotation_ = Quaternion::Euler(e);
        MarkChanged();
    }

    // --- world -------------------------------------------------------------------
    Vector3 position() const { return (cached_ & POSITION) ? worldPosition_ : ComputePosition(); }
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // World scale, ignoring any skew from rotated parents.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    const Matrix4x4& localToWorldMatrix() const { return (cached_ & MATRIX) ? worldMatrix_ : ComputeMatrix(); }
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDeg, Space space = Space::Self);
    void Rotate(Vector3 axis, float angleDeg, Space space = Space::Self);

    // --- hierarchy ---------------------------------------------------------------
    Transform* parent() const { return parent_; }
    // Re-parents; worldPositionStays keeps the world position, rotation and scale.
    // Null makes it a root object of its current scene. Refuses cycles (logged).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    // Null when out of range.
    Transform* GetChild(int index) const;
    // Child by "/" path, inactive children included; null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Takes position, rotation and scale from another transform (replacing one type by another).
    void CopyLocalFrom(const Transform& other) {
        localPosition_ = other.localPosition_;
        localRotation_ = other.localRotation_;
        localScale_ = other.localScale_;
        MarkChanged();
    }

protected:
    // Called just before this transform moves under another parent (or, for a fresh copy,
    // into the hierarchy); the returned call, when set, runs once the move is done. A UI
    // rect keeps anchored positions with it, which the new parent's size would move.
    virtual std::function<void()> PrepareParentChange(bool keepsWorldPosition) {
        (void)keepsWorldPosition;
        return {};
    }

private:
    friend class detail::WorldAccess;
    friend class GameObject;
    // New version and cleared world cache for this transform and every descendant.
    void MarkChanged() {
        SceneChanges::Note();
        ++version_;
        cached_ = 0;
        NoteSubtreeChanged();
        if (childCount_ > 0) MarkChildrenChanged();
    }
    void MarkChildrenChanged();
    // Stamps this transform and its ancestors with the present epoch, opening a new
    // epoch first when a stamp of the present one was read. A stamp of the present
    // epoch implies the same stamp on every ancestor, so the walk stops at the first
    // ancestor that has it: a change costs one compare once its chain is stamped.
    void StampSubtree();
    Vector3 ComputePosition() const;
    const Matrix4x4& ComputeMatrix() const;

    enum : std::uint8_t { POSITION = 1, ROTATION = 2, SCALE = 4, MATRIX = 8 };
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    // What a move and a world read touch, side by side. The hierarchy links are kept
    // by the hierarchy operations beside the GameObjects' own, so world reads and
    // change marks need not visit the GameObject. World values are valid while
    // their bit is set in cached_.
    std::uint32_t childCount_ = 0;
    mutable std::uint8_t cached_ = 0;
    std::uint64_t version_ = 1;
    std::uint64_t subtreeStamp_ = 0;
    static inline std::uint64_t subtreeEpoch_ = 1;
    static inline bool subtreeRead_ = false; // a stamp of the present epoch was read
    Transform* parent_ = nullptr;
    Vector3 localPosition_;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_;
    mutable Matrix4x4 worldMatrix_;
};

} // namespace engine
