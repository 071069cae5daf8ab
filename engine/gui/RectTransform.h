#pragma once
// The transform of a UI element: a rectangle placed by anchors (fractions of the
// parent's rect), a size beyond those anchors and a pivot, on top of the plain
// position, rotation and scale.
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform : public Transform {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // Fraction of the rect that sits on the transform's origin.
    Vector2 pivot{0.5f, 0.5f};
    // Size beyond what the anchors span of the parent's rect.
    Vector2 sizeDelta;
    // Offset of the pivot from the anchors' reference point.
    Vector2 anchoredPosition;

    // The rect in local space (origin at the pivot). A parent without a RectTransform
    // spans nothing, so only sizeDelta counts under it.
    Rect rect() const;
    // The parent's rect size, zero without a RectTransform parent.
    Vector2 parentSize() const;
    // Sets sizeDelta so that rect() gets this size under the present anchors.
    void SetSize(Vector2 size);

    void VisitFields(FieldVisitor& v) {
        v.Field("anchorMin", anchorMin);
        v.Field("anchorMax", anchorMax);
        v.Field("pivot", pivot);
        v.Field("sizeDelta", sizeDelta);
        v.Field("anchoredPosition", anchoredPosition);
    }
};

} // namespace engine
