// compare_png ACTUAL EXPECTED TOLERANCE MIN_SHARE: exits 0 when ACTUAL has EXPECTED's
// size, at least MIN_SHARE of its pixels lie within TOLERANCE (per channel) of
// EXPECTED's, and it is not blank (many colours, not one). Prints what it found.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/render/ImageCodec.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: compare_png ACTUAL EXPECTED TOLERANCE MIN_SHARE\n");
        return 2;
    }
    engine::PixelImage actual, expected;
    if (!engine::ImageCodec::ReadFile(argv[1], actual)) {
        std::fprintf(stderr, "compare_png: %s is not a readable image\n", argv[1]);
        return 1;
    }
    if (!engine::ImageCodec::ReadFile(argv[2], expected)) {
        std::fprintf(stderr, "compare_png: %s is not a readable image\n", argv[2]);
        return 1;
    }
    const int tolerance = std::atoi(argv[3]);
    const double minShare = std::atof(argv[4]);
    if (actual.width != expected.width || actual.height != expected.height) {
        std::fprintf(stderr, "compare_png: size %dx%d, expected %dx%d\n", actual.width, actual.height, expected.width,
                     expected.height);
        return 1;
    }
    std::size_t close = 0;
    std::set<unsigned> colours;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        const engine::Color32 a = actual.pixels[i], e = expected.pixels[i];
        bool near = true;
        for (int c = 0; c < 3; ++c) near = near && std::abs(int(a[c]) - int(e[c])) <= tolerance;
        close += near ? 1 : 0;
        colours.insert((unsigned(a.r) << 16) | (unsigned(a.g) << 8) | unsigned(a.b));
    }
    const double share = double(close) / double(actual.pixels.size());
    std::printf("compare_png: %.4f of the pixels match within %d; %zu colours\n", share, tolerance, colours.size());
    if (colours.size() < 16) {
        std::fprintf(stderr, "compare_png: the picture is blank\n");
        return 1;
    }
    return share >= minShare ? 0 : 1;
}
