#pragma once
// Component-wise helpers over the engine's vectors: clamps, minima and maxima,
// grid snapping, angle wrapping and clamping (degrees), axis alignment, the
// direction of Euler angles and a closed-range test.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Tolvane {

class VectorUtils {
public:
    static engine::Vector2 Clamp(engine::Vector2 vector, engine::Vector2 min, engine::Vector2 max);
    static engine::Vector3 Clamp(engine::Vector3 vector, engine::Vector3 min, engine::Vector3 max);

    // One +360 or -360 correction (no loop), then clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);
    // The angle relative to angleOffset, taken in [-180, 180), clamped to the
    // limits; returned as angleOffset + 360 + that relative angle (not wrapped).
    static float ClampRotation(float angle, float minAngle, float maxAngle, float angleOffset);
    // angle in [0, 360). Infinite angles give 0.
    static float WrapAngle(float angle);

    static float DistanceScale(engine::Vector3 a, engine::Vector3 b, float xMultiplier, float yMultiplier,
                               float zMultiplier);
    static float DistanceScale(engine::Vector3 a, engine::Vector3 b, engine::Vector3 multiplier);
    static engine::Vector3 MidPoint(engine::Vector3 a, engine::Vector3 b);
    static engine::Vector3 Abs(engine::Vector3 vector);
    // Keeps only the component of largest magnitude; ties go to x, then y.
    static engine::Vector3 AlignToNearestWorldAxis(engine::Vector3 v);
    // 1 for zero and positive components, -1 for negative ones.
    static engine::Vector3 Sign(engine::Vector3 v);

    // round(v / grid) * grid + offset, halves to even; the offset is added after snapping.
    static engine::Vector3 SnapToGrid(engine::Vector3 vector, float gridSizeX, float gridSizeY, float gridSizeZ,
                                      float offsetX = 0.0f, float offsetY = 0.0f, float offsetZ = 0.0f);
    static engine::Vector3 FloorToGrid(engine::Vector3 vector, float gridSizeX, float gridSizeY, float gridSizeZ,
                                       float offsetX = 0.0f, float offsetY = 0.0f, float offsetZ = 0.0f);
    static engine::Vector3 CeilToGrid(engine::Vector3 vector, float gridSizeX, float gridSizeY, float gridSizeZ,
                                      float offsetX = 0.0f, float offsetY = 0.0f, float offsetZ = 0.0f);
    // Each component MathUtils::Wrap(position, min, max).
    static engine::Vector3 WrapVector(engine::Vector3 position, engine::Vector3 min, engine::Vector3 max);

    static engine::Color ToColor(engine::Vector3 v) { return {v.x, v.y, v.z, 1.0f}; }
    static engine::Color ToColour(engine::Vector4 v) { return {v.x, v.y, v.z, v.w}; }

    static engine::Vector2 Min(engine::Vector2 a, engine::Vector2 b);
    static engine::Vector3 Min(engine::Vector3 a, engine::Vector3 b);
    static engine::Vector2 Max(engine::Vector2 a, engine::Vector2 b);
    static engine::Vector3 Max(engine::Vector3 a, engine::Vector3 b);
    // pos1 becomes the component-wise minimum, pos2 the maximum.
    static void GetMinMax(engine::Vector3& pos1, engine::Vector3& pos2);

    // Forward (0, 0, 1) rotated by the Euler angles (degrees).
    static engine::Vector3 VectorToWorldDirection(float x, float y, float z);
    static engine::Vector3 VectorToWorldDirection(engine::Vector3 eulerAngles);

    // range.x <= value <= range.y.
    static bool Contains(engine::Vector2 range, float value) { return range.x <= value && range.y >= value; }
};

} // namespace Tolvane
