/*
 * Builds sprites over a given texture, from image files, or from a shape description that is
 * turned into pixels on demand. The image loaders are registered during static initialisation and
 * end in the Create overload that takes ownership. For a described shape, texture() runs Rasterize
 * once and stores both the pixels and the rectangle. The size queries build on one another,
 * bounds() on worldSize() on rect(), and rect() and uv() go through texture() first, so any of
 * them may trigger the drawing.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/ImageCodec.h"

ENGINE_REGISTER_TYPE(engine::Sprite, "engine.Sprite", engine::DataAsset)

namespace engine {

namespace {

// Image files under Resources load as sprites over their whole image.
std::unique_ptr<Object> LoadImageSprite(const std::filesystem::path& file, const std::string& path) {
    PixelImage image;
    if (!ImageCodec::ReadFile(file, image)) {
        Log::Error("[Resources] Resources/{0}{1}: not a readable image", path, file.extension().string());
        return nullptr;
    }
    // Width and height are read before the pixels are moved out, and they size the texture first
    // because SetPixels32 refuses a count that differs from its size.
    auto texture = std::make_unique<Texture2D>(image.width, image.height);
    texture->SetPixels32(std::move(image.pixels));
    texture->name = file.stem().string();
    auto sprite = Sprite::Create(std::move(texture));
    sprite->name = file.stem().string();
    sprite->SetAssetPath(path);
    return sprite;
}

[[maybe_unused]] const bool imageLoadersAdded = [] {
    Resources::AddLoader("png", LoadImageSprite);
    Resources::AddLoader("jpg", LoadImageSprite);
    Resources::AddLoader("jpeg", LoadImageSprite);
    return true;
}();

// Distance from p to the segment ab.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    const float t = len2 > 0.0f ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).magnitude();
}

} // namespace

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    auto s = std::make_unique<Sprite>();
    s->texture_ = texture;
    s->rect_ = rect;
    s->hasRect_ = true;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    if (texture) s->name = texture->name;
    return s;
}

// The raw pointer is taken before ownership moves into owned_; texture_ then refers to the object
// that the sprite itself keeps alive.
std::unique_ptr<Sprite> Sprite::Create(std::unique_ptr<Texture2D> texture, Vector2 pivot, float pixelsPerUnit) {
    Texture2D* raw = texture.get();
    auto s = Create(raw, raw ? Rect(0, 0, static_cast<float>(raw->width()), static_cast<float>(raw->height())) : Rect(),
                    pivot, pixelsPerUnit);
    s->owned_ = std::move(texture);
    return s;
}

// Only the description is visited; the texture and its rectangle are not, since texture() derives
// them from the shape.
void Sprite::VisitFields(FieldVisitor& v) {
    v.Field("shape", shape);
    v.Field("width", width);
    v.Field("height", height);
    v.Field("color", color);
    v.Field("outlineColor", outlineColor);
    v.Field("outlineWidth", outlineWidth);
    v.Field("points", points);
    v.Field("pivot", pivot);
    v.Field("pixelsPerUnit", pixelsPerUnit);
}

// Draws only while no texture is held, so changing shape, colour or points after the first
// successful call does not redraw the sprite.
Texture2D* Sprite::texture() {
    if (!texture_ && !owned_ && shape != SpriteShape::None) {
        owned_ = Rasterize(shape, width, height, color, points, outlineColor, outlineWidth);
        if (owned_) {
            owned_->name = name;
            texture_ = owned_.get();
            rect_ = Rect(0, 0, static_cast<float>(owned_->width()), static_cast<float>(owned_->height()));
            hasRect_ = true;
        } else {
            Log::Error("[Sprite] '{0}': shape of {1}x{2} cannot be drawn", name, width, height);
            shape = SpriteShape::None; // logged once
        }
    }
    return texture_.Get();
}

Rect Sprite::rect() {
    // Called for its side effect: a shape's rect_ is set only once it has been rasterised.
    texture();
    return rect_;
}

Rect Sprite::uv() {
    Texture2D* t = texture();
    if (!t || t->width() < 1 || t->height() < 1) return Rect(0, 0, 1, 1);
    const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    // A rect of (32, 0, 16, 16) in a 64 x 32 texture gives (0.5, 0, 0.25, 0.5).
    return Rect(rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h);
}

Vector2 Sprite::worldSize() {
    const Rect r = rect();
    // A scale of zero or less falls back to 100, which keeps the division valid; 64 pixels are
    // then 0.64 units.
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return {r.width / ppu, r.height / ppu};
}

Bounds Sprite::bounds() {
    const Vector2 size = worldSize();
    // The pivot is the origin, so the box centre is offset from it: with pivot (0.5, 0) and a
    // height of 0.64 the centre lies at (0, 0.32).
    const Vector2 centre((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y);
    return Bounds(Vector3(centre.x, centre.y, 0.0f), Vector3(size.x, size.y, 0.0f));
}

std::unique_ptr<Texture2D> Sprite::Rasterize(SpriteShape shape, int width, int height, Color fill,
                                             const std::vector<Vector2>& points, Color outline, int outlineWidth) {
    constexpr int MAX_SIDE = 4096;
    // Rejecting sizes below 1 also keeps the circle's radii above zero, and needing three points
    // keeps n - 1 from wrapping in the edge loop.
    if (shape == SpriteShape::None || width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE) return nullptr;
    if (shape == SpriteShape::Polygon && points.size() < 3) return nullptr;
    auto texture = std::make_unique<Texture2D>(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float border = static_cast<float>(std::max(0, outlineWidth));
    // 4 × 4 samples per pixel give smooth edges.
    constexpr int SAMPLES = 4;
    // Per sample row of a polygon: where its edges cross the row (the even-odd inside
    // test reads them in order) and the edges close enough to hold an outline sample.
    // The tests are the same expressions as a sample-by-sample walk, so the image is too.
    std::vector<float> crossings[SAMPLES];
    std::vector<std::size_t> nearEdges[SAMPLES];
    std::size_t crossed[SAMPLES] = {};
    const std::size_t n = points.size();
    for (int py = 0; py < height; ++py) {
        if (shape == SpriteShape::Polygon) {
            for (int sy = 0; sy < SAMPLES; ++sy) {
                const float y = static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / SAMPLES;
                crossings[sy].clear();
                nearEdges[sy].clear();
                crossed[sy] = 0;
                // j trails i and starts at the last point, so the outline closes itself; edge i
                // joins points[i] to the point before it.
                for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                    const Vector2 a = points[i], b = points[j];
                    // The one-sided comparison counts a vertex lying exactly on the row once where
                    // the outline passes through it, and skips horizontal edges, so b.y - a.y
                    // below is never zero.
                    if ((a.y > y) != (b.y > y)) {
                        // A crossing that is not a number never flips the inside test.
                        const float xc = (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x;
                        if (!std::isnan(xc)) crossings[sy].push_back(xc);
                    }
                    // Farther than the border from the edge's box means farther from the edge.
                    if (border > 0.0f && y >= std::min(a.y, b.y) - border - 1.0f && y <= std::max(a.y, b.y) + border + 1.0f) {
                        nearEdges[sy].push_back(i);
                    }
                }
                std::sort(crossings[sy].begin(), crossings[sy].end());
            }
        }
        for (int px = 0; px < width; ++px) {
            float fillCover = 0.0f, outlineCover = 0.0f;
            for (int sy = 0; sy < SAMPLES; ++sy) {
                const float y = static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / SAMPLES;
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const float x = static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / SAMPLES;
                    bool inside = false;
                    bool onOutline = false;
                    switch (shape) {
                    case SpriteShape::Rectangle:
                        inside = x >= 0 && x <= w && y >= 0 && y <= h;
                        // Distance to the nearest side. The outermost samples lie 0.125 inside the
                        // box, so a border of 0 marks none of them.
                        onOutline = std::min(std::min(x, w - x), std::min(y, h - y)) < border;
                        break;
                    case SpriteShape::Circle: {
                        const float rx = w * 0.5f, ry = h * 0.5f;
                        const float dx = (x - rx) / rx, dy = (y - ry) / ry;
                        const float d = std::sqrt(dx * dx + dy * dy);
                        inside = d <= 1.0f;
                        // d is 1 on the rim, so the remainder is scaled back to pixels by the
                        // shorter radius: in a 64 x 64 circle with a border of 2, samples with d
                        // above 0.9375 are outline.
                        onOutline = (1.0f - d) * std::min(rx, ry) < border;
                        break;
                    }
                    default: {
                        // Samples run left to right: skip the crossings left of this one.
                        const std::vector<float>& xs = crossings[sy];
                        // One cursor per sample row, kept from pixel to pixel, because the four
                        // rows take turns within a pixel while x only grows along each of them.
                        std::size_t& k = crossed[sy];
                        if (px == 0 && sx == 0) k = 0;
                        while (k < xs.size() && !(x < xs[k])) ++k;
                        // An odd number of crossings to the right means inside: with crossings at
                        // 2 and 6, x = 4.125 leaves one and is inside, x = 7.125 leaves none and
                        // is outside.
                        inside = ((xs.size() - k) & 1u) != 0;
                        if (inside && border > 0.0f) {
                            for (std::size_t i : nearEdges[sy]) {
                                // Rebuilds the same pair of points that the edge loop stored under
                                // i.
                                const std::size_t j = i == 0 ? n - 1 : i - 1;
                                if (SegmentDistance({x, y}, points[j], points[i]) < border) {
                                    onOutline = true;
                                    break;
                                }
                            }
                        }
                        break;
                    }
                    }
                    if (!inside) continue;
                    if (onOutline) {
                        outlineCover += 1.0f;
                    } else {
                        fillCover += 1.0f;
                    }
                }
            }
            const float total = SAMPLES * SAMPLES;
            const float cover = (fillCover + outlineCover) / total;
            // Uncovered pixels keep the clear value the texture was created with, and the division
            // below never sees a zero sum.
            if (cover <= 0.0f) continue;
            // Blend fill and outline by their shares, alpha by the coverage.
            const float k = outlineCover / (fillCover + outlineCover);
            // With 6 fill and 2 outline samples out of 16, the colour is a quarter of the way to
            // the outline and its alpha is halved.
            Color c = Color::LerpUnclamped(fill, outline, k);
            c.a *= cover;
            texture->SetPixel(px, py, c);
        }
    }
    // SetPixel does not move the version, so this marks the finished image as changed.
    texture->Apply();
    return texture;
}

} // namespace engine
