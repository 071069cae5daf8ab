#pragma once
// Automatic layout: groups that size and place their children (horizontal,
// vertical, grid), a fitter that sizes a rect to its content, and the rebuilder that
// runs layouts marked dirty before canvases are drawn or hit-tested: first every
// element's horizontal sizes (children before parents), then horizontal placement
// (parents before children), then the same vertically.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/LayoutElement.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"

namespace engine {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    void VisitFields(FieldVisitor& v) {
        v.Field("left", left);
        v.Field("right", right);
        v.Field("top", top);
        v.Field("bottom", bottom);
    }
};

class LayoutGroup : public Script, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
    // Active children that take part in the layout, from the last horizontal pass.
    const std::vector<RectTransform*>& rectChildren() const { return children_; }
    void SetDirty();

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void VisitFields(FieldVisitor& v) {
        v.Field("padding", padding);
        v.Field("childAlignment", childAlignment);
    }

protected:
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Left or top inset that places a block of this size (padding excluded) by the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child at pos (from the left or the top) on an axis, with or without a size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);

private:
    std::vector<RectTransform*> children_;
    std::vector<const void*> signature_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
    EventToken sizeToken_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

    void VisitFields(FieldVisitor& v) {
        LayoutGroup::VisitFields(v);
        v.Field("spacing", spacing);
        v.Field("childForceExpandWidth", childForceExpandWidth);
        v.Field("childForceExpandHeight", childForceExpandHeight);
        v.Field("childControlWidth", childControlWidth);
        v.Field("childControlHeight", childControlHeight);
    }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool control, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

    void VisitFields(FieldVisitor& v) {
        LayoutGroup::VisitFields(v);
        v.Field("startCorner", startCorner);
        v.Field("startAxis", startAxis);
        v.Field("cellSize", cellSize);
        v.Field("spacing", spacing);
        v.Field("constraint", constraint);
        v.Field("constraintCount", constraintCount);
    }

private:
    void SetCellsAlongAxis(int axis);
    void CellCounts(int& x, int& y) const;
};

class ContentSizeFitter : public Script, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void SetDirty();
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

    void VisitFields(FieldVisitor& v) {
        v.Field("horizontalFit", horizontalFit);
        v.Field("verticalFit", verticalFit);
    }

private:
    void Fit(int axis);
};

class LayoutRebuilder {
public:
    // Asks for the layout that this rect is part of to be rebuilt before the next draw.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Rebuilds the layout under this rect now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Rebuilds everything marked (the UI module calls this each frame).
    static void RebuildDirty();
    static bool isRebuilding();
};

} // namespace engine
