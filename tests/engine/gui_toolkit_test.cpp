// Rect transforms as the toolkit uses them (anchored position from the local
// position, offsets, corners, the size hook), layout groups and fitters, texts,
// image fills and hit tests, and tweens reaching graphics and canvas groups.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/motion/Tweens.h"
#include "tests/engine/gui_fixture.h"

namespace guitest {
namespace {

// GetWorldCorners fills c[0] with the lower-left and c[2] with the upper-right corner. These two
// opposite corners are enough to fix an unrotated rect.
void ExpectCorners(const RectTransform* rt, float x0, float y0, float x1, float y1) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    EXPECT_FLOAT_EQ(c[0].x, x0);
    EXPECT_FLOAT_EQ(c[0].y, y0);
    EXPECT_FLOAT_EQ(c[2].x, x1);
    EXPECT_FLOAT_EQ(c[2].y, y1);
}

TEST_F(UiFixture, AnchoredPositionIsReadFromAndWrittenToTheLocalPosition) {
    Step(); // the screen canvas takes its 400 × 300 rect
    RectTransform* panel = Rect("Panel", {0, 0}, {200, 100});
    panel->SetAnchors({1, 1}, {1, 1});
    panel->SetPivot({1, 1});
    // The anchored position is measured from the anchors to the pivot, so it is set after both.
    // The local position is then (200 - 10, 150 - 20) = (190, 130).
    panel->SetAnchoredPosition({-10, -20});
    // The canvas's pivot is its centre, so its top-right corner is (200, 150) locally.
    EXPECT_EQ(panel->localPosition(), (Vector3{190, 130, 0}));
    // In world space the canvas's centre is at (200, 150), so the panel's top-right corner is at
    // (390, 280). Its 200 x 100 size puts the lower-left at (190, 180).
    ExpectCorners(panel, 190, 180, 390, 280);
    // Moving the transform moves the anchored position with it.
    panel->SetLocalPosition({150, 100, 0});
    // The value is worked out from the new local position: (150 - 200, 100 - 150) = (-50, -50).
    EXPECT_EQ(panel->anchoredPosition(), (Vector2{-50, -50}));
    // Offsets are the corners against the anchors.
    EXPECT_EQ(panel->offsetMin(), (Vector2{-250, -150}));
    // With the pivot at the top right, offsetMax equals the anchored position. offsetMin lies one
    // size further down and left: -50 - 200 = -250 and -50 - 100 = -150.
    EXPECT_EQ(panel->offsetMax(), (Vector2{-50, -50}));
    // Setting one offset moves only that corner. The width becomes -50 - (-300) = 250, the height
    // stays at 100, and offsetMax must not change.
    panel->SetOffsetMin({-300, -150});
    EXPECT_EQ(panel->sizeDelta(), (Vector2{250, 100}));
    EXPECT_EQ(panel->offsetMax(), (Vector2{-50, -50}));
}

TEST_F(UiFixture, ChildrenKeepTheirAnchoredPositionsWhenTheParentResizes) {
    RectTransform* panel = Rect("Panel", {0, 0}, {200, 100});
    RectTransform* badge = Rect("Badge", {0, 0}, {20, 20}, panel);
    // The badge is pinned to the panel's top-right corner with a fixed size, while the fill below
    // stretches with the panel. Together they cover both ways a child can follow its parent.
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    badge->SetAnchoredPosition({-5, -5});
    RectTransform* fill = Rect("Fill", {0, 0}, {0, 0}, panel);
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetSizeDelta({-10, -10});
    fill->SetAnchoredPosition({0, 0});
    int resized = 0;
    EventToken t = fill->dimensionsChanged.Subscribe([&] { ++resized; });
    panel->SetSizeDelta({300, 150});
    EXPECT_EQ(badge->anchoredPosition(), (Vector2{-5, -5}));
    // The panel's top-right corner is now at (300, 150), so the badge ends 5 short of it at (295,
    // 145) and starts 20 before that.
    ExpectCorners(badge, 275, 125, 295, 145);
    // The fill keeps its sizeDelta of -10, so it measures 300 - 10 by 150 - 10.
    EXPECT_EQ(fill->rect().size(), (Vector2{290, 140}));
    // Width and height both changed, yet the hook runs once for the whole resize.
    EXPECT_EQ(resized, 1) << "the stretched child hears its own size change";
    // Below a stretched child, its children follow its new rect too.
    RectTransform* corner = Rect("Corner", {0, 0}, {10, 10}, fill);
    corner->SetAnchors({1, 0}, {1, 0});
    corner->SetPivot({1, 0});
    corner->SetAnchoredPosition({0, 0});
    panel->SetSizeDelta({200, 100});
    ExpectCorners(corner, 180, 0, 190, 10); // the fill spans (0, 0) to (190, 90) from its lower-left pivot
    // Shrinking the panel resized the fill and raised the hook again, so the count starts over
    // before the move.
    resized = 0;
    panel->SetAnchoredPosition({10, 0}); // moving is no resize
    EXPECT_EQ(resized, 0);
}

TEST_F(UiFixture, ScreenCanvasSpansTheScreenOverItsScaleFactor) {
    // A scale factor of 2 makes one canvas unit two screen pixels: the 400 x 300 screen becomes a
    // 200 x 150 rect, while world corners stay in pixels.
    canvas->gameObject()->AddComponent<CanvasScaler>()->scaleFactor = 2.0f;
    RectTransform* full = Rect("Full", {0, 0}, {0, 0});
    full->SetAnchors({0, 0}, {1, 1});
    full->SetSizeDelta({0, 0});
    full->SetAnchoredPosition({0, 0});
    // The canvas takes its size from the screen and the scaler during a frame, so a step is needed
    // here and again after the screen size changes.
    Step();
    EXPECT_EQ(canvas->rectTransform()->rect().size(), (Vector2{200, 150}));
    ExpectCorners(full, 0, 0, 400, 300);
    UISystem::SetScreenSize({800, 600});
    Step();
    ExpectCorners(full, 0, 0, 800, 600);
    EXPECT_EQ(full->rect().size(), (Vector2{400, 300}));
}

class LayoutTest : public UiFixture {
protected:
    // Makes a layout child whose wishes come from a LayoutElement. The 10 x 10 rect is only a
    // starting size that the group replaces. A flexW of -1 leaves the flexible width unset, so the
    // child claims no share of spare space.
    RectTransform* Child(RectTransform* parent, const std::string& name, float prefW, float prefH, float flexW = -1) {
        RectTransform* rt = Rect(name, {0, 0}, {10, 10}, parent);
        auto* e = rt->gameObject()->AddComponent<LayoutElement>();
        e->preferredWidthValue = prefW;
        e->preferredHeightValue = prefH;
        e->flexibleWidthValue = flexW;
        return rt;
    }
    // Left and Top read world corners, so expected values must include the position of the group
    // itself. Top uses c[1], the upper-left corner.
    static float Left(const RectTransform* rt) {
        Vector3 c[4];
        rt->GetWorldCorners(c);
        return c[0].x;
    }
    static float Top(const RectTransform* rt) {
        Vector3 c[4];
        rt->GetWorldCorners(c);
        return c[1].y;
    }
};

TEST_F(LayoutTest, HorizontalGroupPlacesPreferredSizesAndSharesTheRestByFlexibility) {
    RectTransform* bar = Rect("Bar", {0, 0}, {300, 40});
    auto* h = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom. The 5 and 5 leave 40 - 10 = 30 of inner height for
    // the children.
    h->padding = {10, 10, 5, 5};
    h->spacing = 10;
    // With forced expansion off, spare width goes only to children that ask for it. With it on, A
    // would take a share too.
    h->childForceExpandWidth = false;
    h->childForceExpandHeight = true;
    RectTransform* a = Child(bar, "A", 50, 20);
    RectTransform* b = Child(bar, "B", 50, 20, 1);
    RectTransform* c = Child(bar, "C", 30, 20, 3);
    Step();
    // 300 - 20 padding - 20 spacing - 130 preferred = 130 spare: B gets a quarter, C three.
    EXPECT_FLOAT_EQ(a->rect().width, 50);
    EXPECT_FLOAT_EQ(b->rect().width, 50 + 32.5f);
    EXPECT_FLOAT_EQ(c->rect().width, 30 + 97.5f);
    EXPECT_FLOAT_EQ(Left(a), 10);
    EXPECT_FLOAT_EQ(Left(b), 70);
    // B starts at 10 + 50 + 10 = 70 and is 82.5 wide, so C starts at 162.5. C's 127.5 takes it to
    // 290, exactly the right padding's edge.
    EXPECT_FLOAT_EQ(Left(c), 70 + 82.5f + 10);
    EXPECT_FLOAT_EQ(a->rect().height, 30) << "stretched to the bar's inner height";
    // The group's own preferred width counts padding, spacing and preferred sizes, and leaves out
    // the flexible extra.
    EXPECT_FLOAT_EQ(h->preferredWidth(), 20 + 20 + 130);

    // Marked dirty by a change: the next frame lays out again.
    b->GetComponent<LayoutElement>()->SetFlexibleWidth(-1);
    // An inactive child takes no part in the layout. With C gone and B no longer flexible, the
    // spare width is left empty and B falls back to its preferred 50.
    c->gameObject()->SetActive(false);
    Step(2);
    EXPECT_FLOAT_EQ(b->rect().width, 50);
    EXPECT_FLOAT_EQ(Left(b), 70);
}

TEST_F(LayoutTest, VerticalGroupWithAlignmentAndAFitterSizingTheContent) {
    RectTransform* column = Rect("Column", {0, 0}, {100, 0});
    // The pivot is on the top edge, so when the fitter changes the height the column grows
    // downwards from y = 250 and its top stays put.
    column->SetPivot({0, 1});
    column->SetAnchoredPosition({0, 250});
    auto* v = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 5;
    v->childForceExpandHeight = false;
    v->childForceExpandWidth = false;
    v->childAlignment = TextAnchor::UpperCenter;
    // The column starts with zero height. The fitter sets it to the group's preferred height, 3 *
    // 20 + 2 * 5 = 70.
    column->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(Child(column, "Row" + std::to_string(i), 40, 20));
    Step();
    EXPECT_FLOAT_EQ(column->rect().height, 70);
    for (int i = 0; i < 3; ++i) {
        // Rows follow each other at 20 + 5 = 25, so their tops are at 250, 225 and 200. Across,
        // (100 - 40) / 2 = 30.
        EXPECT_FLOAT_EQ(Top(rows[i]), 250 - 25.0f * i) << i;
        EXPECT_FLOAT_EQ(Left(rows[i]), 30) << "centred in 100";
    }
    // Adding a child must trigger a new layout by itself: 4 * 20 + 3 * 5 = 95.
    rows.push_back(Child(column, "Row3", 40, 20));
    Step(2);
    EXPECT_FLOAT_EQ(column->rect().height, 95);
}

TEST_F(LayoutTest, GridFillsRowsFromItsStartCorner) {
    RectTransform* grid = Rect("Grid", {0, 0}, {230, 200});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {50, 40};
    g->spacing = {10, 10};
    struct Case {
        const char* name;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Constraint constraint;
        int count;
        int index;
        float left, top;
    };
    // Four cells fill the row exactly, 4 * 50 + 3 * 10 = 230, so index 4 opens the second row,
    // whose top is 200 - 40 - 10 = 150. With two columns index 2 does the same. From the upper
    // right, the first cell's left edge is 230 - 50 = 180.
    const std::vector<Case> cases = {
        {"flexible: 4 fit a row of 230", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Constraint::Flexible, 0,
         4, 0, 150},
        {"two columns", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Constraint::FixedColumnCount, 2, 2, 0,
         150},
        {"from the upper right", GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Constraint::Flexible, 0, 0, 180,
         200},
    };
    // The cells start at 1 x 1, so the 50 x 40 checked below can only come from the grid.
    for (int i = 0; i < 5; ++i) Rect("Cell" + std::to_string(i), {0, 0}, {1, 1}, grid);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->startCorner = c.corner;
        g->constraint = c.constraint;
        g->constraintCount = c.count;
        // The rebuild runs at once, so each case sees its own settings without stepping a frame.
        LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
        auto* cell = dynamic_cast<RectTransform*>(grid->GetChild(c.index));
        EXPECT_FLOAT_EQ(Left(cell), c.left);
        EXPECT_FLOAT_EQ(Top(cell), c.top);
        EXPECT_EQ(cell->rect().size(), (Vector2{50, 40}));
    }
}

