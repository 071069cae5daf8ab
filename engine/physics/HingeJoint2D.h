#pragma once
// Pins the Rigidbody2D on its object to another body (or to a point of the world)
// at one shared point, about which both may turn freely. `anchor` is in the joint
// object's local space, `connectedAnchor` in the connected body's (in world space
// when there is none); with `autoConfigureConnectedAnchor` the connected anchor is
// taken, when the two are first joined, where the anchor then stands, so they stay
// as they were. The solver's joint follows the components: it is made at the next
// physics sync once both bodies are in the world, and goes when either body leaves
// it (disabled, deactivated, destroyed). A joint whose connected body is destroyed
// lets go for good (it does not fall back to the world) until it is given another.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/FieldVisitor.h"
#include "engine/math/Vector2.h"

class b2Joint;

namespace engine {

class Rigidbody2D;
namespace detail {
class PhysicsWorld;
}

class HingeJoint2D : public Behaviour {
public:
    HingeJoint2D();
    ~HingeJoint2D() override;

    // Null: the joint holds its body to the world at `connectedAnchor`.
    Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 anchor);
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    // Whether the two joined bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);

    // True while the solver holds the joint (both bodies in the world).
    bool isInWorld() const;
    // The anchor's and the connected anchor's world points, game units (they meet while
    // the joint holds).
    Vector2 WorldAnchor() const;
    Vector2 WorldConnectedAnchor() const;

    void VisitFields(FieldVisitor& v);

protected:
    void OnComponentEnabled() override { MarkDirty(); }
    void OnComponentDisabled() override { MarkDirty(); }

private:
    friend class detail::PhysicsWorld;
    void MarkDirty();

    Ref<Rigidbody2D> connectedBody_;
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConfigure_ = true;
    bool enableCollision_ = false;

    // World state.
    b2Joint* joint_ = nullptr;
    std::uint32_t epoch_ = 0;
    int index_ = -1;
    bool dirty_ = true;
    // A connected body was given and has been seen: once it is gone the joint holds nothing.
    bool hadConnected_ = false;
    // The connected anchor was configured for the body given (auto mode does it once).
    bool configured_ = false;
    bool warnedNoBody_ = false;
};

} // namespace engine
