/*
 * Keeps friction and bounciness at zero or above when set, and moves the version on so colliders
 * notice.
 */
#include "engine/physics/PhysicsMaterial2D.h"

#include <cmath>

#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::PhysicsMaterial2D, "Engine.PhysicsMaterial2D", engine::DataAsset)

namespace engine {

void PhysicsMaterial2D::SetFriction(float friction) {
    friction_ = std::isfinite(friction) && friction > 0.0f ? friction : 0.0f;
    ++version_;
}

void PhysicsMaterial2D::SetBounciness(float bounciness) {
    bounciness_ = std::isfinite(bounciness) && bounciness > 0.0f ? bounciness : 0.0f;
    ++version_;
}

// The visitor may have written the fields, so every visit counts as a change.
void PhysicsMaterial2D::VisitFields(FieldVisitor& v) {
    v.Field("friction", friction_);
    v.Field("bounciness", bounciness_);
    ++version_;
}

} // namespace engine
