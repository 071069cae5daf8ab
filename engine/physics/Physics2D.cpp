/*
 * Forwards the static calls to the one PhysicsWorld, which holds the settings and runs the
 * queries; nothing is kept here. Both layer setters end in SetLayerMask, which keeps the matrix
 * symmetric and marks the filters for the next sync. The single-result overlap calls ask for the
 * first collider and turn an empty list into null, while the All forms pass the whole list on.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::PhysicsWorld;

Vector2 Physics2D::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics2D::SetGravity(Vector2 gravity) { PhysicsWorld::Get().SetGravity(gravity); }
bool Physics2D::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().queriesHitTriggers = hit; }

// Rewrites layer1's row with one bit changed, and SetLayerMask mirrors it into layer2's row:
// ignoring layer 5 from layer 3 clears bit 5 of row 3 and bit 3 of row 5. Layers outside 0 to 31
// change nothing, which also keeps the shift in range.
void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    PhysicsWorld& w = PhysicsWorld::Get();
    std::uint32_t mask = w.LayerMaskOf(layer1);
    mask = ignore ? mask & ~(1u << layer2) : mask | (1u << layer2);
    w.SetLayerMask(layer1, mask);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !PhysicsWorld::Get().LayersCollide(layer1, layer2);
}

LayerMask Physics2D::GetLayerCollisionMask(int layer) { return PhysicsWorld::Get().LayerMaskOf(layer); }
void Physics2D::SetLayerCollisionMask(int layer, LayerMask mask) { PhysicsWorld::Get().SetLayerMask(layer, mask); }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask layerMask) {
    return PhysicsWorld::Get().Raycast(origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                LayerMask layerMask) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, distance, layerMask);
}

// Among several colliders under the point this gives whichever one the solver's tree reports
// first, not the topmost.
Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask layerMask) {
    const auto found = PhysicsWorld::Get().OverlapPoint(point, layerMask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, LayerMask layerMask) {
    return PhysicsWorld::Get().OverlapPoint(point, layerMask, false);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, LayerMask layerMask) {
    const auto found = PhysicsWorld::Get().OverlapCircle(center, radius, layerMask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, LayerMask layerMask) {
    return PhysicsWorld::Get().OverlapCircle(center, radius, layerMask, false);
}

void Physics2D::SyncTransforms() { PhysicsWorld::Get().Sync(); }

} // namespace engine
