#pragma once
// The character's rigid body as the run drives it: velocity, impulses, mass and
// the kinematic and simulated switches. Bound to the object's physics body when
// there is one; without one it only keeps the values (rules tests).
#include <optional>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace Quillrun {

// The 2D world's gravity (the scene loads with none; a run sets the tuning's).
void SetWorldGravity(engine::Vector2 gravity);
engine::Vector2 WorldGravity();

// A ground ray's first hit: where, and the surface normal there.
struct GroundHit {
    engine::Vector2 point;
    engine::Vector2 normal;
};
// Casts a ray against the colliders on the layers of `mask`.
std::optional<GroundHit> CastGroundRay(engine::Vector2 origin, engine::Vector2 direction, float length, int mask);

class PlayerBody {
public:
    void Bind(engine::GameObject* owner);

    engine::Vector2 velocity() const;
    void SetVelocity(engine::Vector2 v);
    void AddImpulse(engine::Vector2 impulse);
    void SetMass(float mass);
    void SetKinematic(bool kinematic);
    bool isKinematic() const { return _kinematic; }
    void SetSimulated(bool simulated);
    bool simulated() const { return _simulated; }

private:
    engine::Ref<engine::Object> _body;
    engine::Vector2 _velocity;
    float _mass = 1;
    bool _kinematic = true;
    bool _simulated = true;
};

} // namespace Quillrun
