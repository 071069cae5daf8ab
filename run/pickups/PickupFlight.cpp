/*
 * Blends a pickup toward the moving character, with Start setting the clock that Step measures
 * from.
 */
#include "run/pickups/PickupFlight.h"

#include "engine/math/Vector3.h"
#include "run/player/PlayerController.h"

namespace Quillrun {

void PickupFlight::Start(engine::Transform* own, float now) {
    tf = own;
    _startTime = now;
    followPlayer = true;
}

bool PickupFlight::Step(float now, float lerpDuration) {
    const float t = lerpDuration > 0 ? (now - _startTime) / lerpDuration : 1.0f;
    engine::Transform* own = tf.Get();
    engine::Transform* player = PlayerController::tf.Get();
    if (!own || !player) return false;
    const engine::Vector3 target = player->position() + engine::Vector3(0, ABOVE_PLAYER, 0);
    // Blends from the current position, not the starting one, so the approach is not linear: at t
    // = 0.5 this step covers half of the gap still left.
    own->SetPosition(engine::Vector3::Lerp(own->position(), target, t));
    return t >= 1;
}

} // namespace Quillrun
