/*
 * Vector helpers that mostly work on each axis separately, plus angle wrapping and clamping, built
 * on a few local scalar functions. ClampRotation depends on WrapAngle, and WrapAngle on Repeat, to
 * bring an angle into one turn before it is limited. WrapVector uses the float MathUtils::Wrap, so
 * its ranges follow the rules there. No state is kept, and GetMinMax is the one function that
 * changes its arguments in place.
 */
#include "foundation/math/VectorUtils.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "foundation/math/MathUtils.h"

namespace Tolvane {

namespace {

// lo wins when lo > hi and v < lo.
float ClampScalar(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The clamp catches rounding in the subtraction. A tiny negative t can round up to length itself,
// so the result may equal length.
float Repeat(float t, float length) { return ClampScalar(t - std::floor(t / length) * length, 0.0f, length); }

// Zero counts as positive, so the result is never 0; NaN gives -1.
float SignScalar(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// A comparison with NaN is false, so b is returned whenever either value is NaN; the same holds
// for MaxScalar.
float MinScalar(float a, float b) { return a < b ? a : b; }
float MaxScalar(float a, float b) { return a > b ? a : b; }

} // namespace

engine::Vector2 VectorUtils::Clamp(engine::Vector2 vector, engine::Vector2 min, engine::Vector2 max) {
    return {ClampScalar(vector.x, min.x, max.x), ClampScalar(vector.y, min.y, max.y)};
}

engine::Vector3 VectorUtils::Clamp(engine::Vector3 vector, engine::Vector3 min, engine::Vector3 max) {
    return {ClampScalar(vector.x, min.x, max.x), ClampScalar(vector.y, min.y, max.y),
            ClampScalar(vector.z, min.z, max.z)};
}

// Shifts by one turn at most: -400 becomes -40 before the clamp, but -800 becomes -440. Negative
// angles within a turn stay negative, unlike in WrapAngle.
float VectorUtils::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return ClampScalar(angle, min, max);
}

float VectorUtils::ClampRotation(float angle, float minAngle, float maxAngle, float angleOffset) {
    // Moving the origin half a turn away puts the wrap point opposite angleOffset, so the
    // deviation from it runs from -180 to 180 without a jump near the offset. With offset 0 and
    // limits -45 and 45, an angle of 90 wraps to 270, deviates by 90, is clamped to 45 and returns
    // 405. The result thus sits a full turn above the offset plus the deviation.
    const float o = angleOffset + 180.0f;
    return o + 180.0f + ClampScalar(WrapAngle(angle - o) - 180.0f, minAngle, maxAngle);
}

float VectorUtils::WrapAngle(float angle) {
    // An infinity would otherwise come out of the remainder arithmetic as NaN.
    if (std::isinf(angle)) return 0.0f;
    // fmod keeps the result of adding 360 until non-negative, without a loop
    // that would never end for angles too large for +360 to change them.
    if (angle < 0.0f) {
        angle = std::fmod(angle, 360.0f);
        if (angle < 0.0f) angle += 360.0f;
    }
    return Repeat(angle, 360.0f);
}

float VectorUtils::DistanceScale(engine::Vector3 a, engine::Vector3 b, float xMultiplier, float yMultiplier,
                                 float zMultiplier) {
    return DistanceScale(a, b, engine::Vector3(xMultiplier, yMultiplier, zMultiplier));
}

float VectorUtils::DistanceScale(engine::Vector3 a, engine::Vector3 b, engine::Vector3 multiplier) {
    // Scaling comes before measuring, so a multiplier of 0 drops its axis: (0, 0, 0) and (3, 4, 0)
    // with multiplier (1, 0, 1) are 3 apart.
    return engine::Vector3::Distance(engine::Vector3::Scale(a, multiplier), engine::Vector3::Scale(b, multiplier));
}

engine::Vector3 VectorUtils::MidPoint(engine::Vector3 a, engine::Vector3 b) { return a + (b - a) * 0.5f; }

engine::Vector3 VectorUtils::Abs(engine::Vector3 vector) {
    return {std::fabs(vector.x), std::fabs(vector.y), std::fabs(vector.z)};
}

engine::Vector3 VectorUtils::AlignToNearestWorldAxis(engine::Vector3 v) {
    const float ax = std::fabs(v.x);
    const float ay = std::fabs(v.y);
    const float az = std::fabs(v.z);
    // Ties go to x, then y. The kept component retains its sign and size, so (1, -3, 2) gives (0,
    // -3, 0), not a unit vector.
    if (ax >= ay && ax >= az) return {v.x, 0.0f, 0.0f};
    if (ay >= az) return {0.0f, v.y, 0.0f};
    return {0.0f, 0.0f, v.z};
}

engine::Vector3 VectorUtils::Sign(engine::Vector3 v) { return {SignScalar(v.x), SignScalar(v.y), SignScalar(v.z)}; }

engine::Vector3 VectorUtils::SnapToGrid(engine::Vector3 vector, float gridSizeX, float gridSizeY, float gridSizeZ,
                                        float offsetX, float offsetY, float offsetZ) {
    // In the default rounding mode halves go to the even multiple: with grid size 1, 0.5 snaps to
    // 0 and 1.5 to 2. The offset is added after rounding, so it shifts the result but has no say
    // in which multiple is chosen. A grid size of 0 gives NaN.
    return {std::nearbyint(vector.x / gridSizeX) * gridSizeX + offsetX,
            std::nearbyint(vector.y / gridSizeY) * gridSizeY + offsetY,
            std::nearbyint(vector.z / gridSizeZ) * gridSizeZ + offsetZ};
}

engine::Vector3 VectorUtils::FloorToGrid(engine::Vector3 vector, float gridSizeX, float gridSizeY, float gridSizeZ,
                                         float offsetX, float offsetY, float offsetZ) {
    // Rounds toward negative infinity, not toward zero: -3 on a grid of 2 gives -4.
    return {std::floor(vector.x / gridSizeX) * gridSizeX + offsetX,
            std::floor(vector.y / gridSizeY) * gridSizeY + offsetY,
            std::floor(vector.z / gridSizeZ) * gridSizeZ + offsetZ};
}

engine::Vector3 VectorUtils::CeilToGrid(engine::Vector3 vector, float gridSizeX, float gridSizeY, float gridSizeZ,
                                        float offsetX, float offsetY, float offsetZ) {
    // Rounds toward positive infinity: -3 on a grid of 2 gives -2.
    return {std::ceil(vector.x / gridSizeX) * gridSizeX + offsetX,
            std::ceil(vector.y / gridSizeY) * gridSizeY + offsetY,
            std::ceil(vector.z / gridSizeZ) * gridSizeZ + offsetZ};
}

engine::Vector3 VectorUtils::WrapVector(engine::Vector3 position, engine::Vector3 min, engine::Vector3 max) {
    // The upper bound maps to the lower one: x = 10 in 0 to 10 becomes 0. An axis with equal
    // bounds is pinned to that bound.
    return {MathUtils::Wrap(position.x, min.x, max.x), MathUtils::Wrap(position.y, min.y, max.y),
            MathUtils::Wrap(position.z, min.z, max.z)};
}

engine::Vector2 VectorUtils::Min(engine::Vector2 a, engine::Vector2 b) {
    return {MinScalar(a.x, b.x), MinScalar(a.y, b.y)};
}

engine::Vector3 VectorUtils::Min(engine::Vector3 a, engine::Vector3 b) {
    return {MinScalar(a.x, b.x), MinScalar(a.y, b.y), MinScalar(a.z, b.z)};
}

engine::Vector2 VectorUtils::Max(engine::Vector2 a, engine::Vector2 b) {
    return {MaxScalar(a.x, b.x), MaxScalar(a.y, b.y)};
}

engine::Vector3 VectorUtils::Max(engine::Vector3 a, engine::Vector3 b) {
    return {MaxScalar(a.x, b.x), MaxScalar(a.y, b.y), MaxScalar(a.z, b.z)};
}

void VectorUtils::GetMinMax(engine::Vector3& pos1, engine::Vector3& pos2) {
    // Both results are taken before either argument is written; otherwise Max would read an
    // already lowered pos1. Corners (3, 1, 0) and (1, 2, 0) become (1, 1, 0) and (3, 2, 0).
    const engine::Vector3 lo = Min(pos1, pos2);
    const engine::Vector3 hi = Max(pos1, pos2);
    pos1 = lo;
    pos2 = hi;
}

engine::Vector3 VectorUtils::VectorToWorldDirection(float x, float y, float z) {
    return engine::Quaternion::Euler(x, y, z) * engine::Vector3::forward();
}

engine::Vector3 VectorUtils::VectorToWorldDirection(engine::Vector3 eulerAngles) {
    return VectorToWorldDirection(eulerAngles.x, eulerAngles.y, eulerAngles.z);
}

} // namespace Tolvane
