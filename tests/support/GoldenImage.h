#pragma once
// Golden screen images: the screen as the software backend drew it, compared with a
// reference PNG with a small tolerance (a channel may be off by a few steps, a few
// pixels may differ more). QUILLRUN_UPDATE_GOLDEN=1 writes a new reference instead.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

namespace engine::testing {

// Compares an image with its reference PNG (alpha too when asked).
inline void ExpectImageMatchesGolden(const PixelImage& shot, const std::filesystem::path& golden,
                                     bool compareAlpha = false) {
    if (std::getenv("QUILLRUN_UPDATE_GOLDEN")) {
        ASSERT_TRUE(ImageCodec::WriteFile(golden, shot));
        GTEST_SKIP() << "wrote " << golden;
    }
    PixelImage reference;
    ASSERT_TRUE(ImageCodec::ReadFile(golden, reference)) << golden;
    ASSERT_EQ(reference.width, shot.width);
    ASSERT_EQ(reference.height, shot.height);
    std::size_t off = 0;
    for (std::size_t i = 0; i < shot.pixels.size(); ++i) {
        const Color32 a = shot.pixels[i], b = reference.pixels[i];
        if (std::abs(a.r - b.r) > 12 || std::abs(a.g - b.g) > 12 || std::abs(a.b - b.b) > 12 ||
            (compareAlpha && std::abs(a.a - b.a) > 12))
            ++off;
    }
    if (off > shot.pixels.size() / 200) {
        const std::filesystem::path actual = std::filesystem::current_path() / (golden.stem().string() + ".actual.png");
        ImageCodec::WriteFile(actual, shot);
        ADD_FAILURE() << off << " pixels differ from " << golden << "; this run's frame is " << actual;
    }
}

inline void ExpectScreenMatchesGolden(const std::filesystem::path& golden, int width, int height) {
    std::unique_ptr<Texture2D> screen = ScreenCapture::ReadScreen();
    ASSERT_NE(screen, nullptr);
    PixelImage shot{screen->width(), screen->height(), screen->GetPixels32()};
    ASSERT_EQ(shot.width, width);
    ASSERT_EQ(shot.height, height);
    ExpectImageMatchesGolden(shot, golden);
}

} // namespace engine::testing
