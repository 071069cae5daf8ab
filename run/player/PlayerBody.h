#pragma once
// The character's rigid body as the run drives it: velocity, impulses, mass and
// the kinematic and simulated switches, over the object's Rigidbody2D. Without a
// body (rules tests) it keeps the values itself. Also the ground drag the run's
// physics choices add while the character touches ground (docs/run-physics.md).
#include <optional>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Rigidbody2D;
} // namespace engine

namespace Quillrun {

// The 2D world's gravity (the scene loads with none; a run sets the tuning's).
void SetWorldGravity(engine::Vector2 gravity);

// A ground ray's first hit: where, and the surface normal there.
struct GroundHit {
    engine::Vector2 point;
    engine::Vector2 normal;
};
// Casts a ray against the colliders on the layers of `mask`.
std::optional<GroundHit> CastGroundRay(engine::Vector2 origin, engine::Vector2 direction, float length, int mask);

class PlayerBody {
public:
    // The share of the speed cap factor `maxSpeed` that the push and the ground drag
    // settle at on flat ground, with the tuning's push (docs/run-physics.md).
    static constexpr float SETTLED_SHARE = 0.75f;
    // Horizontal speed lost per second per unit of speed while on the ground: the
    // tuning's push of ACCELERATION per second settles at SETTLED_SHARE x maxSpeed
    // (more with speed upgrades and the climb bonus).
    static float GroundDrag(float maxSpeed);

    void Bind(engine::GameObject* owner);

    engine::Vector2 velocity() const;
    void SetVelocity(engine::Vector2 v);
    void AddImpulse(engine::Vector2 impulse);
    // A continuous force over the next physics step (a body is needed).
    void AddForce(engine::Vector2 force);
    void SetMass(float mass);
    void SetKinematic(bool kinematic);
    bool isKinematic() const;
    void SetSimulated(bool simulated);
    bool simulated() const;
    // One step of ground drag on the horizontal speed, for the character's speed cap factor.
    void ApplyGroundDrag(float frameDelta, float maxSpeed);

private:
    engine::Rigidbody2D* body() const;
    engine::Ref<engine::Rigidbody2D> _body;
    engine::Vector2 _velocity;
    float _mass = 1;
    bool _kinematic = true;
    bool _simulated = true;
};

} // namespace Quillrun
