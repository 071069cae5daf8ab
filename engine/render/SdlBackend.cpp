/*
 * Draws triangles and quads given in bottom-left coordinates through SDL, flipping y on the way in
 * and again when pixels are read back. Triangles that share a texture gather in a batch; a change
 * of texture, target or clip, a direct draw, a clear, a read or Present flushes it first, so
 * things land in the order they were asked for. Resolve uploads textures on their first draw and
 * again after a change, and for the software renderer Prepare caches scaled, tinted and mirrored
 * copies. Present then frees what has died or gone stale. The other backends count calls without
 * drawing, or pass them on to the backend in use.
 */
#include "engine/render/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// SDL's software renderer needs the video subsystem only for windows; a surface
// renderer works without it, but SDL_Init is cheap and keeps the library state sane.
bool EnsureSdl() {
    // A video subsystem already running is reused as it is, with no second start to balance later.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    // No display: the dummy driver still lets surfaces and software renderers work.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // The driver hint is read when the subsystem starts, so it must be set before this second try.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    Log::Error("[Render] SDL could not start: {0}", SDL_GetError());
    return false;
}

SDL_Color ToSdl(Color32 c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

} // namespace

// The size of whatever is drawn on now: the render texture if one is set, else the screen. The
// flips of y use the height, so they follow a change of target at once.
int RenderBackend::targetWidth() const {
    const RenderTexture* t = target();
    return t ? t->width() : width();
}

int RenderBackend::targetHeight() const {
    const RenderTexture* t = target();
    return t ? t->height() : height();
}

void RenderBackend::DrawQuad(const Texture* texture, Rect uv, Rect d, Color32 tint) {
    const RenderVertex v[4] = {{{d.xMin(), d.yMin()}, tint, {uv.xMin(), uv.yMin()}},
                               {{d.xMax(), d.yMin()}, tint, {uv.xMax(), uv.yMin()}},
                               {{d.xMax(), d.yMax()}, tint, {uv.xMax(), uv.yMax()}},
                               {{d.xMin(), d.yMax()}, tint, {uv.xMin(), uv.yMax()}}};
    // Both triangles share the diagonal 0-2; the first leaves out corner 3, the second corner 1.
    // CopyBatchAsRect looks for such a pair of opposite corners.
    static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(texture, v, QUAD);
}

// --- null -------------------------------------------------------------------------

void NullBackend::Clear(Color color) {
    // Kept for ReadPixels: nothing is ever drawn here, so the last clear colour stands for the
    // whole screen.
    lastClear_ = Color32(color);
    ++stats_.drawCalls;
}

void NullBackend::DrawGeometry(const Texture*, std::span<const RenderVertex>, std::span<const int> indices) {
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(indices.size() / 3);
}

void NullBackend::DrawQuad(const Texture*, Rect, Rect, Color32) {
    ++stats_.drawCalls;
    stats_.triangles += 2;
}

// Fills the answer with the last clear colour. An empty rectangle succeeds with no pixels, a
// negative size fails, and the position is not looked at.
bool NullBackend::ReadPixels(PixelRect rect, std::vector<Color32>& out) {
    if (rect.width < 0 || rect.height < 0) return false;
    out.assign(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height), lastClear_);
    return true;
}

// --- SDL --------------------------------------------------------------------------

std::unique_ptr<SdlBackend> SdlBackend::CreateSoftware(int width, int height) {
    if (width < 1 || height < 1 || !EnsureSdl()) return nullptr;
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    // RGBA32 means the bytes r, g, b, a in memory order on any machine, the layout in which
    // Color32 rows are copied to and from SDL throughout.
    b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (b->surface_) b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
    // Covers both failures, since without a surface no renderer was tried. Returning destroys b,
    // and its destructor frees a surface that was made.
    if (!b->renderer_) {
        Log::Error("[Render] Software renderer of {0}x{1} failed: {2}", width, height, SDL_GetError());
        return nullptr;
    }
    b->width_ = width;
    b->height_ = height;
    b->software_ = true;
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    return b;
}

// The window stays the caller's: the backend draws on it but does not destroy it. Null comes back
// when there is no window or no renderer for it.
std::unique_ptr<SdlBackend> SdlBackend::CreateForWindow(SDL_Window* window) {
    if (!window) return nullptr;
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->window_ = window;
    b->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!b->renderer_) {
        Log::Error("[Render] No renderer for the window: {0}", SDL_GetError());
        return nullptr;
    }
    // The output size is in pixels, which on a high-density display can be more than the window's
    // own size.
    SDL_GetRendererOutputSize(b->renderer_, &b->width_, &b->height_);
    SDL_RendererInfo info;
    // Asked of the renderer itself, because the first attempt above does not insist on an
    // accelerated one. If the query fails the flags are not read and the hardware paths are used.
    b->software_ = SDL_GetRendererInfo(b->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    return b;
}

