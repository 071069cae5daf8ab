/*
 * Turns UI elements into triangles and hands them to a draw list. Draw asks OnPopulateMesh for a
 * mesh in the rect's local space, moves the vertices to the screen, applies alpha and adds the
 * result under mainTexture. Image picks its mesh by type: one quad, a three by three grid that
 * keeps its borders, or a partial fill built as a cropped quad or a fan. HashDrawState must cover
 * the same fields that drawing reads, so a new drawn field belongs in both. Hit tests share
 * DrawRect with the drawing, so what is hit matches what is seen.
 */
#include "engine/gui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/data/TypeRegistry.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/FastCast.h"
#include "engine/math/Mathf.h"

ENGINE_REGISTER_TYPE(engine::Graphic, "engine.Graphic", engine::Script)
ENGINE_REGISTER_TYPE(engine::Image, "engine.Image", engine::Graphic)
ENGINE_REGISTER_TYPE(engine::RawImage, "engine.RawImage", engine::Graphic)
ENGINE_REGISTER_TYPE(engine::Mask, "engine.Mask", engine::Script)

namespace engine {

// Corners go in as bottom left, top left, top right, bottom right, and the two triangles share the
// first and third. Indices count from the vertices already in the mesh, so quads can be appended
// freely: a second quad starts at base 4 and uses 4, 5, 6 and 4, 6, 7.
void UIMesh::AddQuad(Vector2 min, Vector2 max, Color c, Vector2 uvMin, Vector2 uvMax) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({{min.x, min.y}, c, {uvMin.x, uvMin.y}});
    vertices.push_back({{min.x, max.y}, c, {uvMin.x, uvMax.y}});
    vertices.push_back({{max.x, max.y}, c, {uvMax.x, uvMax.y}});
    vertices.push_back({{max.x, min.y}, c, {uvMax.x, uvMin.y}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

void UIMesh::AddFan(const std::vector<Vector2>& points, Color c, const Rect& uvRect) {
    // Fewer than three points enclose no area. It also leaves the mesh without indices, which Draw
    // takes as nothing to draw.
    if (points.size() < 3) return;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const Vector2& p : points) {
        // The uv is the point's fraction of the way across uvRect, so a partial shape shows just
        // the part of the picture it covers. A rect with no width or height gives 0 instead of a
        // division by zero.
        const Vector2 uv{uvRect.width != 0 ? (p.x - uvRect.x) / uvRect.width : 0.0f,
                         uvRect.height != 0 ? (p.y - uvRect.y) / uvRect.height : 0.0f};
        vertices.push_back({p, c, uv});
    }
    // Each triangle joins the first point to two neighbouring later ones, so n points give n - 2
    // triangles: five points make (0,1,2), (0,2,3) and (0,3,4).
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

// --- Graphic -------------------------------------------------------------------------

RectTransform* Graphic::rectTransform() const { return FastCast<RectTransform>(transform()); }

// A canvas that is disabled or being destroyed doesn't end the search; the walk goes on to the
// parents, so a graphic under a disabled inner canvas belongs to the next enabled one above.
Canvas* Graphic::canvas() const {
    for (const GameObject* g = gameObject(); g; g = g->parent()) {
        if (Canvas* c = FastGet<Canvas>(g); c && c->enabled() && !c->isBeingDestroyed()) return c;
    }
    return nullptr;
}

bool Graphic::Raycast(Vector2) const { return true; }

// Without a RectTransform the mesh stays empty and the graphic draws nothing.
void Graphic::OnPopulateMesh(UIMesh& mesh) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    mesh.AddQuad(r.position(), {r.xMax(), r.yMax()}, drawColor());
}

void Graphic::Draw(UIDrawList& out, const Matrix4x4& toScreen, float alpha, float) const {
    // One mesh per thread is shared by every graphic that uses this Draw, which saves allocating
    // for each one. An OnPopulateMesh override must therefore not call this Draw itself, as that
    // would clear the mesh it is filling.
    thread_local UIMesh mesh;
    mesh.Clear();
    OnPopulateMesh(mesh);
    if (mesh.indices.empty()) return;
    // The vertices are changed in place, which is fine because the mesh is cleared and filled
    // again on the next Draw.
    for (UIVertex& v : mesh.vertices) {
        const Vector3 p = toScreen.MultiplyPoint3x4({v.position.x, v.position.y, 0.0f});
        v.position = {p.x, p.y};
        v.color.a *= alpha;
    }
    out.AddTriangles(mesh.vertices, mesh.indices, mainTexture());
}

void Graphic::HashDrawState(DrawStateHash& hash) const {
    hash.Add(drawColor());
    hash.Add(mainTexture());
}

// --- Image ---------------------------------------------------------------------------

void Image::HashDrawState(DrawStateHash& hash) const {
    Graphic::HashDrawState(hash);
    // Two sprites can share one texture, so hashing the texture alone would miss a swap between
    // them; the sprite's rect and uv tell them apart. They are hashed only when SpriteRect
    // succeeds, since it may leave them unset otherwise.
    Rect pixels, uv;
    const bool drawn = SpriteRect(pixels, uv);
    hash.Add(drawn);
    if (drawn) {
        hash.Add(pixels);
        hash.Add(uv);
    }
    hash.Add(border);
    hash.Add(type);
    hash.Add(fillMethod);
    hash.Add(fillAmount);
    hash.Add(fillOrigin);
    hash.Add(fillClockwise);
    hash.Add(preserveAspect);
    hash.Add(fillCenter);
    hash.Add(pixelsPerUnit);
}

void RawImage::HashDrawState(DrawStateHash& hash) const {
    Graphic::HashDrawState(hash);
    hash.Add(uvRect);
}

// Besides a missing sprite or texture, a sprite with no area also gives false. Callers rely on
// this when they divide by the pixel width and height after a true result.
bool Image::SpriteRect(Rect& pixels, Rect& uv) const {
    Sprite* s = sprite.Get();
    if (!s || !s->texture()) return false;
    pixels = s->rect();
    uv = s->uv();
    return pixels.width > 0 && pixels.height > 0;
}

const Texture* Image::mainTexture() const {
    Sprite* s = sprite.Get();
    return s ? s->texture() : nullptr;
}

Vector2 Image::NativeSize() const {
    Rect px, uv;
    if (!SpriteRect(px, uv)) return Vector2::zero();
    // A pixelsPerUnit of zero or less counts as 1, as in AddSliced. A sprite 128 pixels wide at 2
    // pixels per unit is 64 units wide.
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    return {px.width / ppu, px.height / ppu};
}

void Image::SetNativeSize() {
    if (RectTransform* rt = rectTransform(); rt && sprite) {
        // The anchors are brought together first, so that the size no longer stretches with the
        // parent and the size delta alone sets it.
        rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
        rt->SetSizeDelta(NativeSize());
    }
}

Rect Image::DrawRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    Rect px, uv;
    if (preserveAspect && SpriteRect(px, uv) && r.width > 0 && r.height > 0) {
        // The larger side is cut down to the sprite's aspect, and the pivot decides where the
        // spare room goes. A square sprite in a 200 by 100 rect has aspect 1 against 2, so the
        // width becomes 100; with pivot x at 0.5 the rect moves right by 50 and sits in the
        // middle.
        const float aspect = px.width / px.height;
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * rt->pivot().x;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * rt->pivot().y;
            r.height = h;
        }
    }
    return r;
}