TEST_F(UiFixture, TextAlignsWrapsAndMeasures) {
    Text* t = Rect("Label", {0, 0}, {120, 200})->gameObject()->AddComponent<Text>();
    t->fontSize = 16;
    t->text = "one two three four five six";
    const Text::Generation wrapped = t->Generate({120, 200}, 1.0f, true);
    ASSERT_GT(wrapped.lines.size(), 1u);
    for (const auto& l : wrapped.lines) EXPECT_LE(l.width, 120.0f);
    // The preferred height depends on the label's current width, 120, and so matches the wrapped
    // text. The preferred width is that of the whole text on one line.
    EXPECT_FLOAT_EQ(t->preferredHeight(), wrapped.height);
    EXPECT_NEAR(t->preferredWidth(), TextLayout::MeasureWidth(t->text, 16), 0.5f);

    struct Case {
        TextAnchor anchor;
        float hx, vy; // expected fractions of the spare width and height
    };
    t->text = "Hi";
    const std::vector<Case> cases = {{TextAnchor::UpperLeft, 0, 0},     {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                     {TextAnchor::LowerRight, 1, 1},    {TextAnchor::UpperRight, 1, 0},
                                     {TextAnchor::MiddleLeft, 0, 0.5f}, {TextAnchor::LowerCenter, 0.5f, 1}};
    for (const Case& c : cases) {
        t->alignment = c.anchor;
        const Text::Generation g = t->Generate({120, 200}, 1.0f, true);
        ASSERT_EQ(g.lines.size(), 1u);
        // The line's x counts from the left and its y from the top, so a lower anchor has the full
        // spare height above it. The factors hx and vy say how much of the spare space comes
        // before the text.
        EXPECT_NEAR(g.lines[0].x, (120 - g.lines[0].width) * c.hx, 0.01f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(g.lines[0].y, (200 - g.height) * c.vy, 0.01f) << static_cast<int>(c.anchor);
    }
    // Lines that do not fit the height are left out, unless it overflows.
    t->text = "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl";
    // Twelve lines of 16 px text need far more than 60, so some are dropped. In overflow mode all
    // twelve are kept.
    EXPECT_LT(t->Generate({120, 60}, 1.0f, true).lines.size(), 12u);
    t->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(t->Generate({120, 60}, 1.0f, true).lines.size(), 12u);
}

TEST_F(UiFixture, RichTextTagsColourAndSizeRunsOrAreShownPlain) {
    Text* t = Rect("Label", {0, 0}, {300, 100})->gameObject()->AddComponent<Text>();
    t->fontSize = 14;
    t->color = Color::white();
    // The text mixes nested tags, an unknown tag and a closing tag with no opening one. The first
    // kind is removed from the visible text, the other two stay as plain characters.
    t->text = "a<color=#ff0000>b<size=28>c</size></color><b>d</b> <nope>e</color>";
    EXPECT_EQ(t->VisibleText(), "abcd <nope>e</color>");
    const Text::Generation g = t->Generate({300, 100}, 1.0f, true);
    ASSERT_EQ(g.lines.size(), 1u);
    const auto& runs = g.lines[0].runs;
    // Each change of style starts a new run, so a, b, c and d cannot share one.
    ASSERT_GE(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_EQ(runs[1].color, Color::red());
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_EQ(runs[2].pixelSize, 28);
    // A run's top is measured downwards from the top of the line, so the 14 px run has the larger
    // value beside the 28 px one.
    EXPECT_GT(runs[1].top, runs[2].top) << "baselines line up: the small run starts lower";
    t->supportRichText = false;
    EXPECT_EQ(t->VisibleText(), t->text);
}

TEST_F(UiFixture, FilledImageCoversItsShareOfTheRect) {
    Image* img = Rect("Fill", {0, 0}, {100, 100})->gameObject()->AddComponent<Image>();
    img->type = Image::Type::Filled;
    // Gives the share of the 100 x 100 rect that the mesh covers, by adding up the triangle areas.
    // The absolute value makes the winding irrelevant, so clockwise and counter-clockwise fills
    // measure alike.
    const auto area = [&] {
        UIMesh mesh;
        img->OnPopulateMesh(mesh);
        double a = 0;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const Vector2 p = mesh.vertices[mesh.indices[i]].position, q = mesh.vertices[mesh.indices[i + 1]].position,
                          r = mesh.vertices[mesh.indices[i + 2]].position;
            a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
        }
        return a / 10000.0;
    };
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
    };
    const std::vector<Case> cases = {
        {Image::FillMethod::Horizontal, 0, true}, {Image::FillMethod::Vertical, 1, true},
        {Image::FillMethod::Radial90, 0, true},   {Image::FillMethod::Radial180, 2, false},
        {Image::FillMethod::Radial360, 2, true},  {Image::FillMethod::Radial360, 1, false}};
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        for (float f : {0.0f, 0.3f, 1.0f}) {
            img->SetFillAmount(f);
            // For straight fills the covered area equals the fill amount. Radial fills sweep an
            // angle, so their area need not match it; -1 marks them, and they are checked exactly
            // only at 0 and 1 and otherwise just for lying in between.
            const double expected =
                c.method == Image::FillMethod::Horizontal || c.method == Image::FillMethod::Vertical ? f : -1.0;
            if (expected >= 0) {
                EXPECT_NEAR(area(), expected, 1e-4) << static_cast<int>(c.method) << " " << f;
            } else if (f == 0.0f || f == 1.0f) {
                EXPECT_NEAR(area(), f, 1e-4) << static_cast<int>(c.method) << " " << f;
            } else {
                EXPECT_GT(area(), 0.0);
                EXPECT_LT(area(), 1.0);
            }
        }
    }
    // A radial 360 fill of 0.3 from the top, clockwise, covers the top-right part first.
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = 2;
    img->fillClockwise = true;
    img->SetFillAmount(0.25f);
    // A quarter turn about the centre of a square covers exactly a quarter of it, so here a radial
    // area can be checked exactly.
    EXPECT_NEAR(area(), 0.25, 1e-4);
}

