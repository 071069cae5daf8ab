/*
 * Moves a content rect by writing its anchored position, with the limits worked out from two boxes
 * measured in the view rect's local space. Dragging and the wheel propose a position,
 * CalculateOffset says how far it lies past the limits, and SetContentAnchoredPosition writes it.
 * Normalised positions, including those from the scrollbars, take their own path through
 * SetNormalizedPositionAxis. Both paths end by refreshing the scrollbars and raising
 * onValueChanged. LateUpdate does the work over time: it samples the velocity during a drag, and
 * afterwards coasts, springs back or clamps.
 */
#include "engine/gui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Layout.h"
#include "engine/gui/UISystem.h"
#include "engine/math/Mathf.h"

ENGINE_REGISTER_TYPE(engine::ScrollRect, "engine.ScrollRect", engine::Script)

namespace engine {

// Null when no viewport is set and the object's own transform is not a RectTransform; the bounds
// methods then return empty boxes.
RectTransform* ScrollRect::viewRect() const {
    if (viewport) return viewport.Get();
    return dynamic_cast<RectTransform*>(transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* v = viewRect();
    if (!v) return {};
    const Rect r = v->rect();
    return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

// Takes the content's corners through world space into the view's local space, so a scaled or
// rotated content is measured by the upright box around it. The result can be compared directly
// with ViewBounds.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* c = content.Get();
    const RectTransform* v = viewRect();
    if (!c || !v) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    const Matrix4x4 toView = v->worldToLocalMatrix();
    // Inverted start values, so the first corner replaces both ends.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vector3& w : corners) {
        const Vector3 p = toView.MultiplyPoint3x4(w);
        b.min = Vector2::Min(b.min, {p.x, p.y});
        b.max = Vector2::Max(b.max, {p.x, p.y});
    }
    // Content smaller than the view is treated as filling it from the pivot's side.
    const Bounds view = ViewBounds();
    // After this loop the box is at least as large as the view on both axes, which the limits and
    // scrollbars count on. A content 60 high in a view of 100 with pivot y 1 has 40 to spare: all
    // of it goes below, so the content rests against the top.
    for (int axis = 0; axis < 2; ++axis) {
        float& lo = axis == 0 ? b.min.x : b.min.y;
        float& hi = axis == 0 ? b.max.x : b.max.y;
        const float vs = axis == 0 ? view.size().x : view.size().y;
        const float extra = vs - (hi - lo);
        if (extra > 0.0f) {
            const float pivot = axis == 0 ? c->pivot().x : c->pivot().y;
            lo -= extra * pivot;
            hi += extra * (1.0f - pivot);
        }
    }
    return b;
}

// Content bounds are those of the present position, so delta must be the proposed position minus
// the current one. With a view from 0 to 100 and content from -20 to 180, a delta of 50 puts the
// left edge at 30 and gives an offset of -30. An axis that is switched off gives 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    c.min += delta;
    c.max += delta;
    // One correction per axis is enough: content is never smaller than the view here, so it cannot
    // leave a gap on both sides at once.
    if (horizontal) {
        if (c.min.x > view.min.x)
            offset.x = view.min.x - c.min.x;
        else if (c.max.x < view.max.x)
            offset.x = view.max.x - c.max.x;
    }
    if (vertical) {
        if (c.max.y < view.max.y)
            offset.y = view.max.y - c.max.y;
        else if (c.min.y > view.min.y)
            offset.y = view.min.y - c.min.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 now = c->anchoredPosition();
    // An axis that is switched off keeps its current value, whatever the caller asked for.
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    // No event is raised when nothing moves, so LateUpdate may call this each frame.
    if (p.x == now.x && p.y == now.y) return;
    c->SetAnchoredPosition(p);
    UpdateScrollbars();
    Notify();
}

float ScrollRect::horizontalNormalizedPosition() const {
    const Bounds v = ViewBounds(), c = ContentBounds();
    const float room = c.size().x - v.size().x;
    // With no room to scroll, the division below would fail, so the position is one of the two
    // ends.
    if (room <= 0.0f) return v.min.x > c.min.x ? 1.0f : 0.0f;
    return (v.min.x - c.min.x) / room;
}

float ScrollRect::verticalNormalizedPosition() const {
    const Bounds v = ViewBounds(), c = ContentBounds();
    const float room = c.size().y - v.size().y;
    if (room <= 0.0f) return v.min.y > c.min.y ? 1.0f : 0.0f;
    return (v.min.y - c.min.y) / room;
}

// The axes are applied one after the other, so onValueChanged can be raised twice, the first time
// with the old y.
void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPositionAxis(p.x, 0);
    SetNormalizedPositionAxis(p.y, 1);
}

void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Bounds v = ViewBounds(), b = ContentBounds();
    const float room = axis == 0 ? b.size().x - v.size().x : b.size().y - v.size().y;
    const float contentMin = axis == 0 ? b.min.x : b.min.y;
    const float viewMin = axis == 0 ? v.min.x : v.min.y;
    // The inverse of the normalised getters. With the view starting at 0, a view of 100 and
    // content of 300, room is 200; a value of 0.25 puts the content's lower edge at -50, and the
    // getter reads back 50 / 200 = 0.25.
    const float wanted = viewMin - value * room;
    const float move = wanted - contentMin;
    if (std::abs(move) < 0.0001f) return;
    Vector2 p = c->anchoredPosition();
    if (axis == 0) {
        p.x += move;
    } else {
        p.y += move;
    }
    c->SetAnchoredPosition(p);
    // A position set from outside ends any coasting, which would otherwise carry the content away
    // from it.
    velocity_ = Vector2::zero();
    UpdateScrollbars();
    Notify();
}

