/*
 * Gives the run one interface to the character's physics, whether or not a Rigidbody2D is bound.
 * Getters prefer the body and fall back on stored values; setters write to both. Ground drag works
 * through the same velocity calls, and its strength is derived from the tuning's acceleration and
 * the speed cap. Bind has to come before calls that are meant to reach the body.
 */
#include "run/player/PlayerBody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "services/game/BalanceSettings.h"

namespace Quillrun {

void SetWorldGravity(engine::Vector2 gravity) { engine::Physics2D::SetGravity(gravity); }

std::optional<GroundHit> CastGroundRay(engine::Vector2 origin, engine::Vector2 direction, float length, int mask) {
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(origin, direction, length, engine::LayerMask(static_cast<std::uint32_t>(mask)));
    if (!hit) return std::nullopt;
    return GroundHit{hit.point, hit.normal};
}

void PlayerBody::Bind(engine::GameObject* owner) {
    // Binding a null owner, or one with no Rigidbody2D, switches back to the stored values.
    _body = owner ? owner->GetComponent<engine::Rigidbody2D>() : nullptr;
}

engine::Rigidbody2D* PlayerBody::body() const { return _body.Get(); }

engine::Vector2 PlayerBody::velocity() const {
    // The simulation moves the body by itself, so its own velocity is read rather than the last
    // one set.
    if (engine::Rigidbody2D* b = body()) return b->velocity();
    return _velocity;
}

void PlayerBody::SetVelocity(engine::Vector2 v) {
    if (engine::Rigidbody2D* b = body()) b->SetVelocity(v);
    _velocity = v;
}

void PlayerBody::AddForce(engine::Vector2 force) {
    // Without a body there is no step for a force to act over.
    if (engine::Rigidbody2D* b = body()) b->AddForce(force, engine::ForceMode2D::Force);
}

void PlayerBody::AddImpulse(engine::Vector2 impulse) {
    if (engine::Rigidbody2D* b = body()) {
        b->AddForce(impulse, engine::ForceMode2D::Impulse);
        return;
    }
    // The stored state starts kinematic, so without a body impulses are ignored until
    // SetKinematic(false).
    if (_kinematic || !_simulated) return;
    // An impulse of 6 at mass 2 adds 3 to the velocity; a mass of 0 or less counts as 1.
    _velocity += impulse / (_mass > 0 ? _mass : 1.0f);
}

void PlayerBody::SetMass(float mass) {
    if (engine::Rigidbody2D* b = body()) b->SetMass(mass);
    _mass = mass;
}

void PlayerBody::SetKinematic(bool kinematic) {
    if (engine::Rigidbody2D* b = body()) b->SetIsKinematic(kinematic);
    _kinematic = kinematic;
}

bool PlayerBody::isKinematic() const {
    if (engine::Rigidbody2D* b = body()) return b->isKinematic();
    return _kinematic;
}

void PlayerBody::SetSimulated(bool simulated) {
    if (engine::Rigidbody2D* b = body()) b->SetSimulated(simulated);
    _simulated = simulated;
}

bool PlayerBody::simulated() const {
    if (engine::Rigidbody2D* b = body()) return b->simulated();
    return _simulated;
}

float PlayerBody::GroundDrag(float maxSpeed) {
    // A cap factor of 0 or less (or not a number) would mean no top speed: drag hard instead.
    const float settled = maxSpeed > 1.0f ? SETTLED_SHARE * maxSpeed : SETTLED_SHARE;
    // At this drag, push and loss balance at the settled speed: a cap of 10 settles at 7.5, so an
    // acceleration of 15 gives a drag of 2 per second.
    return BalanceSettings::current().ACCELERATION / settled;
}

void PlayerBody::ApplyGroundDrag(float frameDelta, float maxSpeed) {
    if (frameDelta <= 0) return;
    engine::Vector2 v = velocity();
    // Dividing rather than subtracting keeps a long frame from reversing the motion: a drag of 2
    // over 0.5 s halves the speed.
    v.x /= 1.0f + GroundDrag(maxSpeed) * frameDelta;
    SetVelocity(v);
}

} // namespace Quillrun
