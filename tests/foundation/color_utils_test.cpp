#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "foundation/color/ColourUtils.h"
#include "tests/support/ColorExpect.h"

using engine::Color;
using engine::Color32;
using engine::testing::ExpectColor;
using Tolvane::ColourUtils;

namespace {

TEST(ColourUtilsHsl, PrimariesGreysAndBlack) {
    struct Case {
        float h, s, l;
        Color expected;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.5f, {1, 0, 0, 1}},
        {0.33333334f, 1.0f, 0.5f, {0, 1, 0, 1}},
        {0.6666667f, 1.0f, 0.5f, {0, 0, 1, 1}},
        {0.7f, 0.0f, 0.3f, {0.3f, 0.3f, 0.3f, 1}},
        {0.2f, 0.8f, 0.0f, {0, 0, 0, 1}},
        {0.0f, 1.0f, 0.75f, {1, 0.5f, 0.5f, 1}},
        {0.5f, 0.5f, 0.5f, {0.25f, 0.75f, 0.75f, 1}},
    };
    for (const auto& c : cases) ExpectColor(ColourUtils::ColorFromHSL(c.h, c.s, c.l), c.expected, 1e-5f);
}

TEST(ColourUtilsAdjust, DarkenAndLightenClampAndKeepAlpha) {
    const Color c{0.1f, 0.5f, 0.9f, 0.4f};
    ExpectColor(ColourUtils::Darken(c, 0.2f), {0, 0.3f, 0.7f, 0.4f});
    ExpectColor(ColourUtils::Lighten(c, 0.2f), {0.3f, 0.7f, 1, 0.4f});
}

TEST(ColourUtilsHsv, HueSaturationValue) {
    struct Case {
        Color c;
        float h, s, v;
    };
    const Case cases[] = {
        {{1, 0, 0, 1}, 0, 1, 1},        {{0, 1, 0, 1}, 1.0f / 3, 1, 1},           {{0, 0, 1, 1}, 2.0f / 3, 1, 1},
        {{1, 0, 1, 1}, 5.0f / 6, 1, 1}, {{0.5f, 0.5f, 0.5f, 1}, 0, 0, 0.5f},      {{0, 0, 0, 1}, 0, 0, 0},
        {{1, 1, 0, 1}, 1.0f / 6, 1, 1}, {{0.5f, 0.25f, 0.25f, 1}, 0, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ColourUtils::GetHue(c.c), c.h, 1e-6f) << c.c.ToString();
        EXPECT_NEAR(ColourUtils::GetSaturation(c.c), c.s, 1e-6f) << c.c.ToString();
        EXPECT_NEAR(ColourUtils::GetValue(c.c), c.v, 1e-6f) << c.c.ToString();
    }
    EXPECT_NEAR(ColourUtils::GetValue(Color32(51, 0, 0, 255)), 0.2f, 1e-6f);
    EXPECT_NEAR(ColourUtils::GetHue(Color32(0, 0, 255, 255)), 2.0f / 3, 1e-6f);
}

TEST(ColourUtilsEquality, TolerantForFloatsExactForBytes) {
    EXPECT_TRUE(ColourUtils::IsEqualTo(Color(0.5f, 0.5f, 0.5f, 1), Color(0.5000001f, 0.5f, 0.5f, 1)));
    EXPECT_FALSE(ColourUtils::IsEqualTo(Color(0.5f, 0.5f, 0.5f, 1), Color(0.5001f, 0.5f, 0.5f, 1)));
    EXPECT_FALSE(ColourUtils::IsEqualTo(Color(0, 0, 0, 1), Color(0, 0, 0, 0.999f)));
    EXPECT_TRUE(ColourUtils::IsEqualTo(Color32(1, 2, 3, 4), Color32(1, 2, 3, 4)));
    EXPECT_FALSE(ColourUtils::IsEqualTo(Color32(1, 2, 3, 4), Color32(1, 2, 3, 5)));
}

TEST(ColourUtilsClosest, ByteDistanceFirstWinsTies) {
    const std::vector<Color32> palette = {{10, 10, 10, 255}, {0, 0, 0, 255}, {10, 10, 10, 255}};
    EXPECT_EQ(ColourUtils::GetClosestColourFromRGB(palette, {5, 5, 5, 255}), 0);
    // The square root of 3 truncates to 1, so both stand at distance 1 and the first wins.
    const std::vector<Color32> near = {{1, 1, 1, 255}, {0, 0, 1, 255}};
    EXPECT_EQ(ColourUtils::GetClosestColourFromRGB(near, {0, 0, 0, 255}), 0);
    // Alpha is ignored.
    const std::vector<Color32> alpha = {{0, 0, 2, 255}, {0, 0, 0, 0}};
    EXPECT_EQ(ColourUtils::GetClosestColourFromRGB(alpha, {0, 0, 0, 255}), 1);
    const std::vector<Color32> far = {{255, 255, 255, 255}, {200, 0, 0, 255}};
    EXPECT_EQ(ColourUtils::GetClosestColourFromRGB(far, {0, 0, 0, 0}), 1);
}

TEST(ColourUtilsClosest, WeightedDistanceUsesBrightnessThenHue) {
    // Target: V 0.8, S 0.5, hue 0 (brightness 130).
    const Color32 target(204, 102, 102, 255);
    // Index 1 matches the brightness exactly but lies a third of a turn away;
    // index 2 is 0.15 brighter at the same hue, so the hue term decides.
    const std::vector<Color32> palette = {{255, 255, 255, 255}, {102, 204, 102, 255}, {205, 103, 103, 255}};
    EXPECT_EQ(ColourUtils::GetClosestWeightedColour(palette, target), 2);
    // Without the near-hue candidate the exact brightness match wins over white.
    const std::vector<Color32> two = {{255, 255, 255, 255}, {102, 204, 102, 255}};
    EXPECT_EQ(ColourUtils::GetClosestWeightedColour(two, target), 1);
    const std::vector<Color32> same = {{153, 51, 51, 255}, {153, 51, 51, 255}};
    EXPECT_EQ(ColourUtils::GetClosestWeightedColour(same, target), 0);
}

TEST(ColourUtilsClosest, EmptyPaletteIsAnError) {
    engine::LogCapture capture;
    EXPECT_EQ(ColourUtils::GetClosestColourFromRGB({}, {0, 0, 0, 255}), -1);
    EXPECT_EQ(ColourUtils::GetClosestWeightedColour({}, {0, 0, 0, 255}), -1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
}

} // namespace
