/*
 * Carries the axis rotation into the frame of objRotation and back out, without normalising any
 * input or the result.
 */
#include "foundation/math/QuaternionUtils.h"

engine::Quaternion QuaternionUtils::RotateAround(engine::Quaternion objRotation, engine::Vector3 axis, float angle) {
    const engine::Quaternion q = objRotation;
    const engine::Quaternion qInv = engine::Quaternion::Inverse(q);
    const engine::Quaternion r = engine::Quaternion::AngleAxis(angle, axis);
    return (q * ((qInv * r) * q)) * qInv;
}
