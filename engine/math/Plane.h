#pragma once
// A plane as its unit normal and its distance from the origin along that normal.
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0.0f;
    Plane() = default;
    Plane(Vector3 n, float d) : normal(n.normalized()), distance(d) {}
};

} // namespace engine
