// Scrollbar steps, drags and paging; pull-tab drags and its events; fit and fill; the
// fitted grid's cells.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Sprite.h"
#include "tests/engine/gui_fixture.h"
#include "ui/widgets/LayoutWidgets.h"

namespace {

using namespace engine;

// Drives the widgets through real pointer frames over rects of known size, so each expected value
// can be worked out from lengths in units. Bar() builds a complete scrollbar; the other tests
// build their own small hierarchies.
class LayoutWidgetsTest : public guitest::UiFixture {
protected:
    // A scrollbar along its track (the whole rect) with its handle inside.
    ScrollbarExt* Bar(Scrollbar::Direction d, Vector2 size, int steps = 0, float handle = 0.2f) {
        RectTransform* r = Rect("Bar", {0, 0}, size);
        // Inactive until the handle, direction, steps and size are set, so the scrollbar never
        // starts without its handle.
        r->gameObject()->SetActive(false);
        r->gameObject()->AddComponent<Image>();
        RectTransform* area = Rect("Sliding Area", {0, 0}, size, r);
        // Anchors at the corners with a zero size delta make the sliding area exactly as large as
        // the track, so handle positions can be computed from the track's length.
        area->SetAnchors({0, 0}, {1, 1});
        area->SetSizeDelta({0, 0});
        RectTransform* h = Rect("Handle", {0, 0}, {0, 0}, area);
        h->SetAnchors({0, 0}, {1, 1});
        h->SetSizeDelta({0, 0});
        h->gameObject()->AddComponent<Image>();
        auto* bar = r->gameObject()->AddComponent<ScrollbarExt>();
        bar->handleRect = h;
        bar->direction = d;
        bar->numberOfSteps = steps;
        bar->SetSize(handle);
        r->gameObject()->SetActive(true);
        return bar;
    }
};

TEST_F(LayoutWidgetsTest, ScrollbarStepsReadRoundedAndRaiseOnlyOnAChange) {
    // Five steps leave four gaps, so the value can rest only at 0, 0.25, 0.5, 0.75 and 1. The raw
    // value keeps what was set, and the event compares stepped values.
    ScrollbarExt* bar = Bar(Scrollbar::Direction::LeftToRight, {200, 20}, 5);
    int raised = 0;
    auto token = bar->onValueChanged.Subscribe([&](float) { ++raised; });
    bar->SetValue(0.25f);
    EXPECT_EQ(raised, 1);
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(bar->value(), 0.25f) << "0.3 x 4 = 1.2 rounds to 1";
    EXPECT_FLOAT_EQ(bar->rawValue(), 0.3f);
    EXPECT_EQ(raised, 1) << "the stepped value did not change";
    bar->SetValue(0.375f); // 1.5 rounds to the even 2
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    EXPECT_FLOAT_EQ(bar->stepSize(), 0.25f);
    // Arrows along its own axis step it.
    AxisEventData right(events);
    // The bar stands at the stepped 0.5, so one move to the right adds one step of 0.25.
    right.moveDir = MoveDirection::Right;
    bar->OnMove(right);
    EXPECT_FLOAT_EQ(bar->value(), 0.75f);
    // Bar() adds no knob component, so the scrollbar must have put it on the handle itself.
    EXPECT_NE(bar->handleRect->gameObject()->GetComponent<ScrollbarExtKnob>(), nullptr);
}

TEST_F(LayoutWidgetsTest, ScrollbarDragsTheHandleAndIgnoresDragsAtFullSize) {
    ScrollbarExt* bar = Bar(Scrollbar::Direction::LeftToRight, {200, 20}, 0, 0.5f);
    Step();
    // Grab the handle's middle (x 50) and drag to x 100: the handle's corner moves 50 of 100.
    Pointer({50, 10}, false);
    Pointer({50, 10}, true);
    Pointer({75, 10}, true);
    // The handle covers half of the 200 units, which leaves 100 to travel. Moving the pointer 50
    // units from the grab point gives 50 / 100 = 0.5.
    Pointer({100, 10}, true);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
    Pointer({100, 10}, false);
    EXPECT_FALSE(bar->isInInteraction());

    // A handle as long as the track leaves a travel of zero, which the drag must not divide by.
    // The handlers are called directly with a hand-made event, and the value stays 0.
    ScrollbarExt* full = Bar(Scrollbar::Direction::LeftToRight, {200, 20}, 0, 1.0f);
    // Moved up so that the two bars do not overlap; the event's y of 110 lies within this one.
    full->transform()->SetLocalPosition({0, 100, 0});
    PointerEventData e(events);
    e.position = {150, 110};
    full->OnBeginDrag(e);
    full->OnDrag(e);
    EXPECT_FLOAT_EQ(full->value(), 0.0f) << "no room to move";
}

TEST_F(LayoutWidgetsTest, HoldingTheTrackBelowTheHandlePagesDownEveryFrame) {
    ScrollbarExt* bar = Bar(Scrollbar::Direction::BottomToTop, {20, 200}, 0, 0.2f);
    // Starts at the top, so the handle is far above the pointer. It is 0.2 x 200 = 40 units long
    // and has 160 to travel.
    bar->SetValue(1.0f);
    Step();
    Pointer({10, 10}, false);
    Pointer({10, 10}, true); // press on the track near the bottom
    EXPECT_TRUE(bar->isInInteraction());
    // Each frame held lowers the value by the handle's size, 0.2: 0.8 after the press, then 0.6.
    const float first = bar->value();
    EXPECT_NEAR(first, 0.8f, 1e-4f);
    Pointer({10, 10}, true);
    EXPECT_NEAR(bar->value(), 0.6f, 1e-4f);
    // Three of these frames bring the value to 0, where the handle covers 0 to 40 and so the
    // pointer at 10. The other three show that paging has stopped.
    for (int i = 0; i < 6; ++i) Pointer({10, 10}, true);
    EXPECT_NEAR(bar->value(), 0.0f, 1e-4f) << "stops where the handle reaches the pointer";
    Pointer({10, 10}, false);
    EXPECT_FALSE(bar->isInInteraction());
}

TEST_F(LayoutWidgetsTest, PullTabDragsAlongItsStripAndTellsMinimisedAndMaximised) {
    RectTransform* strip = Rect("Strip", {0, 0}, {300, 40});
    strip->gameObject()->SetActive(false);
    RectTransform* tab = Rect("Tab", {0, 0}, {60, 40}, strip);
    tab->gameObject()->AddComponent<Image>();
    auto* pull = strip->gameObject()->AddComponent<PullTabView>();
    // Both references are set while the strip is inactive, so the view is wired before it starts.
    pull->_pullTab = tab;
    pull->_selfRectTF = strip;
    int minimised = 0, maximised = 0;
    auto t1 = pull->onPullTabMinimized.Subscribe([&] { ++minimised; });
    auto t2 = pull->onPullTabMaximized.Subscribe([&] { ++maximised; });
    strip->gameObject()->SetActive(true);
    // The fraction is the tab's own length over the strip's, taken from the rects as they were
    // laid out. It already holds on activation, before a frame has run.
    EXPECT_FLOAT_EQ(pull->TabFraction(), 0.2f) << "60 of 300";
    Step();
    EXPECT_NEAR(tab->rect().width, 60.0f, 1e-3f);
    struct Row {
        float x;
        float value;
    };
    // Grabbed at its middle (x 30): the tab's corner over the 240 units it can travel.
    Pointer({30, 20}, false);
    Pointer({30, 20}, true);
    // The grab point lies 30 units into the tab, so x 90 puts its corner at 60, and 60 / 240 =
    // 0.25. At 400 and -50 the corner would pass the ends, so the value is held at 1 and 0.
    for (const Row& r : {Row{90, 0.25f}, Row{150, 0.5f}, Row{400, 1.0f}, Row{-50, 0.0f}}) {
        Pointer({r.x, 20}, true);
        EXPECT_NEAR(pull->value(), r.value, 1e-4f) << r.x;
    }
    Pointer({-50, 20}, false);
    // The drag reaches each end once. The tab was let go at 0, so the maximised event was raised
    // during the drag, and resting at 0 before the drag raised no minimised event.
    EXPECT_EQ(maximised, 1);
    EXPECT_EQ(minimised, 1);
    EXPECT_FALSE(pull->isDragging());
    EXPECT_NEAR(tab->rect().width, 60.0f, 1e-3f) << "the tab keeps its length";
}

TEST_F(LayoutWidgetsTest, ImageFitsInsideOrFillsItsParentKeepingTheAspect) {
    // Owned outside the loop, so the textures outlive the images that point to them.
    auto texture = std::make_unique<Texture2D>(200, 100);
    auto empty = std::make_unique<Texture2D>(0, 0);
    struct Case {
        Texture2D* texture;
        bool fill;
        Vector2 size;
    };
    // The texture is twice as wide as high. Inside a 400 square, fitting is limited by the width,
    // giving 400 x 200; filling is limited by the height, giving 800 x 400. A texture without size
    // has no aspect, so the image takes the parent's size.
    for (const Case& c : {Case{texture.get(), false, {400, 200}}, Case{texture.get(), true, {800, 400}},
                          Case{empty.get(), false, {400, 400}}}) {
        RectTransform* parent = Rect("Parent", {0, 0}, {400, 400});
        RectTransform* r = Rect("Image", {0, 0}, {10, 10}, parent);
        r->gameObject()->SetActive(false);
        r->gameObject()->AddComponent<RawImage>()->texture = c.texture;
        auto* fit = r->gameObject()->AddComponent<ImageFitInParent>();
        fit->_fillInParent = c.fill;
        r->gameObject()->SetActive(true);
        EXPECT_NEAR(r->rect().width, c.size.x, 1e-3f) << c.fill;
        EXPECT_NEAR(r->rect().height, c.size.y, 1e-3f) << c.fill;
        EXPECT_FALSE(std::isnan(r->rect().width));
        // Halving the parent must halve the image at once, with no frame stepped.
        parent->SetSizeDelta({200, 200});
        EXPECT_NEAR(r->rect().width, c.size.x / 2, 1e-3f) << "follows its parent";
        DestroyImmediate(parent->gameObject());
    }
}

TEST_F(LayoutWidgetsTest, FittedGridCellsFollowTheSpace) {
    struct Case {
        bool fit;
        int children;
        Vector2 cell;
    };
    // Width: 420 less 20 of padding and three gaps of 10 leaves 370, and 370 / 4 = 92.5, below the
    // preferred 120. Height without fitting is the preferred 80. With fitting, 7 children make two
    // rows, (300 - 10) / 2 = 145; no children count as one row of 300.
    for (const Case& c : {Case{false, 4, {92.5f, 80.0f}}, Case{true, 7, {92.5f, 145.0f}}, Case{true, 0, {92.5f, 300.0f}}}) {
        RectTransform* r = Rect("Grid", {0, 0}, {420, 300});
        r->gameObject()->SetActive(false);
        auto* grid = r->gameObject()->AddComponent<FittedGridLayoutGroup>();
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 4;
        grid->padding.left = grid->padding.right = 10;
        grid->spacing = {10, 10};
        grid->SetPrefferedCellSize({120, 80});
        grid->SetFitToSize(c.fit);
        for (int i = 0; i < c.children; ++i) Rect("Cell", {0, 0}, {1, 1}, r);
        r->gameObject()->SetActive(true);
        // Called directly, so the cell size can be read without waiting for a layout pass.
        grid->CalculateLayoutInputHorizontal();
        EXPECT_NEAR(grid->cellSize.x, c.cell.x, 1e-3f) << c.children;
        EXPECT_NEAR(grid->cellSize.y, c.cell.y, 1e-3f) << c.children;
        DestroyImmediate(r->gameObject());
    }
}

} // namespace