SdlBackend::~SdlBackend() {
    // Textures go before the renderer that made them, and the surface goes last because the
    // software renderer draws on it.
    for (auto& [id, up] : textures_) {
        if (up.sdl) SDL_DestroyTexture(up.sdl);
    }
    for (auto& [key, p] : prepared_) SDL_DestroyTexture(p.sdl);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlBackend::BeginFrame() {
    RenderBackend::BeginFrame();
    if (window_) SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    // A frame starts on the screen with no clip, whatever the previous one left set.
    SetTarget(nullptr);
}

void SdlBackend::SetTarget(RenderTexture* target) {
    // The batch was laid out for the old target and has to land there before the switch.
    Flush();
    target_ = target;
    SDL_Texture* sdl = target ? Resolve(target) : nullptr;
    // A target whose texture cannot be made falls back to the screen, so that targetWidth and
    // targetHeight keep describing what SDL really draws on.
    if (target && !sdl) target_ = nullptr;
    SDL_SetRenderTarget(renderer_, sdl);
    // A clip is computed from its target's height and would be misplaced on another, so a new
    // target starts unclipped; SetClip has to come after SetTarget.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlBackend::SetClip(PixelRect r) {
    Flush();
    // SDL wants the top edge counted from the top. On a target 100 high, a clip at y 10 with
    // height 20 starts at 100 - 30 = 70.
    const SDL_Rect clip{r.x, targetHeight() - (r.y + r.height), r.width, r.height};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlBackend::Clear(Color color) {
    Flush();
    const Color32 c(color);
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    // SDL reports an empty rectangle when no clip is set, which here means the whole target.
    if (SDL_RectEmpty(&clip)) clip = SDL_Rect{0, 0, targetWidth(), targetHeight()};
    // Without blending the fill replaces the pixels, alpha included. A fill is used because
    // SDL_RenderClear ignores the clip. Blending is put back afterwards, as the plain boxes of
    // DrawQuad rely on it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++stats_.drawCalls;
    // Blending onto opaque pixels keeps them opaque: a target cleared whole with an
    // opaque colour stays opaque whatever is drawn on it.
    if (const RenderTexture* t = target()) {
        if (Uploaded* up = Find(t)) {
            const bool whole = clip.x <= 0 && clip.y <= 0 && clip.w >= targetWidth() && clip.h >= targetHeight();
            // A translucent clear, however small, can leave see-through pixels. An opaque one over
            // only part of the target says nothing about the rest: clearing the left half of a
            // 200x100 target leaves the flag as it was.
            if (c.a < 255) {
                up->opaque = false;
            } else if (whole) {
                up->opaque = true;
            }
        }
    }
}

bool SdlBackend::SamplesSmooth(FilterMode mode) {
    return mode != FilterMode::Point && DisplaySettings::smoothSampling();
}

// Gives the SDL texture that stands for this one, making, refilling or re-filtering it as needed.
// Null means there is nothing to draw: no texture, no size, or SDL could not make it, in which
// case the next draw tries again.
SDL_Texture* SdlBackend::Resolve(const Texture* texture) {
    if (!texture || texture->width() < 1 || texture->height() < 1) return nullptr;
    Uploaded& up = textures_[texture->GetInstanceID()];
    if (up.texture.Get() != texture) {
        // A new texture, or a dead one's id came back: start afresh.
        if (up.sdl) SDL_DestroyTexture(up.sdl);
        // Prepared copies are keyed by id and version, so those of the id's former holder could
        // otherwise match the new texture and show the wrong picture.
        DropPreparedOf(texture->GetInstanceID());
        up = Uploaded{};
        up.texture = const_cast<Texture*>(texture);
    }
    const auto* rt = dynamic_cast<const RenderTexture*>(texture);
    // An SDL texture cannot change its size, so a resized one is thrown away here and made anew
    // below.
    if (up.sdl && (up.width != texture->width() || up.height != texture->height())) {
        SDL_DestroyTexture(up.sdl);
        up.sdl = nullptr;
    }
    if (!up.sdl) {
        up.sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                   rt ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, texture->width(),
                                   texture->height());
        if (!up.sdl) {
            Log::Error("[Render] Texture '{0}' of {1}x{2} could not be made: {3}", texture->name, texture->width(),
                       texture->height(), SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(up.sdl, SDL_BLENDMODE_BLEND);
        if (rt) up.opaque = false; // a fresh target holds nothing yet
        up.width = texture->width();
        up.height = texture->height();
        // A kept mark could equal the texture's version and skip the upload into the new SDL
        // texture, which is still empty.
        up.version = 0;
    }
    // An unchanged texture costs one comparison of versions here; the flip, the upload and the
    // opacity scan run only after a change.
    if (const auto* t2 = dynamic_cast<const Texture2D*>(texture); t2 && up.version != t2->version()) {
        // Our rows run bottom to top, SDL's top to bottom.
        const int w = t2->width();
        const int h = t2->height();
        std::vector<Color32> flipped(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        const auto& src = t2->GetPixels32();
        for (int y = 0; y < h; ++y) {
            std::memcpy(&flipped[static_cast<std::size_t>(h - 1 - y) * w], &src[static_cast<std::size_t>(y) * w],
                        sizeof(Color32) * static_cast<std::size_t>(w));
        }
        SDL_UpdateTexture(up.sdl, nullptr, flipped.data(), w * static_cast<int>(sizeof(Color32)));
        up.version = t2->version();
        // Scanned once for each upload so that draws can skip blending without looking at the
        // pixels.
        up.opaque = std::all_of(src.begin(), src.end(), [](Color32 c) { return c.a == 255; });
        // Only Prepare reads the rows, and only the software path calls it, so a hardware renderer
        // does not hold a second copy in memory. They are kept in SDL's order, top row first.
        if (software_) {
            up.rows = std::move(flipped);
        }
    }
    // The quality level may change at any time; textures follow on their next draw.
    if (const int smooth = SamplesSmooth(texture->filterMode) ? 1 : 0; smooth != up.smooth) {
        SDL_SetTextureScaleMode(up.sdl, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        up.smooth = smooth;
    }
    return up.sdl;
}

// Adds triangles to the batch; nothing reaches SDL before Flush. Calls in a row with the same
// texture, or with none, end up in one draw call.
void SdlBackend::DrawGeometry(const Texture* texture, std::span<const RenderVertex> vertices,
                              std::span<const int> indices) {
    if (vertices.empty() || indices.size() < 3) return;
    SDL_Texture* sdl = texture ? Resolve(texture) : nullptr;
    // A texture that cannot be made drops the triangles; going on would draw them as plain
    // coloured shapes.
    if (texture && !sdl) return;
    if (sdl != batchSdl_) {
        Flush();
        const Uploaded* up = sdl ? Find(texture) : nullptr;
        // Only a render texture known to be opaque starts a batch without blending. Untextured
        // batches and ordinary textures blend.
        batchOpaque_ = up && up->opaque && dynamic_cast<const RenderTexture*>(texture) != nullptr;
    }
    batchSdl_ = sdl;
    // Indices count from their own call's first vertex. With one quad already in the batch the
    // base is 4, and index 2 of the next quad becomes 6.
    const int base = static_cast<int>(batchVertices_.size());
    const float h = static_cast<float>(targetHeight());
    for (const RenderVertex& v : vertices) {
        // One translucent vertex makes the whole batch blend, since a batch is drawn with a single
        // blend mode.
        if (v.color.a != 255) batchOpaque_ = false;
        // Positions and texture coordinates both turn upside down: on a target 100 high y 30
        // becomes 70, and v 0, our bottom row, becomes 1, where the flipped upload put it.
        batchVertices_.push_back(
            SDL_Vertex{SDL_FPoint{v.position.x, h - v.position.y}, ToSdl(v.color), SDL_FPoint{v.uv.x, 1.0f - v.uv.y}});
    }
    const int count = static_cast<int>(vertices.size());
    // One or two indices left over at the end form no triangle and are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] < 0 || indices[i] >= count || indices[i + 1] < 0 || indices[i + 1] >= count ||
            indices[i + 2] < 0 || indices[i + 2] >= count) {
            continue; // a bad index would read past the vertices
        }
        batchIndices_.push_back(base + indices[i]);
        batchIndices_.push_back(base + indices[i + 1]);
        batchIndices_.push_back(base + indices[i + 2]);
        ++stats_.triangles;
    }
}

// Looks an entry up without making or refreshing it, and gives null for a texture never resolved.
// Callers use it after Resolve or SetTarget has brought the entry up to date.
SdlBackend::Uploaded* SdlBackend::Find(const Texture* texture) {
    const auto it = textures_.find(texture->GetInstanceID());
    return it == textures_.end() ? nullptr : &it->second;
}

std::size_t SdlBackend::PreparedHash::operator()(const PreparedKey& k) const {
    std::size_t h = std::hash<int>()(k.id);
    // Pairs of ints are packed into one 64-bit part: sx 1 and sy 2 give 0x100000002. The lower
    // half passes through 32 unsigned bits, so that a negative value cannot spill into the upper
    // half.
    for (const std::uint64_t part :
         {k.version, static_cast<std::uint64_t>(k.sx) << 32 | static_cast<std::uint32_t>(k.sy),
          static_cast<std::uint64_t>(k.sw) << 32 | static_cast<std::uint32_t>(k.sh),
          static_cast<std::uint64_t>(k.dw) << 32 | static_cast<std::uint32_t>(k.dh), static_cast<std::uint64_t>(k.tint),
          static_cast<std::uint64_t>(k.flip * 2 + k.smooth)}) {
        // The running hash is shifted into each step, so the order of the parts counts: a key with
        // source and destination sizes swapped takes a different course.
        h ^= std::hash<std::uint64_t>()(part) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    }
    return h;
}

// Makes the source rectangle ready at its final size, tint and mirroring, so that drawing it is a
// plain copy. The key's source must lie inside up.rows and its sizes be at least 1, which DrawQuad
// checks. On null the caller draws the quad directly.
SDL_Texture* SdlBackend::Prepare(const Uploaded& up, const PreparedKey& k) {
    if (const auto it = prepared_.find(k); it != prepared_.end()) {
        // Marks the copy as used in this frame, which keeps DropStalePrepared from freeing it.
        it->second.lastFrame = frame_;
        return it->second.sdl;
    }
    std::vector<Color32> out(static_cast<std::size_t>(k.dw) * static_cast<std::size_t>(k.dh));
    constexpr int BYTES = static_cast<int>(sizeof(Color32));
    // Same size: rows are cut out one by one, since the source is part of a wider picture. With a
    // width of 256, sx 32 and sy 64, the first copied pixel is 64 * 256 + 32 = 16416.
    if (k.sw == k.dw && k.sh == k.dh) {
        for (int y = 0; y < k.dh; ++y) {
            std::memcpy(&out[static_cast<std::size_t>(y) * k.dw],
                        &up.rows[static_cast<std::size_t>(k.sy + y) * up.width + k.sx],
                        sizeof(Color32) * static_cast<std::size_t>(k.dw));
        }
    } else {
        // SDL's own stretches: the samples a scaled copy would have taken.
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(up.rows.data()), up.width,
                                                              up.height, 32, up.width * BYTES, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* dst =
            SDL_CreateRGBSurfaceWithFormatFrom(out.data(), k.dw, k.dh, 32, k.dw * BYTES, SDL_PIXELFORMAT_RGBA32);
        const SDL_Rect sr{k.sx, k.sy, k.sw, k.sh};
        const int rc = !src || !dst ? -1 : k.smooth ? SDL_SoftStretchLinear(src, &sr, dst, nullptr)
                                                    : SDL_SoftStretch(src, &sr, dst, nullptr);
        // The surfaces only wrap the two pixel buffers, so freeing them leaves the pixels in
        // place.
        if (src) SDL_FreeSurface(src);
        if (dst) SDL_FreeSurface(dst);
        if (rc != 0) return nullptr;
    }
    if (k.tint != 0xFFFFFFFFu) {
        // As SDL modulates: channel × tint / 255.
        const Color32 t(static_cast<std::uint8_t>(k.tint >> 24), static_cast<std::uint8_t>(k.tint >> 16),
                        static_cast<std::uint8_t>(k.tint >> 8), static_cast<std::uint8_t>(k.tint));
        for (Color32& c : out) {
            // Integer division rounds down: channel 200 under tint 128 gives 25600 / 255 = 100.
            // The alpha is scaled as well, which can make an opaque picture translucent.
            c = Color32(static_cast<std::uint8_t>(c.r * t.r / 255), static_cast<std::uint8_t>(c.g * t.g / 255),
                        static_cast<std::uint8_t>(c.b * t.b / 255), static_cast<std::uint8_t>(c.a * t.a / 255));
        }
    }
    if (k.flip & SDL_FLIP_HORIZONTAL) {
        for (int y = 0; y < k.dh; ++y) {
            auto row = out.begin() + static_cast<std::ptrdiff_t>(y) * k.dw;
            std::reverse(row, row + k.dw);
        }
    }
    if (k.flip & SDL_FLIP_VERTICAL) {
        // Half the rows are enough, as each swap settles two: with 5 rows, 0 trades with 4 and 1
        // with 3, and the middle one stays.
        for (int y = 0; y < k.dh / 2; ++y) {
            std::swap_ranges(out.begin() + static_cast<std::ptrdiff_t>(y) * k.dw,
                             out.begin() + static_cast<std::ptrdiff_t>(y + 1) * k.dw,
                             out.begin() + static_cast<std::ptrdiff_t>(k.dh - 1 - y) * k.dw);
        }
    }
    SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, k.dw, k.dh);
    if (!sdl) return nullptr;
    SDL_UpdateTexture(sdl, nullptr, out.data(), k.dw * BYTES);
    // Judged on the finished pixels, not on the whole texture: an opaque cut from a partly
    // transparent sheet is copied without blending, and a translucent tint turns blending on.
    const bool opaque = std::all_of(out.begin(), out.end(), [](Color32 c) { return c.a == 255; });
    SDL_SetTextureBlendMode(sdl, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const std::size_t bytes = out.size() * sizeof(Color32);
    // Only a finished copy enters the cache, and its bytes are counted with it; the two functions
    // that drop copies subtract them again.
    prepared_.emplace(k, Prepared{sdl, bytes, frame_});
    preparedBytes_ += bytes;
    return sdl;
}

void SdlBackend::DrawQuad(const Texture* texture, Rect uv, Rect d, Color32 tint) {
    // Whole pixels: a quad the size of its source then copies without rescaling, and
    // neighbouring quads meet without gaps.
    const float x0 = std::round(std::min(d.xMin(), d.xMax())), x1 = std::round(std::max(d.xMin(), d.xMax()));
    // The higher edge in our coordinates has the smaller y in SDL's. Minimum and maximum are taken
    // first, so a mirrored quad gives the same edges as an unmirrored one.
    const float yTop = std::round(FlipY(std::max(d.yMin(), d.yMax())));
    const float yBottom = std::round(FlipY(std::min(d.yMin(), d.yMax())));
    if (!texture && software_) {
        // A plain box: SDL fills (and blends) it without rasterising triangles.
        Flush();
        // A box can round away to nothing: from 10.1 to 10.4 both edges become 10.
        if (x1 <= x0 || yBottom <= yTop) return;
        const SDL_FRect box{x0, yTop, x1 - x0, yBottom - yTop};
        SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRectF(renderer_, &box);
        ++stats_.drawCalls;
        stats_.triangles += 2;
        return;
    }
    // A hardware renderer gets the box as two triangles, which can join an untextured batch. They
    // keep the edges of d as given, unrounded.
    if (!texture) {
        RenderBackend::DrawQuad(texture, uv, d, tint);
        return;
    }
    SDL_Texture* sdl = Resolve(texture);
    if (!sdl) return; // nothing that can be drawn
    // The quad goes straight to SDL, so what was batched before it must be drawn first or it would
    // end up on top.
    Flush();
    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    // Mirrored quads come as negative sizes; SDL wants positive ones and flip flags.
    int flip = SDL_FLIP_NONE;
    // Two mirrorings cancel out: the picture is flipped only if exactly one of source and
    // destination is negative along that axis.
    if ((uv.width < 0) != (d.width < 0)) flip |= SDL_FLIP_HORIZONTAL;
    if ((uv.height < 0) != (d.height < 0)) flip |= SDL_FLIP_VERTICAL;
    const float ux = std::min(uv.xMin(), uv.xMax()), uy = std::max(uv.yMin(), uv.yMax());
    // The source is measured in pixels from the top. For a texture 64 high, uv from 0.5 to 0.75
    // gives a top of 0.25 * 64 = 16 and a height of 16.
    const SDL_Rect src{static_cast<int>(std::lround(ux * tw)), static_cast<int>(std::lround((1.0f - uy) * th)),
                       static_cast<int>(std::lround(std::fabs(uv.width) * tw)),
                       static_cast<int>(std::lround(std::fabs(uv.height) * th))};
    if (x1 <= x0 || yBottom <= yTop) return;
    const SDL_FRect dst{x0, yTop, x1 - x0, yBottom - yTop};
    ++stats_.drawCalls;
    stats_.triangles += 2;
    if (software_) {
        const Uploaded* up = Find(texture);
        // A source reaching outside the texture has no rows to read there, so Prepare is passed
        // over and SDL handles the quad.
        const bool inside = src.x >= 0 && src.y >= 0 && src.w > 0 && src.h > 0 && up &&
                            src.x + src.w <= up->width && src.y + src.h <= up->height;
        // Render textures have no rows, as only uploads fill them; they take the direct path
        // below.
        if (inside && !up->rows.empty()) {
            const int dw = static_cast<int>(x1 - x0), dh = static_cast<int>(yBottom - yTop);
            const std::uint32_t packed = static_cast<std::uint32_t>(tint.r) << 24 |
                                         static_cast<std::uint32_t>(tint.g) << 16 |
                                         static_cast<std::uint32_t>(tint.b) << 8 | tint.a;
            // Same size, no mirroring, no tint: the uploaded texture already is the finished
            // picture, so no copy is cached. The colour and alpha factors are reset, since an
            // earlier draw may have left a tint on it.
            if (dw == src.w && dh == src.h && flip == SDL_FLIP_NONE && packed == 0xFFFFFFFFu) {
                SDL_SetTextureColorMod(sdl, 255, 255, 255);
                SDL_SetTextureAlphaMod(sdl, 255);
                SDL_SetTextureBlendMode(sdl, up->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_RenderCopyF(renderer_, sdl, &src, &dst);
                return;
            }
            // The version is part of the key, so after a new upload the old copies no longer match
            // and simply age out.
            const PreparedKey key{texture->GetInstanceID(), up->version, src.x, src.y, src.w, src.h, dw, dh, packed,
                                  flip, up->smooth == 1 ? 1 : 0};
            if (SDL_Texture* prepared = Prepare(*up, key)) {
                SDL_RenderCopyF(renderer_, prepared, nullptr, &dst);
                return;
            }
        }
        // The plain copy above or an opaque batch may have turned blending off on this texture.
        SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    }
    // Each call queues a command: set the tint only when it changes.
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetTextureColorMod(sdl, &r, &g, &b);
    SDL_GetTextureAlphaMod(sdl, &a);
    if (r != tint.r || g != tint.g || b != tint.b) SDL_SetTextureColorMod(sdl, tint.r, tint.g, tint.b);
    if (a != tint.a) SDL_SetTextureAlphaMod(sdl, tint.a);
    // The mirrored path copies through a temporary surface in the software renderer.
    if (flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer_, sdl, &src, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, sdl, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

// The batch as a plain copy when it is one opaque, untinted, unmirrored textured rectangle
// on whole pixels of its source and of the target (the camera's scaled world under the
// interface): the software renderer stretches rows far faster than it fills triangles.
bool SdlBackend::CopyBatchAsRect() {
    // On false nothing has been drawn, and Flush draws the triangles instead.
    if (!software_ || !batchSdl_ || !batchOpaque_ || batchVertices_.size() != 4 || batchIndices_.size() != 6) return false;
    float x0 = batchVertices_[0].position.x, x1 = x0, y0 = batchVertices_[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : batchVertices_) {
        if (v.color.r != 255 || v.color.g != 255 || v.color.b != 255 || v.color.a != 255) return false;
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    // Corners only, uv running with the position along both axes.
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    for (const SDL_Vertex& v : batchVertices_) {
        // Exact comparison is right here, as the edges were taken from these same positions. A
        // vertex on neither edge, as in a rotated quad, ends the attempt.
        const bool left = v.position.x == x0, top = v.position.y == y0;
        if (!left && v.position.x != x1) return false;
        if (!top && v.position.y != y1) return false;
        (left ? u0 : u1) = v.tex_coord.x;
        (top ? v0 : v1) = v.tex_coord.y;
    }
    // The first pass kept the last coordinate seen for each side; this one makes sure that both
    // corners of a side agree, which rules out turned or skewed pictures.
    for (const SDL_Vertex& v : batchVertices_) {
        if (v.tex_coord.x != (v.position.x == x0 ? u0 : u1) || v.tex_coord.y != (v.position.y == y0 ? v0 : v1)) return false;
    }
    // Two triangles that leave out opposite corners cover the rectangle once.
    auto leftOut = [&](int t) {
        // The three indices add up to 6 minus the missing one: 0, 2, 3 give 5, so corner 1 is left
        // out.
        int sum = 0;
        for (int k = 0; k < 3; ++k) sum += batchIndices_[static_cast<std::size_t>(3 * t + k)];
        return 6 - sum; // indices 0..3, each triangle three distinct ones
    };
    for (int t = 0; t < 2; ++t) {
        const int a = batchIndices_[static_cast<std::size_t>(3 * t)], b = batchIndices_[static_cast<std::size_t>(3 * t + 1)],
                  c = batchIndices_[static_cast<std::size_t>(3 * t + 2)];
        // The sum holds only for distinct indices: 0, 0, 3 would name corner 3 as left out
        // although it is used.
        if (a == b || b == c || a == c) return false;
    }
    const SDL_Vertex& out0 = batchVertices_[static_cast<std::size_t>(leftOut(0))];
    const SDL_Vertex& out1 = batchVertices_[static_cast<std::size_t>(leftOut(1))];
    // Corners left out on the same side would mean that the triangles overlap and leave a gap, so
    // they must differ along both axes.
    if (out0.position.x == out1.position.x || out0.position.y == out1.position.y) return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(batchSdl_, nullptr, nullptr, &tw, &th) != 0) return false;
    const float sx0 = u0 * static_cast<float>(tw), sx1 = u1 * static_cast<float>(tw);
    const float sy0 = v0 * static_cast<float>(th), sy1 = v1 * static_cast<float>(th);
    auto whole = [](float f) { return std::fabs(f - std::round(f)) < 1e-3f; };
    // The products of floats may miss a whole pixel by a hair, hence the small tolerance. The
    // order of the edges also turns mirrored sources away.
    if (!(sx1 > sx0 && sy1 > sy0) || !whole(sx0) || !whole(sx1) || !whole(sy0) || !whole(sy1)) return false;
    if (!whole(x0) || !whole(x1) || !whole(y0) || !whole(y1) || !(x1 > x0 && y1 > y0)) return false;
    const SDL_Rect src{static_cast<int>(std::lround(sx0)), static_cast<int>(std::lround(sy0)),
                       static_cast<int>(std::lround(sx1 - sx0)), static_cast<int>(std::lround(sy1 - sy0))};
    const SDL_Rect dst{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                       static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0))};
    SDL_SetTextureColorMod(batchSdl_, 255, 255, 255);
    SDL_SetTextureAlphaMod(batchSdl_, 255);
    SDL_SetTextureBlendMode(batchSdl_, SDL_BLENDMODE_NONE);
    // If the copy fails, Flush falls back to triangles and sets the texture's colour, alpha and
    // blend mode for them itself.
    return SDL_RenderCopy(renderer_, batchSdl_, &src, &dst) == 0;
}

void SdlBackend::Flush() {
    // Tried first because it is the cheaper way; on success the batch has already been drawn.
    if (!batchIndices_.empty() && CopyBatchAsRect()) {
        ++stats_.drawCalls;
    } else if (!batchIndices_.empty()) {
        if (batchSdl_) {
            // Vertex colours carry the tint; a quad's leftover texture tint must not apply.
            SDL_SetTextureColorMod(batchSdl_, 255, 255, 255);
            SDL_SetTextureAlphaMod(batchSdl_, 255);
            SDL_SetTextureBlendMode(batchSdl_, batchOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        SDL_RenderGeometry(renderer_, batchSdl_, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                           batchIndices_.data(), static_cast<int>(batchIndices_.size()));
        ++stats_.drawCalls;
    }
    // Emptied even when there was nothing to draw: vertices whose triangles were all rejected
    // would otherwise stay. With the texture forgotten, the next textured batch decides on its
    // opacity anew.
    batchVertices_.clear();
    batchIndices_.clear();
    batchSdl_ = nullptr;
    batchOpaque_ = false;
}

bool SdlBackend::ReadPixels(PixelRect r, std::vector<Color32>& out) {
    Flush();
    // The rectangle must lie wholly inside the current target; it is refused, not trimmed. On
    // failure out keeps what it held.
    if (r.width < 0 || r.height < 0 || r.x < 0 || r.y < 0 || r.x + r.width > targetWidth() ||
        r.y + r.height > targetHeight()) {
        return false;
    }
    std::vector<Color32> rows(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
    // An empty rectangle is a success with no pixels, and SDL is not asked for it.
    if (r.width == 0 || r.height == 0) {
        out.clear();
        return true;
    }
    const SDL_Rect rect{r.x, targetHeight() - (r.y + r.height), r.width, r.height};
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, rows.data(),
                             r.width * static_cast<int>(sizeof(Color32))) != 0) {
        Log::Error("[Render] Reading pixels failed: {0}", SDL_GetError());
        return false;
    }
    out.resize(rows.size());
    for (int y = 0; y < r.height; ++y) {
        // SDL hands over the top row first, ours starts at the bottom: with 3 rows, row 0 of out
        // comes from row 2.
        std::memcpy(&out[static_cast<std::size_t>(y) * r.width],
                    &rows[static_cast<std::size_t>(r.height - 1 - y) * r.width],
                    sizeof(Color32) * static_cast<std::size_t>(r.width));
    }
    return true;
}

void SdlBackend::Present() {
    Flush();
    if (window_) SDL_RenderPresent(renderer_);
    // Textures are freed only after the flush, when no batch points at them any more. The frame
    // number moves on last, so that copies drawn in this frame still count as current in
    // DropStalePrepared.
    DropDeadTextures();
    DropStalePrepared();
    ++frame_;
}

void SdlBackend::DropDeadTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The entry's handle turns null once its texture is gone; the SDL texture and the prepared
        // copies under that id then go with it.
        if (it->second.texture.IsNull()) {
            if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
            DropPreparedOf(it->first);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlBackend::DropPreparedOf(int id) {
    std::erase_if(prepared_, [&](const auto& entry) {
        if (entry.first.id != id) return false;
        SDL_DestroyTexture(entry.second.sdl);
        // Kept in step with the entries, since DropStalePrepared compares this sum with its
        // budget.
        preparedBytes_ -= entry.second.bytes;
        return true;
    });
}

void SdlBackend::DropStalePrepared() {
    // Copies not drawn for a second go; over the budget, all not drawn this frame (sizes
    // that animate leave one copy per frame behind). Backdrops stretched past the screen
    // are kept whole, so the budget holds several screens' worth.
    constexpr int KEEP_FRAMES = 60;
    constexpr std::size_t MIN_BUDGET = 64u << 20;
    // Sixteen screens of pixels, but no less than the floor: 1920x1080 gives 16 * 4 * 2073600 =
    // 132710400 bytes, while a tiny surface gets 64 MiB.
    const std::size_t budget = std::max(
        MIN_BUDGET, 16 * sizeof(Color32) * static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    // At frame 100 and within the budget, copies last drawn before frame 40 go; over it, those not
    // drawn in frame 100 itself.
    const int oldest = preparedBytes_ > budget ? frame_ : frame_ - KEEP_FRAMES;
    std::erase_if(prepared_, [&](const auto& entry) {
        if (entry.second.lastFrame >= oldest) return false;
        SDL_DestroyTexture(entry.second.sdl);
        preparedBytes_ -= entry.second.bytes;
        return true;
    });
}

// --- Offscreen only ----------------------------------------------------------------

std::unique_ptr<OffscreenOnlyBackend> OffscreenOnlyBackend::Create(int width, int height) {
    // The software renderer's own surface is never drawn: one pixel is enough.
    std::unique_ptr<SdlBackend> textures = SdlBackend::CreateSoftware(1, 1);
    if (!textures) return nullptr;
    return std::unique_ptr<OffscreenOnlyBackend>(new OffscreenOnlyBackend(width, height, std::move(textures)));
}

void OffscreenOnlyBackend::BeginFrame() {
    RenderBackend::BeginFrame();
    screen_.BeginFrame();
    textures_->BeginFrame();
}

void OffscreenOnlyBackend::SetTarget(RenderTexture* target) {
    // Only the SDL side is given the render texture, as it is the one that really draws; screen_
    // stays on its own surface.
    textures_->SetTarget(target);
    screen_.SetTarget(nullptr);
}

void OffscreenOnlyBackend::SetClip(PixelRect rect) { Current().SetClip(rect); }

void OffscreenOnlyBackend::Clear(Color color) {
    Current().Clear(color);
    ++stats_.drawCalls;
}

void OffscreenOnlyBackend::DrawGeometry(const Texture* texture, std::span<const RenderVertex> vertices,
                                        std::span<const int> indices) {
    Current().DrawGeometry(texture, vertices, indices);
    // Counted by call, apart from what the inner backend counts: two calls that it joins into one
    // batch are two here, and triangles it skips for a bad index are included.
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(indices.size() / 3);
}

void OffscreenOnlyBackend::DrawQuad(const Texture* texture, Rect uv, Rect destination, Color32 tint) {
    Current().DrawQuad(texture, uv, destination, tint);
    ++stats_.drawCalls;
    stats_.triangles += 2;
}

bool OffscreenOnlyBackend::ReadPixels(PixelRect rect, std::vector<Color32>& out) {
    return Current().ReadPixels(rect, out);
}

} // namespace engine
