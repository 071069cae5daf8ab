#pragma once
// Renderers: components that draw their object in the world for every camera
// whose culling mask holds the object's layer.
//   Renderer       - base: sorting layer and order, world bounds, visibility
//                    (OnBecameVisible/OnBecameInvisible reach the object's scripts).
//   SpriteRenderer - one sprite, tinted and mirrored; stretched over its box or
//                    repeated across it in tiles.
//   MeshRenderer   - a mesh built at run time (vertices, UVs, colours, triangles).
//   TextRenderer   - one line or block of text in the world (SDL2_ttf, DejaVu).
// Draw order within a camera: sorting layer, then sorting order, then farther
// (larger view depth) first, then creation order.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Enum.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/Texture.h"

namespace engine {

class FieldVisitor;

// What a renderer draws with during one camera's pass: world-space geometry is
// projected to the camera's target pixels here.
class RenderContext {
public:
    RenderContext(const Camera& camera, RenderBackend& backend);
    const Camera& camera() const { return camera_; }
    RenderBackend& backend() const { return backend_; }
    const CameraProjection& projection() const { return projection_; }
    // Target pixels of a world point.
    Vector2 Project(Vector3 world) const;
    // World triangles; colors and uvs may be empty (white, (0, 0)).
    void DrawTriangles(const Texture* texture, std::span<const Vector3> positions, std::span<const Color32> colors,
                       std::span<const Vector2> uvs, std::span<const int> indices) const;
    // A quad of four world corners (bottom left, bottom right, top right, top left).
    void DrawQuad(const Texture* texture, const Vector3 (&corners)[4], Rect uv, Color32 tint) const;

private:
    const Camera& camera_;
    RenderBackend& backend_;
    CameraProjection projection_;
    bool axisAligned_; // the camera's view has no roll: quads may stay rectangles
    mutable std::vector<RenderVertex> scratch_;
};

struct RendererList;
class RendererGroup;

class Renderer : public Behaviour {
public:
    Renderer();
    ~Renderer() override;

    int sortingLayerID = 0;
    int sortingOrder = 0;
    std::string sortingLayerName() const;
    void SetSortingLayerName(std::string_view name);

    // World-space box around what it draws (zero size at its position when empty).
    virtual Bounds bounds() const;
    // True when some camera drew it in the last frame.
    bool isVisible() const { return visible_; }

    void VisitFields(FieldVisitor& v);

    // Draws for one camera (the system has checked layer, enabled and bounds).
    virtual void Render(const RenderContext& context) = 0;
    // The box in the object's own space.
    virtual Bounds localBounds() const = 0;