bool Image::Raycast(Vector2 localPoint) const {
    // These early answers avoid reading the texture: at 0 or below the whole rect hits, and above
    // 1 no alpha can reach the threshold.
    if (alphaHitTestMinimumThreshold <= 0.0f) return true;
    if (alphaHitTestMinimumThreshold > 1.0f) return false;
    Rect px, uvRect;
    if (!SpriteRect(px, uvRect)) return true;
    const Rect r = DrawRect();
    if (r.width <= 0 || r.height <= 0) return false;
    // The point is measured against the rect actually drawn, so the margins left by preserveAspect
    // count as misses.
    const Vector2 uv{(localPoint.x - r.x) / r.width, (localPoint.y - r.y) / r.height};
    if (uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1) return false;
    // Texture rows run bottom to top, like the rect.
    const int x =
        std::clamp(static_cast<int>(px.x + uv.x * px.width), static_cast<int>(px.x), static_cast<int>(px.xMax()) - 1);
    // The clamp keeps a point on the far edge inside the sprite: with uv 1, a sprite starting at
    // pixel 32 and 16 high would give row 48, which is cut to 47.
    const int y =
        std::clamp(static_cast<int>(px.y + uv.y * px.height), static_cast<int>(px.y), static_cast<int>(px.yMax()) - 1);
    return sprite->texture()->GetPixel(x, y).a >= alphaHitTestMinimumThreshold;
}

