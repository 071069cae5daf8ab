#pragma once
// Draws a canvas draw list with an SDL renderer (a window's, or a software renderer
// over a surface for screenshots and golden images): triangles through
// SDL_RenderGeometry, text with SDL2_ttf, clip rects as SDL clip rects. Textures and
// text images are kept while they are drawn and dropped a frame after their last use.
#include <map>
#include <string>
#include <tuple>

#include "engine/gui/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlCanvasPainter {
public:
    explicit SdlCanvasPainter(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlCanvasPainter();
    SdlCanvasPainter(const SdlCanvasPainter&) = delete;
    SdlCanvasPainter& operator=(const SdlCanvasPainter&) = delete;

    // Draws over what the target holds; y of the list is flipped to the target's rows.
    void Draw(const UIDrawList& list);

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int lastUse = 0;
    };
    SDL_Texture* TextureFor(const UITexture& t);
    const Cached* TextFor(const std::string& text, int pixelSize);
    void Sweep();

    SDL_Renderer* renderer_;
    int frame_ = 0;
    std::map<const UITexture*, Cached> textures_;
    std::map<std::tuple<std::string, int>, Cached> texts_;
};

} // namespace engine
