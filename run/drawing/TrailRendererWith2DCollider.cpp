/*
 * Turns the path of a moving transform into a ribbon mesh and a matching collider outline. A Tick
 * puts at most one new pair at the front of the edge lists and drops expired pairs from the back;
 * when either happened, widths are aged and the ribbon is rebuilt. BuildRibbon fills _mesh and
 * _colliderPath, which are then handed to the renderer and collider on the separate object made in
 * Awake. centerPositions runs one entry longer than the edge lists, because it starts with the
 * tip's position before there is a pair.
 */
#include "run/drawing/TrailRendererWith2DCollider.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

ENGINE_REGISTER_TYPE(Quillrun::TrailRendererWith2DCollider, "Quillrun.TrailRendererWith2DCollider", engine::Script,
                     ENGINE_METHOD(ResetMesh))

namespace Quillrun {

float Vertex::TimeAlive() const { return engine::Time::time() - creationTime; }

void TrailRendererWith2DCollider::Awake() {
    trailRenderer = GetComponent<engine::TrailRenderer>();
    engine::GameObject* trail = engine::GameObject::Create("Trail");
    trail->SetLayer(STROKE_LAYER);
    // Under the tip's root, which sits at the origin: ribbon points are world points.
    if (transform()->root() != transform()) trail->transform()->SetParent(transform()->root(), false);
    _trail = trail;
    auto* meshRenderer = trail->AddComponent<engine::MeshRenderer>();
    meshRenderer->color = trailColor;
    meshRenderer->sharedMaterial = trailMaterial;
    meshRenderer->sortingOrder = sortingOrder;
    // The tip's own trail renderer, when present, overrides the sortingOrder field set just above
    // and also supplies the sorting layer.
    if (const engine::TrailRenderer* platform = trailRenderer.Get()) {
        meshRenderer->sortingLayerID = platform->sortingLayerID;
        meshRenderer->sortingOrder = platform->sortingOrder;
    }
    _renderer = meshRenderer;
    auto* col = trail->AddComponent<engine::PolygonCollider2D>();
    col->SetIsTrigger(colliderIsTrigger);
    col->SetSurfaceArc(colliderSurfaceArc);
    col->SetPathCount(1);
    _col = col;
    _colliderPath.clear();
    centerPositions = {transform()->position()};
    leftVertices.clear();
    rightVertices.clear();
    // The last stroke to awake becomes the one that users of instance reach.
    instance = this;
}

engine::MeshRenderer* TrailRendererWith2DCollider::ribbonRenderer() const { return _renderer.Get(); }

void TrailRendererWith2DCollider::Update() {
    // Pausing stops new pairs and rebuilds but not ageing, which goes by the clock: after a long
    // pause, pairs past lifeTime drop off in the first Tick. A direct call of Tick ignores the
    // flag.
    if (pausing) return;
    Tick();
}

void TrailRendererWith2DCollider::Tick() {
    // Both results are taken before the test; joining the calls with || would skip the removal
    // whenever a pair was added.
    const bool added = TryAddPair();
    const bool removed = TryRemovePairs();
    if (!added && !removed) return;
    // With equal widths the points stay where TryAddPair put them. Otherwise the taper moves on
    // only in frames that add or remove a pair.
    if (widthStart != widthEnd) SetWidths();
    BuildRibbon();
}

bool TrailRendererWith2DCollider::TryAddPair() {
    const engine::Vector3 tip = transform()->position();
    const engine::Vector3 newest = centerPositions.empty() ? tip : centerPositions.front();
    const engine::Vector3 d = newest - tip;
    // Squared lengths are compared, so a minimum of 0.1 means more than 0.01 here. A tip that has
    // not moved adds nothing even at a minimum of 0, which keeps the travel direction below from
    // being taken of a zero vector.
    if (!(d.sqrMagnitude() > vertexDistanceMin * vertexDistanceMin)) return false;
    const engine::Vector3 travel = (tip - newest).normalized();
    // With renderDirection (0, 0, -1) and travel (1, 0, 0), side is (0, -1, 0): for a stroke drawn
    // rightward at width 1, the left point lies 0.5 above the tip and the right point 0.5 below.
    const engine::Vector3 side = engine::Vector3::Cross(renderDirection, travel);
    const engine::Vector3 leftPoint = tip - side * widthStart * 0.5f;
    const engine::Vector3 rightPoint = tip + side * widthStart * 0.5f;
    const float now = engine::Time::time();
    // The direction from centre to edge is kept at unit length, so AdjustWidth can later place the
    // point at any half width without knowing the earlier one. Both sides share one creation time.
    leftVertices.push_front(Vertex{tip, (leftPoint - tip).normalized(), now, leftPoint});
    rightVertices.push_front(Vertex{tip, (rightPoint - tip).normalized(), now, rightPoint});
    centerPositions.push_front(tip);
    return true;
}

bool TrailRendererWith2DCollider::TryRemovePairs() {
    bool removed = false;
    // The oldest pair is at the back, so the loop can stop at the first one still young enough.
    // The left list decides for all three, which must shrink together to stay aligned; the spare
    // centre entry keeps the newest point as the reference for the next pair.
    while (!leftVertices.empty() && leftVertices.back().TimeAlive() > lifeTime) {
        leftVertices.pop_back();
        rightVertices.pop_back();
        centerPositions.pop_back();
        removed = true;
    }
    return removed;
}

void TrailRendererWith2DCollider::SetWidths() {
    const float fadeSpan = lifeTime - changeTime;
    auto right = rightVertices.begin();
    for (auto left = leftVertices.begin(); left != leftVertices.end(); ++left, ++right) {
        const float age = left->TimeAlive();
        if (!(age > changeTime)) continue;
        // A fade span of 0 jumps straight to the end width instead of dividing by it.
        const float t = fadeSpan > 0 ? (age - changeTime) / fadeSpan : 1.0f;
        // This is a half width, measured from the centre. With lifeTime 1, changeTime 0.5 and
        // widths 1 to 0, a pair aged 0.75 has t = 0.5 and gets 0.25 on each side. Tick removes
        // expired pairs first, which keeps t from passing 1.
        const float w = (widthStart - (widthStart - widthEnd) * t) * 0.5f;
        left->AdjustWidth(w);
        right->AdjustWidth(w);
    }
}

void TrailRendererWith2DCollider::BuildRibbon() {
    if (leftVertices.size() < 2) {
        // Fewer than two pairs make no ribbon: when the last ones age out (several in one
        // long frame too), what was drawn and solid goes with them.
        if (!_mesh.vertices.empty() || !_colliderPath.empty()) {
            _mesh.Clear();
            _colliderPath.clear();
            PushToRenderer();
            if (colliderEnabled) PushToCollider();
            ++_version;
        }
        return;
    }
    const std::size_t pairs = leftVertices.size();
    const float now = engine::Time::time();
    const float span = leftVertices.front().creationTime - leftVertices.back().creationTime;
    _mesh.Clear();
    // A cap adds CAP_SEGMENTS + 1 vertices: for 8 segments, a centre, 7 rim points and the second
    // apex make 9, so 18 for both ends.
    const std::size_t capVertices = 2 * (CAP_SEGMENTS + 1);
    _mesh.vertices.reserve(2 * pairs + capVertices);
    _mesh.uv.reserve(2 * pairs + capVertices);
    _mesh.vertices.resize(2 * pairs);
    _mesh.uv.resize(2 * pairs);
    _mesh.triangles.reserve(6 * (pairs - 1) + 6 * CAP_SEGMENTS);
    std::size_t i = 0;
    auto right = rightVertices.begin();
    for (auto left = leftVertices.begin(); left != leftVertices.end(); ++left, ++right, ++i) {
        _mesh.vertices[2 * i] = left->Position;
        _mesh.vertices[2 * i + 1] = right->Position;
        // The texture runs from the newest pair to the oldest by age. Pairs made at 9.5 and 10
        // give 1 and 0 when built at 10, and 1.5 and 0.5 when built at 10.25, so u can exceed 1.
        // Equal creation times would divide by 0 and use 0 instead.
        const float u = span != 0 ? (now - left->creationTime) / span : 0.0f;
        _mesh.uv[2 * i] = {u, 0};
        _mesh.uv[2 * i + 1] = {u, 1};
    }
    // The gap between two pairs is a quad split into two triangles: for k = 1 they are 0, 1, 3 and
    // 0, 3, 2.
    for (std::size_t k = 1; k < pairs; ++k) {
        const int a = static_cast<int>(2 * k);
        _mesh.triangles.insert(_mesh.triangles.end(), {a - 2, a - 1, a + 1, a - 2, a + 1, a});
    }
    // The caps read the pair vertices and their texture coordinates, so they come after both are
    // filled. The second argument is the next pair inward, which tells AddCap which way is
    // outward.
    AddCap(0, 1);
    AddCap(pairs - 1, pairs - 2);
    if (colliderEnabled) {
        _colliderPath.assign(2 * pairs, engine::Vector2{});
        i = 0;
        right = rightVertices.begin();
        for (auto left = leftVertices.begin(); left != leftVertices.end(); ++left, ++right, ++i) {
            _colliderPath[i] = {left->Position.x, left->Position.y};
            // The right edge is filled from the end so the outline closes without crossing: with 3
            // pairs, the left points take 0, 1, 2 and the right ones 5, 4, 3.
            _colliderPath[2 * pairs - 1 - i] = {right->Position.x, right->Position.y};
        }
        PushToCollider();
    }
    PushToRenderer();
    ++_version;
}

// A half disc on an end pair, outward from the ribbon, so the ink has rounded ends. Only the
// drawing gets it: the collider keeps the outline of the pairs.
void TrailRendererWith2DCollider::AddCap(std::size_t end, std::size_t neighbour) {
    const engine::Vector3 left = _mesh.vertices[2 * end], right = _mesh.vertices[2 * end + 1];
    const engine::Vector3 centre = (left + right) * 0.5f;
    const float radius = (right - left).magnitude() * 0.5f;
    // An end tapered to almost nothing gets no cap, which also avoids dividing by a zero radius.
    if (!(radius > 1e-4f)) return;
    const engine::Vector3 across = (right - left) / (2 * radius);
    engine::Vector3 out{-across.y, across.x, 0};
    const engine::Vector3 inner = (_mesh.vertices[2 * neighbour] + _mesh.vertices[2 * neighbour + 1]) * 0.5f;
    if (engine::Vector3::Dot(out, inner - centre) > 0) out = out * -1.0f;
    // The rim keeps the texture row of the edge it starts from (0 from the left, 1 from the
    // right; the apex is there twice) and the centre takes the middle row, so the ink's border
    // runs round the end as it runs along the sides.
    const float u = _mesh.uv[2 * end].x;
    const int c = static_cast<int>(_mesh.vertices.size());
    _mesh.vertices.push_back(centre);
    _mesh.uv.push_back({u, 0.5f});
    int previous = static_cast<int>(2 * end);
    for (int k = 1; k <= CAP_SEGMENTS; ++k) {
        int next = static_cast<int>(2 * end + 1);
        if (k < CAP_SEGMENTS) {
            // The angle sweeps from the left edge at 0 through the outward apex at half of PI to
            // the right edge at PI. The last step reuses the pair's right vertex rather than
            // making a point.
            const float a = engine::Mathf::PI * static_cast<float>(k) / CAP_SEGMENTS;
            const engine::Vector3 p = centre + (across * -std::cos(a) + out * std::sin(a)) * radius;
            next = static_cast<int>(_mesh.vertices.size());
            _mesh.vertices.push_back(p);
            _mesh.uv.push_back({u, 2 * k <= CAP_SEGMENTS ? 0.0f : 1.0f});
            // The apex is hit exactly only for an even CAP_SEGMENTS (k = 4 of 8). With an odd
            // count one triangle would stretch across both texture rows.
            if (2 * k == CAP_SEGMENTS) {
                _mesh.triangles.insert(_mesh.triangles.end(), {c, previous, next});
                // The apex again, on the right half's row.
                previous = static_cast<int>(_mesh.vertices.size());
                _mesh.vertices.push_back(p);
                _mesh.uv.push_back({u, 1.0f});
                continue;
            }
        }
        _mesh.triangles.insert(_mesh.triangles.end(), {c, previous, next});
        previous = next;
    }
}

void TrailRendererWith2DCollider::PushToRenderer() {
    engine::MeshRenderer* r = _renderer.Get();
    if (!r) return;
    engine::Mesh* m = r->mesh();
    m->Clear();
    m->vertices = _mesh.vertices;
    m->uv = _mesh.uv;
    m->triangles = _mesh.triangles;
    m->RecalculateBounds();
}

void TrailRendererWith2DCollider::PushToCollider() {
    if (engine::PolygonCollider2D* col = _col.Get()) col->SetRibbonPath(0, _colliderPath);
}

// Starting again from the tip's present position means a tip that was moved elsewhere draws no
// line from its old place. The empty outline is pushed even while colliderEnabled is off, unlike
// in BuildRibbon, so no old shape stays in the collider.
void TrailRendererWith2DCollider::ResetMesh() {
    centerPositions = {transform()->position()};
    leftVertices.clear();
    rightVertices.clear();
    _mesh.Clear();
    _colliderPath.clear();
    PushToRenderer();
    PushToCollider();
    if (engine::TrailRenderer* platform = trailRenderer.Get()) platform->Clear();
    ++_version;
}

void TrailRendererWith2DCollider::ChangeTrailMaterial(engine::Material* material) {
    trailMaterial = material;
    if (!_col.Get()) return; // before the ribbon exists, only recorded
    if (engine::MeshRenderer* r = _renderer.Get()) r->sharedMaterial = trailMaterial;
}

void TrailRendererWith2DCollider::ChangeColliderTrigger(bool isTrigger) {
    colliderIsTrigger = isTrigger;
    if (engine::PolygonCollider2D* col = _col.Get()) col->SetIsTrigger(isTrigger);
}

// The flag is kept besides being passed on, because BuildRibbon reads it to decide whether to make
// an outline at all.
void TrailRendererWith2DCollider::ChangeColliderEnabled(bool isEnabled) {
    colliderEnabled = isEnabled;
    if (engine::PolygonCollider2D* col = _col.Get()) col->SetEnabled(isEnabled);
}

void TrailRendererWith2DCollider::VisitFields(engine::FieldVisitor& v) {
    v.Field("trailMaterial", trailMaterial);
    v.Field("lifeTime", lifeTime);
    v.Field("changeTime", changeTime);
    v.Field("widthStart", widthStart);
    v.Field("widthEnd", widthEnd);
    v.Field("vertexDistanceMin", vertexDistanceMin);
    v.Field("renderDirection", renderDirection);
    v.Field("colliderIsTrigger", colliderIsTrigger);
    v.Field("colliderEnabled", colliderEnabled);
    v.Field("pausing", pausing);
    v.Field("colliderSurfaceArc", colliderSurfaceArc);
    v.Field("trailColor", trailColor);
    v.Field("sortingOrder", sortingOrder);
}

} // namespace Quillrun
