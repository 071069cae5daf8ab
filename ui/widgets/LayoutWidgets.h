#pragma once
// ScrollbarExt: the toolkit's scrollbar with a knob on its handle that passes drags
// on, a raw value read in steps, paging while the track is held, arrow steps and an
// isInInteraction flag set while it is pressed. PullTabView: a tab dragged along a
// strip, reporting 0..1 and when it is fully in or out. ImageFitInParent: an image
// stretched over its parent keeping its texture's aspect, fitting or filling.
// FittedGridLayoutGroup: a grid whose cells follow the space for a fixed count.
#include "engine/data/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/data/CallList.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Layout.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Selectable.h"
#include "engine/gui/Slider.h"

namespace engine {

class ScrollbarExt;

class ScrollbarExtKnob : public Selectable,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IInitializePotentialDragHandler {
public:
    Ref<ScrollbarExt> parentScrollbar;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
};

class ScrollbarExt : public Scrollbar {
public:
    bool m_addKnobComponent = true;

    // The raw value before stepping.
    float rawValue() const { return m_Value; }
    float stepSize() const { return numberOfSteps > 1 ? 1.0f / static_cast<float>(numberOfSteps - 1) : 0.1f; }
    void SetNumberOfSteps(int steps);
    bool isInInteraction() const { return _isInInteraction; }
    void SetDirection(Direction newDirection, bool includeRectLayouts);
    RectTransform* containerRect() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnMove(AxisEventData& e) override;

    void VisitFields(FieldVisitor& v) {
        Scrollbar::VisitFields(v);
        v.Field("m_addKnobComponent", m_addKnobComponent);
        m_Value = value_;
    }

protected:
    void Set(float input, bool sendCallback) override;

private:
    float Stepped(float raw) const;
    bool MayDrag(const PointerEventData& e) const;
    void CacheKnob();
    Routine PageWhileHeld();

    float m_Value = 0.0f;
    Vector2 m_Offset;
    bool _isInInteraction = false;
    bool isPointerDownAndNotDragging = false;
    Ref<EventSystem> pressSystem_;
    RoutineHandle m_PointerDownRepeat;
};

class PullTabView : public Script, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class PullDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Event<float> onValueChanged;
    Event<> onPullTabMinimized;
    Event<> onPullTabMaximized;
    Ref<RectTransform> _content;
    PullDirection _pullDirection = PullDirection::LeftToRight;
    Ref<RectTransform> _pullTab;
    Ref<RectTransform> _selfRectTF;

    int axis() const {
        return _pullDirection == PullDirection::LeftToRight || _pullDirection == PullDirection::RightToLeft ? 0 : 1;
    }
    float value() const { return _value; }
    bool isDragging() const { return _isDragging; }
    void Set(float input, bool sendCallback);
    // The tab's length as a share of the strip along the axis.
    float TabFraction() const;

    void OnEnable() override { UpdateTab(); }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    void VisitFields(FieldVisitor& v);

private:
    bool reversed() const {
        return _pullDirection == PullDirection::RightToLeft || _pullDirection == PullDirection::TopToBottom;
    }
    void UpdateTab();
    float _value = 0.0f;
    float _tabFraction = -1.0f;
    Vector2 _dragOffset;
    bool _isDragging = false;
};

class ImageFitInParent : public Script {
public:
    Ref<Image> _image;
    Ref<RawImage> _rawImage;
    bool _fillInParent = false;
    bool _checkForImageChangeEveryFrame = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ForceUpdate() { Fit(); }
    void SetDirty() { Fit(); }
    // Texture width / height; 1 without a texture or for one with no pixels.
    float aspectRatio();

    void VisitFields(FieldVisitor& v) {
        v.Field("_image", _image);
        v.Field("_rawImage", _rawImage);
        v.Field("_fillInParent", _fillInParent);
        v.Field("_checkForImageChangeEveryFrame", _checkForImageChangeEveryFrame);
    }

private:
    bool TextureSize(Vector2& size);
    void Fit();
    Vector2 _cachedSize;
    bool fitting_ = false;
    EventToken sizeToken_;
};

class FittedGridLayoutGroup : public GridLayoutGroup {
public:
    Vector2 prefferedCellSize() const { return m_PrefferedCellSize; }
    void SetPrefferedCellSize(Vector2 v) { m_PrefferedCellSize = v, SetDirty(); }
    bool fitToSize() const { return m_fitToSize; }
    void SetFitToSize(bool v) { m_fitToSize = v, SetDirty(); }
    bool useRatio() const { return m_useRatio; }
    void SetUseRatio(bool v) { m_useRatio = v, SetDirty(); }
    Vector2 prefferedRatio() const { return m_prefferedRatio; }
    void SetPrefferedRatio(Vector2 v) { m_prefferedRatio = v, SetDirty(); }

    void CalculateLayoutInputHorizontal() override;

    void VisitFields(FieldVisitor& v) {
        GridLayoutGroup::VisitFields(v);
        v.Field("m_PrefferedCellSize", m_PrefferedCellSize);
        v.Field("m_fitToSize", m_fitToSize);
        v.Field("m_useRatio", m_useRatio);
        v.Field("m_prefferedRatio", m_prefferedRatio);
    }

private:
    Vector2 m_PrefferedCellSize;
    bool m_fitToSize = false;
    bool m_useRatio = false;
    Vector2 m_prefferedRatio;
};

} // namespace engine
