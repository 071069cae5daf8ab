#pragma once
// ScrollRect (scroll view): moves its content rect inside its viewport by dragging,
// the scroll wheel or its scrollbars, horizontally and/or vertically. The normalised
// position is 0..1 per axis (0 left/bottom, 1 right/top). Elastic movement springs
// back past the edges, clamped movement stops at them; released content coasts
// with inertia, slowing by the deceleration rate per second.
#include "engine/core/Event.h"
#include "engine/data/CallList.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Slider.h"

namespace engine {

class ScrollRect : public Script,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    // The visible area; its own rect when unset.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    Event<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2::zero(); }
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 1); }
    RectTransform* viewRect() const;
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override {
        velocity_ = Vector2::zero();
        (void)e;
    }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void VisitFields(FieldVisitor& v) {
        v.Field("content", content);
        v.Field("viewport", viewport);
        v.Field("horizontal", horizontal);
        v.Field("vertical", vertical);
        v.Field("movementType", movementType);
        v.Field("elasticity", elasticity);
        v.Field("inertia", inertia);
        v.Field("decelerationRate", decelerationRate);
        v.Field("scrollSensitivity", scrollSensitivity);
        v.Field("horizontalScrollbar", horizontalScrollbar);
        v.Field("verticalScrollbar", verticalScrollbar);
    }

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move to be back inside the limits.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void SetNormalizedPositionAxis(float value, int axis);
    void UpdateScrollbars();
    void Notify();

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 lastPosition_;
    bool hasLast_ = false;
    EventToken hToken_, vToken_;
};

} // namespace engine
