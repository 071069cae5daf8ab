/*
 * Computes and applies automatic sizes and positions for UI rects: rows, columns, grids, and rects
 * fitted to their content. Layout elements report minimum, preferred and flexible sizes, and
 * controllers turn these into rect changes. A change marks a rect, the mark climbs to the topmost
 * affected root, and RebuildDirty later rebuilds the queued roots. A rebuild measures and applies
 * the horizontal axis before it measures and applies the vertical one, because heights may depend
 * on final widths. Measuring runs from the children up, applying from the parent down. The queue
 * and the rebuilding flag are shared by all layout code here.
 */
#include "engine/gui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/FastCast.h"
#include "engine/math/Mathf.h"

ENGINE_REGISTER_TYPE(engine::LayoutElement, "engine.LayoutElement", engine::Script)
ENGINE_REGISTER_TYPE(engine::HorizontalLayoutGroup, "engine.HorizontalLayoutGroup", engine::Script)
ENGINE_REGISTER_TYPE(engine::VerticalLayoutGroup, "engine.VerticalLayoutGroup", engine::Script)
ENGINE_REGISTER_TYPE(engine::GridLayoutGroup, "engine.GridLayoutGroup", engine::Script)
ENGINE_REGISTER_TYPE(engine::ContentSizeFitter, "engine.ContentSizeFitter", engine::Script)

namespace engine {

namespace {

// A component that is no Behaviour has no enabled state, so it counts as on until it is being
// destroyed.
bool IsOn(const Component* c) {
    const auto* b = FastCast<Behaviour>(c);
    return !c->isBeingDestroyed() && (!b || b->isActiveAndEnabled());
}

// Calls f on every enabled component of type T on the object.
template <class T, class F> void EachOn(const GameObject& g, F f) {
    for (const auto& c : g.components()) {
        if (auto* t = FastCast<T>(c.get()); t && IsOn(c.get())) f(*t);
    }
}

// Picks one value among the object's enabled layout elements: the highest priority wins, and
// within a priority the larger value. A negative value means the element has no say, whatever its
// priority. With 40 and 60 at priority 1 the result is 60; add 30 at priority 2 and it is 30. The
// fallback is returned when nobody has a say.
float Property(const RectTransform* rect, float (ILayoutElement::*getter)() const, float fallback) {
    if (!rect || !rect->gameObject()) return fallback;
    float value = fallback;
    int best = std::numeric_limits<int>::min();
    EachOn<ILayoutElement>(*rect->gameObject(), [&](ILayoutElement& e) {
        const float v = (e.*getter)();
        if (v < 0.0f) return;
        const int p = e.layoutPriority();
        if (p > best) {
            best = p;
            value = v;
        } else if (p == best && v > value) {
            value = v;
        }
    });
    return value;
}

// Min, preferred (at least min) and flexible size along an axis in one walk over the
// object's layout elements, each chosen as Property chooses it.
void Sizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible) {
    // The outputs are zeroed first, so a null or detached rect yields zeros rather than leaving
    // the caller's variables unset.
    min = preferred = flexible = 0.0f;
    if (!rect || !rect->gameObject()) return;
    struct Pick {
        // Each of the three sizes keeps its own best priority, so the minimum may come from one
        // component and the preferred size from another.
        float value = 0.0f;
        int best = std::numeric_limits<int>::min();
        void Offer(float v, int p) {
            if (v < 0.0f) return;
            if (p > best) {
                best = p;
                value = v;
            } else if (p == best && v > value) {
                value = v;
            }
        }
    } lo, pref, flex;
    EachOn<ILayoutElement>(*rect->gameObject(), [&](ILayoutElement& e) {
        const int p = e.layoutPriority();
        if (axis == 0) {
            lo.Offer(e.minWidth(), p);
            pref.Offer(e.preferredWidth(), p);
            flex.Offer(e.flexibleWidth(), p);
        } else {
            lo.Offer(e.minHeight(), p);
            pref.Offer(e.preferredHeight(), p);
            flex.Offer(e.flexibleHeight(), p);
        }
    });
    min = lo.value;
    preferred = std::max(min, pref.value);
    flexible = flex.value;
}

// State shared by every caller: the roots waiting for RebuildDirty, and whether a rebuild is
// running, during which new marks are dropped.
struct Rebuilder {
    std::vector<Ref<RectTransform>> dirty;
    bool rebuilding = false;
};
Rebuilder& R() {
    static Rebuilder r;
    return r;
}

// Only an enabled group counts, so a switched-off group ends the climb in MarkLayoutForRebuild.
bool HasGroup(const GameObject* g) {
    if (!g) return false;
    bool any = false;
    EachOn<LayoutGroup>(*g, [&](LayoutGroup&) { any = true; });
    return any;
}

// Depth first, children before the object itself, because a parent group sums sizes its children
// must already have computed. An inactive object is skipped with its whole subtree.
void CalcInputs(RectTransform* rect, int axis) {
    GameObject* g = rect->gameObject();
    if (!g->activeInHierarchy()) return;
    for (int i = 0; i < rect->childCount(); ++i) {
        if (auto* c = FastCast<RectTransform>(rect->GetChild(i))) CalcInputs(c, axis);
    }
    EachOn<ILayoutElement>(*g, [&](ILayoutElement& e) {
        if (axis == 0) {
            e.CalculateLayoutInputHorizontal();
        } else {
            e.CalculateLayoutInputVertical();
        }
    });
}

// Runs the opposite way to CalcInputs: the object first, then its children, since a child divides
// up space that its parent has just assigned to it.
void Control(RectTransform* rect, int axis) {
    GameObject* g = rect->gameObject();
    if (!g->activeInHierarchy()) return;
    const auto run = [axis](ILayoutController& c) {
        if (axis == 0) {
            c.SetLayoutHorizontal();
        } else {
            c.SetLayoutVertical();
        }
    };
    // Self controllers go first: they change this rect's own size, which the other controllers on
    // the object then share out among the children.
    EachOn<ILayoutSelfController>(*g, run);
    for (const auto& c : g->components()) {
        // Self controllers have already run above and must not run a second time.
        if (FastCast<ILayoutSelfController>(c.get()) || !IsOn(c.get())) continue;
        if (auto* controller = FastCast<ILayoutController>(c.get())) run(*controller);
    }
    for (int i = 0; i < rect->childCount(); ++i) {
        if (auto* c = FastCast<RectTransform>(rect->GetChild(i))) Control(c, axis);
    }
}

} // namespace

