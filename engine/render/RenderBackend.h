#pragma once
// What the renderers draw through: a target (the screen or a RenderTexture), a clip
// rectangle, clears, textured or coloured triangles and quads, and pixel read-back.
// Coordinates are target pixels with the origin at the bottom left, like the
// screen's; a backend flips them for its library.
//   NullBackend - draws nothing, counts what it was asked (tests, headless runs).
//   SdlBackend  - SDL2 renderer over a window or over a software surface.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

struct RenderVertex {
    Vector2 position; // target pixels, origin bottom left
    Color32 color;    // multiplies the texture (or is the colour without one)
    Vector2 uv;       // texture coordinates, (0, 0) at the bottom left
};

// A whole-pixel rectangle, origin bottom left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct RenderStats {
    int drawCalls = 0; // primitives submitted this frame (quads, triangle lists, clears)
    int triangles = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual std::string_view name() const = 0;

    // Size of the screen in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Called before the first draw of a frame (a window picks up a new size here).
    virtual void BeginFrame() { stats_ = {}; }
    // Null: the screen. The clip is reset to the whole target.
    virtual void SetTarget(RenderTexture* target) = 0;
    virtual RenderTexture* target() const = 0;
    // Size of the current target.
    int targetWidth() const;
    int targetHeight() const;
    // Later draws and clears stay inside this rectangle of the target.
    virtual void SetClip(PixelRect rect) = 0;
    // Fills the clip rectangle (colour replaces, no blending).
    virtual void Clear(Color color) = 0;
    // Triangles (three indices each) blended over the target; a null texture draws vertex colours.
    virtual void DrawGeometry(const Texture* texture, std::span<const RenderVertex> vertices,
                              std::span<const int> indices) = 0;
    // An axis-aligned textured rectangle: uv is the source in texture coordinates.
    virtual void DrawQuad(const Texture* texture, Rect uv, Rect destination, Color32 tint);
    // Reads a block of the current target, rows bottom to top. False when it cannot.
    virtual bool ReadPixels(PixelRect rect, std::vector<Color32>& out) = 0;
    // Shows the frame (windows) and drops what textures no longer exist.
    virtual void Present() {}

    const RenderStats& stats() const { return stats_; }

protected:
    RenderStats stats_;
};

class NullBackend final : public RenderBackend {
public:
    NullBackend(int width = 480, int height = 800) : width_(width), height_(height) {}
    std::string_view name() const override { return "null"; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    void SetTarget(RenderTexture* target) override { target_ = target; }
    RenderTexture* target() const override { return target_.Get(); }
    void SetClip(PixelRect) override {}
    void Clear(Color color) override;
    void DrawGeometry(const Texture*, std::span<const RenderVertex> vertices, std::span<const int> indices) override;
    void DrawQuad(const Texture*, Rect, Rect, Color32) override;
    // Every pixel reads as the last clear colour: nothing is drawn.
    bool ReadPixels(PixelRect rect, std::vector<Color32>& out) override;

private:
    int width_;
    int height_;
    Ref<RenderTexture> target_;
    Color32 lastClear_;
};

} // namespace engine
