/*
 * Turns pointer positions, arrow moves and parent sizes into values between 0 and 1, anchors and
 * cell sizes. The scrollbar and the pull tab share one scheme: a drag is measured in the
 * container's local space along one axis, divided by the room the handle has left, and passed to
 * Set, which clamps it, updates the visuals and then tells listeners. The image fitter and the
 * grid hold no such value; they work out sizes from the space around them whenever the layout or a
 * size change calls for it.
 */
#include "ui/widgets/LayoutWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/UISystem.h"
#include "engine/math/Mathf.h"
#include "engine/render/Sprite.h"

ENGINE_REGISTER_TYPE(engine::ScrollbarExtKnob, "engine.ScrollbarExtKnob", engine::Selectable)
ENGINE_REGISTER_TYPE(engine::ScrollbarExt, "engine.ScrollbarExt", engine::Scrollbar)
ENGINE_REGISTER_TYPE(engine::PullTabView, "engine.PullTabView", engine::Script)
ENGINE_REGISTER_TYPE(engine::ImageFitInParent, "engine.ImageFitInParent", engine::Script)
ENGINE_REGISTER_TYPE(engine::FittedGridLayoutGroup, "engine.FittedGridLayoutGroup", engine::GridLayoutGroup)

namespace engine {

namespace {
float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// The part of a rect's size its anchors span of the parent (its size less its size delta).
float AnchoredLength(const RectTransform& r, int axis) {
    return Along(r.rect().size(), axis) - Along(r.sizeDelta(), axis);
}

// Replaces both anchors on one axis and leaves the other axis as it was.
void SetAnchorsOn(RectTransform* rect, int axis, float lo, float hi) {
    Vector2 min = rect->anchorMin(), max = rect->anchorMax();
    (axis == 0 ? min.x : min.y) = lo;
    (axis == 0 ? max.x : max.y) = hi;
    rect->SetAnchors(min, max);
}
} // namespace

// --- ScrollbarExtKnob -----------------------------------------------------------------------

void ScrollbarExtKnob::OnBeginDrag(PointerEventData& e) {
    if (ScrollbarExt* s = parentScrollbar.Get()) s->OnBeginDrag(e);
}

void ScrollbarExtKnob::OnDrag(PointerEventData& e) {
    if (ScrollbarExt* s = parentScrollbar.Get()) s->OnDrag(e);
}

// --- ScrollbarExt ----------------------------------------------------------------------------

float ScrollbarExt::Stepped(float raw) const {
    // With 5 steps a raw 0.3 becomes 1.2, rounds to 1 and reads 0.25. One step or fewer means no
    // stepping, which also keeps the divisor above zero.
    if (numberOfSteps <= 1) return raw;
    const float steps = static_cast<float>(numberOfSteps - 1);
    return std::nearbyint(raw * steps) / steps;
}

void ScrollbarExt::Set(float input, bool sendCallback) {
    const float before = value_;
    m_Value = Mathf::Clamp01(input);
    const float after = Stepped(m_Value);
    if (after == before) return;
    value_ = after;
    UpdateVisuals();
    if (sendCallback) {
        onValueChangedCalls.Invoke(CallArg{static_cast<double>(value_)});
        onValueChanged.Raise(value_);
    }
}

void ScrollbarExt::SetNumberOfSteps(int steps) {
    numberOfSteps = steps;
    // The stepped reading of the same raw value may now differ.
    const float raw = m_Value;
    // Since -1 lies outside 0 to 1, Set is bound to see a change, so visuals and listeners are
    // refreshed even if the stepped reading stays the same.
    value_ = -1.0f;
    Set(raw, true);
}

RectTransform* ScrollbarExt::containerRect() const {
    // The handle moves within its direct parent; the result is null without a handle or when that
    // parent has no RectTransform.
    return handleRect ? dynamic_cast<RectTransform*>(handleRect->parent()) : nullptr;
}

void ScrollbarExt::CacheKnob() {
    RectTransform* handle = handleRect.Get();
    if (!m_addKnobComponent || !handle) return;
    // An existing knob is reused, so enabling the scrollbar again adds no second one, and its
    // reference is pointed at this scrollbar.
    auto* knob = handle->gameObject()->GetComponent<ScrollbarExtKnob>();
    if (!knob) knob = handle->gameObject()->AddComponent<ScrollbarExtKnob>();
    knob->parentScrollbar = this;
}

void ScrollbarExt::OnEnable() {
    Scrollbar::OnEnable();
    CacheKnob();
    // Forces a redraw from the raw value by the same -1 as in SetNumberOfSteps, but without
    // telling listeners, as enabling is no change by the user.
    const float raw = m_Value;
    value_ = -1.0f;
    Set(raw, false);
}

void ScrollbarExt::OnDisable() {
    // Clearing this flag also makes PageWhileHeld end at its next check, as no pointer up may come
    // once the scrollbar is disabled.
    isPointerDownAndNotDragging = false;
    _isInInteraction = false;
    Scrollbar::OnDisable();
}

bool ScrollbarExt::MayDrag(const PointerEventData&) const { return isActiveAndEnabled() && IsInteractable(); }

void ScrollbarExt::OnBeginDrag(PointerEventData& e) {
    // The event system may begin a drag on the press itself (no threshold): only a
    // pointer that moved ends the paging of a held press.
    if (e.position != e.pressPosition) isPointerDownAndNotDragging = false;
    if (!MayDrag(e) || !containerRect()) return;
    // A drag that begins off the handle keeps a zero offset, so the handle's centre goes to the
    // pointer. One that begins on it keeps the grabbed point under the pointer, so the handle does
    // not jump.
    m_Offset = Vector2::zero();
    if (RectTransform* handle = handleRect.Get(); handle && UISystem::RectangleContainsScreenPoint(handle, e.position)) {
        m_Offset = UISystem::ScreenToLocal(handle, e.position) - handle->rect().center();
    }
}

void ScrollbarExt::OnDrag(PointerEventData& e) {
    RectTransform* container = containerRect();
    RectTransform* handle = handleRect.Get();
    if (!MayDrag(e) || !container || !handle) return;
    // Ends paging here too, because OnBeginDrag leaves the flag set when the pointer had not yet
    // moved.
    isPointerDownAndNotDragging = false;
    const int a = axis();
    const Rect r = container->rect();
    const Vector2 local = UISystem::ScreenToLocal(container, e.position);
    // Distance from the container's low edge to the low edge of the handle. In a container 200
    // long starting at -100, with a handle of 50 and no offset, a pointer at 25 gives 125 - 25 =
    // 100. With size_ 0.25 the remaining room is 150, so t is about 0.67.
    const float corner = Along(local - m_Offset - Vector2(r.x, r.y), a) - AnchoredLength(*handle, a) * 0.5f;
    const float remaining = Along(r.size(), a) * (1.0f - size_);
    // A handle as long as its container has nowhere to go, and the division below would fail.
    if (remaining <= 0.0f) return;
    const float t = corner / remaining;
    Set(reversed() ? 1.0f - t : t, true);
}

void ScrollbarExt::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    isPointerDownAndNotDragging = true;
    _isInInteraction = true;
    pressSystem_ = e.eventSystem;
    // Stops the routine of an earlier press, so two never page at once.
    StopRoutine(m_PointerDownRepeat);
    m_PointerDownRepeat = StartRoutine(PageWhileHeld());
}