// --- LayoutUtility -------------------------------------------------------------------

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return Property(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0.0f);
}
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    // A preferred size below the minimum is raised to it: minimum 80 and preferred 50 give 80.
    const float min = GetMinSize(rect, axis);
    return std::max(
        min, Property(rect, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0.0f));
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return Property(rect, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0.0f);
}
bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    // One enabled LayoutElement that asks to be ignored is enough, whatever others on the object
    // say.
    bool ignore = false;
    if (rect && rect->gameObject())
        EachOn<LayoutElement>(*rect->gameObject(), [&](LayoutElement& e) { ignore = ignore || e.ignoreLayout; });
    return ignore;
}

// --- LayoutElement -------------------------------------------------------------------

void LayoutElement::SetDirty() {
    // On an object with a plain Transform the cast gives null and nothing is marked.
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}
// The setters store the value and then queue a rebuild, even if the value is unchanged. Writing
// the field alone queues nothing.
void LayoutElement::SetPreferredWidth(float v) {
    preferredWidthValue = v;
    SetDirty();
}
void LayoutElement::SetPreferredHeight(float v) {
    preferredHeightValue = v;
    SetDirty();
}
void LayoutElement::SetMinWidth(float v) {
    minWidthValue = v;
    SetDirty();
}
void LayoutElement::SetMinHeight(float v) {
    minHeightValue = v;
    SetDirty();
}
void LayoutElement::SetFlexibleWidth(float v) {
    flexibleWidthValue = v;
    SetDirty();
}
void LayoutElement::SetFlexibleHeight(float v) {
    flexibleHeightValue = v;
    SetDirty();
}
// The parent group drops or picks up this rect when it next gathers its children in
// CalculateLayoutInputHorizontal.
void LayoutElement::SetIgnoreLayout(bool v) {
    ignoreLayout = v;
    SetDirty();
}

