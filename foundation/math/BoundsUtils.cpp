/*
 * Merges 2D collider boxes, tests box containment and carries boxes through matrices. The object
 * overload only gathers colliders; the list overload filters out null and inactive ones and merges
 * the rest through Add, with any recording whether a first box was taken.
 */
#include "foundation/math/BoundsUtils.h"

#include <cmath>

namespace Tolvane {

using engine::Bounds;
using engine::Collider2D;
using engine::Vector3;

Bounds BoundsUtils::GetColliderBounds(const engine::GameObject* obj) {
    if (!obj) return {};
    return GetColliderBounds(obj->GetComponentsInChildren<Collider2D>(false));
}

Bounds BoundsUtils::GetColliderBounds(const std::vector<Collider2D*>& colliders2D) {
    Bounds out;
    bool any = false;
    for (const Collider2D* c : colliders2D) {
        if (c && c->isActiveAndEnabled()) Add(out, any, c->bounds());
    }
    return out;
}

bool BoundsUtils::BoundsIsEncapsulated(const Bounds& containingBounds, const Bounds& objBounds) {
    return containingBounds.Contains(objBounds.min()) && containingBounds.Contains(objBounds.max());
}

Bounds BoundsUtils::TransformBounds(const Bounds& bounds, const engine::Matrix4x4& m) {
    Bounds out;
    out.center = m.MultiplyPoint(bounds.center);
    const Vector3 e = bounds.extents;
    auto row = [&](int r) {
        // Absolute entries add up the farthest reach along each axis: a 45 degree turn about z
        // takes extents (1, 1, 1) to about (1.414, 1.414, 1).
        return std::fabs(m(r, 0)) * std::fabs(e.x) + std::fabs(m(r, 1)) * std::fabs(e.y) +
               std::fabs(m(r, 2)) * std::fabs(e.z);
    };
    out.extents = Vector3(row(0), row(1), row(2));
    return out;
}

} // namespace Tolvane