void ScrollbarExt::OnPointerUp(PointerEventData& e) {
    // Runs without the MayDrag check, so a release still ends the interaction if the scrollbar
    // became non-interactable while held.
    Selectable::OnPointerUp(e);
    _isInInteraction = false;
    isPointerDownAndNotDragging = false;
}

Routine ScrollbarExt::PageWhileHeld() {
    // One page a frame, at the frame's end, while the press has not become a drag.
    while (true) {
        co_await WaitForEndOfFrame();
        // Checked after the wait, so a press released or turned into a drag within the same frame
        // pages nothing.
        if (!isPointerDownAndNotDragging) co_return;
        RectTransform* handle = handleRect.Get();
        EventSystem* system = pressSystem_.Get();
        // A missing handle or event system skips this frame but keeps the routine alive.
        if (!handle || !system) continue;
        const Vector2 pointer = system->input.pointerPosition;
        // Paging rests once the handle has come under the pointer and resumes if the pointer
        // leaves it. The sign is taken in the handle's own space, and each page is size_ long: 0.5
        // becomes 0.7 with a size of 0.2.
        if (!UISystem::RectangleContainsScreenPoint(handle, pointer)) {
            const float along = Along(UISystem::ScreenToLocal(handle, pointer), axis());
            Set(value_ + (along < 0.0f ? -size_ : size_), true);
        }
    }
}

