#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "tests/support/RunPilot.h"

namespace {

using Quillrun::testing::PilotOptions;
using Quillrun::testing::RunPilot;

const std::filesystem::path GOLDEN =
    std::filesystem::path(QUILLRUN_TEST_ASSETS_DIR).parent_path() / "run/golden/run_frame600.png";

// Frame 600 of the pilot's run drawn by the software backend at the game's size.
// QUILLRUN_UPDATE_GOLDEN=1 writes a new reference instead of comparing.
TEST(Golden, Frame600OfThePilotsRun) {
    PilotOptions options;
    options.software = true;
    RunPilot pilot(options);
    while (pilot.frame() < 600) pilot.Frame();
    std::unique_ptr<engine::Texture2D> screen = engine::ScreenCapture::ReadScreen();
    ASSERT_NE(screen, nullptr);
    engine::PixelImage shot{screen->width(), screen->height(), screen->GetPixels32()};
    ASSERT_EQ(shot.width, options.width);
    ASSERT_EQ(shot.height, options.height);
    if (std::getenv("QUILLRUN_UPDATE_GOLDEN")) {
        ASSERT_TRUE(engine::ImageCodec::WriteFile(GOLDEN, shot));
        GTEST_SKIP() << "wrote " << GOLDEN;
    }
    engine::PixelImage golden;
    ASSERT_TRUE(engine::ImageCodec::ReadFile(GOLDEN, golden)) << GOLDEN;
    ASSERT_EQ(golden.width, shot.width);
    ASSERT_EQ(golden.height, shot.height);
    // Small tolerance: a channel may be off by a few steps, a few pixels may differ more.
    std::size_t off = 0;
    for (std::size_t i = 0; i < shot.pixels.size(); ++i) {
        const engine::Color32 a = shot.pixels[i], b = golden.pixels[i];
        if (std::abs(a.r - b.r) > 12 || std::abs(a.g - b.g) > 12 || std::abs(a.b - b.b) > 12) ++off;
    }
    if (off > shot.pixels.size() / 200) {
        const std::filesystem::path actual = std::filesystem::current_path() / "run_frame600.actual.png";
        engine::ImageCodec::WriteFile(actual, shot);
        ADD_FAILURE() << off << " pixels differ from " << GOLDEN << "; this run's frame is " << actual;
    }
}

} // namespace
