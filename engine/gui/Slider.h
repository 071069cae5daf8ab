#pragma once
// Slider: a value between a minimum and a maximum, set by pressing or dragging
// along its fill or handle area, or by move keys. The fill rect stretches to the
// value and the handle sits at it.
#include "engine/core/Event.h"
#include "engine/data/CallList.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;
    CallList onValueChangedCalls;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value mapped to 0..1 between min and max.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnMove(AxisEventData& e) override;
    void OnEnable() override;

    void VisitFields(FieldVisitor& v) {
        Selectable::VisitFields(v);
        v.Field("minValue", minValue);
        v.Field("maxValue", maxValue);
        v.Field("wholeNumbers", wholeNumbers);
        v.Field("direction", direction);
        v.Field("fillRect", fillRect);
        v.Field("handleRect", handleRect);
        v.Field("value", value_);
        v.Field("onValueChanged", onValueChangedCalls);
        UpdateVisuals();
    }

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    float value_ = 0.0f;
};

// Scrollbar: a handle of a given size (0..1 of the track) at a value (0..1),
// dragged along its track; drives a scroll view's position.
class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    // Steps the value snaps to (0 or 1: continuous).
    int numberOfSteps = 0;
    Event<float> onValueChanged;
    CallList onValueChangedCalls;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnEnable() override;

    void VisitFields(FieldVisitor& v) {
        Selectable::VisitFields(v);
        v.Field("handleRect", handleRect);
        v.Field("direction", direction);
        v.Field("numberOfSteps", numberOfSteps);
        v.Field("value", value_);
        v.Field("size", size_);
        v.Field("onValueChanged", onValueChangedCalls);
        UpdateVisuals();
    }

protected:
    // Extended scrollbars keep a raw value of their own and step it as they read it.
    virtual void Set(float v, bool notify);
    void UpdateVisuals();
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    float value_ = 0.0f;
    float size_ = 0.2f;
    Vector2 offset_; // where the handle was grabbed, from its centre
};

} // namespace engine
