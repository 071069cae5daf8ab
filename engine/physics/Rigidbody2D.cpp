/*
 * Holds a rigid body's settings and forwards calls to its solver body, which the physics world
 * creates and updates during a sync. Setters store the value and raise a dirty flag; velocities
 * and forces go straight to the solver body when it can take them, and otherwise wait in pending
 * fields. Getters prefer the live solver body and fall back to the stored value or the Transform.
 * Lengths are scaled on the way into and out of the solver, and angles are in degrees outside it
 * and radians inside.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsScale.h"
#include "engine/physics/PhysicsWorld.h"

ENGINE_REGISTER_TYPE(engine::Rigidbody2D, "Engine.Rigidbody2D", engine::Behaviour, ENGINE_METHOD(WakeUp),
                     ENGINE_METHOD(Sleep))

namespace engine {

using detail::PhysicsWorld;

namespace {
constexpr float S = PHYSICS_METRES_PER_UNIT;
constexpr float U = PHYSICS_UNITS_PER_METRE;
// Larger values overflow the solver's sums into infinities and then poses into NaN.
constexpr float LIMIT = 1.0e9f;
// The limit itself passes, on either side of zero; NaN and infinities fail the first test.
bool Sane(float f) { return std::isfinite(f) && std::fabs(f) <= LIMIT; }
bool Sane(Vector2 v) { return Sane(v.x) && Sane(v.y); }
// Poses and move targets are checked with this alone, so LIMIT does not apply to them.
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
b2Vec2 ToSolver(Vector2 v) { return {v.x * S, v.y * S}; }
} // namespace

// The world lists bodies by raw pointer, so registration must last exactly as long as the object.
Rigidbody2D::Rigidbody2D() { PhysicsWorld::Get().Register(*this); }
Rigidbody2D::~Rigidbody2D() { PhysicsWorld::Get().Unregister(*this); }

// Both halves matter: the flag marks this body as changed, and NoteChange stops the next query
// from skipping its sync.
void Rigidbody2D::MarkDirty() {
    dirty_ = true;
    PhysicsWorld::Get().NoteChange();
}

bool Rigidbody2D::Accept(bool ok, const char* operation) const {
    if (!ok) Log::Warning("[Rigidbody2D] {0}: ignoring a value out of range on {1}", operation, DebugName());
    return ok;
}

// A body pointer belongs to the world of its epoch. Once the epochs differ the pointer may dangle,
// so it is treated as no body and never dereferenced.
b2Body* Rigidbody2D::LiveBody() const { return body_ && epoch_ == PhysicsWorld::Get().epoch() ? body_ : nullptr; }

// Returns null when a push has to be queued: no live body, a body that is not dynamic, or a mass
// still dirty because the world was busy and skipped the sync.
b2Body* Rigidbody2D::ReadyBody() {
    // A mass change waits for the next sync; pushes need it in place first.
    if (massDirty_) PhysicsWorld::Get().Sync();
    b2Body* b = LiveBody();
    return b && !massDirty_ && b->GetType() == b2_dynamicBody ? b : nullptr;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    MarkDirty();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    MarkDirty();
}

// With automatic mass the solver's figure wins once a dynamic body exists; until then this reports
// the stored mass.
float Rigidbody2D::mass() const {
    if (b2Body* b = LiveBody(); b && useAutoMass_ && b->GetType() == b2_dynamicBody) return b->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0.0f) return;
    mass_ = mass;
    // Mass has its own flag because ReadyBody tests it: an impulse right after SetMass must act on
    // the new mass, not the old one.
    massDirty_ = true;
    PhysicsWorld::Get().NoteChange();
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    useAutoMass_ = autoMass;
    massDirty_ = true;
    PhysicsWorld::Get().NoteChange();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    MarkDirty();
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    MarkDirty();
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    MarkDirty();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    MarkDirty();
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    detection_ = mode;
    MarkDirty();
}

void Rigidbody2D::SetSharedMaterial(Ref<PhysicsMaterial2D> material) { sharedMaterial_ = material; }

Vector2 Rigidbody2D::velocity() const {
    if (b2Body* b = LiveBody()) return {b->GetLinearVelocity().x * U, b->GetLinearVelocity().y * U};
    return pendingVelocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (!Accept(Sane(velocity), "SetVelocity")) return;
    // While the solver is stepping the value is parked instead, and velocity() goes on reporting
    // the body's present one.
    if (b2Body* b = LiveBody(); b && !PhysicsWorld::Get().world()->IsLocked()) {
        b->SetLinearVelocity(ToSolver(velocity));
    } else {
        pendingVelocity_ = velocity;
    }
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* b = LiveBody()) return b->GetAngularVelocity() * Mathf::Rad2Deg;
    return pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!Accept(Sane(degreesPerSecond), "SetAngularVelocity")) return;
    if (b2Body* b = LiveBody()) {
        b->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
    } else {
        pendingAngularVelocity_ = degreesPerSecond;
    }
}

Vector2 Rigidbody2D::position() const {
    if (b2Body* b = LiveBody()) return {b->GetPosition().x * U, b->GetPosition().y * U};
    const Vector3 p = transform() ? transform()->position() : Vector3();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vector2 position) {
    if (!Finite(position) || !transform()) return;
    // The z is carried over, so moving the body in the plane keeps its depth.
    const Vector3 p = transform()->position();
    // The Transform leads; the body follows at the next sync, or now when it may.
    transform()->SetPosition(Vector3(position.x, position.y, p.z));
    FollowTransformNow();
}

float Rigidbody2D::rotation() const {
    if (b2Body* b = LiveBody()) return b->GetAngle() * Mathf::Rad2Deg;
    return transform() ? transform()->eulerAngles().z : 0.0f;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees) || !transform()) return;
    // Sets the whole rotation, so any tilt about x or y is lost.
    transform()->SetRotation(Quaternion::Euler(0.0f, 0.0f, degrees));
    FollowTransformNow();
}

// Without this sync, position() and rotation() would still return the old pose right after a set,
// since they read the live body first. With no live body they read the Transform, so nothing is
// needed.
void Rigidbody2D::FollowTransformNow() {
    PhysicsWorld& world = PhysicsWorld::Get();
    if (LiveBody() && !world.IsBusy()) world.Sync();
}

// Only records the target and leaves the Transform and body alone; a later call replaces an
// earlier one.
void Rigidbody2D::MovePosition(Vector2 position) {
    if (!Finite(position)) return;
    moveTarget_ = position;
    hasMoveTarget_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    rotateTarget_ = degrees;
    hasRotateTarget_ = true;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Accept(Sane(force), "AddForce")) return;
    if (b2Body* b = ReadyBody()) {
        if (mode == ForceMode2D::Impulse) {
            b->ApplyLinearImpulseToCenter(ToSolver(force), true);
        } else {
            b->ApplyForceToCenter(ToSolver(force), true);
        }
        return;
    }
    // Before the body (or its mass) is in place: applied at the next sync.
    (mode == ForceMode2D::Impulse ? pendingImpulse_ : pendingForce_) += force;
}

void Rigidbody2D::AddRelativeForce(Vector2 force, ForceMode2D mode) {
    const float a = rotation() * Mathf::Deg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    // Turns the force from the body's axes to world axes: at 90 degrees, (1, 0) becomes (0, 1).
    AddForce({force.x * c - force.y * s, force.x * s + force.y * c}, mode);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode) {
    if (!Accept(Sane(force) && Sane(position), "AddForceAtPosition")) return;
    if (b2Body* b = ReadyBody()) {
        if (mode == ForceMode2D::Impulse) {
            b->ApplyLinearImpulse(ToSolver(force), ToSolver(position), true);
        } else {
            b->ApplyForce(ToSolver(force), ToSolver(position), true);
        }
        return;
    }
    // Off-centre pushes wait as a push through the centre plus the torque they make.
    const Vector2 centre = worldCenterOfMass();
    // The arm is in game units, like the force. With r = (2, 0) and force (0, 3) the torque is 2 *
    // 3 - 0 * 0 = 6, counter-clockwise. Without a live body the centre is taken to be the
    // position.
    const Vector2 r = position - centre;
    AddForce(force, mode);
    AddTorque(r.x * force.y - r.y * force.x, mode);
}

// Torque is force times arm and both are lengths to scale, hence S twice; this matches
// AddForceAtPosition, which scales each one separately. Queued torques add up rather than replace
// each other.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!Accept(Sane(torque), "AddTorque")) return;
    if (b2Body* b = ReadyBody()) {
        if (mode == ForceMode2D::Impulse) {
            b->ApplyAngularImpulse(torque * S * S, true);
        } else {
            b->ApplyTorque(torque * S * S, true);
        }
        return;
    }
    (mode == ForceMode2D::Impulse ? pendingAngularImpulse_ : pendingTorque_) += torque;
}

bool Rigidbody2D::IsAwake() const {
    b2Body* b = LiveBody();
    // A body not yet in the solver counts as awake; WakeUp and Sleep do nothing for it and are not
    // remembered.
    return b ? b->IsAwake() : true;
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = LiveBody()) b->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    if (b2Body* b = LiveBody()) b->SetAwake(false);
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    if (b2Body* b = LiveBody()) return {b->GetWorldCenter().x * U, b->GetWorldCenter().y * U};
    return position();
}

void Rigidbody2D::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("bodyType", bodyType_);
    v.Field("simulated", simulated_);
    v.Field("mass", mass_);
    v.Field("useAutoMass", useAutoMass_);
    v.Field("gravityScale", gravityScale_);
    v.Field("drag", drag_);
    v.Field("angularDrag", angularDrag_);
    v.Field("freezeRotation", freezeRotation_);
    v.Field("collisionDetectionMode", detection_);
    v.Field("sharedMaterial", sharedMaterial_);
    v.Field("velocity", pendingVelocity_);
    v.Field("angularVelocity", pendingAngularVelocity_);
    // A visitor may have written any field directly, bypassing the setters, so each visit marks
    // settings and mass as changed.
    dirty_ = massDirty_ = true;
    PhysicsWorld::Get().NoteChange();
}

} // namespace engine
