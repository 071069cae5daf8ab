#pragma once
// Axis-aligned boxes of object hierarchies: the union of renderer or collider world
// bounds, box containment, and a box carried through a matrix. Unions leave out
// all-zero boxes (what an empty or switched-off part reports), so they never stretch
// a box to the world origin, and collider unions leave out disabled colliders.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"

namespace Tolvane {

class BoundsUtils {
public:
    // Union of the renderers' bounds, in order; disabled ones are left out unless
    // includeInactive. Any type with bounds() and enabled() serves.
    template <class R> static engine::Bounds GetBounds(const std::vector<R*>& renderers, bool includeInactive = false) {
        engine::Bounds out;
        bool any = false;
        for (const R* r : renderers) {
            if (r && (includeInactive || r->enabled())) Add(out, any, r->bounds());
        }
        return out;
    }

    // Union of the renderers of obj and all its descendants; renderers on inactive
    // objects and disabled ones count only with includeInactive. The empty box for no
    // object.
    static engine::Bounds GetBounds(const engine::GameObject* obj, bool includeInactive = false) {
        if (!obj) return {};
        return GetBounds(obj->GetComponentsInChildren<engine::Renderer>(includeInactive), includeInactive);
    }

    // Union of the 2D colliders of obj and its active descendants; the empty box for
    // no object.
    static engine::Bounds GetColliderBounds(const engine::GameObject* obj);
    // Union of the enabled colliders' bounds.
    static engine::Bounds GetColliderBounds(const std::vector<engine::Collider2D*>& colliders2D);

    // Whether containingBounds holds both corners of objBounds (faces count as inside).
    static bool BoundsIsEncapsulated(const engine::Bounds& containingBounds, const engine::Bounds& objBounds);

    // The box through the matrix: its centre as a point (with the division by w) and
    // its extents through the matrix's absolute 3x3 part, so a rotated box stays a
    // box that holds it, with extents never negative.
    static engine::Bounds TransformBounds(const engine::Bounds& bounds, const engine::Matrix4x4& transformationMatrix);

private:
    static void Add(engine::Bounds& out, bool& any, const engine::Bounds& b) {
        if (b == engine::Bounds()) return;
        if (any) {
            out.Encapsulate(b);
        } else {
            out = b;
            any = true;
        }
    }
};

} // namespace Tolvane