void Image::OnPopulateMesh(UIMesh& mesh) const {
    const Rect r = DrawRect();
    const Color c = drawColor();
    switch (type) {
    case Type::Sliced: AddSliced(mesh, r, c); break;
    case Type::Filled: AddFilled(mesh, r, c); break;
    case Type::Simple:
    case Type::Tiled: mesh.AddQuad(r.position(), {r.xMax(), r.yMax()}, c); break;
    }
}

void Image::AddSliced(UIMesh& mesh, const Rect& r, Color c) const {
    Rect px, uv;
    if (!SpriteRect(px, uv)) {
        mesh.AddQuad(r.position(), {r.xMax(), r.yMax()}, c);
        return;
    }
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    const Vector4 b = border; // left, bottom, right, top in pixels
    float left = b.x / ppu, bottom = b.y / ppu, right = b.z / ppu, top = b.w / ppu;
    // Borders wider than the rect shrink in proportion so the corners never overlap.
    if (left + right > r.width && left + right > 0) {
        // Left and right of 30 each in a rect 40 wide give k = 40 / 60, so both become 20 and meet
        // in the middle. The test for a sum above zero keeps this division valid.
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float w = px.width, h = px.height;
    const float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};
    // The uv cuts come from the unscaled border in sprite pixels, so a shrunken corner still shows
    // its whole corner picture. A border of 16 on a sprite 64 wide cuts at 0.25 whatever size it
    // is drawn.
    const float us[4] = {0.0f, b.x / w, 1.0f - b.z / w, 1.0f};
    const float vs[4] = {0.0f, b.y / h, 1.0f - b.w / h, 1.0f};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            // Cells without area are dropped, such as the left column when the left border is 0,
            // or the middle one when the borders fill the rect.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            mesh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, c, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
        }
    }
}

namespace {

// Where a ray from `centre` at `angle` (radians) leaves the rect.
Vector2 EdgePoint(const Rect& r, Vector2 centre, float angle) {
    // The ray meets one vertical and one horizontal side ahead of it, and the nearer one is where
    // it leaves. From the centre of a 100 by 50 rect at 45 degrees the distances are about 70.7
    // and 35.4, so it leaves through the top at x = 75.
    const Vector2 d{std::cos(angle), std::sin(angle)};
    float t = std::numeric_limits<float>::max();
    // Components within 1e-6 of zero count as zero. The cosine of a float PI / 2 isn't exactly 0,
    // and for a centre lying on a side such a tiny outward component would give a distance of 0
    // and collapse the point onto the centre.
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - centre.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - centre.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - centre.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - centre.y) / d.y);
    if (t == std::numeric_limits<float>::max()) t = 0.0f;
    return centre + d * t;
}

} // namespace

