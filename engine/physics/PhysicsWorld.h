#pragma once
// Engine-internal: the one Box2D world behind the physics components. It keeps the
// components' solver objects in line with the scene (sync), steps, writes poses back,
// tracks contacts per collider pair and hands the enter/stay/exit hooks to scripts.
// The solver is never changed while it steps or while hooks run: components only
// mark themselves dirty and the next sync applies it. Game code uses Physics2D.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"

class b2World;
class b2Fixture;
class b2Body;
class b2Joint;

namespace engine {
class Collider2D;
class HingeJoint2D;
class Rigidbody2D;
class GameObject;
class Script;
} // namespace engine

namespace engine::detail {

class PhysicsWorld {
public:
    static PhysicsWorld& Get();
    // How far outside a polygon piece its drawn outline lies (solver units).
    static const float POLYGON_SKIN;
    ~PhysicsWorld();

    // A fresh world with the start-up settings (engine start).
    void Reset();
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(HingeJoint2D& joint);
    void Unregister(HingeJoint2D& joint);

    // Brings the solver in line with the components; skipped (left for later) while
    // the solver steps or hooks run.
    void Sync();
    // Sync for a query: nothing when no transform, layer or physics component changed
    // since the last sync (a run of queries between two steps syncs once).
    void SyncForQuery();
    // A physics component or a world setting changed: the next query syncs.
    void NoteChange() { ++changes_; }
    // One fixed step of dt seconds: sync, solve, write poses back, diff contacts.
    void Step(float dt);
    // Calls the enter/stay/exit hooks of the last step, then applies what they changed.
    void DispatchContacts();
    // Around the frame's drawing: interpolated bodies' Transforms to their drawn poses
    // and back to their physics poses.
    void ShowDrawnPoses();
    void RestorePhysicsPoses();

    bool IsBusy() const;
    std::uint32_t epoch() const { return epoch_; }
    b2World* world() { return world_.get(); }

    Vector2 gravity() const { return gravity_; }
    void SetGravity(Vector2 gravity);
    bool queriesHitTriggers = true;
    bool LayersCollide(int a, int b) const;
    std::uint32_t LayerMaskOf(int layer) const;
    void SetLayerMask(int layer, std::uint32_t mask);

    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t mask);
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, std::uint32_t mask);
    std::vector<Collider2D*> OverlapPoint(Vector2 point, std::uint32_t mask, bool firstOnly);
    std::vector<Collider2D*> OverlapCircle(Vector2 center, float radius, std::uint32_t mask, bool firstOnly);
    bool Touching(const Collider2D& a, const Collider2D& b) const;

    // The collider behind a solver piece (null once it is gone).
    static Collider2D* ColliderOf(const b2Fixture* fixture);
    // Removes a collider's pieces (and own body) from the solver.
    void RemoveFromWorld(Collider2D& collider);
    void RemoveFromWorld(Rigidbody2D& body);
    void RemoveFromWorld(HingeJoint2D& joint);
    // The solver let go of a joint with one of its bodies.
    void JointGone(b2Joint* joint);

    struct ContactEvent;
    struct PairState;

private:
    PhysicsWorld();
    template <class T> static void AddListed(std::vector<T*>& list, T& item, std::uint32_t epoch);
    template <class T> static void RemoveListed(std::vector<T*>& list, T& item);
    void EnsureWorld();
    void SyncBody(Rigidbody2D& rb);
    void SyncCollider(Collider2D& c);
    void CreateBody(Rigidbody2D& rb);
    void ApplyBodySettings(Rigidbody2D& rb);
    void ApplyMass(Rigidbody2D& rb);
    void ApplyPending(Rigidbody2D& rb);
    void SyncJoint(HingeJoint2D& j);
    void CreateJoint(HingeJoint2D& j, Rigidbody2D& own, b2Body* other);
    b2Body* GroundBody();
    void Rebuild(Collider2D& c);
    void ApplyMaterial(Collider2D& c);
    void DestroyFixtures(Collider2D& c);
    void WriteBack();
    void GatherContacts();
    void OverlapPass(std::vector<struct Touch>& touches);
    bool Accepts(const Collider2D& c, std::uint32_t mask) const;
    RaycastHit2D HitAt(Collider2D& c, Vector2 point, Vector2 normal, float distance, float fraction) const;

    std::unique_ptr<b2World> world_;
    std::unique_ptr<class LayerContactFilter> filter_;
    std::unique_ptr<class OneWayContacts> oneWay_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<HingeJoint2D*> joints_;
    // Joints whose component went while the solver was locked: freed at the next sync.
    std::vector<b2Joint*> orphanJoints_;
    // The static body world-anchored joints hold to.
    b2Body* ground_ = nullptr;
    std::unique_ptr<class JointFarewell> farewell_;
    std::uint32_t epoch_ = 1;
    std::uint32_t bodiesEpoch_ = 1;
    Vector2 gravity_{0.0f, -9.81f};
    std::uint32_t layerMasks_[32];
    bool filtersDirty_ = false;
    std::uint64_t changes_ = 1;       // moves on with NoteChange
    std::uint64_t syncedChanges_ = 0; // changes_ at the last whole sync
    std::uint64_t syncedScene_ = 0;   // SceneChanges::Count() then
    bool syncing_ = false;
    bool stepping_ = false;
    bool dispatching_ = false;
    float lastStep_ = 0.02f;
    std::uint32_t stamp_ = 0;
    std::uint32_t dispatchStamp_ = 0;
    std::unordered_map<std::uint64_t, std::unique_ptr<PairState>> pairs_;
    std::vector<ContactEvent> events_, dispatched_;
    std::vector<Ref<Script>> calling_; // the listeners of the receiver being dispatched to
};

} // namespace engine::detail
