#pragma once
// UIUtils: scrolling a scroll view so an element comes into view, measured in the
// viewport's space, and questions about the pointer and interactivity.
// PelluxGUIUtils sets a control's value without any listener hearing it.
// UIIgnoreMask exempts a graphic from masking while enabled; UIMessage is a marker.
#include <vector>

#include "engine/core/Component.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/InputField.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Toggle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Tolvane {

struct UiBox {
    engine::Vector3 min;
    engine::Vector3 max;
    engine::Vector3 center() const { return (min + max) * 0.5f; }
    engine::Vector3 size() const { return max - min; }
};

class UIUtils {
public:
    // The axis-aligned box, in target's local space, of source's four world corners;
    // all zero without a source.
    static UiBox TransformBoundsTo(const engine::RectTransform* source, const engine::Transform* target);
    // The normalised scroll change that moves the content by distance along the axis
    // (0 horizontal, 1 vertical); 0 when the content fits its view, as it cannot scroll.
    static float NormalizeScrollDistance(const engine::ScrollRect* scrollRect, int axis, float distance);
    // Normalised position 1 on the axis (1 vertical, else horizontal).
    static void ScrollToTop(engine::ScrollRect* scrollRect, int axis);
    // Scrolls so that the target's centre meets the viewport's along the axis
    // (1 vertical, else horizontal), clamped to 0..1.
    static void ScrollToCenter(engine::ScrollRect* scrollRect, const engine::RectTransform* target, int axis);
    // Scrolls so that the target's point at normalizedContentOffset (0 low edge, 1 high
    // edge) meets the viewport's point at normalizedViewOffset along the axis.
    static void ScrollToContent(engine::ScrollRect* scrollRect, const engine::RectTransform* target, int axis,
                                float normalizedViewOffset, float normalizedContentOffset);
    // The normalised positions (each clamped to 0..1) that bring the target's point onto
    // the view's point; the present positions without a scroll view or target.
    static engine::Vector2 GetScrollAmountWithOffset(const engine::ScrollRect* scrollRect,
                                                     const engine::RectTransform* target,
                                                     engine::Vector2 normalizedViewOffset,
                                                     engine::Vector2 normalizedContentOffset);
    // The axis's component of the above (x for 0, y otherwise), one offset for both axes.
    static float GetScrollAmountWithOffset(const engine::ScrollRect* scrollRect, const engine::RectTransform* target,
                                           int axis, float normalizedViewOffset, float normalizedContentOffset);
    // False when a canvas group at or above the object is not interactable; climbing
    // stops at the first level whose groups switch interaction off or ignore their
    // parents. True without a transform.
    static bool GetIsObjectInteractable(const engine::Transform* transform);
    // Whether the pointer (the first touch when one is down, else the mouse) is over
    // any UI element, through the current event system.
    static bool IsPointerOverUIObject();

    // Scratch space of GetIsObjectInteractable, refilled on each use.
    static inline std::vector<engine::CanvasGroup*> m_CanvasGroupCache;

private:
    static const engine::RectTransform* Viewport(const engine::ScrollRect* scrollRect);
};

// Sets a control's value with its visuals updated but no listener run; later changes
// by the player reach the listeners as before.
class PelluxGUIUtils {
public:
    static void SetValueNoCallback(engine::Slider& slider, float value) { slider.SetValueWithoutNotify(value); }
    static void SetValueNoCallback(engine::Toggle& toggle, bool value) { toggle.SetIsOnWithoutNotify(value); }
    static void SetValueNoCallback(engine::InputField& field, const std::string& value) {
        field.SetTextWithoutNotify(value);
    }
};

// Switches masking off for the graphic on its object while enabled and puts the
// graphic's own setting back when disabled.
class UIIgnoreMask : public engine::Script {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Graphic> _cachedGraphic;
    bool _cachedMaskableAttr = true;
};

// A marker component with no behaviour.
class UIMessage : public engine::Script {};

} // namespace Tolvane