TEST_F(UiFixture, AlphaThresholdLetsClicksThroughTransparentPixels) {
    auto* back = Widget<Button>("Back", {0, 0}, {100, 100});
    // Front has the same rect as Back and is created later, so it lies on top and would take both
    // clicks if its image had no alpha threshold.
    auto* front = Widget<Button>("Front", {0, 0}, {100, 100});
    Image* img = front->GetComponent<Image>();
    // Left half transparent, right half opaque.
    auto texture = std::make_unique<Texture2D>(2, 1);
    // Only the right pixel is painted; the left one keeps the new texture's transparent value.
    // Stretched over 100 units, each pixel covers 50.
    texture->SetPixel(1, 0, Color::white());
    texture->Apply();
    std::unique_ptr<Sprite> sprite = Sprite::Create(std::move(texture));
    img->sprite = sprite.get();
    img->alphaHitTestMinimumThreshold = 0.5f;
    int b = 0, f = 0;
    EventToken tb = back->onClick.Subscribe([&] { ++b; });
    EventToken tf = front->onClick.Subscribe([&] { ++f; });
    // x = 25 falls on the transparent pixel, below the 0.5 threshold, so the click goes on to
    // Back. x = 75 falls on the opaque pixel and stops at Front.
    Click({25, 50});
    Click({75, 50});
    EXPECT_EQ(b, 1);
    EXPECT_EQ(f, 1);
}

