/*
 * Keeps a history of time-stamped positions and turns it into a ribbon each time the object is
 * drawn. Render calls Sample first, which expires old points and may add one, then hands the line
 * to BuildLineRibbon and draws the member buffers. New points go in at the back of points_ and
 * expire from the front, while GetPosition and Render read it from the back.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::TrailRenderer, "engine.TrailRenderer", engine::Renderer)

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3();
    // With three points, index 0 reads points_[2] and index 2 reads points_[0].
    return points_[points_.size() - 1 - static_cast<std::size_t>(index)].position;
}

void TrailRenderer::Sample() {
    // Stamps rise from front to back, so expiry can stop at the first point young enough to stay.
    const float now = Time::time();
    while (!points_.empty() && now - points_.front().stamp > time) points_.pop_front();
    const Transform* t = transform();
    // Tested after the expiry above, so a trail that no longer emits still shrinks away.
    if (!emitting || !t) return;
    const Vector3 here = t->position();
    // A negative distance would square into a positive threshold, so it is clamped to zero, where
    // any movement adds a point.
    const float min = std::max(0.0f, minVertexDistance);
    if (points_.empty() || (here - points_.back().position).sqrMagnitude() > min * min) {
        points_.push_back({here, now});
    }
}

void TrailRenderer::Render(const RenderContext& context) {
    Sample();
    std::vector<Vector3> line;
    line.reserve(points_.size() + 1);
    // The live position leads, so the ribbon reaches the object even when it has not yet moved far
    // enough for a new point.
    if (const Transform* t = transform(); t && emitting) line.push_back(t->position());
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) line.push_back(it->position);
    BuildLineRibbon(std::move(line), LineStyle{startWidth, endWidth, startColor, endColor}, false, vertices_, colors_,
                    uvs_, indices_);
    if (indices_.empty()) return;
    context.DrawTriangles(nullptr, vertices_, colors_, uvs_, indices_);
}

Bounds TrailRenderer::localBounds() const { return bounds(); }

Bounds TrailRenderer::bounds() const {
    const Transform* t = transform();
    // Starting at the object's position keeps the world origin out of the box.
    Bounds b(t ? t->position() : Vector3(), Vector3());
    for (const Point& p : points_) b.Encapsulate(p.position);
    b.Expand(std::max(startWidth, endWidth));
    return b;
}

void TrailRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("time", time);
    v.Field("minVertexDistance", minVertexDistance);
    v.Field("startWidth", startWidth);
    v.Field("endWidth", endWidth);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("emitting", emitting);
}

} // namespace engine
