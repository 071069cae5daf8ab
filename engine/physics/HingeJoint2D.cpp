/*
 * Holds a hinge's settings and reports its world points, while the solver's own joint is left to
 * the physics world. Each setter stores its value, then marks the joint dirty and tells the world
 * that something changed, so no setter touches the solver directly. The anchor queries read the
 * live solver joint when there is one and otherwise work from the Transforms.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsScale.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

ENGINE_REGISTER_TYPE(engine::HingeJoint2D, "Engine.HingeJoint2D", engine::Behaviour)

namespace engine {

using detail::PhysicsWorld;

namespace {
constexpr float U = PHYSICS_UNITS_PER_METRE;
Vector2 Flat(Vector3 v) { return {v.x, v.y}; }
} // namespace

HingeJoint2D::HingeJoint2D() { PhysicsWorld::Get().Register(*this); }
HingeJoint2D::~HingeJoint2D() { PhysicsWorld::Get().Unregister(*this); }

void HingeJoint2D::MarkDirty() {
    dirty_ = true;
    PhysicsWorld::Get().NoteChange();
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
    // Null passes even when the reference already reads null if the joint had let go of a body:
    // this clears that state, so the hinge can hold to the world.
    if (connectedBody_.Get() == body && (body || !hadConnected_)) return;
    connectedBody_ = body;
    hadConnected_ = false;
    configured_ = false;
    MarkDirty();
}

void HingeJoint2D::SetAnchor(Vector2 anchor) {
    anchor_ = anchor;
    MarkDirty();
}

void HingeJoint2D::SetConnectedAnchor(Vector2 anchor) {
    connectedAnchor_ = anchor;
    // Counts as configured, so auto mode does not replace a point given by hand.
    configured_ = true;
    MarkDirty();
}

void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    if (on) configured_ = false;
    MarkDirty();
}

void HingeJoint2D::SetEnableCollision(bool on) {
    enableCollision_ = on;
    MarkDirty();
}

// A pointer kept from an earlier epoch counts as no joint, so the anchor queries never dereference
// it.
bool HingeJoint2D::isInWorld() const { return joint_ != nullptr && epoch_ == PhysicsWorld::Get().epoch(); }

Vector2 HingeJoint2D::WorldAnchor() const {
    if (isInWorld()) return {joint_->GetAnchorA().x * U, joint_->GetAnchorA().y * U};
    return transform() ? Flat(transform()->TransformPoint(Vector3(anchor_.x, anchor_.y, 0.0f))) : anchor_;
}

Vector2 HingeJoint2D::WorldConnectedAnchor() const {
    if (isInWorld()) return {joint_->GetAnchorB().x * U, joint_->GetAnchorB().y * U};
    const Rigidbody2D* body = connectedBody_.Get();
    if (body && body->transform())
        return Flat(body->transform()->TransformPoint(Vector3(connectedAnchor_.x, connectedAnchor_.y, 0.0f)));
    // With no connected body the anchor is already a world point.
    return connectedAnchor_;
}

void HingeJoint2D::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("connectedBody", connectedBody_);
    v.Field("anchor", anchor_);
    v.Field("connectedAnchor", connectedAnchor_);
    v.Field("autoConfigureConnectedAnchor", autoConfigure_);
    v.Field("enableCollision", enableCollision_);
    // Loaded or copied fields stand as given: an authored connected anchor is used as it
    // is. A joint that has let go of a destroyed body stays let go.
    if (connectedBody_.Get()) hadConnected_ = false;
    configured_ = !autoConfigure_;
    MarkDirty();
}

} // namespace engine
