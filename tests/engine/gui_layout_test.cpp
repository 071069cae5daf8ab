// UI layout: rect transforms (anchors, pivot, parent rects) and text measurement
// with the real font (wrapping, line breaks, scale factor, estimates without a font).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/TextLayout.h"
#include "tests/support/EngineFixture.h"

namespace guilayout {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::TextLayout;
using engine::Vector2;

class RectLayoutTest : public engine::testing::EngineFixture {
protected:
    // Parenting comes first, with false as the second argument so that the local values are kept.
    // The RectTransform added afterwards then takes the place of the object's plain Transform and
    // inherits its parent. Without a parent the object stays a root.
    RectTransform* MakeRect(const char* name, GameObject* parent = nullptr) {
        GameObject* g = GameObject::Create(name);
        if (parent) g->transform()->SetParent(parent->transform(), false);
        return g->AddComponent<RectTransform>();
    }
};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST_F(RectLayoutTest, RectFollowsAnchorsPivotAndParentSize) {
    RectTransform* canvas = MakeRect("Canvas");
    canvas->SetSizeDelta({200.0f, 100.0f});

    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        Rect expected;
    };
    // Each size is the anchor span times the parent's size, plus sizeDelta. In the last case the
    // width is (0.75 - 0.25) * 200 + 10 = 110 and the height is 0 * 100 + 30 = 30. The pivot (1,
    // 0.5) then puts the lower-left corner at (-110, -15).
    const std::vector<Case> cases = {
        {"fixed, centred pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {-20, -10, 40, 20}},
        {"fixed, corner pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {40, 20}, {0, -20, 40, 20}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -50, 200, 100}},
        {"stretch with inset", {0, 0}, {1, 1}, {0, 0}, {-20, -10}, {0, 0, 180, 90}},
        {"half width, fixed height", {0.25f, 0.5f}, {0.75f, 0.5f}, {1, 0.5f}, {10, 30}, {-110, -15, 110, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* child = MakeRect(c.name, canvas->gameObject());
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        const Rect r = child->rect();
        ExpectRect(r, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        // The far edge and the centre follow from origin and size: -110 + 110 = 0 for the last
        // case's xMax, and -15 + 30 / 2 = 0 for its centre's y.
        EXPECT_FLOAT_EQ(r.xMax(), c.expected.x + c.expected.width);
        EXPECT_FLOAT_EQ(r.center().y, c.expected.y + c.expected.height / 2);
    }
}

TEST_F(RectLayoutTest, NestedStretchUsesParentRectAndPlainParentSpansNothing) {
    RectTransform* canvas = MakeRect("Canvas");
    canvas->SetSizeDelta({300.0f, 200.0f});
    RectTransform* panel = MakeRect("Panel", canvas->gameObject());
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    panel->SetSizeDelta({-100.0f, 0.0f}); // 200 x 200
    // The label is sized from the panel's computed 200 x 200 rect, not from its sizeDelta: 0.5 *
    // 200 + 0 = 100 wide and 1 * 200 - 50 = 150 high. The expected corner (-50, -75) puts the
    // pivot in the middle.
    RectTransform* label = MakeRect("Label", panel->gameObject());
    label->SetAnchorMin({0, 0});
    label->SetAnchorMax({0.5f, 1});
    label->SetSizeDelta({0.0f, -50.0f});
    ExpectRect(label->rect(), -50, -75, 100, 150);

    // A parent with a plain Transform has no rect, so full-stretch anchors span zero here and the
    // size is sizeDelta alone, 30 x 10.
    GameObject* plain = GameObject::Create("Plain");
    RectTransform* under = MakeRect("Under", plain);
    under->SetAnchorMin({0, 0});
    under->SetAnchorMax({1, 1});
    under->SetSizeDelta({30.0f, 10.0f});
    ExpectRect(under->rect(), -15, -5, 30, 10);
}

TEST_F(RectLayoutTest, SetSizeKeepsAnchorsAndGivesExactSize) {
    RectTransform* canvas = MakeRect("Canvas");
    canvas->SetSizeDelta({200.0f, 100.0f});
    RectTransform* child = MakeRect("Child", canvas->gameObject());
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 0});
    // SetSize solves for sizeDelta and leaves the anchors alone. Across, the anchors span the
    // canvas's 200, so 150 - 200 = -50. Upwards they coincide, so sizeDelta.y is the full 40.
    child->SetSize({150.0f, 40.0f});
    EXPECT_FLOAT_EQ(child->sizeDelta().x, -50.0f);
    EXPECT_FLOAT_EQ(child->sizeDelta().y, 40.0f);
    ExpectRect(child->rect(), -75, -20, 150, 40);
}

TEST_F(RectLayoutTest, ReplacesPlainTransformKeepingLocalValuesAndHierarchy) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* g = GameObject::Create("Item");
    g->transform()->SetParent(parent->transform(), false);
    g->transform()->SetLocalPosition({3.0f, 4.0f, 0.0f});
    // From here on the object's transform is the new component. The lookups by base class and by
    // the name "Transform" must find it too, and the parent and local position set above must
    // carry over.
    auto* rt = g->AddComponent<RectTransform>();
    EXPECT_EQ(g->transform(), rt);
    EXPECT_EQ(g->GetComponent<engine::Transform>(), rt);
    EXPECT_EQ(rt->localPosition(), (engine::Vector3{3.0f, 4.0f, 0.0f}));
    EXPECT_EQ(rt->parent(), parent->transform());
    EXPECT_EQ(g->GetComponent("Transform"), rt);
}

TEST_F(RectLayoutTest, SceneFilesSetRectFields) {
    // The canvas gives its type by short name and the title by qualified name, and both must
    // resolve to the same component type.
    WriteScene("Ui", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 300]}}],
       "children": [{"name": "Title", "components": [{"type": "engine.RectTransform", "fields": {
           "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [-40, 60],
           "anchoredPosition": [0, -10]}}]}]}]})");
    LoadSceneNow("Ui");
    ASSERT_EQ(Errors(), "");
    auto* title = dynamic_cast<RectTransform*>(GameObject::Find("Canvas/Title")->transform());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->anchoredPosition(), (Vector2{0.0f, -10.0f}));
    // The width is 400 - 40 = 360, and the height is 60 because both y anchors are 1. The pivot
    // (0.5, 1) gives the corner (-180, -60). The anchored position moves the title but does not
    // show up in its rect.
    ExpectRect(title->rect(), -180, -60, 360, 60);
}

