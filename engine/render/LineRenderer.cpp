/*
 * Turns a list of points into a flat ribbon of triangles and draws it. Render refills the
 * renderer's four member buffers through BuildRibbon, which takes the points from WorldPoints and
 * hands them with the style to the free function BuildLineRibbon. That function emits a pair of
 * vertices, one on either side of the line, for each point it keeps, and joins neighbouring pairs
 * with two triangles.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::LineRenderer, "engine.LineRenderer", engine::Renderer)

namespace engine {

namespace {
constexpr float MITER_LIMIT = 4.0f;

// Unit normal to the left of the segment, with z ignored: going right along (1, 0) gives (0, 1).
Vector2 Perpendicular(Vector3 from, Vector3 to) {
    const Vector2 d = Vector2(to.x - from.x, to.y - from.y).normalized();
    return {-d.y, d.x};
}
} // namespace

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<std::size_t>(index)] : Vector3();
}

void LineRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("positions", positions);
    v.Field("startWidth", startWidth);
    v.Field("endWidth", endWidth);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("useWorldSpace", useWorldSpace);
    v.Field("loop", loop);
    v.Field("texture", texture);
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    if (useWorldSpace || !transform()) return positions;
    const Matrix4x4 m = transform()->localToWorldMatrix();
    std::vector<Vector3> out;
    out.reserve(positions.size());
    for (const Vector3& p : positions) out.push_back(m.MultiplyPoint3x4(p));
    return out;
}

void BuildLineRibbon(std::vector<Vector3> pts, const LineStyle& style, bool loop, std::vector<Vector3>& vertices,
                     std::vector<Color32>& colors, std::vector<Vector2>& uvs, std::vector<int>& indices) {
    vertices.clear();
    colors.clear();
    uvs.clear();
    indices.clear();
    // Repeated points have no direction: drop them.
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    const bool closed = loop && pts.size() > 2;
    // The loop adds its own closing segment, so a repeated first point would give that segment
    // zero length: A, B, C, A becomes A, B, C.
    if (closed && pts.front() == pts.back()) pts.pop_back();
    if (pts.size() < 2) return;
    const std::size_t n = pts.size();
    // Distance covered up to each point; the extra slot holds a loop's full length. Points (0,0),
    // (3,0), (3,4) give 0, 3, 7, and 12 once closed, so the middle point has t = 3/7 open and 3/12
    // closed.
    std::vector<float> along(n + 1, 0.0f);
    for (std::size_t i = 1; i <= n; ++i) {
        if (i == n && !closed) break;
        along[i] = along[i - 1] + (pts[i % n] - pts[i - 1]).magnitude();
    }
    const float total = closed ? along[n] : along[n - 1];
    const std::size_t count = closed ? n + 1 : n; // a loop repeats its first point at the end
    for (std::size_t k = 0; k < count; ++k) {
        // A loop's last step returns to point 0 with t = 1, so that point gets a second pair of
        // vertices carrying the end width, colour and u.
        const std::size_t i = k % n;
        const bool hasPrev = closed || i > 0;
        const bool hasNext = closed || i + 1 < n;
        const Vector3 prev = pts[(i + n - 1) % n], here = pts[i], next = pts[(i + 1) % n];
        Vector2 normal;
        float scale = 1.0f;
        if (hasPrev && hasNext) {
            const Vector2 a = Perpendicular(prev, here), b = Perpendicular(here, next);
            normal = (a + b).normalized();
            if (normal.sqrMagnitude() == 0.0f) normal = a; // a full turn back
            // At a joint the half width must grow by 1 / cosHalf for the edges of both segments to
            // meet: a right-angle corner has cosHalf 0.707 and scale 1.41. At 0.25 or below the
            // scale stays at 4, so a sharp corner can't throw out a long spike.
            const float cosHalf = Vector2::Dot(normal, a);
            scale = cosHalf > 1.0f / MITER_LIMIT ? 1.0f / cosHalf : MITER_LIMIT;
        } else {
            normal = hasNext ? Perpendicular(here, next) : Perpendicular(prev, here);
        }
        const float t = total > 0.0f ? along[k] / total : 0.0f;
        const float half = 0.5f * (style.startWidth + (style.endWidth - style.startWidth) * t) * scale;
        const Vector3 offset(normal.x * half, normal.y * half, 0.0f);
        const Color32 c(Color::LerpUnclamped(style.startColor, style.endColor, t));
        vertices.push_back(here + offset);
        vertices.push_back(here - offset);
        colors.push_back(c);
        colors.push_back(c);
        uvs.emplace_back(t, 1.0f);
        uvs.emplace_back(t, 0.0f);
        if (k > 0) {
            // The pair for step k sits at 2k and 2k + 1; at k = 1 the triangles are 0, 1, 3 and 0,
            // 3, 2.
            const int b = static_cast<int>(2 * k);
            indices.insert(indices.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
        }
    }
}

void LineRenderer::BuildRibbon(std::vector<Vector3>& vertices, std::vector<Color32>& colors, std::vector<Vector2>& uvs,
                               std::vector<int>& indices) const {
    BuildLineRibbon(WorldPoints(), LineStyle{startWidth, endWidth, startColor, endColor}, loop, vertices, colors, uvs,
                    indices);
}

void LineRenderer::Render(const RenderContext& context) {
    BuildRibbon(vertices_, colors_, uvs_, indices_);
    if (indices_.empty()) return;
    context.DrawTriangles(texture.Get(), vertices_, colors_, uvs_, indices_);
}

Bounds LineRenderer::localBounds() const {
    if (positions.empty()) return Bounds();
    Bounds b(positions.front(), Vector3());
    for (const Vector3& p : positions) b.Encapsulate(p);
    b.Expand(std::max(startWidth, endWidth));
    return b;
}

Bounds LineRenderer::bounds() const {
    // World-space positions need no transform, so the box around them already is the world box.
    if (!useWorldSpace) return Renderer::bounds();
    return localBounds();
}

} // namespace engine
