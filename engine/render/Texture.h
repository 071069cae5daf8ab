#pragma once
// Textures: pixel images the renderers draw from.
//   Texture       - what every texture has (size, filter, wrap) and a version that
//                   tells the backend when to upload again.
//   Texture2D     - RGBA8 pixels kept in memory: readable, writable, PNG/JPG coding.
//   RenderTexture - a drawing target for cameras; read back with Texture2D::ReadPixels.
// Pixel rows run bottom to top (row 0 is the bottom), like screen coordinates.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

class Texture : public Object {
public:
    Texture() { ++LiveCount(); }
    ~Texture() override { --LiveCount(); }
    // Textures of any kind alive now (leak checks in tests).
    static int liveCount() { return LiveCount(); }
    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    // Moves on every change the backend must see.
    std::uint64_t version() const { return version_; }

protected:
    void Touch() { ++version_; }
    int width_ = 0;
    int height_ = 0;

private:
    static int& LiveCount() {
        static int count = 0;
        return count;
    }
    std::uint64_t version_ = 1;
};

class Texture2D final : public Texture {
public:
    Texture2D() = default;
    // A texture of this size, all pixels clear.
    Texture2D(int width, int height);

    Color32 GetPixel32(int x, int y) const; // clear outside the image
    Color GetPixel(int x, int y) const { return Color(GetPixel32(x, y)); }
    void SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32(c)); }
    void SetPixel32(int x, int y, Color32 c); // ignored outside the image
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    // False (nothing changed) when the count is not width × height.
    bool SetPixels32(std::vector<Color32> pixels);
    // Changes size; the pixels become clear.
    void Reinitialize(int width, int height);
    // Marks the pixels changed so the next draw uploads them.
    void Apply() { Touch(); }

    // Copies a block of the active drawing target (RenderTexture::active(), else the
    // screen) into this texture at (destX, destY). False when nothing could be read.
    bool ReadPixels(Rect source, int destX, int destY);

    // Encoded bytes; empty on failure. quality 1..100.
    std::vector<std::uint8_t> EncodeToPNG() const;
    std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;
    // Replaces size and pixels with a decoded PNG or JPG. False (texture unchanged) on bad data.
    bool LoadImage(const std::vector<std::uint8_t>& bytes);

private:
    std::vector<Color32> pixels_;
};

// Colour layouts a render texture may ask for; every backend draws RGBA8.
enum class RenderTextureFormat { Default = 0, ARGB32 = 1, DefaultHDR = 2 };

class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 0,
                  RenderTextureFormat colorFormat = RenderTextureFormat::Default);
    // Recorded for callers that ask; the 2D backends keep no depth buffer and draw
    // without multisampling.
    int depth = 0;
    int antiAliasing = 1;
    RenderTextureFormat format = RenderTextureFormat::Default;
    // Shown by the UI across the whole screen: screen points of the cameras that draw
    // into it stay the screen's, and the frame need not clear the screen under it.
    bool coversScreen = false;
    // Device storage is made on first use; these keep the calls of callers that
    // manage it explicitly. Release drops the drawn pixels.
    void Create() { created_ = true; }
    void Release();
    bool IsCreated() const { return created_; }

    // The target that ReadPixels reads; null for the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* target);

private:
    bool created_ = false;
};

} // namespace engine
