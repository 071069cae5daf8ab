// StringUtils::BestFitHeight: a text's rect height from its wrapped content at the
// canvas's scale factor, plus half its font size.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/gui/CanvasScaler.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/TextLayout.h"
#include "engine/gui/Widgets.h"
#include "foundation/text/StringUtils.h"
#include "tests/support/EngineFixture.h"

namespace bestfit {

using engine::CanvasScaler;
using engine::GameObject;
using engine::RectTransform;
using engine::TextLayout;
using Tolvane::StringUtils;

// Long enough to take at least two lines in the 30 px by 400 px layout of the first test, which
// asserts that before it trusts the line count.
constexpr const char* WORDS = "Collect coins and ink to run further every day";

// Each test calls Build before it touches the members, which are null until then. Build ends with
// a 200-wide label whose 10-high rect is a placeholder for BestFitHeight to replace. The members
// are plain pointers and the class never deletes the objects behind them.
class BestFitHeightTest : public engine::testing::EngineFixture {
protected:
    // A canvas (with a scaler of this factor unless 0) holding a 200-wide label.
    void Build(float scaleFactor) {
        canvas = GameObject::Create("Canvas");
        canvasRect = canvas->AddComponent<RectTransform>();
        canvasRect->SetSizeDelta({400.0f, 300.0f});
        // With factor 0 no scaler is added at all, which differs from a scaler whose factor is 0.
        // The last test needs that second case and so adds its own scaler after Build(0.0f).
        if (scaleFactor != 0.0f) canvas->AddComponent<CanvasScaler>()->scaleFactor = scaleFactor;
        GameObject* label = GameObject::Create("Label");
        label->transform()->SetParent(canvas->transform(), false);
        rect = label->AddComponent<RectTransform>();
        rect->SetSizeDelta({200.0f, 10.0f});
        text = label->AddComponent<engine::Text>();
        // An odd size shows how half the font size is taken: 15 / 2 adds 7 and not 7.5, hence the
        // 7.0f in the expectations.
        text->fontSize = 15;
        text->text = WORDS;
    }

    GameObject* canvas = nullptr;
    RectTransform* canvasRect = nullptr;
    RectTransform* rect = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(BestFitHeightTest, ScaledCanvasDividesTheLaidOutHeightAndAddsHalfTheFontSize) {
    Build(2.0f);
    StringUtils::BestFitHeight(text);

    // Laid out at 30 px within 400 px, measured back in units.
    const auto lines = TextLayout::WrapLines(WORDS, 30, 400.0f);
    // With a single line, a height that ignored the wrapping could still match, so the test stops
    // here unless the text really breaks.
    ASSERT_GE(lines.size(), 2u) << "the label should wrap";
    // Font size 15 and width 200 at factor 2 give the layout of 30 px in 400 px. The line heights
    // are divided by 2 to get back to canvas units, while the 7 is added afterwards and is not
    // scaled.
    const float expected = static_cast<float>(lines.size()) * TextLayout::LineSkip(30) / 2.0f + 7.0f;
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, expected);
    // The same height by the other route: PreferredHeight takes the unscaled size and width plus
    // the factor, and its result still has to be divided by that factor.
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, TextLayout::PreferredHeight(WORDS, 15, 1.0f, 200.0f, 2.0f) / 2.0f + 7.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 200.0f);
    EXPECT_FLOAT_EQ(rect->rect().height, expected);

    // A second call must give the very same size, so these checks use exact equality. A height
    // that fed on the previous one would grow here.
    const auto before = rect->sizeDelta();
    StringUtils::BestFitHeight(text);
    EXPECT_EQ(rect->sizeDelta().x, before.x);
    EXPECT_EQ(rect->sizeDelta().y, before.y);
    EXPECT_EQ(Errors(), "");
}

TEST_F(BestFitHeightTest, WithoutScalerTheFactorIsOneAndMoreTextGrows) {
    Build(0.0f);
    StringUtils::BestFitHeight(text);
    const float oneBlock = TextLayout::PreferredHeight(WORDS, 15, 1.0f, 200.0f, 1.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, oneBlock + 7.0f);

    // The newline makes two blocks of the same words, so the height has to follow the new text and
    // font size and not keep the first result.
    text->text = std::string(WORDS) + "\n" + WORDS;
    text->fontSize = 16; // even: adds exactly 8
    StringUtils::BestFitHeight(text);
    const float twoBlocks = TextLayout::PreferredHeight(text->text, 16, 1.0f, 200.0f, 1.0f);
    EXPECT_GT(twoBlocks, oneBlock);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, twoBlocks + 8.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 200.0f);
}