    // The live renderers (on active objects, enabled), in no fixed order.
    static const std::vector<Renderer*>& live();
    // The live renderers no RendererGroup holds (culled one by one), in no fixed order.
    static const std::vector<Renderer*>& loose();
    // The group that culls it; null when loose.
    RendererGroup* group() const { return group_; }
    // Sets the visible flag, calling the hooks on a change (the render system does this).
    void SetVisible(bool visible);
    std::uint64_t creationIndex() const { return creationIndex_; }
    // Renderers switched off while visible since the last call (they turn invisible).
    static std::vector<Ref<Renderer>> TakeDropped();
    // The render frame in which a camera last drew it.
    void MarkSeen(int frame) { seenFrame_ = frame; }
    int seenFrame() const { return seenFrame_; }

protected:
    void OnComponentEnabled() override;
    void OnComponentDisabled() override;
    // Whether its local box changes only with what it is told (a sprite renderer's
    // sprite): only such a renderer may be culled within a group's cached box.
    virtual bool boxFollowsNotes() const { return false; }

private:
    friend struct RendererList;
    friend class RendererGroup;
    void JoinLoose();
    void LeaveLoose();
    bool visible_ = false;
    int seenFrame_ = -1;
    int liveIndex_ = -1;  // place in the live list
    int looseIndex_ = -1;  // place in the loose list (-1: in a group, or not live)
    int memberIndex_ = -1; // place in its group's members
    RendererGroup* group_ = nullptr;
    std::uint64_t creationIndex_ = 0;
    // World bounds kept until the transform or the local box changes.
    mutable std::uint64_t boundsVersion_ = 0;
    mutable Bounds boundsLocal_;
    mutable Bounds boundsWorld_;
};

// The sprite of a sprite renderer: a handle whose change tells the renderer's
// ancestors (Transform::NoteSubtreeChanged), since the drawn box changes with it.
class SpriteSlot : public Ref<Sprite> {
public:
    SpriteSlot() = default;
    SpriteSlot(const SpriteSlot& other) : Ref<Sprite>(other) {} // the owner stays
    SpriteSlot& operator=(const SpriteSlot& other) { return *this = static_cast<const Ref<Sprite>&>(other); }
    SpriteSlot& operator=(Ref<Sprite> sprite);

private:
    friend class SpriteRenderer;
    const Component* owner_ = nullptr;
};

class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer() { sprite.owner_ = this; }
    SpriteSlot sprite;
    Color color = Color::white();
    // Optional material: its "_Color" replaces the tint (a look shared by many sprites).
    Ref<Material> sharedMaterial;
    bool flipX = false;
    bool flipY = false;
    // Zero: the sprite is drawn once over its box. Otherwise the box is filled with
    // copies of the sprite, each this big in the object's own units, from the box's
    // bottom left; the last row and column are cut. Tiles outside an orthographic
    // view are skipped, and a box would need more than MAX_TILES is drawn once.
    Vector2 tileSize;
    static constexpr int MAX_TILES = 16384;

    void VisitFields(FieldVisitor& v);
    void Render(const RenderContext& context) override;
    Bounds localBounds() const override;
    // The colour it draws with: the material's "_Color" when it has one, else `color`.
    Color tint() const;

protected:
    bool boxFollowsNotes() const override { return true; }

private:
    void RenderTiled(const RenderContext& context, Texture2D* texture, Vector3 lo, Vector3 hi, Rect uv, int columns,
                     int rows);
};

class MeshRenderer final : public Renderer {
public:
    // The renderer's own mesh (made empty on first use); edit it in place.
    Mesh* mesh();
    // A mesh someone else owns; drawn when the renderer has no own mesh.
    Ref<Mesh> sharedMesh;
    // Optional texture (sampled with the mesh's UVs) and a tint over the vertex colours.
    Ref<Texture> texture;
    Color color = Color::white();
    // Optional material: its "_Color" replaces the tint and its "_MainTex" the texture.
    Ref<Material> sharedMaterial;
    static constexpr const char* COLOR_PROPERTY = "_Color";
    static constexpr const char* TEXTURE_PROPERTY = "_MainTex";

    void VisitFields(FieldVisitor& v);
    void Render(const RenderContext& context) override;
    Bounds localBounds() const override;

private:
    const Mesh* current() const;
    std::unique_ptr<Mesh> own_;
    std::vector<Color32> colorScratch_;
};

class TextRenderer final : public Renderer {
public:
    std::string text;
    int fontSize = 32;          // pixels of the rasterised glyphs
    float characterSize = 1.0f; // world units per 100 glyph pixels
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::MiddleCenter;

    void VisitFields(FieldVisitor& v);
    void Render(const RenderContext& context) override;
    Bounds localBounds() const override;

private:
    Texture2D* Rasterized() const;
    mutable std::unique_ptr<Texture2D> texture_;
    mutable std::string builtText_;
    mutable int builtSize_ = -1;
};

// Rasterises text with the engine's font into white glyphs on clear (tint when drawing).
class TextRasterizer {
public:
    // Lines split at '\n', left aligned. Null for empty text or no font.
    static std::unique_ptr<Texture2D> Render(std::string_view text, int pixelSize);
};

} // namespace engine
