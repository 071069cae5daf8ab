/*
 * Keeps the process-wide lists of live renderers and draws sprites, meshes and text through a
 * camera's RenderContext. Enabling a renderer puts it in the live and loose lists; a RendererGroup
 * may later take it out of the loose one, and disabling it clears both memberships. Draw calls
 * start from an object-space box or mesh, move it to world space with the transform's matrix, and
 * leave projection to pixels to the context, which hands quads or triangles to the backend. World
 * bounds and rasterised text are cached and rebuilt when the values they were made from differ.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StructureChanges.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/FontCache.h"
#include "engine/render/RendererGroup.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SortingLayer.h"

ENGINE_REGISTER_TYPE(engine::Renderer, "engine.Renderer", engine::Behaviour)
ENGINE_REGISTER_TYPE(engine::SpriteRenderer, "engine.SpriteRenderer", engine::Renderer)
ENGINE_REGISTER_TYPE(engine::MeshRenderer, "engine.MeshRenderer", engine::Renderer)
ENGINE_REGISTER_TYPE(engine::TextRenderer, "engine.TextRenderer", engine::Renderer)
ENGINE_REGISTER_TYPE(engine::SkinnedMeshRenderer, "engine.SkinnedMeshRenderer", engine::Behaviour)

namespace engine {

namespace {

std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

// Live renderers that no group holds. A live renderer is either here or in one group's members,
// and looseIndex_ is its slot, or -1 when it is not here.
std::vector<Renderer*>& Loose() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

// The destructor takes nothing out of this list, unlike the two above, so it holds Ref handles
// instead of raw pointers.
std::vector<Ref<Renderer>>& Dropped() {
    static std::vector<Ref<Renderer>> dropped;
    return dropped;
}

} // namespace

// Swap-and-pop keeps switching renderers on and off constant time; draw order comes
// from sorting, not from this list.
struct RendererList {
    static void Add(Renderer* r) {
        // The index doubles as the membership flag, so adding twice leaves one entry.
        if (r->liveIndex_ >= 0) return;
        r->liveIndex_ = static_cast<int>(Registry().size());
        Registry().push_back(r);
        // Each renderer starts loose; a group can claim it only when it next gathers.
        AddLoose(r);
    }
    static void Remove(Renderer* r) {
        auto& reg = Registry();
        // Must come before back(): the destructor also calls this for renderers already disabled,
        // when the list may be empty.
        if (r->liveIndex_ < 0) return;
        Renderer* last = reg.back();
        // With [A, B, C], removing A puts C in slot 0 and sets C's index to 0, then drops the last
        // slot.
        reg[static_cast<std::size_t>(r->liveIndex_)] = last;
        last->liveIndex_ = r->liveIndex_;
        reg.pop_back();
        // Has to follow the swap: when r is itself the last entry, the line that updates
        // last->liveIndex_ writes to r too, and this must win.
        r->liveIndex_ = -1;
        if (r->group_) {
            RendererGroup::Drop(*r);
        } else {
            RemoveLoose(r);
        }
    }
    static void AddLoose(Renderer* r) {
        if (r->looseIndex_ >= 0) return;
        r->looseIndex_ = static_cast<int>(Loose().size());
        Loose().push_back(r);
    }
    // Leaves liveIndex_ alone, so a group can take a renderer out of this list while it stays
    // live.
    static void RemoveLoose(Renderer* r) {
        auto& loose = Loose();
        if (r->looseIndex_ < 0) return;
        Renderer* last = loose.back();
        loose[static_cast<std::size_t>(r->looseIndex_)] = last;
        last->looseIndex_ = r->looseIndex_;
        loose.pop_back();
        r->looseIndex_ = -1;
    }
};

namespace {

// Numbers are handed out from 0 upwards and not reused, which gives renderers that tie on
// everything else a stable draw order.
std::uint64_t& NextIndex() {
    static std::uint64_t next = 0;
    return next;
}

// Boxes the eight transformed corners, so the result encloses a rotated box but may be larger than
// it: a 2 by 2 square turned 45 degrees about z gives about 2.83 by 2.83.
Bounds TransformBox(const Matrix4x4& m, const Bounds& b) {
    const Vector3 lo = b.min(), hi = b.max();
    // Seeded with the first corner at zero size; starting from a default box could pull in a point
    // that is not part of the shape.
    Bounds out(m.MultiplyPoint3x4(lo), Vector3::zero());
    for (int i = 1; i < 8; ++i) {
        // The bits of i choose the corner: i = 5 is binary 101, which takes hi.x, lo.y, hi.z.
        out.Encapsulate(m.MultiplyPoint3x4(Vector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z)));
    }
    return out;
}

// The tolerance is in target pixels, to absorb rounding in the projection.
bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }

} // namespace

// --- RenderContext ----------------------------------------------------------------

RenderContext::RenderContext(const Camera& camera, RenderBackend& backend)
    : camera_(camera), backend_(backend), projection_(camera) {
    const Vector3 up = camera.transform()->up();
    // The up vector must be world up, so turning about y passes while pitch or roll does not.
    // DrawQuad takes its rectangle path only when this holds.
    axisAligned_ = std::fabs(up.x) < 1e-5f && std::fabs(up.z) < 1e-5f && up.y > 0.0f;
}

Vector2 RenderContext::Project(Vector3 world) const { return projection_.ToPixels(world); }

void RenderContext::DrawTriangles(const Texture* texture, std::span<const Vector3> positions,
                                  std::span<const Color32> colors, std::span<const Vector2> uvs,
                                  std::span<const int> indices) const {
    // The buffer is a mutable member so that its capacity carries over between draws of the same
    // pass; its contents matter only during this call.
    scratch_.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        scratch_[i].position = Project(positions[i]);
        // Lists shorter than the positions are allowed: the vertices past their end become white
        // with UV (0, 0).
        scratch_[i].color = i < colors.size() ? colors[i] : Color32(255, 255, 255, 255);
        scratch_[i].uv = i < uvs.size() ? uvs[i] : Vector2();
    }
    backend_.DrawGeometry(texture, scratch_, indices);
}

void RenderContext::DrawQuad(const Texture* texture, const Vector3 (&corners)[4], Rect uv, Color32 tint) const {
    const Vector2 p[4] = {Project(corners[0]), Project(corners[1]), Project(corners[2]), Project(corners[3])};
    // The camera test is not enough, since the object itself may be rotated or sheared; the
    // projected edges must be level and upright too.
    if (axisAligned_ && Near(p[0].y, p[1].y) && Near(p[2].y, p[3].y) && Near(p[0].x, p[3].x) && Near(p[1].x, p[2].x)) {
        // The size is a signed difference: corners at (10, 20), (42, 20) and (10, 52) give a
        // rectangle at (10, 20) of 32 by 32.
        backend_.DrawQuad(texture, uv, Rect(p[0].x, p[0].y, p[1].x - p[0].x, p[3].y - p[0].y), tint);
        return;
    }
    const RenderVertex v[4] = {{p[0], tint, {uv.xMin(), uv.yMin()}},
                               {p[1], tint, {uv.xMax(), uv.yMin()}},
                               {p[2], tint, {uv.xMax(), uv.yMax()}},
                               {p[3], tint, {uv.xMin(), uv.yMax()}}};
    // Two triangles sharing the diagonal from corner 0 to corner 2, which relies on the corners
    // going round the quad in order.
    static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
    backend_.DrawGeometry(texture, v, QUAD);
}

// --- Renderer ---------------------------------------------------------------------

Renderer::Renderer() : creationIndex_(NextIndex()++) {}

// Covers a renderer destroyed while still enabled; otherwise the lists or its group would keep a
// dangling pointer.
Renderer::~Renderer() { RendererList::Remove(this); }

void Renderer::JoinLoose() { RendererList::AddLoose(this); }
void Renderer::LeaveLoose() { RendererList::RemoveLoose(this); }

void Renderer::OnComponentEnabled() {
    RendererList::Add(this);
    // Both notices matter: a group's Refresh returns early while its subtree version stands, and
    // compares the structure count only after that.
    StructureChanges::Note();
    // A group above it takes it in at its next gathering.
    if (Transform* t = transform()) t->NoteSubtreeChanged();
}

void Renderer::OnComponentDisabled() {
    RendererList::Remove(this);
    // Dropping a member disturbs the index ranges of its group's parts, so the group must gather
    // again before it measures by them.
    StructureChanges::Note();
    // The flag stays set and no hook runs here. Switching off, on and off again before the list is
    // taken adds the renderer twice, which SetVisible tolerates because it ignores a repeated
    // value.
    if (visible_) Dropped().push_back(this);
}

const std::vector<Renderer*>& Renderer::live() { return Registry(); }
const std::vector<Renderer*>& Renderer::loose() { return Loose(); }

std::vector<Ref<Renderer>> Renderer::TakeDropped() {
    std::vector<Ref<Renderer>> out;
    // The swap empties the shared list first, so renderers switched off while the caller works
    // through the result land in the next batch.
    out.swap(Dropped());
    return out;
}

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }
void Renderer::SetSortingLayerName(std::string_view name) { sortingLayerID = SortingLayer::NameToID(name); }

Bounds Renderer::bounds() const {
    const Transform* t = transform();
    const Bounds local = localBounds();
    if (!t) return local;
    // The local box is fetched on each call and compared, because a new sprite, mesh or text
    // changes it without touching the transform's version.
    if (boundsVersion_ != t->version() || !(local == boundsLocal_)) {
        boundsWorld_ = TransformBox(t->localToWorldMatrix(), local);
        boundsLocal_ = local;
        boundsVersion_ = t->version();
    }
    return boundsWorld_;
}

void Renderer::VisitFields(FieldVisitor& v) {
    v.Field("sortingLayerID", sortingLayerID);
    std::string layerName;
    v.Field("sortingLayerName", layerName);
    // The name is visited after the ID and overrides it when the visitor supplies one; left empty,
    // the ID stands.
    if (!layerName.empty()) SetSortingLayerName(layerName);
    v.Field("sortingOrder", sortingOrder);
}

void Renderer::SetVisible(bool visible) {
    if (visible_ == visible) return;
    // Set before the hooks run, so a script that asks isVisible() sees the new state and a nested
    // call with the same value returns at once.
    visible_ = visible;
    GameObject* g = gameObject();
    if (!g) return;
    for (Script* s : g->GetComponents<Script>()) {
        // Tested at each script's turn, so one that an earlier hook disabled or began destroying
        // is passed over.
        if (!s->isActiveAndEnabled() || s->isBeingDestroyed()) continue;
        // Exceptions are caught per script: one failing hook neither skips the others nor reaches
        // the caller.
        try {
            if (visible) {
                s->OnBecameVisible();
            } else {
                s->OnBecameInvisible();
            }
        } catch (const std::exception& e) {
            Log::Error("[Render] {0} visibility hook failed: {1}", s->DebugName(), e.what());
        } catch (...) {
            Log::Error("[Render] {0} visibility hook failed", s->DebugName());
        }
    }
}

// --- SpriteRenderer ---------------------------------------------------------------

namespace {
// Mirrors by starting at the far edge with a negative size: x 0.25 and width 0.5 become x 0.75 and
// width -0.5.
Rect Flipped(Rect uv, bool x, bool y) {
    if (x) uv = Rect(uv.xMax(), uv.y, -uv.width, uv.height);
    if (y) uv = Rect(uv.x, uv.yMax(), uv.width, -uv.height);
    return uv;
}
} // namespace

SpriteSlot& SpriteSlot::operator=(Ref<Sprite> sprite) {
    // Compared before the assignment overwrites the old handle. Setting the same sprite again
    // sends no notice, which spares the groups above a new measurement.
    const bool changed = !(static_cast<const Ref<Sprite>&>(*this) == sprite);
    Ref<Sprite>::operator=(sprite);
    if (changed && owner_) {
        if (Transform* t = owner_->transform()) t->NoteSubtreeChanged();
    }
    return *this;
}

// The material's colour replaces the renderer's own and is not multiplied with it.
Color SpriteRenderer::tint() const {
    const Material* material = sharedMaterial.Get();
    return material && material->HasProperty("_Color") ? material->GetColor("_Color") : color;
}

void SpriteRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    // Visited through a plain handle and assigned back, so a sprite set by the visitor goes
    // through SpriteSlot's assignment and its change notice.
    Ref<Sprite> shown = sprite;
    v.Field("sprite", shown);
    sprite = shown;
    v.Field("color", color);
    v.Field("sharedMaterial", sharedMaterial);
    v.Field("flipX", flipX);
    v.Field("flipY", flipY);
    v.Field("tileSize", tileSize);
}

Bounds SpriteRenderer::localBounds() const {
    Sprite* s = sprite.Get();
    return s ? s->bounds() : Bounds();
}

void SpriteRenderer::Render(const RenderContext& context) {
    Sprite* s = sprite.Get();
    if (!s) return;
    Texture2D* texture = s->texture();
    if (!texture) return;
    const Bounds b = s->bounds();
    const Vector3 lo = b.min(), hi = b.max();
    const Matrix4x4 m = transform()->localToWorldMatrix();
    // The sprite lies in the object's z = 0 plane; corners run bottom left, bottom right, top
    // right, top left, as DrawQuad expects.
    const Vector3 corners[4] = {m.MultiplyPoint3x4(Vector3(lo.x, lo.y, 0)), m.MultiplyPoint3x4(Vector3(hi.x, lo.y, 0)),
                                m.MultiplyPoint3x4(Vector3(hi.x, hi.y, 0)), m.MultiplyPoint3x4(Vector3(lo.x, hi.y, 0))};
    const Rect uv = s->uv();
    if (tileSize.x > 0 && tileSize.y > 0) {
        const float width = hi.x - lo.x, height = hi.y - lo.y;
        // Written as a negation so that NaN is rejected along with zero and negative sizes.
        if (!(width > 0) || !(height > 0)) return;
        // A cut of less than a thousandth of a tile is rounding, not a row or column.
        const double columns = std::ceil(width / tileSize.x - 1e-3f), rows = std::ceil(height / tileSize.y - 1e-3f);
        // The counts stay in double until they pass this limit, so a huge box cannot overflow the
        // int casts. At one unit per tile, 100 by 100 is 10000 and is tiled; 200 by 100 is 20000
        // and falls through to a single stretched quad.
        if (columns * rows <= MAX_TILES) {
            RenderTiled(context, texture, lo, hi, uv, static_cast<int>(columns), static_cast<int>(rows));
            return;
        }
    }
    context.DrawQuad(texture, corners, Flipped(uv, flipX, flipY), Color32(tint()));
}

void SpriteRenderer::RenderTiled(const RenderContext& context, Texture2D* texture, Vector3 lo, Vector3 hi, Rect uv,
                                 int columns, int rows) {
    const Matrix4x4 m = transform()->localToWorldMatrix();
    const Color32 tint(this->tint());
    const float width = hi.x - lo.x, height = hi.y - lo.y;
    // An orthographic view maps the box to pixels affinely: three projected corners place every tile.
    const bool cull = context.projection().orthographic;
    const Vector2 origin = context.Project(m.MultiplyPoint3x4(Vector3(lo.x, lo.y, 0)));
    // The full box edge in pixels; a tile corner is the origin plus fractions of the two edges,
    // which saves a projection per corner while culling.
    const Vector2 alongX = context.Project(m.MultiplyPoint3x4(Vector3(hi.x, lo.y, 0))) - origin;
    const Vector2 alongY = context.Project(m.MultiplyPoint3x4(Vector3(lo.x, hi.y, 0))) - origin;
    const Rect view = context.projection().pixels;
    for (int row = 0; row < rows; ++row) {
        const float y0 = lo.y + static_cast<float>(row) * tileSize.y;
        // The last row ends exactly on the box edge, which cuts the tile or takes up the rounding
        // remainder.
        const float y1 = row + 1 == rows ? hi.y : lo.y + static_cast<float>(row + 1) * tileSize.y;
        for (int column = 0; column < columns; ++column) {
            // Neighbours compute their shared edge alike, so snapping leaves no seam.
            const float x0 = lo.x + static_cast<float>(column) * tileSize.x;
            const float x1 = column + 1 == columns ? hi.x : lo.x + static_cast<float>(column + 1) * tileSize.x;
            if (cull) {
                // Fractions of the box: in a box 4 wide with tiles 1 wide, column 2 spans 0.5 to
                // 0.75.
                const float u0 = (x0 - lo.x) / width, u1 = (x1 - lo.x) / width;
                const float v0 = (y0 - lo.y) / height, v1 = (y1 - lo.y) / height;
                const Vector2 p[4] = {origin + alongX * u0 + alongY * v0, origin + alongX * u1 + alongY * v0,
                                      origin + alongX * u1 + alongY * v1, origin + alongX * u0 + alongY * v1};
                float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
                for (const Vector2& q : p) {
                    minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
                    minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
                }
                // Tests the upright pixel box around the tile, which may be rotated, so it can
                // keep a tile that is just outside but does not drop one that shows.
                if (maxX < view.xMin() || minX > view.xMax() || maxY < view.yMin() || minY > view.yMax()) continue;
            }
            const Vector3 corners[4] = {m.MultiplyPoint3x4(Vector3(x0, y0, 0)), m.MultiplyPoint3x4(Vector3(x1, y0, 0)),
                                        m.MultiplyPoint3x4(Vector3(x1, y1, 0)), m.MultiplyPoint3x4(Vector3(x0, y1, 0))};
            // A cut tile shows the part of the sprite from its bottom left.
            const Rect part(uv.x, uv.y, uv.width * (x1 - x0) / tileSize.x, uv.height * (y1 - y0) / tileSize.y);
            context.DrawQuad(texture, corners, Flipped(part, flipX, flipY), tint);
        }
    }
}

// --- MeshRenderer -----------------------------------------------------------------

Mesh* MeshRenderer::mesh() {
    // Starts from a copy of the shared mesh, so edits do not reach its other users. From then on
    // the own mesh is the one drawn, even if sharedMesh changes.
    if (!own_) {
        own_ = sharedMesh ? sharedMesh->Clone() : std::make_unique<Mesh>();
    }
    return own_.get();
}

const Mesh* MeshRenderer::current() const { return own_ ? own_.get() : sharedMesh.Get(); }

void MeshRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("sharedMesh", sharedMesh);
    // The renderer's own mesh may be written in the file: built when the object loads.
    std::vector<Vector3> vertices = own_ ? own_->vertices : std::vector<Vector3>();
    std::vector<Color> colors = own_ ? own_->colors : std::vector<Color>();
    std::vector<Vector2> uv = own_ ? own_->uv : std::vector<Vector2>();
    std::vector<int> triangles = own_ ? own_->triangles : std::vector<int>();
    v.Field("vertices", vertices);
    v.Field("colors", colors);
    v.Field("uv", uv);
    v.Field("triangles", triangles);
    // An object with only a shared mesh gets no own one here. When there is one, the visited
    // copies replace all four arrays, including with empty ones.
    if (own_ || !vertices.empty()) {
        Mesh* m = mesh();
        m->vertices = std::move(vertices);
        m->colors = std::move(colors);
        m->uv = std::move(uv);
        m->triangles = std::move(triangles);
        // localBounds() returns the stored box, which would otherwise still describe the old
        // vertices.
        m->RecalculateBounds();
    }
    v.Field("texture", texture);
    v.Field("color", color);
    v.Field("sharedMaterial", sharedMaterial);
}

Bounds MeshRenderer::localBounds() const {
    const Mesh* m = current();
    return m ? m->bounds : Bounds();
}

void MeshRenderer::Render(const RenderContext& context) {
    const Mesh* m = current();
    if (!m || m->vertices.empty() || m->triangles.size() < 3) return;
    const Matrix4x4 world = transform()->localToWorldMatrix();
    // Shared by the mesh renderers on a thread to avoid an allocation per draw; it is refilled
    // here and used up before Render returns.
    static thread_local std::vector<Vector3> positions;
    positions.resize(m->vertices.size());
    for (std::size_t i = 0; i < m->vertices.size(); ++i) positions[i] = world.MultiplyPoint3x4(m->vertices[i]);
    const Material* material = sharedMaterial.Get();
    const Color tint = material && material->HasProperty(COLOR_PROPERTY) ? material->GetColor(COLOR_PROPERTY) : color;
    const Texture* tex =
        material && material->GetTexture(TEXTURE_PROPERTY) ? material->GetTexture(TEXTURE_PROPERTY) : texture.Get();
    colorScratch_.resize(m->vertices.size());
    for (std::size_t i = 0; i < m->vertices.size(); ++i) {
        // Vertices without a colour of their own take the tint unchanged.
        colorScratch_[i] = Color32(i < m->colors.size() ? m->colors[i] * tint : tint);
    }
    context.DrawTriangles(tex, positions, colorScratch_, m->uv, m->triangles);
}

// --- TextRenderer -----------------------------------------------------------------

void TextRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("characterSize", characterSize);
    v.Field("color", color);
    v.Field("anchor", anchor);
}

Texture2D* TextRenderer::Rasterized() const {
    // Colour is not part of the key because the glyphs are white and tinted when drawn. A null
    // result is remembered too, and is not retried until the text or size changes.
    if (builtText_ != text || builtSize_ != fontSize) {
        texture_ = TextRasterizer::Render(text, fontSize);
        builtText_ = text;
        builtSize_ = fontSize;
    }
    return texture_.get();
}

Bounds TextRenderer::localBounds() const {
    const Texture2D* t = Rasterized();
    if (!t) return Bounds();
    const float w = static_cast<float>(t->width()) * characterSize / 100.0f;
    const float h = static_cast<float>(t->height()) * characterSize / 100.0f;
    // The anchor's value is read as a 3 by 3 grid, column by remainder and row by quotient, with
    // row 0 at the top.
    const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    // A 200 by 50 pixel texture at characterSize 1 is 2 by 0.5 units. Anchor value 0 centres it at
    // (1, -0.25), so the object's origin is the box's top left; value 4 centres it on the origin.
    const float cx = (0.5f - 0.5f * static_cast<float>(column)) * w;
    const float cy = (-0.5f + 0.5f * static_cast<float>(row)) * h;
    return Bounds(Vector3(cx, cy, 0), Vector3(w, h, 0));
}

void TextRenderer::Render(const RenderContext& context) {
    Texture2D* t = Rasterized();
    if (!t) return;
    const Bounds b = localBounds();
    const Vector3 lo = b.min(), hi = b.max();
    const Matrix4x4 m = transform()->localToWorldMatrix();
    const Vector3 corners[4] = {m.MultiplyPoint3x4(Vector3(lo.x, lo.y, 0)), m.MultiplyPoint3x4(Vector3(hi.x, lo.y, 0)),
                                m.MultiplyPoint3x4(Vector3(hi.x, hi.y, 0)), m.MultiplyPoint3x4(Vector3(lo.x, hi.y, 0))};
    context.DrawQuad(t, corners, Rect(0, 0, 1, 1), Color32(color));
}

// --- TextRasterizer ---------------------------------------------------------------

std::unique_ptr<Texture2D> TextRasterizer::Render(std::string_view text, int pixelSize) {
    if (text.empty()) return nullptr;
    TTF_Font* font = FontCache::Shared().Get(pixelSize);
    if (!font) return nullptr;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        // Empty lines are kept: "a\n\nb" gives three entries, and a trailing newline adds a last
        // empty one that still takes up height.
        lines.emplace_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    const int skip = TTF_FontLineSkip(font);
    std::vector<SDL_Surface*> surfaces;
    int width = 1;
    for (const std::string& line : lines) {
        SDL_Surface* s = nullptr;
        if (!line.empty()) {
            if (SDL_Surface* raw = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
                // RGBA32 has its bytes in R, G, B, A order on any platform, which the cast to
                // Color32 below relies on. The converted surface is freed after it is copied.
                s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(raw);
            }
        }
        if (s) width = std::max(width, s->w);
        // Null is pushed for lines without a surface, so that the index still gives the line's
        // vertical place.
        surfaces.push_back(s);
    }
    const int height = std::max(1, skip * static_cast<int>(lines.size()));
    auto texture = std::make_unique<Texture2D>(width, height);
    texture->name = "Text";
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        SDL_Surface* s = surfaces[i];
        if (!s) continue;
        SDL_LockSurface(s);
        const int top = static_cast<int>(i) * skip; // rows from the top
        // The height counts only whole line skips, so a surface taller than one is cut at the
        // texture's bottom.
        for (int y = 0; y < s->h && top + y < height; ++y) {
            // Rows are stepped by pitch in bytes, since SDL may pad them beyond the pixel width.
            const auto* row = static_cast<const Color32*>(
                static_cast<const void*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch));
            // SDL rows run downwards and texture rows upwards: at height 40, the first row of a
            // line with top 20 goes to y = 19.
            for (int x = 0; x < s->w; ++x) texture->SetPixel32(x, height - 1 - (top + y), row[x]);
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    texture->Apply();
    return texture;
}

} // namespace engine
