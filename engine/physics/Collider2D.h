#pragma once
// Base of the 2D shapes. A collider belongs to the nearest Rigidbody2D on its object
// or above it; without one it is static and follows its Transform. The Transform's
// world scale scales the shape. A trigger reports overlaps (OnTrigger*2D) instead of
// pushing; others report contacts (OnCollision*2D) to the scripts of the collider's
// object and of its body's object. Shapes are checked and cut into pieces the solver
// accepts, so no outline can stop the program; changes made while the world steps or
// reports contacts are applied after.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/FieldVisitor.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
namespace detail {
// One quad of a ribbon as the solver holds it: its corners in the body's space (metres),
// the pieces made of it and their mass, so an unchanged quad is kept as it is.
struct RibbonCell {
    Vector2 corners[4];
    std::vector<b2Fixture*> fixtures;
    float mass = 0.0f, inertia = 0.0f;
    Vector2 moment; // mass times centre
    // Which of its pair sides end the ribbon: only those are moved in under the solver's
    // skin, so neighbouring quads meet without a notch.
    enum : std::uint8_t { FIRST_PAIR = 1, SECOND_PAIR = 2 };
    std::uint8_t ends = 0;
};
class PhysicsWorld;
class LayerContactFilter;
} // namespace detail

// Shape pieces in the collider's own space (game units, offset applied), before the
// Transform: what a collider type hands the world to build.
struct ColliderShapes {
    struct Circle {
        Vector2 center;
        float radius = 0.0f;
    };
    std::vector<Circle> circles;
    // Closed outlines of any form (concave, crossed, with repeats).
    std::vector<std::vector<Vector2>> outlines;
    // Open polylines; each segment collides from both sides.
    std::vector<std::vector<Vector2>> polylines;
    // Closed outlines of ribbons: n pairs of edge points, out along one edge and back along
    // the other (point i pairs with point 2n-1-i). The quad between two neighbouring pairs
    // is a piece of its own, so a ribbon that grows at one end and shrinks at the other is
    // rebuilt there only.
    std::vector<std::vector<Vector2>> ribbons;
};

class Collider2D : public Behaviour {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    // Mass per square unit, used when the body takes its mass from its shapes.
    float density() const { return density_; }
    void SetDensity(float density);
    Ref<PhysicsMaterial2D> sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(Ref<PhysicsMaterial2D> material);
    // One-way surface: a contact carries the other collider only while its normal (out
    // of this collider) lies within half the arc of this object's up direction; other
    // contacts are let through and not reported. 360 degrees (the default): solid all round.
    float surfaceArc() const { return surfaceArc_; }
    void SetSurfaceArc(float degrees);
    bool IsOneWay() const { return surfaceArc_ < 360.0f; }

    // The body this collider is part of; null for a static collider on its own.
    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the shape (z from the Transform, no depth); the all-zero
    // box while the collider is not in the world (inactive, disabled, no valid shape).
    Bounds bounds() const;
    // Whether the world point lies inside the shape.
    bool OverlapPoint(Vector2 point) const;
    // Whether this collider currently touches the other (after the last step).
    bool IsTouching(const Collider2D* other) const;
    // Solver pieces the shape became (0 when it is not in the world or all degenerate).
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }
    bool isInWorld() const { return body_ != nullptr; }

    void VisitFields(FieldVisitor& v);

protected:
    virtual void CollectShapes(ColliderShapes& out) const = 0;
    // Subtypes call this when their shape changed; the world rebuilds it at its next sync.
    void MarkShapeDirty();
    void OnComponentEnabled() override { MarkShapeDirty(); }
    void OnComponentDisabled() override { MarkShapeDirty(); }

private:
    friend class detail::PhysicsWorld;
    friend class detail::LayerContactFilter;
    friend class Rigidbody2D;

    bool isTrigger_ = false;
    Vector2 offset_;
    float density_ = 1.0f;
    Ref<PhysicsMaterial2D> sharedMaterial_;
    float surfaceArc_ = 360.0f;

    // World state.
    b2Body* body_ = nullptr;    // the body the pieces sit on
    b2Body* ownBody_ = nullptr; // this collider's static body when it has no Rigidbody2D
    Rigidbody2D* rigidbody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    // The ribbon quads the last rebuild made (their pieces last in fixtures_), kept so the
    // next rebuild reuses the quads that did not change; plainFixtures_ counts the others.
    std::vector<detail::RibbonCell> cells_;
    std::size_t plainFixtures_ = 0;
    bool cellsTrigger_ = false;
    float cellsDensity_ = 0.0f;
    std::ptrdiff_t cellsShift_ = 1; // pairs the ribbon grew by at its newest end, last rebuild
    // Forgets the solver pieces (they were freed or are about to be).
    void ForgetPieces();
    std::uint32_t epoch_ = 0;
    std::uint32_t bodiesEpochSeen_ = 0;
    std::uint32_t materialVersion_ = 0;
    const PhysicsMaterial2D* materialSeen_ = nullptr;
    int index_ = -1;
    int layer_ = 0;
    std::uint64_t seenVersion_ = 0, seenBodyVersion_ = 0;
    // Scripts that hear this collider's contacts, found once per dispatch.
    std::vector<Ref<Script>> listeners_;
    std::uint32_t listenersStamp_ = 0;
    bool dirty_ = true;
    // Mass of the drawn shape in the body's space (solver units, about the body origin).
    float shapeMass_ = 0.0f, shapeInertia_ = 0.0f;
    Vector2 shapeCenter_;
    // Pose the pieces were built for (world pose of the Transform, or its pose relative to the body).
    Vector3 builtPosition_, builtScale_;
    Quaternion builtRotation_;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    void VisitFields(FieldVisitor& v);

protected:
    void CollectShapes(ColliderShapes& out) const override;

private:
    Vector2 size_ = Vector2::one();
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    void VisitFields(FieldVisitor& v);

protected:
    void CollectShapes(ColliderShapes& out) const override;

private:
    float radius_ = 0.5f;
};

// One or more closed outlines (paths); each may be concave or cross itself.
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();
    // The first path.
    const std::vector<Vector2>& points() const;
    void SetPoints(std::vector<Vector2> points);
    int pathCount() const { return static_cast<int>(paths_.size()); }
    void SetPathCount(int count);
    // Empty for an index out of range.
    std::vector<Vector2> GetPath(int index) const;
    // Grows the path list when needed; a negative index is ignored.
    void SetPath(int index, std::vector<Vector2> points);
    // A path that is a ribbon of n pairs of edge points, out along one edge and back along
    // the other (point i pairs with point 2n-1-i): cut into one piece per quad between
    // neighbouring pairs, and rebuilt only where its quads changed.
    void SetRibbonPath(int index, std::vector<Vector2> points);
    int GetTotalPointCount() const;
    void VisitFields(FieldVisitor& v);

protected:
    void CollectShapes(ColliderShapes& out) const override;

private:
    void SetPathAs(int index, std::vector<Vector2> points, bool ribbon);
    struct Path {
        std::vector<Vector2> points;
        bool ribbon = false; // set at run time only
        void VisitFields(FieldVisitor& v) { v.Field("points", points); }
    };
    std::vector<Path> paths_;
};

// An open line through its points (a chain of segments), solid from both sides.
class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D();
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    int pointCount() const { return static_cast<int>(points_.size()); }
    int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }
    void VisitFields(FieldVisitor& v);

protected:
    void CollectShapes(ColliderShapes& out) const override;

private:
    std::vector<Vector2> points_;
};

} // namespace engine
