#pragma once
// Rotation composition helper.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class QuaternionUtils {
public:
    // (q * ((q^-1 * r) * q)) * q^-1 with r the rotation of angle degrees about
    // axis, in exactly this order; equals r up to rounding for a unit q.
    static engine::Quaternion RotateAround(engine::Quaternion objRotation, engine::Vector3 axis, float angle);
};
