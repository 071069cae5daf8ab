// Color and Color32: conversions, blending, HSV round trips and the text form.
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "tests/support/ColorExpect.h"

using engine::Color;
using engine::Color32;
using engine::testing::ExpectColor;

namespace {

TEST(EngineColor, ConversionsAndBlending) {
    EXPECT_EQ(Color(), Color(0, 0, 0, 0));
    EXPECT_EQ(Color32(Color(1, 0.5f, 0, 2)), Color32(255, 128, 0, 255));
    ExpectColor(Color(Color32(255, 0, 51, 255)), {1, 0, 0.2f, 1});
    ExpectColor(Color::Lerp(Color::black(), Color::white(), 2), Color::white());
    ExpectColor(Color::LerpUnclamped(Color::black(), Color::white(), 0.5f), {0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f), Color32(127, 127, 127, 127));
    EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);

    float h = 0, s = 0, v = 0;
    for (Color c : {Color(0.2f, 0.6f, 0.4f, 1), Color(0.9f, 0.1f, 0.5f, 1), Color(0.3f, 0.3f, 0.8f, 1)}) {
        Color::RGBToHSV(c, h, s, v);
        ExpectColor(Color::HSVToRGB(h, s, v), {c.r, c.g, c.b, 1}, 1e-5f);
    }
    EXPECT_EQ(Color(1, 0.5f, 0, 1).ToString(), "RGBA(1.000, 0.500, 0.000, 1.000)");
}

} // namespace
