#pragma once
// PNG and JPG coding of RGBA8 images (rows bottom to top, as textures keep them).
// Built on stb_image and stb_image_write; the one place that includes their code.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// Decoded pixels (named apart from the UI toolkit's Image graphic).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels; // width × height, row 0 at the bottom
};

class ImageCodec {
public:
    // Empty on failure (bad size or pixel count).
    static std::vector<std::uint8_t> EncodePNG(const PixelImage& image);
    // quality is clamped to 1..100; JPG has no alpha.
    static std::vector<std::uint8_t> EncodeJPG(const PixelImage& image, int quality);
    // Any PNG or JPG; false on bad data (the image is left as it was).
    static bool Decode(const std::vector<std::uint8_t>& bytes, PixelImage& image);
    static bool ReadFile(const std::filesystem::path& file, PixelImage& image);
    // PNG or JPG by the file's extension (.jpg, .jpeg: JPG at quality 90; otherwise PNG),
    // written through a temporary file and a rename so a reader never sees half a file.
    // The target must be a regular file or a new name in a folder that exists.
    static bool WriteFile(const std::filesystem::path& file, const PixelImage& image);
};

} // namespace engine
