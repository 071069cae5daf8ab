#pragma once
// A sprite: a rectangle of a texture with a pivot and a pixels-per-unit scale,
// drawn by sprite renderers and UI images. Sprites come from PNG/JPG files under
// Resources (the whole image, pivot in the centre) or from JSON shape descriptions
// rasterised when first drawn or read:
//   {"type": "engine.Sprite", "fields": {"shape": "Circle", "width": 64, "height": 64,
//    "color": [1, 0.8, 0, 1], "outlineColor": [0, 0, 0, 1], "outlineWidth": 2}}
// Shapes: Rectangle (the whole box), Circle (the ellipse in the box), Polygon
// ("points" in pixels, origin at the box's bottom left).
#include <memory>
#include <vector>

#include "engine/data/Enum.h"
#include "engine/data/Resources.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

enum class SpriteShape { None = 0, Rectangle = 1, Circle = 2, Polygon = 3 };
ENGINE_ENUM(SpriteShape, "engine.SpriteShape", None, Rectangle, Circle, Polygon)

class Sprite : public DataAsset {
public:
    // A sprite over a texture that someone else keeps alive; rect in pixels.
    static std::unique_ptr<Sprite> Create(Texture2D* texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    // A sprite that owns its texture (the whole texture).
    static std::unique_ptr<Sprite> Create(std::unique_ptr<Texture2D> texture, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);

    // The texture; a shape is rasterised on the first call. Null when there is none.
    Texture2D* texture();
    // The sprite's rectangle in texture pixels (the whole shape box for shapes).
    Rect rect();
    // Texture coordinates of rect (0..1, origin bottom left).
    Rect uv();
    // Size in world units (rect size / pixelsPerUnit).
    Vector2 worldSize();
    // Box around the pivot in the sprite's own space (world units).
    Bounds bounds();

    // --- description (JSON fields) -----------------------------------------------
    SpriteShape shape = SpriteShape::None;
    int width = 0;
    int height = 0;
    Color color = Color::white();
    Color outlineColor = Color::black();
    int outlineWidth = 0;
    std::vector<Vector2> points;
    Vector2 pivot{0.5f, 0.5f}; // normalised in rect
    float pixelsPerUnit = 100.0f;

    void VisitFields(FieldVisitor& v);

    // Draws a shape description into a new texture (exposed for tests and tools).
    static std::unique_ptr<Texture2D> Rasterize(SpriteShape shape, int width, int height, Color fill,
                                                const std::vector<Vector2>& points, Color outline, int outlineWidth);

private:
    std::unique_ptr<Texture2D> owned_;
    Ref<Texture2D> texture_;
    Rect rect_;
    bool hasRect_ = false;
};

} // namespace engine