// --- LayoutGroup ---------------------------------------------------------------------

void LayoutGroup::SetDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::OnEnable() {
    if (RectTransform* rt = rectTransform()) {
        // A resize of the group's own rect changes the space to share out, so it marks the layout
        // too. Resizes made by a rebuild itself arrive here as well, but MarkLayoutForRebuild
        // drops them; otherwise a layout would keep queueing itself.
        sizeToken_ = rt->dimensionsChanged.Subscribe([this] { SetDirty(); });
    }
    SetDirty();
}

void LayoutGroup::OnDisable() {
    // The callback captures this, so the subscription ends while the group is off.
    sizeToken_.Release();
    SetDirty();
}

void LayoutGroup::LateUpdate() {
    // Children switched on or off, added or removed: lay out again.
    thread_local std::vector<const void*> now;
    // The buffer is reused by all groups on the thread to avoid an allocation per frame, so it
    // must be emptied first.
    now.clear();
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* c = t->GetChild(i);
        if (c->gameObject()->activeSelf()) now.push_back(c);
    }
    // The pointers are compared in order and not followed, so a changed sibling order also
    // triggers a layout.
    if (now != signature_) {
        signature_ = now;
        SetDirty();
    }
}

// Gathers the children that take part, in sibling order. This happens in the horizontal pass
// alone; the later passes rely on the list, so horizontal input has to be calculated first.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        auto* c = FastCast<RectTransform>(t->GetChild(i));
        if (!c || !c->gameObject()->activeInHierarchy() || LayoutUtility::IgnoresLayout(c)) continue;
        children_.push_back(c);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

// The alignment value counts through a three by three table row by row: the remainder is the
// column and the quotient the row, each mapped to 0, 0.5 or 1. Value 5 gives 1 horizontally (5 % 3
// = 2) and 0.5 vertically (5 / 3 = 1).
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Distance from the left or top edge to the content. The required space must exclude padding,
// which is added here. With 300 available, 200 required, padding 10 on both sides and centre
// alignment, the surplus is 80 and the offset 10 + 40 = 50. Content that is too large gives a
// negative surplus, which centre or far alignment turns into a shift back over the near edge.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = axis == 0 ? rectTransform()->rect().width : rectTransform()->rect().height;
    const float surplus = available - (requiredSpaceWithoutPadding + pad);
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// Moves the child without resizing it, by passing its present size back in.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    const float size = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
    SetChildAlongAxis(child, axis, pos, size);
}

// --- horizontal and vertical groups ---------------------------------------------------

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool control, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    // A child whose size the group does not control counts with its present size as both minimum
    // and preferred, so it can't be squeezed.
    if (!control) {
        min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        preferred = min;
        flexible = 0.0f;
    } else {
        Sizes(child, axis, min, preferred, flexible);
    }
    // Forced expansion gives every child at least one share of spare space. For an uncontrolled
    // child this widens its slot, while the child keeps its size and is aligned within the slot.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