// --- text measurement ------------------------------------------------------------------

constexpr const char* SENTENCE = "The quick brown fox jumps over the lazy dog";

TEST(TextLayoutTest, UsesTheRealFont) {
    ASSERT_TRUE(TextLayout::HasFont(14)) << "font " << TextLayout::fontPath();
    EXPECT_GT(TextLayout::LineSkip(28), TextLayout::LineSkip(14));
    // This tells real glyph widths from the estimate used without a font, which gives strings of
    // equal length the same width.
    EXPECT_GT(TextLayout::MeasureWidth("WWW", 14), TextLayout::MeasureWidth("iii", 14));
}

TEST(TextLayoutTest, WrapsAtSpacesWithinWidthAndHonoursLineBreaks) {
    const float oneLine = TextLayout::MeasureWidth(SENTENCE, 14);
    EXPECT_EQ(TextLayout::WrapLines(SENTENCE, 14, oneLine).size(), 1u);
    // A width of zero means no limit, so nothing wraps.
    EXPECT_EQ(TextLayout::WrapLines(SENTENCE, 14, 0.0f).size(), 1u);

    // At a third of the full width the sentence cannot fit on two lines, hence the lower bound of
    // three below.
    const float narrow = oneLine / 3.0f;
    const auto lines = TextLayout::WrapLines(SENTENCE, 14, narrow);
    EXPECT_GE(lines.size(), 3u);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(TextLayout::MeasureWidth(line, 14), narrow) << line;
        // Each wrap drops just the space it breaks at, so joining the lines with single spaces
        // must restore the sentence.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, SENTENCE);

    const std::string longer = std::string(SENTENCE) + " " + SENTENCE;
    EXPECT_GT(TextLayout::WrapLines(longer, 14, narrow).size(), lines.size());

    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // At 1000 wide nothing wraps, so these cases show only how breaks and spaces are treated.
    // Empty text has no lines, a trailing break adds an empty one, "\r\n" counts as one break, and
    // runs of spaces shrink to one and vanish at the ends.
    const std::vector<Case> cases = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a", ""}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"  a   b  ", {"a b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextLayout::WrapLines(c.text, 14, 1000.0f), c.lines) << c.text;
    }
}

