#pragma once
// The transform of a UI element: a rectangle placed by anchors (fractions of the
// parent's rect), a size beyond those anchors and a pivot, on top of the plain
// position, rotation and scale.
//
// The local position is the one source of where the pivot sits: the anchored
// position is read from it (local position minus the anchors' reference point) and
// writing the anchored position moves it. When a rect changes size, anchors or pivot,
// its children keep their anchored positions (their local positions follow).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    // Fraction of the rect that sits on the transform's origin.
    Vector2 pivot() const { return pivot_; }
    // Size beyond what the anchors span of the parent's rect.
    Vector2 sizeDelta() const { return sizeDelta_; }
    // Offset of the pivot from the anchors' reference point (read from the local position).
    Vector2 anchoredPosition() const;
    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // Moves the rect around its origin: the local position stays, the rect shifts.
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rect in local space (origin at the pivot). A parent without a RectTransform
    // spans nothing, so only sizeDelta counts under it.
    Rect rect() const;
    // The parent's rect size, zero without a RectTransform parent.
    Vector2 parentSize() const;
    // Sets sizeDelta so that rect() gets this size under the present anchors.
    void SetSize(Vector2 size);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Places the rect at an edge of the parent, inset by `inset`, with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // The point of the parent's local space that the anchored position is measured from.
    Vector2 anchorReference() const;

    // Corners in local or world space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    // Raised after the rect's size changed (directly or through the parent).
    Event<> dimensionsChanged;

    void VisitFields(FieldVisitor& v);

protected:
    // Across a move to another parent the children keep their anchored positions, and so
    // does this rect unless its world position is kept.
    std::function<void()> PrepareParentChange(bool keepsWorldPosition) override;

private:
    template <class Change> void Reshape(Change change);
    struct Kept;
    // Puts the kept rects back at their anchored positions (parents first), then raises
    // dimensionsChanged on those whose size changed.
    static void PlaceAgain(const std::vector<Kept>& kept);
    static void AnnounceSizes(const std::vector<Kept>& kept);
    struct Kept {
        RectTransform* rect;
        Vector2 anchoredPosition;
        Vector2 size;
    };
    // The children's anchored positions and sizes, and those below children that stretch
    // with their parent (fixed-size children shield their own children), parents first.
    void CaptureChildren(std::vector<Kept>& out);
    // The rect's size, cached until this transform moves in the hierarchy or a size
    // above it changes.
    Vector2 Size() const;
    // Drops the cached size here and below (a descendant's cache never outlives its parent's).
    void InvalidateSize();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_;
    static constexpr std::uint64_t NO_CACHE = ~std::uint64_t{0};
    mutable Vector2 cachedSize_;
    mutable std::uint64_t cachedVersion_ = NO_CACHE;
};

} // namespace engine