// Adds up the children along the group's direction and takes the largest child across it. The
// totals include padding. A row with 20 padding in all, spacing 5 and minimums 50 and 30 gives 20
// + 55 + 35 - 5 = 105.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
    // True when the axis runs across the group's direction: the vertical axis of a row or the
    // horizontal axis of a column.
    const bool alongOther = isVertical != (axis == 1);
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        if (alongOther) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added spacing after every child, but gaps lie only between children, so one is
    // taken back. An empty group added none.
    if (!alongOther && !rectChildren().empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Applies sizes and positions on one axis. It reads the totals on this axis, so the matching input
// calculation must have run before it.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Rect r = rectTransform()->rect();
    const float size = axis == 0 ? r.width : r.height;
    const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOther = isVertical != (axis == 1);
    // Across the direction children don't compete for space: each is sized and aligned on its own
    // against the whole inner extent.
    if (alongOther) {
        const float inner = size - pad;
        for (RectTransform* child : rectChildren()) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, control, expand, min, preferred, flexible);
            const float required = std::clamp(inner, min, flexible > 0.0f ? size : std::max(min, preferred));
            const float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its own size and is aligned within its slot: a slot of 100, a
                // child of 60 and centre alignment shift it by 20.
                const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                SetChildAlongAxis(child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    const float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
    const float totalMin = axis == 0 ? minWidth() : minHeight();
    const float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
    float flexMultiplier = 0.0f;
    const float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
        // With no one to take the spare space, the whole block moves by the alignment instead.
        // Padding is taken off the total because GetStartOffset adds it again.
        if (totalFlexible == 0.0f) {
            pos = GetStartOffset(axis, totalPreferred - pad);
        } else {
            // Spare space per unit of flexible size: 100 spare over a total of 2 gives 50 for each
            // unit.
            flexMultiplier = surplus / totalFlexible;
        }
    }
    float t = 0.0f;
    // How far children grow from minimum to preferred. With totals of 100 and 200 and a size of
    // 150, t is 0.5. Below the total minimum it stays 0, so children keep their minimums and run
    // past the far edge. The test for equal totals avoids dividing by zero.
    if (totalMin != totalPreferred) t = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        // A child with minimum 50 and preferred 100 gets 75 at t = 0.5. With room to spare, t = 1,
        // one flexible unit and a multiplier of 50 it gets 150.
        const float childSize = min + (preferred - min) * t + flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children stay evenly
        // laid out.
        pos += childSize + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call must come first: it gathers the children that CalcAlongAxis then measures.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

// --- grid ----------------------------------------------------------------------------

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        // Integer division rounded up: 7 children in 3 rows need (7 + 3 - 1) / 3 = 3 columns. The
        // count is raised to 1 so that zero can't become the divisor.
        minColumns = preferredColumns = (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount);
    } else {
        // Without a constraint the grid can shrink to one column and prefers a roughly square
        // shape: 7 children ask for 3 columns, the root of 7 rounded up.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float pad = static_cast<float>(padding.horizontal());
    // Each column brings one spacing, and the surplus last one is subtracted: 3 columns of 100
    // with spacing 10 take 320 plus padding. The flexible size of -1 means the grid has no say
    // there, as negative values are skipped when sizes are picked.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                          pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1.0f, 0);
}

// Finds the columns and rows of the grid. A constraint fixes one count and the number of children
// gives the other; without one, both come from the rect's present size.
void GridLayoutGroup::CellCounts(int& x, int& y) const {
    const int n = static_cast<int>(rectChildren().size());
    const Rect r = rectTransform()->rect();
    const int cc = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        x = cc;
        y = (n + cc - 1) / cc;
    } else if (constraint == Constraint::FixedRowCount) {
        y = cc;
        x = (n + cc - 1) / cc;
    } else {
        // Spacing is added to the width because n columns have only n - 1 gaps: width 320, cells
        // of 100 and spacing 10 give 330 / 110 = 3. The small extra keeps a rounding error from
        // losing a column that fits exactly. A step of zero or less can't be divided by, so all
        // children go in one line.
        x = cellSize.x + spacing.x <= 0.0f
                ? std::max(1, n)
                : std::max(1, static_cast<int>(
                                  std::floor((r.width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                             (cellSize.x + spacing.x))));
        y = cellSize.y + spacing.y <= 0.0f
                ? std::max(1, n)
                : std::max(1, static_cast<int>(
                                  std::floor((r.height - static_cast<float>(padding.vertical()) + spacing.y + 0.001f) /
                                             (cellSize.y + spacing.y))));
    }
    // With no children the rounded-up division gives 0; raising it to 1 keeps callers from
    // dividing by zero.
    x = std::max(1, x);
    y = std::max(1, y);
}

