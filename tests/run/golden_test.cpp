#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "run/drawing/TrailRendererWith2DCollider.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/RunPilot.h"

namespace {

using Quillrun::testing::PilotOptions;
using Quillrun::testing::RunPilot;

const std::filesystem::path GOLDEN_DIR = std::filesystem::path(QUILLRUN_TEST_ASSETS_DIR).parent_path() / "run/golden";

// Frame 600 of the pilot's run drawn by the software backend at the game's size.
TEST(Golden, Frame600OfThePilotsRun) {
    PilotOptions options;
    options.software = true;
    RunPilot pilot(options);
    while (pilot.frame() < 600) pilot.Frame();
    engine::testing::ExpectScreenMatchesGolden(GOLDEN_DIR / "run_frame600.png", options.width, options.height);
}

// Relative luminance of a pixel, and the contrast ratio of two (1 to 21).
double Luminance(engine::Color32 c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double Contrast(engine::Color32 a, engine::Color32 b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pilot's ink over the first gap, in the portrait window: the stroke's body or its border
// (whichever stands out more) has a contrast of 3:1 or more against the sky above it, the pit
// below it, and the grass and the earth its ends lie on.
TEST(Golden, TheInkBridgingTheFirstGapReadsAgainstSkyEarthAndPit) {
    PilotOptions options;
    options.software = true;
    options.width = 480;
    options.height = 800;
    RunPilot pilot(options);
    constexpr float GAP_START = 450, GAP_END = 464; // the first floor's first gap
    ASSERT_TRUE(pilot.RunUntil([&] { return pilot.playerPosition().x > GAP_START - 8; }, 60 * 60));
    const auto* stroke = Quillrun::TrailRendererWith2DCollider::instance.Get();
    ASSERT_NE(stroke, nullptr);
    ASSERT_GE(stroke->leftVertices.size(), 2u);
    std::unique_ptr<engine::Texture2D> screen = engine::ScreenCapture::ReadScreen();
    ASSERT_NE(screen, nullptr);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto pixel = [&](float x, float y) {
        const engine::Vector3 v = camera->WorldToViewportPoint({x, y, 0});
        return screen->GetPixel32(static_cast<int>(v.x * screen->width()),
                                  static_cast<int>(v.y * screen->height())); // rows count up from the bottom
    };
    // The pair nearest the gap's middle: the stroke's middle line and half width there.
    const float middle = (GAP_START + GAP_END) / 2;
    auto left = stroke->leftVertices.begin(), right = stroke->rightVertices.begin(), nearest = left, nearestRight = right;
    float oldestX = left->centerPosition.x;
    for (; left != stroke->leftVertices.end(); ++left, ++right) {
        if (std::fabs(left->centerPosition.x - middle) < std::fabs(nearest->centerPosition.x - middle)) {
            nearest = left;
            nearestRight = right;
        }
        oldestX = std::min(oldestX, left->centerPosition.x);
    }
    const engine::Vector3 centre = nearest->centerPosition;
    const float half = (nearest->Position - nearestRight->Position).magnitude() / 2;
    ASSERT_GT(centre.x, GAP_START);
    ASSERT_LT(centre.x, GAP_END);
    const engine::Color32 body = pixel(centre.x, centre.y);
    const engine::Color32 border = pixel(centre.x, centre.y + half - 0.12f);
    struct Case {
        const char* what;
        engine::Color32 behind;
    } cases[] = {{"sky", pixel(centre.x, centre.y + half + 1.5f)},
                 {"pit", pixel(centre.x, centre.y - half - 3)},
                 {"grass", pixel(oldestX - 2, -0.25f)},
                 {"earth", pixel(oldestX - 2, -3)}};
    for (const Case& c : cases) {
        const engine::Color32 b = c.behind;
        EXPECT_GE(std::max(Contrast(body, b), Contrast(border, b)), 3.0)
            << c.what << ": body " << int(body.r) << "," << int(body.g) << "," << int(body.b) << ", border "
            << int(border.r) << "," << int(border.g) << "," << int(border.b) << ", behind " << int(b.r) << ","
            << int(b.g) << "," << int(b.b);
    }
    engine::testing::ExpectScreenMatchesGolden(GOLDEN_DIR / "run_ink_over_gap.png", options.width, options.height);
}

} // namespace
