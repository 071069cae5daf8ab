/*
 * Implements the in-memory pixel image and the render target, along with the one process-wide
 * active target that ReadPixels copies from. Resizing, decoding an image and releasing a target
 * move the version at once, while pixel writes and ReadPixels leave it alone until the caller uses
 * Apply. Encoding and decoding are passed on to ImageCodec.
 */
#include "engine/render/Texture.h"

#include <cmath>

#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"

namespace engine {

namespace {
Ref<RenderTexture>& Active() {
    static Ref<RenderTexture> active;
    return active;
}
} // namespace

Texture2D::Texture2D(int width, int height) { Reinitialize(width, height); }

void Texture2D::Reinitialize(int width, int height) {
    // Negative sizes become 0, so the product below cannot wrap to a huge count.
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32(0, 0, 0, 0));
    Touch();
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Rows are stored one after another: in a texture 4 wide, (1, 2) is index 9.
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

bool Texture2D::SetPixels32(std::vector<Color32> pixels) {
    if (pixels.size() != pixels_.size()) return false;
    pixels_ = std::move(pixels);
    return true;
}

// Points the backend at the active target for the read when it is drawing elsewhere. The earlier
// target is restored before the result is checked, so a failed read does not leave later draws
// going to the wrong place. Block pixels that fall outside this texture are dropped by SetPixel32.
bool Texture2D::ReadPixels(Rect source, int destX, int destY) {
    RenderBackend* backend = Graphics::backend();
    if (!backend) return false;
    RenderTexture* previous = backend->target();
    RenderTexture* from = RenderTexture::active();
    if (from != previous) backend->SetTarget(from);
    const PixelRect r{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                      static_cast<int>(std::lround(source.width)), static_cast<int>(std::lround(source.height))};
    std::vector<Color32> block;
    const bool ok = backend->ReadPixels(r, block);
    if (from != previous) backend->SetTarget(previous);
    if (!ok) return false;
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x)
            SetPixel32(destX + x, destY + y, block[static_cast<std::size_t>(y) * r.width + x]);
    }
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    return ImageCodec::EncodePNG(PixelImage{width_, height_, pixels_});
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
    return ImageCodec::EncodeJPG(PixelImage{width_, height_, pixels_}, quality);
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& bytes) {
    PixelImage image;
    // Decoding into a separate image keeps the current pixels intact on failure.
    if (!ImageCodec::Decode(bytes, image)) return false;
    width_ = image.width;
    height_ = image.height;
    pixels_ = std::move(image.pixels);
    Touch();
    return true;
}

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat colorFormat)
    : depth(depthBits), format(colorFormat) {
    // Unlike Texture2D, a target is at least 1 x 1.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void RenderTexture::Release() {
    created_ = false;
    Touch();
}

RenderTexture* RenderTexture::active() { return Active().Get(); }
void RenderTexture::SetActive(RenderTexture* target) { Active() = target; }

} // namespace engine