void ScrollRect::UpdateScrollbars() {
    const Bounds v = ViewBounds(), c = ContentBounds();
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        // The handle covers the visible share: a view of 100 over content of 400 gives 0.25.
        h->SetSize(c.size().x > 0 ? Mathf::Clamp01(v.size().x / c.size().x) : 1.0f);
        // Set without notifying, because OnEnable subscribes to the scrollbar's event and the
        // value would come back as a new scroll request.
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* s = verticalScrollbar.Get()) {
        s->SetSize(c.size().y > 0 ? Mathf::Clamp01(v.size().y / c.size().y) : 1.0f);
        s->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

void ScrollRect::Notify() { onValueChanged.Raise(normalizedPosition()); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    // Measured from the press, so the content stays under the finger from the start.
    pointerStart_ = UISystem::ScreenToLocal(viewRect(), e.pressPosition);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
    // Makes LateUpdate take a new first sample, so the velocity is not measured against a position
    // from an earlier drag.
    hasLast_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    const Vector2 local = UISystem::ScreenToLocal(viewRect(), e.position);
    // Computed from the drag's start rather than the last frame, so the damping below does not
    // build up from one event to the next.
    Vector2 pos = contentStart_ + (local - pointerStart_);
    // Past the edges an elastic view follows the pointer less and less.
    const Vector2 offset = CalculateOffset(pos - content->anchoredPosition());
    // Brings the position back to the edge; the elastic case then lets part of the overshoot
    // through again.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        const Bounds v = ViewBounds();
        // The result grows with the overshoot but stays below the view's size. In a view of 100,
        // 50 past the edge gives 1 - 1 / 1.275, about 0.216, so the content shows about 21.6 past
        // it.
        const auto rubber = [](float over, float viewSize) {
            return viewSize <= 0.0f ? 0.0f
                                    : (1.0f - 1.0f / ((std::abs(over) * 0.55f / viewSize) + 1.0f)) * viewSize *
                                          (over < 0 ? -1.0f : 1.0f);
        };
        if (offset.x != 0.0f) pos.x -= rubber(offset.x, v.size().x);
        if (offset.y != 0.0f) pos.y -= rubber(offset.y, v.size().y);
    }
    SetContentAnchoredPosition(pos);
}

// The velocity is left as it is, so LateUpdate carries on from it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    Vector2 d = e.scrollDelta;
    d.y *= -1.0f;
    // With one axis enabled, the larger wheel component drives it, so a sideways wheel also
    // scrolls a vertical list.
    if (vertical && !horizontal) {
        if (std::abs(d.x) > std::abs(d.y)) d.y = d.x;
        d.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::abs(d.y) > std::abs(d.x)) d.x = d.y;
        d.y = 0.0f;
    }
    Vector2 pos = content->anchoredPosition() + d * scrollSensitivity;
    // Elastic content may pass the edge here; LateUpdate brings it back.
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - content->anchoredPosition());
    SetContentAnchoredPosition(pos);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::zero());
    if (!dragging_ && dt > 0.0f && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
        Vector2 pos = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? pos.x : pos.y;
            float& vel = axis == 0 ? velocity_.x : velocity_.y;
            const float off = axis == 0 ? offset.x : offset.y;
            if (movementType == MovementType::Elastic && off != 0.0f) {
                // Spring back: close the gap over about `elasticity` seconds.
                const float k = std::min(1.0f, dt / std::max(elasticity, 0.0001f));
                p += off * k;
                vel = 0.0f;
            } else if (inertia) {
                // The power of dt makes the slowing independent of the frame rate: at 0.135, a
                // velocity of 100 is down to 13.5 after one second. Below 1 it is cut to 0, as the
                // decay alone would not get there.
                vel *= std::pow(decelerationRate, dt);
                if (std::abs(vel) < 1.0f) vel = 0.0f;
                p += vel * dt;
            } else {
                vel = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            const Vector2 clampOff = CalculateOffset(pos - c->anchoredPosition());
            pos += clampOff;
            // Hitting an edge stops that axis only; the other keeps coasting.
            if (clampOff.x != 0.0f) velocity_.x = 0.0f;
            if (clampOff.y != 0.0f) velocity_.y = 0.0f;
        }
        SetContentAnchoredPosition(pos);
    }
    // Sampling goes on while the pointer is held still, so the velocity fades towards zero and a
    // late release does not fling the content.
    if (dragging_ && inertia && dt > 0.0f) {
        const Vector2 now = c->anchoredPosition();
        if (hasLast_) {
            const Vector2 v = (now - lastPosition_) / dt;
            // Blends in a share of the new sample, 0.16 for a frame of 0.016 s, so one uneven
            // frame does not decide the release speed.
            velocity_ = Vector2::Lerp(velocity_, v, std::min(1.0f, dt * 10.0f));
        }
        lastPosition_ = now;
        hasLast_ = true;
    }
}

// Only scrollbars assigned by now are subscribed to; one set later is heard after the next enable.
void ScrollRect::OnEnable() {
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        hToken_ = h->onValueChanged.Subscribe([this](float v) { SetNormalizedPositionAxis(v, 0); });
    }
    if (Scrollbar* s = verticalScrollbar.Get()) {
        vToken_ = s->onValueChanged.Subscribe([this](float v) { SetNormalizedPositionAxis(v, 1); });
    }
    UpdateScrollbars();
}

// The subscriptions capture this, so they end here. Clearing the drag and velocity keeps old
// motion from resuming on the next enable.
void ScrollRect::OnDisable() {
    hToken_.Release();
    vToken_.Release();
    dragging_ = false;
    velocity_ = Vector2::zero();
}

} // namespace engine
