#pragma once
// The critically damped spring the run's followers use (tip, chaser catch-up,
// camera): moves toward a target with a smoothing time, keeping its velocity.
#include <algorithm>
#include <limits>

#include "engine/math/Vector3.h"

namespace Quillrun {

// With a speed limit, the change aimed for in one call is at most maxSpeed times the
// smoothing time; an overshoot lands on the target with velocity 0.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = std::numeric_limits<float>::infinity()) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (deltaTime <= 0) return current;
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float goal = target;
    const float maxChange = maxSpeed * smoothTime;
    float change = current - target;
    // Only a limited change moves the aim, so an unlimited call keeps its exact target.
    if (change > maxChange || change < -maxChange) {
        change = std::clamp(change, -maxChange, maxChange);
        target = current - change;
    }
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        velocity = 0.0f;
    }
    return output;
}

inline engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 target, engine::Vector3& velocity,
                                  float smoothTime, float deltaTime) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

} // namespace Quillrun
