// png_colours FILE MIN_SHARE R,G,B [R,G,B ...]: exits 0 when FILE is not blank (many
// colours, not one) and every listed colour (within 14 per channel) covers at least
// MIN_SHARE of its pixels. Prints what it found.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/render/ImageCodec.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: png_colours FILE MIN_SHARE R,G,B [R,G,B ...]\n");
        return 2;
    }
    engine::PixelImage image;
    if (!engine::ImageCodec::ReadFile(argv[1], image) || image.pixels.empty()) {
        std::fprintf(stderr, "png_colours: %s is not a readable image\n", argv[1]);
        return 1;
    }
    const double minShare = std::atof(argv[2]);
    std::set<unsigned> colours;
    for (const engine::Color32& p : image.pixels) colours.insert((unsigned(p.r) << 16) | (unsigned(p.g) << 8) | p.b);
    int status = 0;
    if (colours.size() < 16) {
        std::fprintf(stderr, "png_colours: the picture is blank (%zu colours)\n", colours.size());
        status = 1;
    }
    for (int i = 3; i < argc; ++i) {
        int want[3] = {0, 0, 0};
        if (std::sscanf(argv[i], "%d,%d,%d", &want[0], &want[1], &want[2]) != 3) {
            std::fprintf(stderr, "png_colours: '%s' is not R,G,B\n", argv[i]);
            return 2;
        }
        std::size_t near = 0;
        for (const engine::Color32& p : image.pixels) {
            bool close = true;
            for (int c = 0; c < 3; ++c) close = close && std::abs(int(p[c]) - want[c]) <= 14;
            near += close ? 1 : 0;
        }
        const double share = double(near) / double(image.pixels.size());
        std::printf("png_colours: %s covers %.4f\n", argv[i], share);
        if (share < minShare) status = 1;
    }
    return status;
}