TEST_F(UiFixture, TweensReachGraphicColoursAndCanvasGroupAlpha) {
    Image* img = Rect("Img", {0, 0}, {10, 10})->gameObject()->AddComponent<Image>();
    auto* group = img->gameObject()->AddComponent<CanvasGroup>();
    img->color = Color::white();
    Tweens::Color(img->gameObject(), Color::black(), 0.5f);
    // Forty frames are enough for the half-second tween to end, so the exact target colour can be
    // expected.
    Step(40);
    EXPECT_EQ(img->color, Color::black());
    // The object has both an image and a canvas group, and the tween must pick the group.
    Tweens::Alpha(img->gameObject(), 0.25f, 0.5f);
    Step(40);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f) << "a canvas group's alpha comes before a colour's";
}

TEST_F(LayoutTest, ARowMovedOrCopiedUnderANewParentKeepsItsAnchoredChildren) {
    // A row stretched across its parent with a tag anchored at its right edge, built under
    // the 400-wide canvas; the column is 300 wide and starts 50 in.
    const auto makeRow = [this](bool active) {
        // The row is laid out once against the 400-wide canvas. Its width and the tag's place must
        // then be worked out anew under the 300-wide column, and values left from the canvas would
        // show up in the edges checked below.
        RectTransform* row = Rect("Row", {0, 0}, {0, 40});
        row->SetAnchors({0, 1}, {1, 1});
        row->SetPivot({0.5f, 1});
        row->SetAnchoredPosition({0, 0});
        row->gameObject()->AddComponent<LayoutElement>()->preferredHeightValue = 40;
        RectTransform* tag = Rect("Tag", {0, 0}, {30, 30}, row);
        tag->SetAnchors({1, 0.5f}, {1, 0.5f});
        tag->SetPivot({1, 0.5f});
        tag->SetAnchoredPosition({-10, 0});
        row->gameObject()->SetActive(active);
        return row;
    };
    const auto right = [](Transform* t) {
        Vector3 c[4];
        // The cast is unchecked, so this may only be given transforms that are RectTransforms, as
        // the row and its tag are.
        static_cast<RectTransform*>(t)->GetWorldCorners(c);
        return c[2].x;
    };
    struct Case {
        const char* name;
        bool layout;
        bool copy;
    };
    for (const Case& c :
         {Case{"copied into a layout", true, true}, Case{"moved into a layout", true, false},
          Case{"copied under a plain rect", false, true}, Case{"moved under a plain rect", false, false}}) {
        SCOPED_TRACE(c.name);
        RectTransform* column = Rect("Column", {50, 0}, {300, 200});
        if (c.layout) {
            auto* v = column->gameObject()->AddComponent<VerticalLayoutGroup>();
            v->childForceExpandHeight = false;
            v->childControlHeight = true;
        }
        // In the copy cases the original is an inactive template; in the move cases the row is
        // active from the start.
        RectTransform* original = makeRow(!c.copy);
        GameObject* row = original->gameObject();
        if (c.copy) {
            row = Instantiate(row, column->transform());
            // The copy takes over the template's inactive state and must be switched on before it
            // can be laid out.
            row->SetActive(true);
        } else {
            row->transform()->SetParent(column->transform(), false);
        }
        Step(2);
        auto* rt = static_cast<RectTransform*>(row->transform());
        // The column spans x 50 to 350 and the row fills its width, so the row's right edge is at
        // 350 and the tag's at 350 - 10 = 340.
        EXPECT_FLOAT_EQ(right(rt), 350);
        EXPECT_FLOAT_EQ(right(rt->GetChild(0)), 340) << "the tag stays 10 in from the row's right edge";
        EXPECT_FLOAT_EQ(static_cast<RectTransform*>(rt->GetChild(0))->anchoredPosition().x, -10);
        // A layout group sets the row's position itself, so the anchored place is checked only
        // under the plain rect.
        if (!c.layout) {
            EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 0) << "the row itself keeps its anchored place";
        }
        // Each case starts from an empty canvas. A moved or copied row goes with its column, but a
        // template is still under the canvas and has to be destroyed separately.
        DestroyImmediate(column->gameObject());
        if (c.copy) DestroyImmediate(original->gameObject());
    }
}

} // namespace
} // namespace guitest
