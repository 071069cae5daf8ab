#pragma once
// The 2D physics world's settings and queries: gravity, the 32 x 32 layer collision
// matrix, ray casts and overlap tests. Everything in game units; queries see the
// world as of the last sync (changes made inside a contact hook show after it).
#include <cstdint>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr; // null: no hit
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f; // 0 when the ray starts inside the collider
    float fraction = 0.0f; // distance over the cast's length
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;
    static constexpr float INFINITY_DISTANCE = 1.0e6f; // the longest cast, game units

    // Units per second squared; (0, -9.81) after start-up.
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
    // Whether queries report triggers (true after start-up).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The layer matrix: every pair collides after start-up.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Layers that `layer` collides with.
    static LayerMask GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, LayerMask mask);

    // The first collider along the ray within distance whose object's layer is in the
    // mask. A ray that starts inside a collider hits it at distance 0, at the origin,
    // with the normal against the ray.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = INFINITY_DISTANCE,
                                LayerMask layerMask = ALL_LAYERS);
    // Every hit, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = INFINITY_DISTANCE,
                                                LayerMask layerMask = ALL_LAYERS);
    static Collider2D* OverlapPoint(Vector2 point, LayerMask layerMask = ALL_LAYERS);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, LayerMask layerMask = ALL_LAYERS);
    static Collider2D* OverlapCircle(Vector2 center, float radius, LayerMask layerMask = ALL_LAYERS);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, LayerMask layerMask = ALL_LAYERS);

    // Applies pending changes to the world now (also done before every step and query).
    static void SyncTransforms();
};

} // namespace engine
