#include "run/player/PlayerBody.h"

#include "engine/core/GameObject.h"

namespace Quillrun {

namespace {
engine::Vector2 worldGravity;
}

void SetWorldGravity(engine::Vector2 gravity) { worldGravity = gravity; }

engine::Vector2 WorldGravity() { return worldGravity; }

std::optional<GroundHit> CastGroundRay(engine::Vector2, engine::Vector2, float, int) { return std::nullopt; }

void PlayerBody::Bind(engine::GameObject* owner) { (void)owner; }

engine::Vector2 PlayerBody::velocity() const { return _velocity; }

void PlayerBody::SetVelocity(engine::Vector2 v) { _velocity = v; }

void PlayerBody::AddImpulse(engine::Vector2 impulse) {
    if (_kinematic || !_simulated) return;
    _velocity += impulse / (_mass > 0 ? _mass : 1.0f);
}

void PlayerBody::SetMass(float mass) { _mass = mass; }

void PlayerBody::SetKinematic(bool kinematic) { _kinematic = kinematic; }

void PlayerBody::SetSimulated(bool simulated) { _simulated = simulated; }

} // namespace Quillrun
