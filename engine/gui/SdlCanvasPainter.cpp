/*
 * Replays a canvas draw list on an SDL renderer, command by command and in list order, so later
 * commands cover earlier ones. Each command sets its own clip, then goes out either as a text
 * image or as indexed triangles. Images come from two caches stamped with a counter that Draw
 * raises at its start; Sweep runs at the end and destroys entries with old stamps. The list has y
 * pointing up and SDL has it pointing down, so positions, clips and texture coordinates are
 * flipped on the way.
 */
#include "engine/gui/SdlCanvasPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gui/TextLayout.h"

namespace engine {

namespace {
// Clamped before scaling so values outside 0..1 cannot wrap round in the byte; 0.5 becomes 128.
Uint8 Byte(float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }
} // namespace

// The renderer is borrowed and must still exist here, since SDL frees a renderer's textures along
// with it.
SdlCanvasPainter::~SdlCanvasPainter() {
    for (auto& [k, c] : textures_) SDL_DestroyTexture(c.texture);
    for (auto& [k, c] : texts_) SDL_DestroyTexture(c.texture);
}

// Entries are keyed by the address of the UITexture, and its pixels are copied only when the entry
// is made. A null result makes Draw fill the triangles with their vertex colours alone.
SDL_Texture* SdlCanvasPainter::TextureFor(const UITexture& t) {
    auto it = textures_.find(&t);
    if (it != textures_.end()) {
        it->second.lastUse = frame_;
        return it->second.texture;
    }
    // The upload below reads width * height * 4 bytes, 16384 for a 64x64 image, so a shorter
    // buffer is refused. The cast comes first so the product is not computed in int.
    if (t.width <= 0 || t.height <= 0 || t.rgba.size() < static_cast<std::size_t>(t.width) * t.height * 4) {
        return nullptr;
    }
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width, t.height);
    if (!tex) {
        Log::Warning("[SdlCanvasPainter] texture of {0}x{1} could not be made: {2}", t.width, t.height, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(tex, nullptr, t.rgba.data(), t.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    textures_[&t] = {tex, t.width, t.height, frame_};
    return tex;
}

// The returned pointer stays valid while other entries are added, as map nodes do not move, but
// only until Sweep erases the entry. Failures are not cached, so the text is tried again the next
// time it is drawn.
const SdlCanvasPainter::Cached* SdlCanvasPainter::TextFor(const std::string& text, int pixelSize) {
    const auto key = std::make_tuple(text, pixelSize);
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUse = frame_;
        return &it->second;
    }
    TTF_Font* font = TextLayout::FontHandle(pixelSize);
    if (!font) return nullptr;
    // Rendered white; the run's colour is applied as a colour and alpha modulation.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    // The size is read before the surface is freed.
    const int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return &(texts_[key] = {tex, w, h, frame_});
}

void SdlCanvasPainter::Sweep() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A frame here is one call of Draw. At frame 10, an entry last used in 9 stays and one
        // from 8 is destroyed.
        if (it->second.lastUse < frame_ - 1) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUse < frame_ - 1) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlCanvasPainter::Draw(const UIDrawList& list) {
    // Raised before any lookup, so entries used in this call carry the new number and survive the
    // Sweep below.
    ++frame_;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
    const float height = static_cast<float>(h);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    for (const UIDrawCommand& c : list.commands) {
        if (c.clipped) {
            // Rounded outwards so partly covered pixels stay visible. The flip swaps the ends in
            // y: with a height of 600, a clip from 100 to 250.5 gives rows 349 to 500.
            const int x0 = static_cast<int>(std::floor(c.clip.x)), x1 = static_cast<int>(std::ceil(c.clip.xMax()));
            const int y0 = static_cast<int>(std::floor(height - c.clip.yMax()));
            const int y1 = static_cast<int>(std::ceil(height - c.clip.y));
            const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
            if (r.w == 0 || r.h == 0) continue;
            SDL_RenderSetClipRect(renderer_, &r);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        if (c.kind == UIDrawCommand::Kind::Text) {
            const Cached* t = TextFor(c.text, c.pixelSize);
            if (!t) continue;
            // Set before each copy, because runs with the same text and size share one texture but
            // may differ in colour.
            SDL_SetTextureColorMod(t->texture, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
            SDL_SetTextureAlphaMod(t->texture, Byte(c.color.a));
            // Whole pixel positions and the image's own size keep the glyphs from being resampled.
            const SDL_FRect dst{std::round(c.origin.x), std::round(height - c.origin.y), static_cast<float>(t->width),
                                static_cast<float>(t->height)};
            SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
            continue;
        }
        verts.clear();
        idx.clear();
        SDL_Texture* tex = c.texture ? TextureFor(*c.texture) : nullptr;
        // Only the vertices this command uses, re-indexed from 0.
        std::map<std::uint32_t, int> remap;
        // Indices 40, 41, 42, 42, 43, 40 become 0, 1, 2, 2, 3, 0 with four vertices copied, so SDL
        // is handed only this command's part of the shared vertex array.
        for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
            const std::uint32_t vi = list.indices[i];
            // The next free slot is offered as the value; a vertex seen before keeps the slot it
            // already has.
            auto [it, added] = remap.emplace(vi, static_cast<int>(verts.size()));
            if (added) {
                const UIVertex& v = list.vertices[vi];
                verts.push_back({{v.position.x, height - v.position.y},
                                 {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                                 {v.uv.x, 1.0f - v.uv.y}});
            }
            idx.push_back(it->second);
        }
        if (!idx.empty()) {
            SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                               static_cast<int>(idx.size()));
        }
    }
    // The clip belongs to the renderer, so it is lifted for whatever is drawn next.
    SDL_RenderSetClipRect(renderer_, nullptr);
    Sweep();
}

} // namespace engine
