/*
 * The overloads funnel into the one taking a plane pointer, after loose origins and corners have
 * been turned into a Ray and a RaycastPlane. That one rejects parallel rays, then planes behind
 * the origin, then points outside the outline. The hit is cleared first and filled only once every
 * test has passed, so a miss leaves no stale data.
 */
#include "foundation/math/RayCastUtils.h"

namespace Tolvane {

using engine::Ray;
using engine::Vector3;

Vector3 RayCastUtils::GetPlaneNormalFromVertexes(Vector3 point1, Vector3 point2, Vector3 point3) {
    return Vector3::Cross(point2 - point1, point3 - point1).normalized();
}

bool RayCastUtils::RaycastRayPlaneIntersection(Vector3 origin, Vector3 direction, Vector3 vertex1, Vector3 vertex2,
                                               Vector3 vertex3, Vector3 vertex4, LineIntersectionHit& hit) {
    return RaycastRayPlaneIntersection(Ray(origin, direction), vertex1, vertex2, vertex3, vertex4, hit);
}

bool RayCastUtils::RaycastRayPlaneIntersection(const Ray& ray, Vector3 vertex1, Vector3 vertex2, Vector3 vertex3,
                                               Vector3 vertex4, LineIntersectionHit& hit) {
    const RaycastPlane plane(vertex1, vertex2, vertex3, vertex4);
    return RaycastRayPlaneIntersection(ray, &plane, hit);
}

bool RayCastUtils::RaycastRayPlaneIntersection(const Ray& ray, const RaycastPlane* plane, LineIntersectionHit& hit) {
    hit = LineIntersectionHit::NullLineIntersectionHit();
    if (!plane) return false;
    const Vector3 n = plane->normalVector;
    const float dot = Vector3::Dot(n, ray.direction);
    // Keeps the division below away from a divisor near zero; a patch with a zero normal also ends
    // here.
    if (dot > -PARALLEL_DOT && dot < PARALLEL_DOT) return false;
    // From origin (0, 5, 0) along (0, -1, 0) to a patch centred at the origin with normal (0, 1,
    // 0), this is -5 / -1 = 5.
    const float t = Vector3::Dot(plane->center - ray.origin, n) / dot;
    if (!(t > MIN_DISTANCE)) return false;
    const Vector3 point = ray.origin + ray.direction * t;
    if (!plane->IsPointWithinPlane(point)) return false;
    hit.ray = ray;
    // Lifted toward the ray's origin: along the normal when the ray travels against it.
    hit.point = point + n * (dot < 0.0f ? POINT_LIFT : -POINT_LIFT);
    hit.normal = n;
    hit.distance = t;
    hit.dotProduct = dot;
    return true;
}

} // namespace Tolvane
