#pragma once
// LabelLayout: a layout group for one label that sizes it between a minimum and a
// maximum content size per axis (padding added), so a badge or bubble grows with its
// text up to a limit and no further.
#include "engine/gui/Layout.h"
#include "engine/math/Vector2.h"

namespace Tolvane::UI {

class LabelLayout : public engine::LayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalculateAxis(1); }
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void VisitFields(engine::FieldVisitor& v) {
        LayoutGroup::VisitFields(v);
        v.Field("_labelTransform", _labelTransform);
        v.Field("_minSize", _minSize);
        v.Field("_maxSize", _maxSize);
    }

    engine::Ref<engine::RectTransform> _labelTransform;
    engine::Vector2 _minSize{0.0f, 0.0f};
    engine::Vector2 _maxSize{100.0f, 40.0f};

private:
    struct ChildSizes {
        float min, preferred, flexible;
    };
    ChildSizes LabelSizes(int axis) const;
    float Padding(int axis) const;
    void CalculateAxis(int axis);
};

} // namespace Tolvane::UI
