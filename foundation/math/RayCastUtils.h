#pragma once
// Ray casts against four-cornered plane patches and plane normals. A hit reports
// the point lifted 0.001 off the plane toward the side the ray came from, so code
// that casts again from the hit starts on the near side.
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "foundation/math/RaycastPlane.h"

namespace Tolvane {

struct LineIntersectionHit {
    engine::Ray ray;
    engine::Vector3 point;
    engine::Vector3 normal;
    float distance = 0.0f;
    float dotProduct = 0.0f;

    // Every field zero.
    static LineIntersectionHit NullLineIntersectionHit() { return {}; }
};

class RayCastUtils {
public:
    static constexpr float PARALLEL_DOT = 0.0001f;
    static constexpr float MIN_DISTANCE = 0.0001f;
    static constexpr float POINT_LIFT = 0.001f;

    // normalise(cross(point2 - point1, point3 - point1)); zero for points on one line.
    static engine::Vector3 GetPlaneNormalFromVertexes(engine::Vector3 point1, engine::Vector3 point2,
                                                      engine::Vector3 point3);

    // The ray from origin along direction (normalised) against the patch of the four
    // corners (bottom right, bottom left, top left, top right).
    static bool RaycastRayPlaneIntersection(engine::Vector3 origin, engine::Vector3 direction, engine::Vector3 vertex1,
                                            engine::Vector3 vertex2, engine::Vector3 vertex3, engine::Vector3 vertex4,
                                            LineIntersectionHit& hit);
    static bool RaycastRayPlaneIntersection(const engine::Ray& ray, engine::Vector3 vertex1, engine::Vector3 vertex2,
                                            engine::Vector3 vertex3, engine::Vector3 vertex4, LineIntersectionHit& hit);
    // False with an all-zero hit when the ray runs along the plane, the plane lies
    // behind (or at) the origin, the meeting point is outside the patch, or plane is null.
    static bool RaycastRayPlaneIntersection(const engine::Ray& ray, const RaycastPlane* plane,
                                            LineIntersectionHit& hit);
    static bool RaycastRayPlaneIntersection(const engine::Ray& ray, const RaycastPlane& plane,
                                            LineIntersectionHit& hit) {
        return RaycastRayPlaneIntersection(ray, &plane, hit);
    }

    // The point on the ray at the hit's distance (any hit type with a `distance`).
    template <class Hit> static engine::Vector3 GetCollisionCentroid(const Hit& hit, const engine::Ray& ray) {
        return ray.origin + ray.direction.normalized() * hit.distance;
    }
};

} // namespace Tolvane
