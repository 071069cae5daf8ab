#pragma once
// On a surface the character rides: while the character touches it, ink drips from
// the contact point, two drops at a time at short random intervals.
#include "engine/core/Component.h"
#include "engine/math/Random.h"

namespace engine {
class ParticleSystem;
struct Collision2D;
} // namespace engine

namespace Quillrun {

class DrippingInk : public engine::Script {
public:
    static constexpr int DROPS_PER_EMIT = 2;

    engine::Ref<engine::ParticleSystem> glideParticles;
    float nextEmitTime = 0;

    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnCollisionStay2D(const engine::Collision2D& collision) override;

private:
    // A sequence of its own, so drips never shift the draws the world's floors take.
    engine::SeededRandom _random{0x1dc0};
};

} // namespace Quillrun
