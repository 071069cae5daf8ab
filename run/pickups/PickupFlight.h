#pragma once
// The flight of an attracted coin or gem toward the run's character: a blend from
// where it is to 1.5 units above the character, complete after its lerp duration.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Quillrun {

class PickupFlight {
public:
    static constexpr float ABOVE_PLAYER = 1.5f;

    bool followPlayer = false;
    float _startTime = 0;
    engine::Ref<engine::Transform> tf;

    // Starts (or starts again from now) the flight of the given transform.
    void Start(engine::Transform* own, float now);
    // One frame of the flight; true when it has arrived (t >= 1). Without a character
    // the pickup stays where it is.
    bool Step(float now, float lerpDuration);
};

} // namespace Quillrun
