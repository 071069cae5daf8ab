#pragma once
// Graphics: the drawable UI elements. A Graphic draws into its RectTransform's rect
// and is what the event system's ray casts hit. Image draws a colour or texture
// (simple, sliced or filled), RawImage a texture with a uv rect, Mask clips the
// graphics below it to its rect.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/DrawList.h"
#include "engine/gui/RectTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class Canvas;

// A graphic's triangles in its local space, before they are placed on the screen.
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void AddQuad(Vector2 min, Vector2 max, Color color, Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});
    // A convex polygon as a fan from its first point; uvs from the rect the points lie in.
    void AddFan(const std::vector<Vector2>& points, Color color, const Rect& uvRect);
};

class Graphic : public Script {
public:
    Color color = Color::white();
    // Hit by ray casts (clicks, hovers) when true.
    bool raycastTarget = true;
    // Clipped by masks above it when true.
    bool maskable = true;

    RectTransform* rectTransform() const;
    // The nearest canvas among its parents (itself included); null outside a canvas.
    Canvas* canvas() const;
    // Position in its canvas's draw order from the last build (later draws on top).
    int depth() const { return depth_; }
    // A multiplier controls use for their state colours, kept apart from `color`.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // The colour drawn: color × tint.
    Color drawColor() const { return color * tint_; }

    // The hit test beyond "inside the rect", at a point of the local rect space.
    virtual bool Raycast(Vector2 localPoint) const;
    // Fills the mesh in local space; the default is the rect in the draw colour.
    virtual void OnPopulateMesh(UIMesh& mesh) const;
    virtual const Texture* mainTexture() const { return nullptr; }
    // Adds the graphic to a draw list: local space is mapped by toScreen, alpha
    // multiplies the colour, pixelScale is the canvas's pixels per unit.
    virtual void Draw(UIDrawList& out, const Matrix4x4& toScreen, float alpha, float pixelScale) const;
    // Adds everything Draw reads besides the placement, alpha and rect the canvas
    // adds: a type with fields of its own that it draws adds them too.
    virtual void HashDrawState(DrawStateHash& hash) const;

    void VisitFields(FieldVisitor& v) {
        v.Field("color", color);
        v.Field("raycastTarget", raycastTarget);
        v.Field("maskable", maskable);
    }

private:
    friend class CanvasBuilder;
    int depth_ = -1;
    Color tint_ = Color::white();
};

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Fill origins: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1; radial 90
    // BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; radial 180 and 360 Bottom 0,
    // Left 1, Top 2, Right 3.
    Ref<Sprite> sprite;
    // Sliced drawing: the sprite's edges that keep their size, in sprite pixels
    // (left, bottom, right, top).
    Vector4 border;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool fillCenter = true;
    // Sprite pixels per UI unit (sliced borders).
    float pixelsPerUnit = 1.0f;
    // Clicks pass through where the sprite's alpha is below this (0: the whole rect hits).
    float alphaHitTestMinimumThreshold = 0.0f;

    void SetFillAmount(float f) { fillAmount = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }
    // The sprite's size in units (its pixels over pixelsPerUnit; 0 without a sprite).
    Vector2 NativeSize() const;
    void SetNativeSize();

    bool Raycast(Vector2 localPoint) const override;
    void OnPopulateMesh(UIMesh& mesh) const override;
    const Texture* mainTexture() const override;
    void HashDrawState(DrawStateHash& hash) const override;

    void VisitFields(FieldVisitor& v) {
        Graphic::VisitFields(v);
        v.Field("sprite", sprite);
        v.Field("border", border);
        v.Field("type", type);
        v.Field("fillMethod", fillMethod);
        v.Field("fillAmount", fillAmount);
        v.Field("fillOrigin", fillOrigin);
        v.Field("fillClockwise", fillClockwise);
        v.Field("preserveAspect", preserveAspect);
        v.Field("fillCenter", fillCenter);
        v.Field("pixelsPerUnit", pixelsPerUnit);
        v.Field("alphaHitTestMinimumThreshold", alphaHitTestMinimumThreshold);
    }

private:
    Rect DrawRect() const;
    // The sprite's rect in its texture's pixels; false without a sprite or texture.
    bool SpriteRect(Rect& pixels, Rect& uv) const;
    void AddSliced(UIMesh& mesh, const Rect& r, Color c) const;
    void AddFilled(UIMesh& mesh, const Rect& r, Color c) const;
};

class RawImage : public Graphic {
public:
    Ref<Texture> texture;
    // The part of the texture shown, in uv units.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void OnPopulateMesh(UIMesh& mesh) const override;
    const Texture* mainTexture() const override { return texture.Get(); }
    void HashDrawState(DrawStateHash& hash) const override;

    void VisitFields(FieldVisitor& v) {
        Graphic::VisitFields(v);
        v.Field("texture", texture);
        Vector4 uv{uvRect.x, uvRect.y, uvRect.width, uvRect.height};
        v.Field("uvRect", uv);
        uvRect = {uv.x, uv.y, uv.z, uv.w};
    }
};

// Clips every maskable graphic below it to its rect (on screen, axis-aligned).
class Mask : public Script {
public:
    // Draw the graphic on the mask's own object.
    bool showMaskGraphic = true;

    RectTransform* rectTransform() const;

    void VisitFields(FieldVisitor& v) { v.Field("showMaskGraphic", showMaskGraphic); }
};

} // namespace engine