void ScrollbarExt::OnMove(AxisEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        Selectable::OnMove(e);
        return;
    }
    const bool horizontalMove = e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right;
    const bool onAxis = horizontalMove == (axis() == 0);
    // None needs its own test: it counts as not horizontal, so on a vertical scrollbar it would
    // pass as a move along the axis. Moves across the axis go to Selectable.
    if (!onAxis || e.moveDir == MoveDirection::None) {
        Selectable::OnMove(e);
        return;
    }
    const bool lower = e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Down;
    // A reversed scrollbar swaps the signs, so Left adds a step there. The step is 0.25 with 5
    // steps and 0.1 without stepping.
    Set(value_ + ((lower != reversed()) ? -stepSize() : stepSize()), true);
}

void ScrollbarExt::SetDirection(Direction newDirection, bool includeRectLayouts) {
    // The old axis and sense must be read before direction is replaced, as both are derived from
    // it.
    const int oldAxis = axis();
    const bool oldReverse = reversed();
    direction = newDirection;
    if (includeRectLayouts) {
        if (auto* rect = dynamic_cast<RectTransform*>(transform())) {
            if (axis() != oldAxis) {
                const Vector2 min = rect->anchorMin(), max = rect->anchorMax(), size = rect->sizeDelta();
                const Vector2 pivot = rect->pivot();
                // A change between horizontal and vertical swaps x and y of anchors, size delta
                // and pivot, turning the layout on its side.
                rect->SetAnchors({min.y, min.x}, {max.y, max.x});
                rect->SetSizeDelta({size.y, size.x});
                rect->SetPivot({pivot.y, pivot.x});
            }
            if (reversed() != oldReverse) {
                const int a = axis();
                // Read again because the swap above may have changed them; the mirroring then
                // works on the new axis.
                const Vector2 min = rect->anchorMin(), max = rect->anchorMax(), pivot = rect->pivot();
                // Mirrors the span: anchors 0.1 to 0.4 become 0.6 to 0.9. The old maximum yields
                // the new minimum, which keeps the two in order.
                SetAnchorsOn(rect, a, 1.0f - Along(max, a), 1.0f - Along(min, a));
                Vector2 p = pivot;
                (a == 0 ? p.x : p.y) = 1.0f - Along(pivot, a);
                rect->SetPivot(p);
            }
        }
    }
    UpdateVisuals();
}

// --- PullTabView ------------------------------------------------------------------------------

void PullTabView::VisitFields(FieldVisitor& v) {
    v.Field("_content", _content);
    v.Field("_pullDirection", _pullDirection);
    v.Field("_pullTab", _pullTab);
    v.Field("_selfRectTF", _selfRectTF);
    v.Field("_value", _value);
}

float PullTabView::TabFraction() const {
    const RectTransform* strip = _selfRectTF.Get();
    const RectTransform* tab = _pullTab.Get();
    // Missing parts give 0, while a strip without length gives 1, as if the tab filled it, and
    // avoids dividing by zero.
    if (!strip || !tab) return 0.0f;
    const float length = Along(strip->rect().size(), axis());
    if (length <= 0.0f) return 1.0f;
    return Mathf::Clamp01(Along(tab->rect().size(), axis()) / length);
}

void PullTabView::Set(float input, bool sendCallback) {
    const float v = Mathf::Clamp01(input);
    // An unchanged value ends here, so pushing on against an end does not raise the minimized or
    // maximized event again.
    if (v == _value) return;
    _value = v;
    // The tab is placed before listeners run, so they find it at its new position.
    UpdateTab();
    if (!sendCallback) return;
    onValueChanged.Raise(_value);
    // Exact comparison works because clamping yields exactly 0 or 1 at the ends; an input of 1.3
    // counts as fully out.
    if (_value == 0.0f) onPullTabMinimized.Raise();
    if (_value == 1.0f) onPullTabMaximized.Raise();
}

