#pragma once
// A gem on a floor, or the bonus gem the moving spawner holds: collected on the
// character's touch (a bonus gem first flies to it), or after flying from an
// attraction field. A bonus gem collected raises the stored count that caps them.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "run/pickups/PickupFlight.h"

namespace Quillrun {

class GemPickup : public engine::Script {
public:
    static constexpr float BONUS_GEM_TOUCH_RADIUS = 3.4f;

    engine::Ref<engine::GameObject> collectedFX;
    bool _isCheckpointGem = false;
    float _lerpDuration = 1;
    PickupFlight flight;

    bool followPlayer() const { return flight.followPlayer; }
    void Collect();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    bool _collected = false;
};

} // namespace Quillrun
