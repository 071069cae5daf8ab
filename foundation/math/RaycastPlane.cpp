/*
 * Holds four corners with the directions and centre derived from them, and tests points by
 * splitting the patch along the diagonal from corner 0 to corner 2. The corners are public, so
 * code that writes them directly must call both recalculation methods, or ray casts go on using
 * the old normal and centre. Those two methods read only the corners, so either may run first.
 */
#include "foundation/math/RaycastPlane.h"

namespace Tolvane {

using engine::Vector3;

RaycastPlane::RaycastPlane() : vertices(4, Vector3::zero()) {
    RecalculateVectors();
    RecalculateCenter();
}

RaycastPlane::RaycastPlane(Vector3 bottomRightVert, Vector3 bottomLeftVert, Vector3 topLeftVert, Vector3 topRightVert)
    : vertices{bottomRightVert, bottomLeftVert, topLeftVert, topRightVert} {
    RecalculateVectors();
    RecalculateCenter();
}

RaycastPlane::RaycastPlane(Vector3 bottomRightVert, Vector3 bottomLeftVert, Vector3 topRightVert) {
    const Vector3 mid = (bottomLeftVert + topRightVert) * 0.5f;
    // Bottom right (1, 0, 0), bottom left (0, 0, 0) and top right (1, 1, 0) give mid (0.5, 0.5, 0)
    // and top left (0, 1, 0).
    const Vector3 topLeftVert = mid - (bottomRightVert - mid);
    vertices = {bottomRightVert, bottomLeftVert, topLeftVert, topRightVert};
    RecalculateVectors();
    RecalculateCenter();
}

void RaycastPlane::UpdateVertices(Vector3 vertice1, Vector3 vertice2, Vector3 vertice3, Vector3 vertice4) {
    vertices.at(0) = vertice1;
    vertices.at(1) = vertice2;
    vertices.at(2) = vertice3;
    vertices.at(3) = vertice4;
    RecalculateCenter();
    RecalculateVectors();
}

void RaycastPlane::RecalculateVectors() {
    const Vector3 c0 = vertices.at(0), c1 = vertices.at(1), c2 = vertices.at(2), c3 = vertices.at(3);
    // Only the first three corners count, so the fourth is taken to lie in their plane. Listing
    // the corners in the opposite order flips the normal, and with it the sign of a hit's
    // dotProduct.
    normalVector = Vector3::Cross(c1 - c0, c2 - c0).normalized();
    upVector = ((c2 + c3) / 2.0f - (c0 + c1) / 2.0f).normalized();
    rightVector = ((c0 + c3) / 2.0f - (c1 + c2) / 2.0f).normalized();
}

void RaycastPlane::RecalculateCenter() {
    center = (vertices.at(0) + vertices.at(1) + vertices.at(2) + vertices.at(3)) * 0.25f;
}

void RaycastPlane::GetBarycentric(Vector3 p, Vector3 a, Vector3 b, Vector3 c, float& u, float& v, float& w) {
    const Vector3 e0 = b - a, e1 = c - a, e2 = p - a;
    const float d00 = Vector3::Dot(e0, e0);
    const float d01 = Vector3::Dot(e0, e1);
    const float d11 = Vector3::Dot(e1, e1);
    const float d20 = Vector3::Dot(e2, e0);
    const float d21 = Vector3::Dot(e2, e1);
    const float denom = d00 * d11 - d01 * d01;
    // A degenerate triangle gives non-finite values, which no inside test accepts.
    v = (d11 * d20 - d01 * d21) / denom;
    w = (d00 * d21 - d01 * d20) / denom;
    u = 1.0f - v - w;
}

bool RaycastPlane::IsBarycentricInside(float u, float v, float w) {
    // w needs no upper test: the three values sum to 1, so it cannot pass 1 while u and v are not
    // negative.
    return u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f && w >= 0.0f;
}

bool RaycastPlane::IsPointWithinPlane(Vector3 point) const {
    float u, v, w;
    GetBarycentric(point, vertices.at(0), vertices.at(1), vertices.at(2), u, v, w);
    if (IsBarycentricInside(u, v, w)) return true;
    GetBarycentric(point, vertices.at(0), vertices.at(2), vertices.at(3), u, v, w);
    return IsBarycentricInside(u, v, w);
}

} // namespace Tolvane