void PullTabView::UpdateTab() {
    RectTransform* tab = _pullTab.Get();
    if (!_selfRectTF || !tab) return;
    const int a = axis();
    // The tab spans its share of the strip through its anchors alone, so its share
    // reads the same after every placement.
    if (_tabFraction < 0.0f) _tabFraction = TabFraction();
    const float t = _tabFraction;
    // The share had to be measured before this point, since clearing the size delta changes the
    // tab's rect. A negative _tabFraction means it has not been measured yet.
    Vector2 delta = tab->sizeDelta();
    (a == 0 ? delta.x : delta.y) = 0.0f;
    tab->SetSizeDelta(delta);
    // With a share of 0.2 and a value of 0.5 the tab spans the anchors 0.4 to 0.6; at a value of 1
    // it ends at the strip's far edge.
    const float lo = _value * (1.0f - t);
    SetAnchorsOn(tab, a, lo, lo + t);
    Vector2 pos = tab->anchoredPosition();
    (a == 0 ? pos.x : pos.y) = 0.0f;
    tab->SetAnchoredPosition(pos);
}

void PullTabView::OnBeginDrag(PointerEventData& e) {
    RectTransform* tab = _pullTab.Get();
    if (!isActiveAndEnabled() || !tab) return;
    if (UISystem::RectangleContainsScreenPoint(tab, e.position)) {
        // Remembers where the tab was grabbed relative to its centre, so that it does not jump to
        // the pointer.
        _dragOffset = UISystem::ScreenToLocal(tab, e.position) - tab->rect().center();
        _isDragging = true;
    }
}

void PullTabView::OnDrag(PointerEventData& e) {
    RectTransform* strip = _selfRectTF.Get();
    RectTransform* tab = _pullTab.Get();
    if (!isActiveAndEnabled() || !strip || !tab) return;
    if (_tabFraction < 0.0f) _tabFraction = TabFraction();
    const int a = axis();
    const Rect r = strip->rect();
    const Vector2 local = UISystem::ScreenToLocal(strip, e.position);
    // On a strip 300 long with a tab share of 0.2, a pointer 150 from the low edge gives 150 - 30
    // = 120. Over the 240 left that is 0.5.
    const float corner = Along(local - _dragOffset - Vector2(r.x, r.y), a) - AnchoredLength(*tab, a) * 0.5f;
    const float remaining = Along(r.size(), a) * (1.0f - _tabFraction);
    if (remaining <= 0.0f) return;
    const float t = corner / remaining;
    Set(reversed() ? 1.0f - t : t, true);
}

void PullTabView::OnEndDrag(PointerEventData&) { _isDragging = false; }

// --- ImageFitInParent -----------------------------------------------------------------------------

bool ImageFitInParent::TextureSize(Vector2& size) {
    if (!_image) _image = GetComponent<Image>();
    if (!_rawImage) _rawImage = GetComponent<RawImage>();
    // An Image takes precedence: if it has no textured sprite the result is false, and a RawImage
    // beside it is not tried. On false, size is left as it was.
    if (Image* image = _image.Get()) {
        Sprite* sprite = image->sprite.Get();
        if (!sprite || !sprite->texture()) return false;
        // The sprite's own rect counts, not the whole texture, which may hold several sprites.
        const Rect r = sprite->rect();
        size = Vector2(r.width, r.height);
        return true;
    }
    if (RawImage* raw = _rawImage.Get(); raw && raw->texture) {
        size = Vector2(static_cast<float>(raw->texture->width()), static_cast<float>(raw->texture->height()));
        return true;
    }
    return false;
}

float ImageFitInParent::aspectRatio() {
    Vector2 size;
    // A texture with no pixels has no shape to keep.
    if (!TextureSize(size) || size.x <= 0.0f || size.y <= 0.0f) return 1.0f;
    return size.x / size.y;
}