TEST(TextLayoutTest, WordWiderThanWidthTakesItsOwnLine) {
    // A word is never split to fit. The long one overflows the 30 wide limit on its own line, and
    // the text after it starts a new line.
    const auto lines = TextLayout::WrapLines("a Incomprehensibilities b", 14, 30.0f);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "Incomprehensibilities", "b"}));
}

TEST(TextLayoutTest, PreferredHeightIsLinesTimesScaledLineSkip) {
    // Dividing by 2.5 makes the sentence take several lines, so the line count matters in the
    // products below.
    const float width = TextLayout::MeasureWidth(SENTENCE, 15) / 2.5f;
    const auto lines1 = TextLayout::WrapLines(SENTENCE, 15, width);
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight(SENTENCE, 15, 1.0f, width, 1.0f),
                    static_cast<float>(lines1.size()) * TextLayout::LineSkip(15));
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight(SENTENCE, 15, 1.5f, width, 1.0f),
                    static_cast<float>(lines1.size()) * TextLayout::LineSkip(15) * 1.5f);

    // Scale 2: a 30 px font wrapped within twice the width.
    const auto lines2 = TextLayout::WrapLines(SENTENCE, 30, width * 2.0f);
    // The result is in scaled pixels: it uses the line skip of the 30 px font and is not divided
    // back by the scale.
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight(SENTENCE, 15, 1.0f, width, 2.0f),
                    static_cast<float>(lines2.size()) * TextLayout::LineSkip(30));
    // 15 × 1.3 rounds to 20 px.
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight("x", 15, 1.0f, 0.0f, 1.3f), TextLayout::LineSkip(20));

    // Empty text has zero lines and so zero height. With width 0 only the two line breaks count,
    // which gives three lines. A font size of 0 gives no height even when there is text.
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight("", 15, 1.0f, width, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight("a\nb\nc", 15, 1.0f, 0.0f, 1.0f), 3.0f * TextLayout::LineSkip(15));
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight("a", 0, 1.0f, width, 1.0f), 0.0f);
}

TEST(TextLayoutTest, MissingFontIsLoggedOnceAndSizesAreEstimated) {
    engine::LogCapture log;
    // The font path is shared static state, so it is saved here and put back at the end. Otherwise
    // later tests in the same process would measure with estimates.
    const std::string original = TextLayout::fontPath();
    TextLayout::SetFontPath("/nonexistent/NoSuchFont.ttf");
    EXPECT_FALSE(TextLayout::HasFont(20));
    // Without a font the estimates at 20 px are 23 per line and 11 per character, so "abcd" is 4 *
    // 11 = 44 wide.
    EXPECT_FLOAT_EQ(TextLayout::LineSkip(20), 23.0f);
    EXPECT_FLOAT_EQ(TextLayout::MeasureWidth("abcd", 20), 44.0f);
    // Code points, not bytes.
    EXPECT_FLOAT_EQ(TextLayout::MeasureWidth("\xC3\xA9t\xC3\xA9", 20), 33.0f);
    // "abcd abcd" is 9 * 11 = 99 wide and just fits in 100. A third word would make it 14 * 11 =
    // 154, so it wraps to a second line.
    EXPECT_EQ(TextLayout::WrapLines("abcd abcd abcd", 20, 100.0f).size(), 2u);
    // Size 10 at scale 2 is estimated as a 20 px font, so each of the two lines is 23 high.
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight("a\nb", 10, 1.0f, 0.0f, 2.0f), 2.0f * 23.0f);
    // Every call above needed the missing font, yet the failure is logged a single time.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchFont.ttf"));

    TextLayout::SetFontPath(original);
    // The failed lookup at size 20 must not outlive the path change, so the same size has to load
    // again.
    EXPECT_TRUE(TextLayout::HasFont(20));
}

} // namespace guilayout
