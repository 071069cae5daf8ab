/*
 * Reports a label's size limits to the layout system, then places the label inside the size the
 * group was given. The calculate step must come before the set step on the horizontal axis,
 * because SetLayoutHorizontal reads back the minWidth and preferredWidth that CalculateAxis
 * stored. Without a label the group still reports its padding, raised to the configured minimum,
 * and the set steps do nothing.
 */
#include "ui/LabelLayout.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::LabelLayout, "Tolvane.UI.LabelLayout", engine::Script)

namespace Tolvane::UI {

using engine::Mathf;

float LabelLayout::Padding(int axis) const {
    return static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
}

// Flexible size is raised to at least 1, so a label that asks for no stretch still counts as
// stretchable.
LabelLayout::ChildSizes LabelLayout::LabelSizes(int axis) const {
    const engine::RectTransform* label = _labelTransform.Get();
    return {engine::LayoutUtility::GetMinSize(label, axis), engine::LayoutUtility::GetPreferredSize(label, axis),
            std::max(engine::LayoutUtility::GetFlexibleSize(label, axis), 1.0f)};
}

void LabelLayout::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalculateAxis(0);
}

void LabelLayout::CalculateAxis(int axis) {
    const float pad = Padding(axis);
    float min = pad, preferred = pad, flexible = 0.0f;
    if (_labelTransform) {
        const ChildSizes c = LabelSizes(axis);
        if (axis == 1) {
            min = std::max(c.min + pad, pad);
            preferred = std::max(c.preferred + pad, pad);
            flexible = std::max(c.flexible, 0.0f);
        } else {
            min = c.min + pad;
            preferred = c.preferred + pad;
            flexible = c.flexible;
        }
    }
    // The limits apply to the content, so padding is added to both. With 10 of padding, a maximum
    // of 100 and a label preferring 150, the preferred 160 is cut to 110. Using totalMin as the
    // lower bound keeps preferred from falling below min.
    const float lo = (axis == 0 ? _minSize.x : _minSize.y) + pad;
    const float hi = (axis == 0 ? _maxSize.x : _maxSize.y) + pad;
    const float totalMin = Mathf::Clamp(min, lo, hi);
    const float totalPreferred = Mathf::Clamp(preferred, totalMin, hi);
    SetLayoutInputForAxis(totalMin, totalPreferred, flexible, axis);
}

void LabelLayout::SetLayoutVertical() {
    engine::RectTransform* label = _labelTransform.Get();
    if (!label) return;
    const float pad = Padding(1);
    const float size = rectTransform()->rect().height;
    const ChildSizes c = LabelSizes(1);
    const float height = Mathf::Clamp(size - pad, c.min, c.flexible > 0.0f ? size : c.preferred);
    SetChildAlongAxis(label, 1, GetStartOffset(1, height), height);
}

void LabelLayout::SetLayoutHorizontal() {
    engine::RectTransform* label = _labelTransform.Get();
    if (!label) return;
    const float pad = Padding(0);
    const float size = rectTransform()->rect().width;
    const ChildSizes c = LabelSizes(0);
    const float low = Mathf::Clamp(minWidth(), _minSize.x + pad, _maxSize.x + pad);
    const float high = Mathf::Clamp(preferredWidth(), low, _maxSize.x);
    float position = static_cast<float>(padding.left);
    if (size > high && flexibleWidth() == 0.0f) position = GetStartOffset(0, high - pad);
    // Maps the group's width to a fraction between low and high, and the equality test avoids
    // dividing by zero. With low 20, high 100, padding 10, a label minimum of 0 and a preferred
    // width of 90, a group 60 wide gives t = 0.5 and a label width halfway between 10 and 90,
    // which is 50.
    const float t = low == high ? 0.0f : Mathf::Clamp01((size - low) / (high - low));
    const float width =
        std::max(Mathf::LerpUnclamped(std::max(c.min, low) - pad, std::min(c.preferred, high), t), 0.0f);
    SetChildAlongAxis(label, 0, position, width);
}

} // namespace Tolvane::UI
