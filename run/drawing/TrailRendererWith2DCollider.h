#pragma once
// The drawn stroke on the brush tip: pairs of edge points laid along the tip's
// path become a ribbon mesh and the outline of a polygon collider, so the
// character can ride what was drawn. Pairs age: their width moves from
// widthStart to widthEnd after changeTime, and they drop off after lifeTime.
#include <list>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
class MeshRenderer;
class PolygonCollider2D;
class TrailRenderer;
} // namespace engine

namespace Quillrun {

// One edge point of the ribbon.
struct Vertex {
    engine::Vector3 centerPosition;
    engine::Vector3 derivedDirection;
    float creationTime = 0;
    engine::Vector3 Position;

    float TimeAlive() const;
    void AdjustWidth(float width) { Position = centerPosition + derivedDirection * width; }
};

// The ribbon as built in the last rebuild (vertices, texture coordinates, triangles): the
// ribbon's 2 vertices per pair and their triangles first, then a rounded cap on each end.
struct StrokeMeshData {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    std::vector<int> triangles;
    void Clear() {
        vertices.clear();
        uv.clear();
        triangles.clear();
    }
};

class TrailRendererWith2DCollider : public engine::Script {
public:
    static constexpr int STROKE_LAYER = 9;
    // Each rounded end is a half disc of this many triangles.
    static constexpr int CAP_SEGMENTS = 8;
    static inline engine::Ref<TrailRendererWith2DCollider> instance;

    engine::Ref<engine::Material> trailMaterial;
    float lifeTime = 1;
    float changeTime = 0.5f;
    float widthStart = 1;
    float widthEnd = 1;
    float vertexDistanceMin = 0.1f;
    engine::Vector3 renderDirection{0, 0, -1};
    bool colliderIsTrigger = true;
    bool colliderEnabled = true;
    bool pausing = false;
    // Contact rule of the ribbon's collider: it carries bodies only on contacts whose
    // normal lies within half this arc of up (360: solid from every side).
    float colliderSurfaceArc = 360;
    // The ribbon's tint where its material gives no colour, and its order among the world's
    // sprites when the tip has no trail renderer to take it from.
    engine::Color trailColor{0.12f, 0.16f, 0.45f, 1};
    int sortingOrder = 8;

    std::list<engine::Vector3> centerPositions;
    std::list<Vertex> leftVertices;
    std::list<Vertex> rightVertices;
    // The tip's own trail renderer, when it has one: the ribbon's sorting source, cleared with it.
    engine::Ref<engine::TrailRenderer> trailRenderer;

    const StrokeMeshData& mesh() const { return _mesh; }
    // The collider's single path: along the left edge newest to oldest, back along the right.
    const std::vector<engine::Vector2>& colliderPath() const { return _colliderPath; }
    engine::GameObject* trailObject() const { return _trail.Get(); }
    engine::MeshRenderer* ribbonRenderer() const;
    // Counts rebuilds, so views of the ribbon re-read only when it changed.
    unsigned version() const { return _version; }

    void ResetMesh();
    void ChangeTrailMaterial(engine::Material* material);
    void ChangeColliderTrigger(bool isTrigger);
    void ChangeColliderEnabled(bool isEnabled);
    // One frame of the stroke: add a pair, drop old ones, rebuild when either happened.
    void Tick();

    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void Update() override;

private:
    bool TryAddPair();
    bool TryRemovePairs();
    void SetWidths();
    void BuildRibbon();
    void AddCap(std::size_t end, std::size_t neighbour);
    void PushToRenderer();
    void PushToCollider();

    engine::Ref<engine::GameObject> _trail;
    engine::Ref<engine::MeshRenderer> _renderer;
    engine::Ref<engine::PolygonCollider2D> _col;
    StrokeMeshData _mesh;
    std::vector<engine::Vector2> _colliderPath;
    unsigned _version = 0;
};

} // namespace Quillrun
