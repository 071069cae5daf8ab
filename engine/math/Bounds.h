#pragma once
// Axis-aligned box (centre and extents): the world bounds of renderers and
// colliders, and the boxes that cameras and layout fit to.
#include <algorithm>

#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents; // half the size

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 lo, Vector3 hi) {
        extents = (hi - lo) * 0.5f;
        center = lo + extents;
    }
    // Grows the box to hold the point.
    void Encapsulate(Vector3 p) {
        SetMinMax(Vector3(std::min(min().x, p.x), std::min(min().y, p.y), std::min(min().z, p.z)),
                  Vector3(std::max(max().x, p.x), std::max(max().y, p.y), std::max(max().z, p.z)));
    }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.min());
        Encapsulate(b.max());
    }
    void Expand(float amount) { extents = extents + Vector3(amount, amount, amount) * 0.5f; }
    // Edges count as inside.
    bool Contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool Intersects(const Bounds& b) const {
        const Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
    }
    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
};

} // namespace engine
