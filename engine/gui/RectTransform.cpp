/*
 * Computes a rect's size and place from its parent's rect, its anchors, pivot and size delta. The
 * anchored position is not stored but derived from the local position, so whenever a parent's rect
 * changes the children's local positions must be rewritten to keep it. Reshape does this for
 * changes to anchors, pivot and size: it records the descendants, applies the change, drops cached
 * sizes, places the descendants again and then raises the size events. PrepareParentChange splits
 * the same work into a part before the new parent is set and a part after.
 */
#include "engine/gui/RectTransform.h"

#include <utility>
#include <vector>

#include "engine/data/TypeRegistry.h"
#include "engine/gui/FastCast.h"

ENGINE_REGISTER_TYPE(engine::RectTransform, "engine.RectTransform", engine::Transform)

namespace engine {

namespace {
const RectTransform* ParentRect(const Transform& t) { return FastCast<RectTransform>(t.parent()); }
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
} // namespace

Vector2 RectTransform::parentSize() const {
    const RectTransform* p = ParentRect(*this);
    // With no parent rect the anchors span nothing, so Size() comes down to the size delta.
    return p ? p->Size() : Vector2::zero();
}

Vector2 RectTransform::Size() const {
    if (cachedVersion_ != version()) {
        // A parent 800 wide with anchors at 0.25 and 0.75 gives 400, and a size delta of 20 makes
        // it 420. The parent's size is brought up to date first, which the early return in
        // InvalidateSize relies on.
        cachedSize_ = Vector2::Scale(parentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
        cachedVersion_ = version();
    }
    return cachedSize_;
}

void RectTransform::InvalidateSize() {
    if (cachedVersion_ != version()) return; // already stale, and so is everything below
    cachedVersion_ = NO_CACHE;
    const int n = childCount();
    for (int i = 0; i < n; ++i) {
        // A child that is not a RectTransform ends the walk: rects below it have no parent rect,
        // so their sizes do not depend on this one.
        if (auto* c = FastCast<RectTransform>(GetChild(i))) c->InvalidateSize();
    }
}

Rect RectTransform::rect() const {
    const Vector2 size = Size();
    // The pivot is the origin of local space: a 200 by 100 rect with pivot (0.5, 0) starts at
    // (-100, 0).
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::anchorReference() const {
    const RectTransform* p = ParentRect(*this);
    if (!p) return Vector2::zero();
    const Rect pr = p->rect();
    // The point between the anchors at the pivot's fraction, in the parent's local space. For a
    // parent 800 wide with a centred pivot, anchors 0 and 0.5 and an own pivot of 0.5 give the
    // fraction 0.25, so x is -400 + 200 = -200.
    return pr.position() + Vector2::Scale(pr.size(), Lerp2(anchorMin_, anchorMax_, pivot_));
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 p = localPosition();
    return Vector2{p.x, p.y} - anchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    const Vector2 p = anchorReference() + v;
    const Vector3 now = localPosition();
    if (p.x == now.x && p.y == now.y) return;
    SetLocalPosition({p.x, p.y, now.z});
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, raising
    // the offset by 10 shrinks the size delta by 10 and moves the position by 5, so offsetMax() is
    // unchanged.
    const Vector2 offset = v - offsetMin();
    const Vector2 pos = anchoredPosition();
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(pos + Vector2::Scale(offset, Vector2::one() - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    const Vector2 pos = anchoredPosition();
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(pos + Vector2::Scale(offset, pivot_));
}

void RectTransform::CaptureChildren(std::vector<Kept>& out) {
    const int n = childCount();
    for (int i = 0; i < n; ++i) {
        auto* c = FastCast<RectTransform>(GetChild(i));
        if (!c) continue;
        out.push_back({c, c->anchoredPosition(), c->Size()});
        // Only a child with its anchors apart takes its size from the parent. With the anchors
        // together its size stays the same, so its own children need no new placement and the walk
        // stops.
        if (c->anchorMin_.x != c->anchorMax_.x || c->anchorMin_.y != c->anchorMax_.y) c->CaptureChildren(out);
    }
}

void RectTransform::PlaceAgain(const std::vector<Kept>& kept) {
    // Parents come before their children, so each is placed in its parent's new rect.
    for (const Kept& k : kept) k.rect->SetAnchoredPosition(k.anchoredPosition);
}

void RectTransform::AnnounceSizes(const std::vector<Kept>& kept) {
    for (const Kept& k : kept) {
        const Vector2 s = k.rect->Size();
        if (s.x != k.size.x || s.y != k.size.y) k.rect->dimensionsChanged.Raise();
    }
}

template <class Change> void RectTransform::Reshape(Change change) {
    std::vector<Kept> kept;
    // Must run before the change: anchored positions and sizes are measured against the rects as
    // they are now, and could not be recovered afterwards.
    CaptureChildren(kept);
    const Vector2 oldSize = Size();
    change();
    InvalidateSize();
    NoteSubtreeChanged(); // the rects here and below, which no placement version shows
    const Vector2 newSize = Size();
    PlaceAgain(kept);
    // Events come after every captured rect has been placed, so a listener reads the finished
    // sizes and positions.
    if (newSize.x != oldSize.x || newSize.y != oldSize.y) dimensionsChanged.Raise();
    AnnounceSizes(kept);
}

std::function<void()> RectTransform::PrepareParentChange(bool keepsWorldPosition) {
    std::vector<Kept> kept;
    // Its own entry comes first, so the children are placed in its rect under the new parent.
    kept.push_back({this, anchoredPosition(), Size()});
    CaptureChildren(kept);
    // The returned function runs after the parent has changed, when this rect may already be gone;
    // the Ref then gives null and nothing is touched.
    const Ref<RectTransform> self(this);
    return [self, keepsWorldPosition, kept = std::move(kept)] {
        RectTransform* rt = self.Get();
        if (!rt) return;
        rt->InvalidateSize();
        // Kept at its world position, it is placed by the caller afterwards.
        PlaceAgain(keepsWorldPosition ? std::vector<Kept>(kept.begin() + 1, kept.end()) : kept);
        AnnounceSizes(kept);
    };
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v.x == anchorMin_.x && v.y == anchorMin_.y) return;
    Reshape([&] {
        // Changing an anchor moves the reference point, so the anchored position is read under the
        // old anchors and set again under the new ones; the local position moves instead.
        const Vector2 pos = anchoredPosition();
        anchorMin_ = v;
        SetAnchoredPosition(pos);
    });
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (v.x == anchorMax_.x && v.y == anchorMax_.y) return;
    Reshape([&] {
        const Vector2 pos = anchoredPosition();
        anchorMax_ = v;
        SetAnchoredPosition(pos);
    });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min.x == anchorMin_.x && min.y == anchorMin_.y && max.x == anchorMax_.x && max.y == anchorMax_.y) return;
    Reshape([&] {
        const Vector2 pos = anchoredPosition();
        anchorMin_ = min;
        anchorMax_ = max;
        SetAnchoredPosition(pos);
    });
}

void RectTransform::SetPivot(Vector2 v) {
    if (v.x == pivot_.x && v.y == pivot_.y) return;
    Reshape([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v.x == sizeDelta_.x && v.y == sizeDelta_.y) return;
    Reshape([&] { sizeDelta_ = v; });
}

void RectTransform::SetSize(Vector2 size) {
    // The inverse of Size(): for a width of 300 where the anchors span 400 of the parent, the size
    // delta becomes -100.
    SetSizeDelta(size - Vector2::Scale(parentSize(), anchorMax_ - anchorMin_));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 span = Vector2::Scale(parentSize(), anchorMax_ - anchorMin_);
    Vector2 d = sizeDelta_;
    if (axis == Axis::Horizontal) {
        d.x = size - span.x;
    } else {
        d.y = size - span.y;
    }
    SetSizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    // Both anchors on the axis collapse onto the chosen edge, so the size delta is then the size
    // itself. From the right with inset 10, size 100 and pivot 0.5, the position is -10 - 50 =
    // -60, which puts the right side 10 inside the parent's. The other axis keeps its values.
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 min = anchorMin_;
    Vector2 max = anchorMax_;
    Vector2 delta = sizeDelta_;
    Vector2 pos = anchoredPosition();
    if (horizontal) {
        min.x = max.x = anchor;
        delta.x = size;
        pos.x = fromEnd ? -inset - size * (1.0f - pivot_.x) : inset + size * pivot_.x;
    } else {
        min.y = max.y = anchor;
        delta.y = size;
        pos.y = fromEnd ? -inset - size * (1.0f - pivot_.y) : inset + size * pivot_.y;
    }
    // Writes the fields directly instead of calling the setters, so the descendants are captured
    // and placed once for the whole change.
    Reshape([&] {
        anchorMin_ = min;
        anchorMax_ = max;
        sizeDelta_ = delta;
        SetAnchoredPosition(pos);
    });
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    // Lower left, upper left, upper right, lower right; GetWorldCorners keeps this order.
    corners[0] = {r.xMin(), r.yMin(), 0.0f};
    corners[1] = {r.xMin(), r.yMax(), 0.0f};
    corners[2] = {r.xMax(), r.yMax(), 0.0f};
    corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    const Matrix4x4 m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

void RectTransform::VisitFields(FieldVisitor& v) {
    // Anchors and size first, so the anchored position is measured against the final reference.
    Vector2 min = anchorMin_, max = anchorMax_, piv = pivot_, delta = sizeDelta_;
    Vector2 pos = anchoredPosition();
    v.Field("anchorMin", min);
    v.Field("anchorMax", max);
    v.Field("pivot", piv);
    v.Field("sizeDelta", delta);
    v.Field("anchoredPosition", pos);
    // The visitor worked on copies, so the setters can compare them with the current fields:
    // values it left alone make the next three calls return at once, and changed ones go through
    // Reshape.
    SetAnchors(min, max);
    SetPivot(piv);
    SetSizeDelta(delta);
    SetAnchoredPosition(pos);
}

} // namespace engine