// Without a constraint the column count depends on the width, so the horizontal pass must already
// have set it. Minimum and preferred height are the same, as a grid doesn't squeeze its cells.
void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(rectChildren().size());
    int x, y;
    CellCounts(x, y);
    const int rows = constraint == Constraint::FixedRowCount ? y : (n + x - 1) / x;
    const float h =
        static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    SetLayoutInputForAxis(h, h, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int n = static_cast<int>(rectChildren().size());
    // Besides saving work, this keeps the upper bounds of the clamps below at 1 or more.
    if (n == 0) return;
    int cellsX, cellsY;
    CellCounts(cellsX, cellsY);
    // The corner value holds two choices: its remainder by 2 mirrors the columns and its half
    // mirrors the rows, so value 3 starts at the bottom right.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMain, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMain = cellsX;
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, (n + perMain - 1) / perMain);
        // Rows follow from the children, even when more are needed than fit: 7 children at 3 a row
        // use 3 rows, and a rect with room for 2 is overrun rather than losing a child.
        if (constraint != Constraint::FixedRowCount) actualY = (n + perMain - 1) / perMain;
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = (n + perMain - 1) / perMain;
    }
    // Size of the cells in use, without padding. Using the occupied counts, not the possible ones,
    // aligns a partly filled grid by what it shows.
    const Vector2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                           static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Counts from the far side: in 3 columns, column 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* child = rectChildren()[static_cast<std::size_t>(i)];
        if (axis == 0) {
            SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x);
        } else {
            SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y);
        }
    }
}

// --- ContentSizeFitter ---------------------------------------------------------------

void ContentSizeFitter::SetDirty() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// Reads the sizes reported on this same object, so they must have been calculated for this axis
// before.
void ContentSizeFitter::Fit(int axis) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (!rt || mode == FitMode::Unconstrained) return;
    const float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

// --- LayoutRebuilder -----------------------------------------------------------------

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    Rebuilder& r = R();
    // A mark made during a rebuild is dropped, not postponed, since the passes themselves resize
    // rects and so trigger marks.
    if (!rect || r.rebuilding) return;
    // The root is the highest rect whose parent still lays its children out.
    RectTransform* root = rect;
    // The climb stops at the first parent without an enabled group. If A and B are groups, with B
    // in A and C in B, marking C queues A.
    for (auto* p = FastCast<RectTransform>(root->parent()); p && HasGroup(p->gameObject());
         p = FastCast<RectTransform>(p->parent())) {
        root = p;
    }
    // Several changes under one root in a frame then cost a single rebuild.
    for (const auto& d : r.dirty) {
        if (d.Get() == root) return;
    }
    r.dirty.emplace_back(root);
}

// Rebuilds the given rect and what lies below it at once, without climbing to a root. The four
// passes depend on their order: heights are measured only after widths have been applied.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect || !rect->gameObject()) return;
    Rebuilder& r = R();
    const bool was = r.rebuilding;
    r.rebuilding = true;
    CalcInputs(rect, 0);
    Control(rect, 0);
    CalcInputs(rect, 1);
    Control(rect, 1);
    // Restores the earlier value instead of false, so a nested call doesn't end the protection of
    // the outer rebuild.
    r.rebuilding = was;
}

void LayoutRebuilder::RebuildDirty() {
    Rebuilder& r = R();
    if (r.dirty.empty()) return;
    // The list is taken out before the work begins, so the loop doesn't walk the shared queue. The
    // clear that follows gives the moved-from vector a definite empty state.
    std::vector<Ref<RectTransform>> dirty = std::move(r.dirty);
    r.dirty.clear();
    for (const auto& d : dirty) {
        // A rect may have been destroyed between its mark and this point, so each reference is
        // checked again.
        if (RectTransform* rt = d.Get(); rt && !rt->isBeingDestroyed()) ForceRebuildLayoutImmediate(rt);
    }
}

bool LayoutRebuilder::isRebuilding() { return R().rebuilding; }

} // namespace engine