void Image::AddFilled(UIMesh& mesh, const Rect& r, Color c) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Vector2 min = r.position(), max{r.xMax(), r.yMax()};
        Vector2 uvMin{0, 0}, uvMax{1, 1};
        if (fillMethod == FillMethod::Horizontal) {
            // Linear fills crop the picture instead of squeezing it, so rect and uv are cut by the
            // same share. At amount 0.25 from the right, a rect 200 wide keeps its last 50 units
            // and uvs from 0.75 to 1.
            const float w = r.width * amount;
            if (fillOrigin == 1) {
                min.x = max.x - w;
                uvMin.x = 1.0f - amount;
            } else {
                max.x = min.x + w;
                uvMax.x = amount;
            }
        } else {
            const float h = r.height * amount;
            if (fillOrigin == 1) {
                min.y = max.y - h;
                uvMin.y = 1.0f - amount;
            } else {
                max.y = min.y + h;
                uvMax.y = amount;
            }
        }
        mesh.AddQuad(min, max, c, uvMin, uvMax);
        return;
    }
    // Radial fills: a fan from the pivot point of the sweep along the rect's edge.
    constexpr float PI = 3.14159265358979f;
    Vector2 centre;
    float start = 0.0f; // angle of the sweep's first edge
    float sweep = 0.0f;
    const Vector2 mid = r.center();
    if (fillMethod == FillMethod::Radial90) {
        // The sweep turns around the origin corner. Each start angle points along a side of the
        // rect so that a quarter turn clockwise covers exactly the inside: from the bottom left it
        // falls from straight up to straight right.
        const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
        const float starts[4] = {PI / 2, 0.0f, -PI / 2, PI}; // clockwise from the edge beside the corner
        const int o = std::clamp(fillOrigin, 0, 3);
        centre = corners[o];
        start = starts[o];
        sweep = PI / 2;
    } else if (fillMethod == FillMethod::Radial180) {
        // Here the centre is the middle of a side, and the half turn begins along that side, so it
        // too stays within the rect.
        const Vector2 edges[4] = {{mid.x, r.y}, {r.x, mid.y}, {mid.x, r.yMax()}, {r.xMax(), mid.y}};
        const float starts[4] = {PI, PI / 2, 0.0f, -PI / 2};
        const int o = std::clamp(fillOrigin, 0, 3);
        centre = edges[o];
        start = starts[o];
        sweep = PI;
    } else {
        const float starts[4] = {-PI / 2, PI, PI / 2, 0.0f}; // bottom, left, top, right
        centre = mid;
        start = starts[std::clamp(fillOrigin, 0, 3)];
        sweep = 2 * PI;
    }
    const float total = sweep * amount;
    // Clockwise the angle falls from the start edge; otherwise it rises from the other end.
    float a0 = start - total;
    if (!fillClockwise) a0 = fillMethod == FillMethod::Radial360 ? start : start - sweep;
    // The fan always runs upward from a0 to a1. For Radial90 at the bottom left with amount 0.5,
    // clockwise covers PI/4 to PI/2 and counterclockwise 0 to PI/4; a full circle has the same
    // start either way.
    const float a1 = a0 + total;
    std::vector<float> angles{a0, a1};
    const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    for (const Vector2& k : corners) {
        const Vector2 d = k - centre;
        // The sweep's own corner has no direction from itself, so it is left out.
        if (d.sqrMagnitude() < 1e-12f) continue;
        // Corners inside the sweep become fan points, or the outline would cut straight across
        // them. The angle is first brought into the turn starting at a0: for a full clockwise
        // circle from the bottom, a0 is -5PI/2, so a corner at PI/4 becomes -7PI/4.
        float a = std::atan2(d.y, d.x);
        while (a < a0) a += 2 * PI;
        while (a >= a0 + 2 * PI) a -= 2 * PI;
        if (a > a0 && a < a1) angles.push_back(a);
    }
    // The fan needs its points in order around the centre. Since each triangle starts at the
    // centre, sweeps wider than half a turn work as well.
    std::sort(angles.begin(), angles.end());
    std::vector<Vector2> pts;
    pts.push_back(centre);
    for (float a : angles) pts.push_back(EdgePoint(r, centre, a));
    mesh.AddFan(pts, c, r);
}

// --- RawImage, Mask ------------------------------------------------------------------

void RawImage::OnPopulateMesh(UIMesh& mesh) const {
    // The uv rect goes to the quad unchanged: x 0.5 with width 0.5 shows the right half of the
    // texture.
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    mesh.AddQuad(r.position(), {r.xMax(), r.yMax()}, drawColor(), uvRect.position(), {uvRect.xMax(), uvRect.yMax()});
}

RectTransform* Mask::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

} // namespace engine
