#pragma once
// The SDL2 renderer backend: over a window (the game) or over a software RGBA
// surface (screenshots, golden images and benchmarks without a display).
// Textures are uploaded on first use and again when their version moves; draws
// that share a texture are batched into one SDL_RenderGeometry call.
// On a renderer that draws with the CPU, a quad is copied 1:1 from a copy of its
// source prepared at its drawn size, mirror and tint (kept while it is drawn), opaque
// pixels are copied without blending: a scaled, tinted and blended copy costs
// several times a plain one there.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render/RenderBackend.h"

namespace engine {

class SdlBackend final : public RenderBackend {
public:
    // A software renderer drawing into a surface of this size; null when SDL fails (logged).
    static std::unique_ptr<SdlBackend> CreateSoftware(int width, int height);
    // A renderer for the window (vsync); null when SDL fails (logged).
    static std::unique_ptr<SdlBackend> CreateForWindow(SDL_Window* window);
    ~SdlBackend() override;

    std::string_view name() const override { return window_ ? "sdl-window" : "sdl-software"; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void BeginFrame() override;
    void SetTarget(RenderTexture* target) override;
    RenderTexture* target() const override { return target_.Get(); }
    void SetClip(PixelRect rect) override;
    void Clear(Color color) override;
    void DrawGeometry(const Texture* texture, std::span<const RenderVertex> vertices,
                      std::span<const int> indices) override;
    void DrawQuad(const Texture* texture, Rect uv, Rect destination, Color32 tint) override;
    bool ReadPixels(PixelRect rect, std::vector<Color32>& out) override;
    void Present() override;

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // The texture as uploaded now (sampling by its filter and the quality level); null
    // when it cannot be made.
    SDL_Texture* Upload(const Texture* texture) { return Resolve(texture); }
    // Smooth sampling for a filter at the current quality (Point is always nearest).
    static bool SamplesSmooth(FilterMode mode);

private:
    SdlBackend() = default;
    struct Uploaded {
        Ref<Texture> texture;
        SDL_Texture* sdl = nullptr;
        std::uint64_t version = 0;
        int smooth = -1; // the scale mode set: -1 none yet, 0 nearest, 1 linear
        int width = 0;
        int height = 0;
        bool opaque = false;       // every pixel's alpha is 255 (drawn without blending); a render
                                   // texture: last cleared whole with an opaque colour
        std::vector<Color32> rows; // software: the pixels top to bottom, to prepare copies from
    };
    // A copy of part of a texture at its drawn size, mirror and tint.
    struct PreparedKey {
        int id = 0;
        std::uint64_t version = 0;
        int sx = 0, sy = 0, sw = 0, sh = 0; // source, SDL rows
        int dw = 0, dh = 0;
        std::uint32_t tint = 0;
        int flip = 0;
        int smooth = 0;
        bool operator==(const PreparedKey&) const = default;
    };
    struct PreparedHash {
        std::size_t operator()(const PreparedKey& k) const;
    };
    struct Prepared {
        SDL_Texture* sdl = nullptr;
        std::size_t bytes = 0;
        int lastFrame = 0;
    };
    void Flush();
    bool CopyBatchAsRect();
    SDL_Texture* Resolve(const Texture* texture);
    Uploaded* Find(const Texture* texture);
    SDL_Texture* Prepare(const Uploaded& up, const PreparedKey& key);
    void DropPreparedOf(int id);
    void DropDeadTextures();
    void DropStalePrepared();
    float FlipY(float y) const { return static_cast<float>(targetHeight()) - y; }

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    Ref<RenderTexture> target_;
    std::unordered_map<int, Uploaded> textures_; // by instance id
    bool software_ = false;                      // the renderer draws with the CPU
    std::unordered_map<PreparedKey, Prepared, PreparedHash> prepared_;
    std::size_t preparedBytes_ = 0;
    int frame_ = 0;
    // The batch being gathered: one texture, SDL-ready vertices.
    SDL_Texture* batchSdl_ = nullptr;
    bool batchOpaque_ = false; // an opaque render texture under opaque vertex colours: copied, not blended
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
};

// Draws into render textures only, in software; the screen gets nothing, as with
// NullBackend. For headless frames that are not shown: pictures rendered into textures
// then (a template's icon) are read back and kept by screens for the rest of the process,
// so they must be real even while the screen is not drawn.
class OffscreenOnlyBackend final : public RenderBackend {
public:
    // Null when the software renderer cannot be made (logged).
    static std::unique_ptr<OffscreenOnlyBackend> Create(int width, int height);

    std::string_view name() const override { return "offscreen-only"; }
    int width() const override { return screen_.width(); }
    int height() const override { return screen_.height(); }
    void BeginFrame() override;
    void SetTarget(RenderTexture* target) override;
    RenderTexture* target() const override { return textures_->target(); }
    void SetClip(PixelRect rect) override;
    void Clear(Color color) override;
    void DrawGeometry(const Texture* texture, std::span<const RenderVertex> vertices,
                      std::span<const int> indices) override;
    void DrawQuad(const Texture* texture, Rect uv, Rect destination, Color32 tint) override;
    bool ReadPixels(PixelRect rect, std::vector<Color32>& out) override;
    void Present() override { textures_->Present(); }

private:
    OffscreenOnlyBackend(int width, int height, std::unique_ptr<SdlBackend> textures)
        : screen_(width, height), textures_(std::move(textures)) {}
    // The render texture being drawn, or the (undrawn) screen.
    RenderBackend& Current() { return target() ? static_cast<RenderBackend&>(*textures_) : screen_; }

    NullBackend screen_;
    std::unique_ptr<SdlBackend> textures_;
};

} // namespace engine
