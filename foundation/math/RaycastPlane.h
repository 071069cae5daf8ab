#pragma once
// A flat four-cornered patch in 3D (corners bottom right, bottom left, top left, top
// right) with its centre, unit normal and unit up and right directions, and a test of
// whether a point lies inside its outline. Ray casts against it live in RayCastUtils.
// The derived members are recomputed only by the constructors and UpdateVertices.
#include <vector>

#include "engine/math/Vector3.h"

namespace Tolvane {

class RaycastPlane {
public:
    // Four corners at the origin: every direction is zero.
    RaycastPlane();
    RaycastPlane(engine::Vector3 bottomRightVert, engine::Vector3 bottomLeftVert, engine::Vector3 topLeftVert,
                 engine::Vector3 topRightVert);
    // The top-left corner is the bottom-right one mirrored through the middle of the
    // bottom-left/top-right diagonal.
    RaycastPlane(engine::Vector3 bottomRightVert, engine::Vector3 bottomLeftVert, engine::Vector3 topRightVert);

    std::vector<engine::Vector3> vertices;
    engine::Vector3 center;
    engine::Vector3 normalVector;
    engine::Vector3 upVector;
    engine::Vector3 rightVector;

    // Overwrites corners 0 to 3, then recomputes the centre and the directions.
    void UpdateVertices(engine::Vector3 vertice1, engine::Vector3 vertice2, engine::Vector3 vertice3,
                        engine::Vector3 vertice4);
    void RecalculateVectors();
    void RecalculateCenter();

    // Barycentric coordinates of p in triangle a, b, c (single precision).
    static void GetBarycentric(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float& u,
                               float& v, float& w);
    static bool IsBarycentricInside(float u, float v, float w);
    // Inside triangle (0, 1, 2) or (0, 2, 3) of the corners, edges included. The point
    // is not projected onto the plane first. Throws std::out_of_range with fewer than
    // four corners.
    bool IsPointWithinPlane(engine::Vector3 point) const;
};

} // namespace Tolvane