void ImageFitInParent::Fit() {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (!rect || !isActiveAndEnabled() || fitting_) return;
    // Changing the rect can raise dimensionsChanged, which calls Fit again; the flag cuts that
    // loop.
    fitting_ = true;
    // With the anchors stretched over the parent, the size delta is the difference from the
    // parent's size.
    rect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rect->SetAnchoredPosition(Vector2(0, 0));
    const Vector2 parent = rect->parentSize();
    const float aspect = aspectRatio();
    // For a 400 by 200 parent and a square texture, 200 < 400 is true. Fitting takes the second
    // branch, with a delta of -200 in width, giving 200 by 200. Filling takes the first, with a
    // delta of 200 in height, giving 400 by 400.
    if ((parent.y * aspect < parent.x) == _fillInParent) {
        rect->SetSizeDelta(Vector2(0.0f, parent.x / aspect - parent.y));
    } else {
        rect->SetSizeDelta(Vector2(parent.y * aspect - parent.x, 0.0f));
    }
    Vector2 size;
    // Without a texture zero is stored, so one that turns up later differs and is noticed by
    // Update.
    _cachedSize = TextureSize(size) ? size : Vector2::zero();
    fitting_ = false;
}

void ImageFitInParent::OnEnable() {
    if (auto* rect = dynamic_cast<RectTransform*>(transform())) {
        sizeToken_ = rect->dimensionsChanged.Subscribe([this] { Fit(); });
    }
    Fit();
}

void ImageFitInParent::OnDisable() {
    sizeToken_ = {};
    if (auto* rect = dynamic_cast<RectTransform*>(transform())) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void ImageFitInParent::Update() {
    // With the check off, a new image is fitted on the next size change, enable or explicit call.
    if (!_checkForImageChangeEveryFrame) return;
    Vector2 size;
    // Compares sizes alone, as another image of the same size needs no new fit. If the texture
    // goes away, the last fit stays.
    if (TextureSize(size) && (size.x != _cachedSize.x || size.y != _cachedSize.y)) Fit();
}

// --- FittedGridLayoutGroup --------------------------------------------------------------------------

void FittedGridLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call comes first; the children are counted further down, after it has run.
    GridLayoutGroup::CalculateLayoutInputHorizontal();
    if (constraint == Constraint::Flexible) return;
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (!rect) return;
    // At least one cell per row and one row, so an empty grid keeps finite cells.
    const int count = std::max(1, constraintCount);
    const Vector2 own = rect->rect().size();
    // Width 340 with padding 20, spacing 10 and 3 columns leaves 300, so 100 each. A preferred
    // width of 120 is cut to 100, while one of 80 is kept unless m_fitToSize is set.
    const float computedWidth =
        (own.x - (static_cast<float>(padding.horizontal()) + spacing.x * static_cast<float>(count - 1))) /
        static_cast<float>(count);
    const float cellWidth =
        (computedWidth < m_PrefferedCellSize.x || m_fitToSize) ? computedWidth : m_PrefferedCellSize.x;
    const int children = static_cast<int>(rectChildren().size());
    // Rounds up, so 7 children in 3 columns need 3 rows. The small subtraction keeps an exact
    // division, such as 6 by 3, from reaching an extra row through float error.
    const int rows = std::max(
        1, static_cast<int>(std::ceil(static_cast<float>(children) / static_cast<float>(count) - 0.001f)));
    const float computedHeight =
        (own.y - (static_cast<float>(padding.vertical()) + spacing.y * static_cast<float>(rows - 1))) /
        static_cast<float>(rows);
    float cellHeight = m_fitToSize ? computedHeight : m_PrefferedCellSize.y;
    // The ratio overrides either height chosen above: a width of 160 with a ratio of 9 to 16 gives
    // 90. A zero in either part switches it off, which also avoids dividing by zero.
    if (m_useRatio && m_prefferedRatio.x != 0.0f && m_prefferedRatio.y != 0.0f) {
        cellHeight = cellWidth * m_prefferedRatio.x / m_prefferedRatio.y;
    }
    cellSize = Vector2(cellWidth, cellHeight);
}

} // namespace engine
