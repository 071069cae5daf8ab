#pragma once
// UIUtils: scrolling a scroll view so an element comes into view, measured in the
// viewport's space.
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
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
    // Scrolls so that the target's centre meets the viewport's along the axis
    // (1 vertical, else horizontal), clamped to 0..1.
    static void ScrollToCenter(engine::ScrollRect* scrollRect, const engine::RectTransform* target, int axis);

private:
    static const engine::RectTransform* Viewport(const engine::ScrollRect* scrollRect);
};

} // namespace Tolvane
