#pragma once
// A body the physics world moves: dynamic (forces, gravity, contacts), kinematic
// (moved by its velocity only, pushes dynamic bodies) or static. Every Collider2D on
// its object or below it (down to the next body) is part of it. Values are game
// units, degrees and game masses; the world converts them (PhysicsScale.h). The body
// enters the world at the next physics sync after its object is active and the
// component enabled, and writes its pose back into the Transform after each step; a
// Transform moved by code teleports the body.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Enum.h"
#include "engine/data/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
ENGINE_ENUM(RigidbodyType2D, "Engine.RigidbodyType2D", Dynamic, Kinematic, Static)

// Force: applied over the next step (mass x units/s^2). Impulse: a change of momentum
// now (mass x units/s).
enum class ForceMode2D { Force = 0, Impulse = 1 };
ENGINE_ENUM(ForceMode2D, "Engine.ForceMode2D", Force, Impulse)

enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };
ENGINE_ENUM(CollisionDetectionMode2D, "Engine.CollisionDetectionMode2D", Discrete, Continuous)

// Interpolate: the body's object is drawn between its last two physics poses, by how
// far the frame has gone into the next step, so it moves smoothly at any frame rate.
// Its Transform keeps the physics pose for everything but drawing.
enum class RigidbodyInterpolation2D { None = 0, Interpolate = 1 };
ENGINE_ENUM(RigidbodyInterpolation2D, "Engine.RigidbodyInterpolation2D", None, Interpolate)

class Collider2D;
namespace detail {
class PhysicsWorld;
}

class Rigidbody2D : public Behaviour {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }
    // A body that is not simulated takes no part in contacts, queries or motion.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // Explicit mass (default 1), kept when shapes or the Transform's scale change,
    // unless useAutoMass takes the mass from the colliders' density and area.
    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool autoMass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
    // Used by its colliders that have no material of their own.
    Ref<PhysicsMaterial2D> sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(Ref<PhysicsMaterial2D> material);

    // Units per second; degrees per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // The body's own pose (world units, degrees); setting it teleports.
    Vector2 position() const;
    void SetPosition(Vector2 position);
    float rotation() const;
    void SetRotation(float degrees);
    // Kinematic bodies reach the target over the next step (pushing what is in the
    // way); other bodies are placed there.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
    // mass x units^2 per second^2 (Force) or per second (Impulse), counter-clockwise.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();
    // The world-space centre of mass, game units.
    Vector2 worldCenterOfMass() const;
    // True while the body is in the physics world.
    bool isInWorld() const { return body_ != nullptr; }

    RigidbodyInterpolation2D interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation2D mode) { interpolation_ = mode; }
    // Where the object is drawn this frame (world space): with interpolation, between the
    // pose before and after the last step; otherwise, or once code has moved the
    // Transform since that step, the Transform's own pose.
    Vector3 drawnPosition() const;
    Quaternion drawnRotation() const;

    void VisitFields(FieldVisitor& v);

protected:
    void OnComponentEnabled() override { MarkDirty(); }
    void OnComponentDisabled() override { MarkDirty(); }

private:
    friend class detail::PhysicsWorld;
    friend class Collider2D;
    void MarkDirty();
    b2Body* LiveBody() const;
    b2Body* ReadyBody();
    void FollowTransformNow();
    // Logs a refused value.
    bool Accept(bool ok, const char* operation) const;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float mass_ = 1.0f;
    bool useAutoMass_ = false;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    Ref<PhysicsMaterial2D> sharedMaterial_;

    // Held until the body enters the world.
    Vector2 pendingVelocity_;
    bool velocityPending_ = false; // set on a live body while the world was locked
    float pendingAngularVelocity_ = 0.0f;
    Vector2 pendingForce_, pendingImpulse_;
    float pendingTorque_ = 0.0f, pendingAngularImpulse_ = 0.0f;
    bool hasMoveTarget_ = false, hasRotateTarget_ = false, movedThisStep_ = false;
    Vector2 moveTarget_, velocityBeforeMove_;
    float rotateTarget_ = 0.0f, angularBeforeMove_ = 0.0f;

    // World state.
    b2Body* body_ = nullptr;
    std::uint32_t epoch_ = 0;
    int index_ = -1;
    bool dirty_ = true;
    bool massDirty_ = true;
    std::uint64_t seenVersion_ = 0;
    Vector3 lastPosition_;
    Quaternion lastRotation_;
    // Interpolation: the poses before and after the last step, and the Transform's
    // version they hold for.
    RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
    bool hasDrawPoses_ = false;
    Vector3 drawFrom_, drawTo_;
    Quaternion drawFromRotation_, drawToRotation_;
    std::uint64_t drawVersion_ = 0;
    // While drawn poses are shown (inside the frame's drawing): the physics pose to put back.
    bool showingDrawn_ = false;
    Vector3 heldLocalPosition_;
    Quaternion heldLocalRotation_;
    std::uint64_t shownVersion_ = 0;
    std::vector<Collider2D*> colliders_;
};

} // namespace engine
