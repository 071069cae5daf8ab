#include "ui/UIUtils.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"

namespace Tolvane {

UiBox UIUtils::TransformBoundsTo(const engine::RectTransform* source, const engine::Transform* target) {
    if (!source || !target) return {};
    engine::Vector3 corners[4];
    source->GetWorldCorners(corners);
    const float big = std::numeric_limits<float>::max();
    UiBox box{{big, big, big}, {-big, -big, -big}};
    const engine::Matrix4x4 toLocal = target->worldToLocalMatrix();
    for (const engine::Vector3& c : corners) {
        const engine::Vector3 p = toLocal.MultiplyPoint3x4(c);
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
    }
    return box;
}

const engine::RectTransform* UIUtils::Viewport(const engine::ScrollRect* scrollRect) {
    if (const engine::RectTransform* v = scrollRect->viewport.Get()) return v;
    return dynamic_cast<const engine::RectTransform*>(scrollRect->transform());
}

float UIUtils::NormalizeScrollDistance(const engine::ScrollRect* scrollRect, int axis, float distance) {
    if (!scrollRect) return 0.0f;
    const engine::RectTransform* view = Viewport(scrollRect);
    if (!view) return 0.0f;
    const engine::Vector2 viewSize = view->rect().size();
    const UiBox content = TransformBoundsTo(scrollRect->content.Get(), view->transform());
    const float room = axis == 0 ? content.size().x - viewSize.x : content.size().y - viewSize.y;
    // Content that fits its view has nothing to scroll; dividing would give NaN or infinity.
    if (!(room > 0.0f)) return 0.0f;
    return distance / room;
}

void UIUtils::ScrollToCenter(engine::ScrollRect* scrollRect, const engine::RectTransform* target, int axis) {
    if (!scrollRect || !target) return;
    const engine::RectTransform* view = Viewport(scrollRect);
    if (!view) return;
    const engine::Vector2 viewCenter = view->rect().center();
    const UiBox box = TransformBoundsTo(target, view->transform());
    if (axis == 1) {
        const float d = NormalizeScrollDistance(scrollRect, 1, viewCenter.y - box.center().y);
        scrollRect->SetVerticalNormalizedPosition(std::clamp(scrollRect->verticalNormalizedPosition() - d, 0.0f, 1.0f));
    } else {
        const float d = NormalizeScrollDistance(scrollRect, 0, viewCenter.x - box.center().x);
        scrollRect->SetHorizontalNormalizedPosition(
            std::clamp(scrollRect->horizontalNormalizedPosition() - d, 0.0f, 1.0f));
    }
}

} // namespace Tolvane
