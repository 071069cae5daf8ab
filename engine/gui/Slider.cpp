/*
 * Turns presses, drags and move keys into a value, and shows that value by moving the anchors of
 * child rects within their parents. In both classes input ends in SetValue, which goes through
 * Set: it limits the value, stores it, refreshes the anchors and then notifies listeners if the
 * value changed. Pointer positions are measured against the parent of the handle, the same rect
 * the anchors refer to, so drawing and dragging are inverse mappings and must be changed together.
 */
#include "engine/gui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/data/TypeRegistry.h"
#include "engine/gui/UISystem.h"
#include "engine/math/Mathf.h"

ENGINE_REGISTER_TYPE(engine::Slider, "engine.Slider", engine::Selectable)
ENGINE_REGISTER_TYPE(engine::Scrollbar, "engine.Scrollbar", engine::Selectable)

namespace engine {

namespace {
// Authored listeners first, then code listeners.
void NotifyValue(const CallList& calls, const Event<float>& event, float value) {
    calls.Invoke(CallArg{static_cast<double>(value)});
    event.Raise(value);
}

// Null when the reference is empty or the parent is not a RectTransform; callers then ignore the
// drag.
RectTransform* ParentRect(const Ref<RectTransform>& r) {
    return r ? dynamic_cast<RectTransform*>(r->parent()) : nullptr;
}
// Places `rect` so that it spans [lo, hi] of its parent along an axis.
void SetAnchorsAlong(RectTransform* rect, int axis, float lo, float hi) {
    // Both corners are read first so that the anchors of the other axis are written back
    // unchanged.
    Vector2 min = rect->anchorMin(), max = rect->anchorMax();
    if (axis == 0) {
        min.x = lo;
        max.x = hi;
    } else {
        min.y = lo;
        max.y = hi;
    }
    rect->SetAnchors(min, max);
}
} // namespace

float Slider::Clamp(float v) const {
    // The bounds are ordered here because std::clamp requires low <= high, while minValue may be
    // the larger one in an inverted slider.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero, so they count as 0. Inverted bounds still work: min 10,
    // max 0, value 7.5 gives -2.5 / -10 = 0.25.
    return maxValue == minValue ? 0.0f : Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t)); }

void Slider::Set(float v, bool notify) {
    const bool changed = Clamp(v) != value_;
    value_ = Clamp(v);
    // Runs even when the value is unchanged, since the bounds and direction are public fields that
    // may have changed since the last call.
    UpdateVisuals();
    // The value is stored before listeners run, so they read the new one, and a listener that sets
    // the same value again does not cause another notification.
    if (changed && notify) NotifyValue(onValueChangedCalls, onValueChanged, value_);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.Get()) {
        if (reversed()) {
            SetAnchorsAlong(fill, a, 1.0f - t, 1.0f);
        } else {
            SetAnchorsAlong(fill, a, 0.0f, t);
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        // With value 25 in 0..100 and a reversed direction, the fill spans 0.75..1 and the handle
        // sits at 0.75.
        const float p = reversed() ? 1.0f - t : t;
        SetAnchorsAlong(handle, a, p, p);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = ParentRect(handleRect);
    if (!area) area = ParentRect(fillRect);
    if (!area) return;
    const Rect r = area->rect();
    const Vector2 local = UISystem::ScreenToLocal(area, e.position);
    const int a = axis();
    const float len = a == 0 ? r.width : r.height;
    if (len <= 0.0f) return;
    // r.x and r.y are the low edges of the area in its own space: with x -100, width 200 and a
    // pointer at 50, t is 150 / 200 = 0.75.
    float t = a == 0 ? (local.x - r.x) / len : (local.y - r.y) / len;
    t = Mathf::Clamp01(t);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnMove(AxisEventData& e) {
    if (!IsInteractable() || !isActiveAndEnabled()) {
        Selectable::OnMove(e);
        return;
    }
    const bool horizontal = axis() == 0;
    const bool along = horizontal ? (e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right)
                                  : (e.moveDir == MoveDirection::Up || e.moveDir == MoveDirection::Down);
    if (!along) {
        Selectable::OnMove(e);
        return;
    }
    // Reversal flips the sense of the key: on a RightToLeft slider, Left gives false != true, so
    // it increases.
    const bool increase = (e.moveDir == MoveDirection::Right || e.moveDir == MoveDirection::Up) != reversed();
    // Whole-number sliders step by 1, since a tenth of a small range would round back to the old
    // value.
    const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    SetValue(value_ + (increase ? step : -step));
    e.Use();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // VisitFields writes value_ directly, so it is limited here, without notifying listeners.
    value_ = Clamp(value_);
    UpdateVisuals();
}

// --- Scrollbar -----------------------------------------------------------------------

void Scrollbar::SetSize(float s) {
    size_ = Mathf::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    float nv = Mathf::Clamp01(v);
    // Snaps to evenly spaced stops that include both ends: 5 steps leave 4 gaps, so 0.6 becomes
    // round(2.4) / 4 = 0.5. A single step would divide by zero, hence the test.
    if (numberOfSteps > 1)
        nv = std::round(nv * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    const bool changed = nv != value_;
    value_ = nv;
    UpdateVisuals();
    if (changed && notify) NotifyValue(onValueChangedCalls, onValueChanged, value_);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    // The handle travels over the part of the track it does not cover: at value 0.5 and size 0.2
    // it spans 0.4..0.6, and at value 1 it ends exactly at 1.
    const float lo = value_ * (1.0f - size_);
    if (reversed()) {
        SetAnchorsAlong(handle, axis(), 1.0f - lo - size_, 1.0f - lo);
    } else {
        SetAnchorsAlong(handle, axis(), lo, lo + size_);
    }
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // Cleared before the early return, so that a later drag never uses the offset of an earlier
    // grab.
    offset_ = Vector2::zero();
    if (!IsInteractable() || !handleRect) return;
    // Grabbing the handle keeps the grab point under the pointer; elsewhere the handle jumps there.
    if (UISystem::RectangleContainsScreenPoint(handleRect.Get(), e.position)) {
        const Vector2 local = UISystem::ScreenToLocal(handleRect.Get(), e.position);
        offset_ = local - handleRect->rect().center();
    }
}

// Nothing to prepare, as the grab offset is taken on the press.
void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    RectTransform* track = ParentRect(handleRect);
    if (!track) return;
    const Rect r = track->rect();
    const Vector2 local = UISystem::ScreenToLocal(track, e.position) - offset_;
    const int a = axis();
    const float len = (a == 0 ? r.width : r.height) * (1.0f - size_);
    // A handle as long as its track has no travel, and dividing by it would fail.
    if (len <= 0.0f) return;
    const float handleHalf = (a == 0 ? r.width : r.height) * size_ * 0.5f;
    // Inverts UpdateVisuals from the handle's centre: on a 200 unit track with size 0.2, len is
    // 160 and handleHalf 20, so a centre 100 units in gives 80 / 160 = 0.5.
    float t = ((a == 0 ? local.x - r.x : local.y - r.y) - handleHalf) / len;
    t = Mathf::Clamp01(t);
    SetValue(reversed() ? 1.0f - t : t);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

} // namespace engine