TEST_F(BestFitHeightTest, LineSpacingAndAScalerOnAHiddenCanvasCount) {
    Build(2.0f);
    text->lineSpacing = 2.0f;
    // The scaler must still be found on an inactive canvas. Had the factor dropped to 1, the text
    // would be laid out at 15 px and the division by 2 would not match.
    canvas->SetActive(false);
    StringUtils::BestFitHeight(text);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, TextLayout::PreferredHeight(WORDS, 15, 2.0f, 200.0f, 2.0f) / 2.0f + 7.0f);
}

TEST_F(BestFitHeightTest, StretchedRectKeepsItsWidthOverRepeatedCalls) {
    Build(1.0f);
    rect->SetAnchorMin({0.0f, 0.0f});
    // The anchors now span the full canvas width, so the width is 400 + sizeDelta.x, and -200
    // yields 200. Writing the resulting width back as sizeDelta.x would make the rect 600 wide.
    rect->SetAnchorMax({1.0f, 0.0f});
    rect->SetSizeDelta({-200.0f, 10.0f}); // 200 wide inside the 400-wide canvas
    // Three calls in a row would expose a width or height that drifts a little with each call.
    for (int i = 0; i < 3; ++i) StringUtils::BestFitHeight(text);
    EXPECT_FLOAT_EQ(rect->rect().width, 200.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, -200.0f);
    EXPECT_FLOAT_EQ(rect->rect().height, TextLayout::PreferredHeight(WORDS, 15, 1.0f, 200.0f, 1.0f) + 7.0f);
}

TEST_F(BestFitHeightTest, FittingHeightChangesNothing) {
    Build(1.0f);
    // Stretched vertically with the fitting height already: sizeDelta is left as it is.
    rect->SetAnchorMin({0.5f, 0.0f});
    // Anchors from 0 to 1 make the height 300 + sizeDelta.y, so a sizeDelta.y of fit - 300 gives
    // exactly the fitting height.
    rect->SetAnchorMax({0.5f, 1.0f});
    const float fit = TextLayout::PreferredHeight(WORDS, 15, 1.0f, 200.0f, 1.0f) + 7.0f;
    rect->SetSizeDelta({200.0f, fit - 300.0f});
    // Checks the starting point: if the rect did not fit already, the unchanged size below would
    // prove nothing.
    ASSERT_FLOAT_EQ(rect->rect().height, fit);
    const auto before = rect->sizeDelta();
    StringUtils::BestFitHeight(text);
    // Exact equality, since recomputing the same height through float sums could alter the last
    // bits.
    EXPECT_EQ(rect->sizeDelta().x, before.x);
    EXPECT_EQ(rect->sizeDelta().y, before.y);
}

TEST_F(BestFitHeightTest, NullPlainTransformAndBadScaleFactor) {
    // A null text has to be accepted and simply return.
    StringUtils::BestFitHeight(nullptr);

    // This object never gets a RectTransform. The call has to warn with both its own name and the
    // object's, and must not replace the plain transform.
    GameObject* loose = GameObject::Create("Loose");
    auto* looseText = loose->AddComponent<engine::Text>();
    looseText->text = WORDS;
    StringUtils::BestFitHeight(looseText);
    EXPECT_EQ(dynamic_cast<RectTransform*>(loose->transform()), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "BestFitHeight"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Loose"));

    Build(0.0f);
    // A factor of 0 cannot be divided by. The expected height is the one for factor 1, and a
    // warning reports the bad value.
    canvas->AddComponent<CanvasScaler>()->scaleFactor = 0.0f;
    StringUtils::BestFitHeight(text);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, TextLayout::PreferredHeight(WORDS, 15, 1.0f, 200.0f, 1.0f) + 7.0f);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "scale factor 0"));
}

} // namespace bestfit
