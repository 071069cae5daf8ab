/*
 * Holds the authored data of the 2D colliders and answers queries from their Box2D fixtures. A
 * collider registers with PhysicsWorld for its whole life; setters that alter its shape store the
 * value, set a dirty flag and notify the world instead of rebuilding on the spot. The body, bounds
 * and point queries call SyncForQuery before they read the body or fixtures. The box, circle,
 * polygon and edge types describe themselves in CollectShapes as outlines, ribbons, circles or
 * polylines, in local units with the offset added.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsScale.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

ENGINE_REGISTER_TYPE(engine::Collider2D, "Engine.Collider2D", engine::Behaviour)
ENGINE_REGISTER_TYPE(engine::BoxCollider2D, "Engine.BoxCollider2D", engine::Collider2D)
ENGINE_REGISTER_TYPE(engine::CircleCollider2D, "Engine.CircleCollider2D", engine::Collider2D)
ENGINE_REGISTER_TYPE(engine::PolygonCollider2D, "Engine.PolygonCollider2D", engine::Collider2D)
ENGINE_REGISTER_TYPE(engine::EdgeCollider2D, "Engine.EdgeCollider2D", engine::Collider2D)

namespace engine {

using detail::PhysicsWorld;

namespace {
// Exact on purpose of detecting change: a tolerance would swallow a slow drag made of tiny moves.
bool SamePoint(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
} // namespace

// Runs before the derived part exists, so a virtual call made during Register would not reach the
// box, circle, polygon or edge class.
Collider2D::Collider2D() { PhysicsWorld::Get().Register(*this); }

// Clears the collider's own lists and destroys nothing in Box2D.
void Collider2D::ForgetPieces() {
    fixtures_.clear();
    cells_.clear();
    plainFixtures_ = 0;
}
// The derived part is already gone here, so unregistering cannot ask the collider for its shapes.
Collider2D::~Collider2D() { PhysicsWorld::Get().Unregister(*this); }

void Collider2D::MarkShapeDirty() {
    dirty_ = true;
    PhysicsWorld::Get().NoteChange();
}

void Collider2D::SetIsTrigger(bool trigger) {
    // An unchanged value causes no rebuild, so a trigger flag may be set every frame.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    MarkShapeDirty();
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    MarkShapeDirty();
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    MarkShapeDirty();
}

void Collider2D::SetSharedMaterial(Ref<PhysicsMaterial2D> material) { sharedMaterial_ = material; }

void Collider2D::SetSurfaceArc(float degrees) {
    // 400 becomes 360 and -10 becomes 0. NaN and infinities are caught before the clamp, since NaN
    // would pass through it, and give the full 360.
    surfaceArc_ = std::isfinite(degrees) ? std::clamp(degrees, 0.0f, 360.0f) : 360.0f;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    PhysicsWorld::Get().SyncForQuery();
    return rigidbody_;
}

Bounds Collider2D::bounds() const {
    PhysicsWorld::Get().SyncForQuery();
    // Without a body or fixtures the result is a default Bounds, so the inverted start values
    // below do not leak out.
    if (!body_ || fixtures_.empty()) return {};
    // The authored outline: corners, edge ends and circles, without the solver's skin.
    const b2Transform& xf = body_->GetTransform();
    // Starts inside out, so the first point grown sets both corners.
    b2Vec2 lo(FLT_MAX, FLT_MAX), hi(-FLT_MAX, -FLT_MAX);
    auto grow = [&](const b2Vec2& local, float r) {
        // Each point is turned into world space before the minimum and maximum are taken, so the
        // box fits the rotated shape. A circle of radius 1 at (3, 2) gives (2, 1) to (4, 3).
        const b2Vec2 p = b2Mul(xf, local);
        lo = b2Min(lo, p - b2Vec2(r, r));
        hi = b2Max(hi, p + b2Vec2(r, r));
    };
    for (const b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        switch (shape->GetType()) {
        case b2Shape::e_circle: {
            const auto* c = static_cast<const b2CircleShape*>(shape);
            grow(c->m_p, c->m_radius);
            break;
        }
        case b2Shape::e_edge: {
            const auto* e = static_cast<const b2EdgeShape*>(shape);
            grow(e->m_vertex1, 0.0f);
            grow(e->m_vertex2, 0.0f);
            break;
        }
        case b2Shape::e_polygon: {
            const auto* p = static_cast<const b2PolygonShape*>(shape);
            // Pieces were shrunk by about the skin they carry; their corners are rounded by it.
            for (int32 i = 0; i < p->m_count; ++i) grow(p->m_vertices[i], detail::PhysicsWorld::POLYGON_SKIN);
            break;
        }
        default: break;
        }
    }
    const float u = PHYSICS_UNITS_PER_METRE;
    // The box is flat: both corners take the transform's z, so its depth is 0.
    const float z = transform()->position().z;
    Bounds b;
    b.SetMinMax(Vector3(lo.x * u, lo.y * u, z), Vector3(hi.x * u, hi.y * u, z));
    return b;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    PhysicsWorld::Get().SyncForQuery();
    // Box2D works in metres, so the point in engine units is converted first. TestPoint is false
    // for edge shapes, which have no inside.
    const b2Vec2 p(point.x * PHYSICS_METRES_PER_UNIT, point.y * PHYSICS_METRES_PER_UNIT);
    return std::any_of(fixtures_.begin(), fixtures_.end(), [&](const b2Fixture* f) { return f->TestPoint(p); });
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    return other && PhysicsWorld::Get().Touching(*this, *other);
}

void Collider2D::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("isTrigger", isTrigger_);
    v.Field("offset", offset_);
    v.Field("density", density_);
    v.Field("sharedMaterial", sharedMaterial_);
    v.Field("surfaceArc", surfaceArc_);
    // The visitor may have written the fields directly, past the setters, so the arc is clamped
    // again and the shape marked dirty.
    SetSurfaceArc(surfaceArc_);
    MarkShapeDirty();
}

// --- box ----------------------------------------------------------------------------

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    MarkShapeDirty();
}

void BoxCollider2D::VisitFields(FieldVisitor& v) {
    // The base call marks the shape dirty before size is visited, which works because marking sets
    // a flag and does not read the size.
    Collider2D::VisitFields(v);
    v.Field("size", size_);
}

void BoxCollider2D::CollectShapes(ColliderShapes& out) const {
    // The absolute value keeps the corners counter-clockwise for a negative size. Size (2, -4)
    // with offset (1, 0) gives half sizes (1, 2) and the corners (0, -2), (2, -2), (2, 2) and (0,
    // 2).
    const Vector2 h(std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f);
    const Vector2 o = offset();
    out.outlines.push_back(
        {o + Vector2(-h.x, -h.y), o + Vector2(h.x, -h.y), o + Vector2(h.x, h.y), o + Vector2(-h.x, h.y)});
}

// --- circle -------------------------------------------------------------------------

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}

void CircleCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v.Field("radius", radius_);
}

void CircleCollider2D::CollectShapes(ColliderShapes& out) const { out.circles.push_back({offset(), radius_}); }

// --- polygon ------------------------------------------------------------------------

PolygonCollider2D::PolygonCollider2D() {
    // A new polygon is a unit square, like a new box.
    paths_.push_back({{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}});
}

const std::vector<Vector2>& PolygonCollider2D::points() const {
    // A lasting empty list, so that a reference can be returned when there is no path.
    static const std::vector<Vector2> none;
    return paths_.empty() ? none : paths_.front().points;
}

// Replaces the first path, adding it if there is none; further paths stay.
void PolygonCollider2D::SetPoints(std::vector<Vector2> points) { SetPath(0, std::move(points)); }

void PolygonCollider2D::SetPathCount(int count) {
    // A negative count clears the paths. Growing adds empty ones at the end and shrinking drops
    // the last ones.
    paths_.resize(static_cast<std::size_t>(std::max(count, 0)));
    MarkShapeDirty();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) return {};
    return paths_[static_cast<std::size_t>(index)].points;
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) { SetPathAs(index, std::move(points), false); }

void PolygonCollider2D::SetRibbonPath(int index, std::vector<Vector2> points) {
    SetPathAs(index, std::move(points), true);
}

void PolygonCollider2D::SetPathAs(int index, std::vector<Vector2> points, bool ribbon) {
    if (index < 0) return;
    // Gaps are filled with empty paths: with one path, index 3 resizes to 4 and leaves 1 and 2
    // empty.
    if (index >= pathCount()) paths_.resize(static_cast<std::size_t>(index) + 1);
    // Taken after the resize, which may move the paths in memory.
    Path& path = paths_[static_cast<std::size_t>(index)];
    // A stroke handed over again unchanged (the finger at rest) costs no rebuild.
    if (path.ribbon == ribbon && path.points.size() == points.size() &&
        std::equal(path.points.begin(), path.points.end(), points.begin(), SamePoint))
        return;
    path.points = std::move(points);
    path.ribbon = ribbon;
    MarkShapeDirty();
}

int PolygonCollider2D::GetTotalPointCount() const {
    int n = 0;
    for (const Path& p : paths_) n += static_cast<int>(p.points.size());
    return n;
}

void PolygonCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v.Field("paths", paths_);
}

void PolygonCollider2D::CollectShapes(ColliderShapes& out) const {
    const Vector2 o = offset();
    // The offset goes on copies and the stored points stay without it. A path flagged as ribbon
    // with 6 points goes out as a ribbon, one with 5 as an outline; an empty path gives an empty
    // outline.
    for (const Path& p : paths_) {
        std::vector<Vector2> pts;
        pts.reserve(p.points.size());
        for (Vector2 q : p.points) pts.push_back(q + o);
        // A ribbon needs whole pairs, two of them at least; anything else is a plain outline.
        const bool ribbon = p.ribbon && pts.size() >= 4 && pts.size() % 2 == 0;
        (ribbon ? out.ribbons : out.outlines).push_back(std::move(pts));
    }
}

// --- edge ---------------------------------------------------------------------------

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    // The sizes are compared first because this form of std::equal reads as many points from the
    // second list as the first one has.
    if (points_.size() == points.size() && std::equal(points_.begin(), points_.end(), points.begin(), SamePoint))
        return;
    points_ = std::move(points);
    MarkShapeDirty();
}

void EdgeCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v.Field("points", points_);
}

void EdgeCollider2D::CollectShapes(ColliderShapes& out) const {
    std::vector<Vector2> pts;
    pts.reserve(points_.size());
    for (Vector2 q : points_) pts.push_back(q + offset());
    // The points go out in their stored order, without a check on how many there are.
    out.polylines.push_back(std::move(pts));
}

} // namespace engine
