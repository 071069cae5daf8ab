/*
 * Emits falling drops at the first contact point while a collider tagged Player stays in touch,
 * with a random pause between bursts.
 */
#include "run/drawing/DrippingInk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/ParticleSystem.h"

ENGINE_REGISTER_TYPE(Quillrun::DrippingInk, "Quillrun.DrippingInk", engine::Script)

namespace Quillrun {

void DrippingInk::OnCollisionStay2D(const engine::Collision2D& collision) {
    const engine::Collider2D* other = collision.collider;
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    const float now = engine::Time::time();
    // The contact count is checked before GetContact(0) reads the first entry.
    if (!(now > nextEmitTime) || collision.contactCount() == 0) return;
    engine::ParticleSystem* particles = glideParticles.Get();
    if (!particles) return;
    const engine::Vector2 at = collision.GetContact(0).point;
    const float r = static_cast<float>(_random.NextDouble());
    engine::ParticleSystem::EmitParams drop;
    drop.position = engine::Vector3(at.x, at.y, 0);
    // Downward speed runs from 3 to just under 8; a draw of 0.5 gives 5.5.
    drop.velocity = engine::Vector3(0, -(3 + 5 * r), 0);
    particles->Emit(drop, DROPS_PER_EMIT);
    // The pause is below 0.1 s, but drops can only come on a collision callback, so the real gap
    // may be longer.
    nextEmitTime = now + 0.1f * static_cast<float>(_random.NextDouble());
}

void DrippingInk::VisitFields(engine::FieldVisitor& v) {
    v.Field("glideParticles", glideParticles);
    v.Field("nextEmitTime", nextEmitTime);
}

} // namespace Quillrun
