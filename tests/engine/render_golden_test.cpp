// The test scene "Golden" (sprites in three sorting orders, a run-time mesh, a line
// and text) drawn by the software backend at 480 × 800 and compared with the
// committed image. QUILLRUN_UPDATE_GOLDEN=1 rewrites the image instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SdlBackend.h"

namespace rendertest {

namespace {
const std::filesystem::path ASSETS = std::filesystem::path(QUILLRUN_TEST_ASSETS_DIR) / "render";
const std::filesystem::path GOLDEN = ASSETS / "Golden.png";
// Inclusive: a channel that is off by 3 still passes, one off by 4 counts against its pixel.
constexpr int TOLERANCE = 3; // per channel

// over counts pixels beyond the tolerance; worst is the largest channel difference anywhere, also
// when it stays within the tolerance.
struct Diff {
    int over = 0;
    int worst = 0;
};

// Walks a's pixels and reads b at the same index, so b must hold at least as many. A pixel counts
// once by its worst channel: differences of 2, 0, 5 and 0 give 5 and add one to over.
Diff Compare(const engine::PixelImage& a, const engine::PixelImage& b) {
    Diff d;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a.pixels[i][c]) - int(b.pixels[i][c])));
        d.worst = std::max(d.worst, worst);
        if (worst > TOLERANCE) ++d.over;
    }
    return d;
}
} // namespace

class GoldenImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::Graphics::SetBackend(engine::SdlBackend::CreateSoftware(480, 800));
        engine::EngineOptions options;
        options.assetsDir = ASSETS;
        ASSERT_TRUE(engine::Engine::Init(options));
    }
    // Undoes SetUp in reverse, so the engine shuts down while the backend is still set.
    void TearDown() override {
        engine::Engine::Shutdown();
        engine::Graphics::SetBackend(nullptr);
        engine::Log::SetConsoleEnabled(true);
    }
};

TEST_F(GoldenImageTest, SceneMatchesTheCommittedImage) {
    // Capturing starts before the load, so errors from loading count as well as those from the
    // three steps.
    engine::LogCapture log;
    ASSERT_TRUE(engine::Engine::LoadScene("Golden"));
    for (int i = 0; i < 3; ++i) engine::Engine::Step();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
    auto shot = engine::ScreenCapture::ReadScreen();
    ASSERT_NE(shot, nullptr);
    const engine::PixelImage actual{shot->width(), shot->height(), shot->GetPixels32()};
    // Only the variable's presence matters: setting it to 0 rewrites the image too.
    if (std::getenv("QUILLRUN_UPDATE_GOLDEN")) {
        ASSERT_TRUE(engine::ImageCodec::WriteFile(GOLDEN, actual));
        // Skipping leaves the test here, so a rewrite is reported as skipped, not as a passed
        // comparison.
        GTEST_SKIP() << "wrote " << GOLDEN;
    }
    engine::PixelImage expected;
    ASSERT_TRUE(engine::ImageCodec::ReadFile(GOLDEN, expected)) << GOLDEN;
    ASSERT_EQ(expected.width, 480);
    ASSERT_EQ(expected.height, 800);
    const Diff d = Compare(actual, expected);
    EXPECT_EQ(d.over, 0) << d.over << " pixels differ by more than " << TOLERANCE << " (worst " << d.worst << ")";
}

} // namespace rendertest
