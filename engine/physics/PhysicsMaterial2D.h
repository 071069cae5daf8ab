#pragma once
// Surface of colliders: friction and bounciness. An asset shared by any number of
// colliders and bodies; changing it reaches every collider that uses it at the next
// physics sync.
#include <cstdint>

#include "engine/data/Resources.h"

namespace engine {

class PhysicsMaterial2D : public DataAsset {
public:
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    // Moves on every change, so colliders re-read only what changed.
    std::uint32_t version() const { return version_; }

    void VisitFields(FieldVisitor& v);

    static constexpr float DEFAULT_FRICTION = 0.4f;

private:
    float friction_ = DEFAULT_FRICTION;
    float bounciness_ = 0.0f;
    std::uint32_t version_ = 1;
};

} // namespace engine
