/*
 * Runs the 2D simulation on Box2D and keeps it in step with the scene. Components register in
 * lists; Sync then brings bodies, colliders, masses, pending forces and joints into the solver in
 * that order, using versions, dirty flags and epochs to pass over what did not change. Step syncs,
 * advances the solver, writes poses back to the Transforms and gathers contact events, which
 * DispatchContacts later hands to scripts. Queries sync first if something changed. While a sync,
 * step or dispatch is running Sync does nothing, so changes made in a hook wait for the sync that
 * ends the dispatch.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Layers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Outline.h"
#include "engine/physics/PhysicsScale.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::detail {

namespace {

constexpr float S = PHYSICS_METRES_PER_UNIT;
constexpr float U = PHYSICS_UNITS_PER_METRE;

// For lengths and whatever scales with one length: velocities, forces, impulses, gravity. 10 units
// become 0.5 m. Torques and angular impulses hold a length twice and need S * S instead.
b2Vec2 ToSolver(Vector2 v) { return {v.x * S, v.y * S}; }
Vector2 FromSolver(const b2Vec2& v) { return {v.x * U, v.y * U}; }
bool Finite(float f) { return std::isfinite(f); }
bool Finite(Vector2 v) { return Finite(v.x) && Finite(v.y); }
float Clean(float v, float fallback = 0.0f) { return Finite(v) ? v : fallback; }
float NonNegative(float v) { return Finite(v) && v > 0.0f ? v : 0.0f; }

// Counter-clockwise angle about z of a rotation, radians (the turn it gives the x axis).
float Angle2D(Quaternion q) {
    const Vector3 x = q * Vector3::right();
    return std::atan2(x.y, x.x);
}

// The absolute value is there because q and -q are the same rotation. The tolerance lets turns of
// up to about a thousandth of a radian pass as equal, so rounding in a relative rotation does not
// rebuild a collider.
bool SameRotation(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-7f; }
// Within a ten-thousandth of a unit, as the compared length is squared. A NaN component makes this
// false, and SyncCollider relies on that to force the first placement of a static collider.
bool Near(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-8f; }
bool Exactly(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Exactly(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// On a live, active object and enabled (the lifecycle's view), and not on its way out.
bool Live(const Component& c) {
    const GameObject* g = c.gameObject();
    return g && c.isLive() && !c.isBeingDestroyed() && !g->isBeingDestroyed();
}

// The same key whichever way round the pair comes: ids 7 and 3 and ids 3 and 7 both give 3 in the
// high half and 7 in the low half. Solver contacts and the overlap pass can name a pair in either
// order, and pairs_ must find one entry for both.
std::uint64_t PairKey(const Collider2D& a, const Collider2D& b) {
    auto ia = static_cast<std::uint32_t>(a.GetInstanceID()), ib = static_cast<std::uint32_t>(b.GetInstanceID());
    if (ia > ib) std::swap(ia, ib);
    return (static_cast<std::uint64_t>(ia) << 32) | ib;
}

// Spacing and area limits for the outline code, tied to the solver's own slop: corners nearer than
// that (0.1 unit at this scale) are merged before they reach a polygon.
const physics::OutlineLimits LIMITS{b2_linearSlop, b2_linearSlop* b2_linearSlop};

// Resting contacts settle with the solver's skins just touching; shrinking each
// polygon by its skin lets resting outlines meet as drawn.
constexpr float POLYGON_INSET = b2_polygonRadius;

} // namespace

// Takes the place of Box2D's category and mask bits with the layer matrix. It reads the layer
// cached on the collider, so a new layer on the object counts once SyncCollider has copied it and
// refiltered the pieces. A piece whose collider pointer was cleared touches nothing.
class LayerContactFilter : public b2ContactFilter {
public:
    explicit LayerContactFilter(const PhysicsWorld& w) : world_(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider2D* ca = PhysicsWorld::ColliderOf(a);
        const Collider2D* cb = PhysicsWorld::ColliderOf(b);
        return ca && cb && world_.LayersCollide(ca->layer_, cb->layer_);
    }

private:
    const PhysicsWorld& world_;
};

// Lets bodies through one-way colliders from the sides the surface arc leaves out.
// Box2D asks again before every solve, so a body that passed in through a side is
// carried as soon as it meets the surface from within the arc.
class OneWayContacts : public b2ContactListener {
public:
    // Disabling a contact here lasts for the current step, as Box2D enables it again at the next
    // update. The world normal points from a to b, so it is the outward direction for a and has to
    // be negated for b. Either side may refuse the contact. GatherContacts skips refused ones, so
    // scripts hear nothing of them.
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        const Collider2D* a = PhysicsWorld::ColliderOf(contact->GetFixtureA());
        const Collider2D* b = PhysicsWorld::ColliderOf(contact->GetFixtureB());
        if (!a || !b || !(a->IsOneWay() || b->IsOneWay())) return;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const Vector2 n(wm.normal.x, wm.normal.y); // from a toward b
        if ((a->IsOneWay() && !Within(*a, n)) || (b->IsOneWay() && !Within(*b, -n))) contact->SetEnabled(false);
    }

private:
    // Whether the normal out of the collider lies within half its arc of its up.
    static bool Within(const Collider2D& c, Vector2 outward) {
        // Compares cosines, so no angle is computed from the normal. With an arc of 180 the limit
        // is cos 90, about 0: a normal straight up gives 1 and is held, one pointing down gives -1
        // and is let through. The small slack keeps a normal exactly on the edge of the arc inside
        // it. A zero-length normal or up vector counts as within, so the contact stays solid.
        const Transform* t = c.transform();
        const Vector3 up3 = t ? t->up() : Vector3::up();
        const Vector2 up(up3.x, up3.y);
        const float len = outward.magnitude() * up.magnitude();
        if (!(len > 0.0f)) return true;
        const float cosine = Vector2::Dot(outward, up) / len;
        return cosine >= std::cos(c.surfaceArc() * 0.5f * Mathf::Deg2Rad) - 1e-6f;
    }
};

// Hears the solver free joints along with a body, so no component keeps a dangling one.
class JointFarewell : public b2DestructionListener {
public:
    explicit JointFarewell(PhysicsWorld& w) : world_(w) {}
    // Box2D calls this when destroying a body takes its joints along, not when DestroyJoint is
    // called directly. That is why RemoveFromWorld for a joint clears the component's pointer
    // itself.
    void SayGoodbye(b2Joint* joint) override { world_.JointGone(joint); }
    void SayGoodbye(b2Fixture*) override {}

private:
    PhysicsWorld& world_;
};

struct Touch {
    Collider2D* a;
    Collider2D* b;
    b2Contact* contact; // null for pairs found by the overlap pass
};

// A snapshot of one touching or parted pair, taken right after the step. Refs are held instead of
// plain pointers because hooks run later and may destroy either side; Get then gives null. Point
// positions and separations are already in game units.
struct PhysicsWorld::ContactEvent {
    enum Kind { Enter, Stay, Exit } kind = Enter;
    bool trigger = false;
    Ref<Collider2D> a, b;
    Ref<Rigidbody2D> bodyA, bodyB;
    Vector2 velocityA, velocityB;
    struct Point {
        Vector2 point;
        float separation;
    };
    // Inline: a step reports hundreds of pairs and each has a few points at most.
    static constexpr int MAX_POINTS = 8;
    Point points[MAX_POINTS];
    int pointCount = 0;
    Vector2 normal; // from a toward b
    // Filled for Enter and Stay. Exit events leave it 0, as their pair has already been erased
    // from pairs_.
    std::uint64_t key = 0;
};

// What is remembered of a pair from one step to the next. stamp names the last gathering that saw
// it; a pair with an older stamp has parted. eventIndex is meaningful just while the stamp is the
// current one. trigger is fixed when the pair begins, so its exit goes to the same kind of hook as
// its enter even if the collider is switched in between.
struct PhysicsWorld::PairState {
    Ref<Collider2D> a, b;
    Ref<Rigidbody2D> bodyA, bodyB;
    bool trigger = false;
    std::uint32_t stamp = 0;
    std::size_t eventIndex = 0;
};

const float PhysicsWorld::POLYGON_SKIN = POLYGON_INSET;

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components still alive at process exit unregister from it.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

// Every layer collides with every other until Reset puts in the default masks. The filter and
// listeners are made here, ahead of any solver, because EnsureWorld hands the solver plain
// pointers to them and they serve each new solver after a Reset.
PhysicsWorld::PhysicsWorld() {
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), 0xFFFFFFFFu);
    filter_ = std::make_unique<LayerContactFilter>(*this);
    oneWay_ = std::make_unique<OneWayContacts>();
    farewell_ = std::make_unique<JointFarewell>(*this);
}

// Defined here because ContactEvent and PairState, which the containers hold, are complete only in
// this file.
PhysicsWorld::~PhysicsWorld() = default;

// Starts over with no solver; the next Sync creates one. Pointers into the old solver are dropped
// first, since freeing a b2World does not report its joints to the destruction listener. The
// components stay registered and are marked dirty, so that Sync builds them again. Raising epoch_
// makes what they remember count as stale, and removal code then forgets pointers instead of
// freeing them. Open pairs are forgotten without an exit event.
void PhysicsWorld::Reset() {
    NoteChange();
    // Components left from an earlier run keep no pointers into the old solver.
    for (Collider2D* c : colliders_) {
        c->body_ = c->ownBody_ = nullptr;
        c->rigidbody_ = nullptr;
        c->ForgetPieces();
        c->dirty_ = true;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->body_ = nullptr;
        rb->colliders_.clear();
        rb->dirty_ = rb->massDirty_ = true;
    }
    for (HingeJoint2D* j : joints_) {
        j->joint_ = nullptr;
        j->dirty_ = true;
    }
    orphanJoints_.clear();
    ground_ = nullptr;
    pairs_.clear();
    events_.clear();
    world_.reset();
    ++epoch_;
    ++bodiesEpoch_;
    gravity_ = {0.0f, -9.81f};
    queriesHitTriggers = true;
    for (int i = 0; i < 32; ++i) layerMasks_[i] = LayerMask::DefaultCollisionMask(i);
    filtersDirty_ = false;
    syncing_ = stepping_ = dispatching_ = false;
}

// Created on first need, so gravity set earlier is held in gravity_ and handed over here.
void PhysicsWorld::EnsureWorld() {
    if (world_) return;
    world_ = std::make_unique<b2World>(ToSolver(gravity_));
    world_->SetContactFilter(filter_.get());
    world_->SetContactListener(oneWay_.get());
    world_->SetDestructionListener(farewell_.get());
}

// Guards Sync and Step against being entered again from solver callbacks or script hooks. IsLocked
// covers the time inside the solver's own step, when bodies and pieces may not be created or
// destroyed.
bool PhysicsWorld::IsBusy() const { return syncing_ || stepping_ || dispatching_ || (world_ && world_->IsLocked()); }

// --- registration -------------------------------------------------------------------

// Components know their place in the world's list, so leaving it is a swap with the last.
template <class T> void PhysicsWorld::AddListed(std::vector<T*>& list, T& item, std::uint32_t epoch) {
    // index_ must match the item's position in the list at all times, since RemoveListed trusts it
    // without searching.
    item.index_ = static_cast<int>(list.size());
    item.epoch_ = epoch;
    list.push_back(&item);
}
// With four items, removing index 1 moves the item at index 3 into slot 1 and gives it index 1.
// When the item is itself the last, it is written over itself and popped, so its own index_ has to
// be set to -1 at the very end. A negative index means not listed, and a second call does nothing.
// The order of the list is not kept.
template <class T> void PhysicsWorld::RemoveListed(std::vector<T*>& list, T& item) {
    if (item.index_ < 0) return;
    T* last = list.back();
    list[static_cast<std::size_t>(item.index_)] = last;
    last->index_ = item.index_;
    list.pop_back();
    item.index_ = -1;
}

void PhysicsWorld::Register(Collider2D& c) { AddListed(colliders_, c, epoch_); NoteChange(); }
void PhysicsWorld::Register(Rigidbody2D& rb) { AddListed(bodies_, rb, epoch_); NoteChange(); }
void PhysicsWorld::Register(HingeJoint2D& j) { AddListed(joints_, j, epoch_); NoteChange(); }

void PhysicsWorld::Unregister(HingeJoint2D& j) {
    NoteChange();
    RemoveFromWorld(j);
    RemoveListed(joints_, j);
}

// Solver pieces go first, while the collider still holds its pointers to them; after this, neither
// the solver nor the list names it. The joint and body versions work the same way.
void PhysicsWorld::Unregister(Collider2D& c) {
    NoteChange();
    RemoveFromWorld(c);
    RemoveListed(colliders_, c);
}

void PhysicsWorld::Unregister(Rigidbody2D& rb) {
    NoteChange();
    RemoveFromWorld(rb);
    RemoveListed(bodies_, rb);
}

// Null for a null fixture and for one whose pointer was cleared because its collider left while
// the solver was locked. Callers test the result before using it.
Collider2D* PhysicsWorld::ColliderOf(const b2Fixture* fixture) {
    return fixture ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer) : nullptr;
}

// --- removal ------------------------------------------------------------------------

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    // Pieces are freed one by one, which suits a body shared with other colliders. The epoch test
    // keeps this from touching pieces of a solver that is already gone. The body's mass is the sum
    // over its colliders, so it has to be worked out again.
    if (c.body_ && c.epoch_ == epoch_ && world_) {
        for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    }
    c.ForgetPieces();
    if (c.rigidbody_) c.rigidbody_->massDirty_ = true;
}

// Detaches the collider from its body but leaves it registered and dirty, so the next sync gives
// it a home again if it is live. Calling it on a collider that has no pieces just resets its
// state.
void PhysicsWorld::RemoveFromWorld(Collider2D& c) {
    if (c.epoch_ != epoch_) {
        // Pointers into an earlier solver: nothing to free.
        c.body_ = c.ownBody_ = nullptr;
        c.ForgetPieces();
        c.rigidbody_ = nullptr;
        c.epoch_ = epoch_;
        c.dirty_ = true;
        return;
    }
    if (world_ && world_->IsLocked()) {
        // Only reachable from a destructor run inside the solver: the pieces stay
        // but no longer name the collider.
        for (b2Fixture* f : c.fixtures_) f->GetUserData().pointer = 0;
    } else if (c.ownBody_ && world_) {
        // Its own body goes with all its pieces at once (one by one, each walks the body's list).
        world_->DestroyBody(c.ownBody_);
    } else {
        DestroyFixtures(c);
    }
    c.ForgetPieces();
    // The body keeps plain pointers to its colliders, and ApplyMass and OverlapPass walk them, so
    // a collider that leaves must be taken off that list.
    if (c.rigidbody_) {
        auto& list = c.rigidbody_->colliders_;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        c.rigidbody_->massDirty_ = true;
    }
    c.body_ = c.ownBody_ = nullptr;
    c.rigidbody_ = nullptr;
    c.dirty_ = true;
}

// Also used when a body is merely switched off, so the motion is saved for its return: 2 m/s is
// stored as 40 units per second, and CreateBody starts the new body with it. A velocity that code
// set but no sync has applied yet wins over the solver's. Destroying the body takes its pieces and
// joints along, and the joints report through JointFarewell. bodiesEpoch_ moves on so that
// colliders search for their body again.
void PhysicsWorld::RemoveFromWorld(Rigidbody2D& rb) {
    if (rb.epoch_ != epoch_) {
        rb.body_ = nullptr;
        rb.colliders_.clear();
        rb.epoch_ = epoch_;
        return;
    }
    // Its colliders' pieces go with the body; they look for a new home at the next sync.
    for (Collider2D* c : rb.colliders_) {
        if (world_ && world_->IsLocked()) {
            for (b2Fixture* f : c->fixtures_) f->GetUserData().pointer = 0;
        }
        c->ForgetPieces();
        c->body_ = nullptr;
        c->rigidbody_ = nullptr;
        c->dirty_ = true;
    }
    rb.colliders_.clear();
    if (rb.body_) {
        b2Body* body = rb.body_;
        if (!rb.velocityPending_) rb.pendingVelocity_ = FromSolver(body->GetLinearVelocity());
        rb.velocityPending_ = false;
        rb.pendingAngularVelocity_ = body->GetAngularVelocity() * Mathf::Rad2Deg;
        if (world_ && !world_->IsLocked()) world_->DestroyBody(body);
        rb.body_ = nullptr;
        ++bodiesEpoch_;
    }
    rb.dirty_ = rb.massDirty_ = true;
}

// A locked solver cannot destroy a joint, so it is cut off from the component and queued in
// orphanJoints_ for the next sync. Clearing the user pointer lets JointGone tell such an orphan
// from a joint that still has its component.
void PhysicsWorld::RemoveFromWorld(HingeJoint2D& j) {
    if (j.joint_ && j.epoch_ == epoch_ && world_) {
        if (world_->IsLocked()) {
            j.joint_->GetUserData().pointer = 0;
            orphanJoints_.push_back(j.joint_);
        } else {
            world_->DestroyJoint(j.joint_);
        }
    }
    j.joint_ = nullptr;
}

// The component is marked dirty, and SyncJoint joins it again once both bodies are back. Without a
// component the joint is a queued orphan that its body has just taken along; it leaves the queue,
// or Sync would destroy it a second time.
void PhysicsWorld::JointGone(b2Joint* joint) {
    if (auto* j = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) {
        j->joint_ = nullptr;
        j->dirty_ = true;
        return;
    }
    orphanJoints_.erase(std::remove(orphanJoints_.begin(), orphanJoints_.end(), joint), orphanJoints_.end());
}

// --- sync ---------------------------------------------------------------------------

void PhysicsWorld::SyncForQuery() {
    // Lets a run of queries between changes share one sync. Two counters are compared, one for
    // physics components and settings and one for the scene, with the values from the last
    // complete sync.
    if (world_ && changes_ == syncedChanges_ && SceneChanges::Count() == syncedScene_) return;
    Sync();
}

// The order matters. Colliders attach to bodies created just before, masses need the colliders'
// finished shapes, impulses need the mass, and joints need both bodies. During a sync, step or
// dispatch the call returns at once and the change stays pending. The index loops read the size on
// each turn, so they remain valid if a list grows while it is walked.
void PhysicsWorld::Sync() {
    if (IsBusy()) return;
    syncing_ = true;
    // Read before the work starts and stored after it: a change that arrives during the sync
    // leaves the counters unequal, so the next query syncs again.
    const std::uint64_t changes = changes_, scene = SceneChanges::Count();
    EnsureWorld();
    for (b2Joint* orphan : orphanJoints_) world_->DestroyJoint(orphan);
    orphanJoints_.clear();
    for (std::size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
    for (std::size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
    if (filtersDirty_) {
        // Every piece is asked again, since a change to the layer matrix can affect pairs that are
        // already in contact.
        for (Collider2D* c : colliders_) {
            for (b2Fixture* f : c->fixtures_) f->Refilter();
        }
        filtersDirty_ = false;
    }
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->body_) continue;
        // Mass goes in before the impulse, because the solver turns an impulse into speed at once.
        // An impulse of 10 on a mass of 2 is 0.5 in solver units, so 0.25 m/s, which is 5 units
        // per second; with the old mass still in place the result would differ.
        if (rb->massDirty_) ApplyMass(*rb);
        ApplyPending(*rb);
    }
    // After the bodies: a joint needs both of its bodies in the world.
    for (std::size_t i = 0; i < joints_.size(); ++i) SyncJoint(*joints_[i]);
    syncing_ = false;
    syncedChanges_ = changes;
    syncedScene_ = scene;
}

// Creates, removes or updates one body so that it matches its component. The Transform's version
// is the cheap test: WriteBack records the version its own move produced, so a body moved only by
// the solver leaves here without any pose being compared.
void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
    if (rb.epoch_ != epoch_) RemoveFromWorld(rb);
    if (!Live(rb)) {
        if (rb.body_) RemoveFromWorld(rb);
        return;
    }
    if (!rb.body_) {
        CreateBody(rb);
        return;
    }
    if (rb.dirty_) ApplyBodySettings(rb);
    const Transform* t = rb.transform();
    if (t->version() == rb.seenVersion_) return;
    rb.seenVersion_ = t->version();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    // The version moved past our own write-back, so code touched the Transform: any
    // change of pose, however small (a clamp), is a teleport the body follows.
    if (!Exactly(p, rb.lastPosition_) || !Exactly(q, rb.lastRotation_)) {
        // A pose with a non-finite position is not passed on, and the body stays where it was. The
        // pose is still remembered below, so the same bad values are not looked at again until the
        // Transform changes.
        if (Finite(Vector2(p.x, p.y))) rb.body_->SetTransform(ToSolver(Vector2(p.x, p.y)), Clean(Angle2D(q)));
        rb.body_->SetAwake(true);
        rb.lastPosition_ = p;
        rb.lastRotation_ = q;
    }
}

// Places the body at the Transform's pose with the velocity kept from its last removal, then
// empties those fields so it is used once. A non-finite position falls back to the origin.
// lastPosition_, lastRotation_ and seenVersion_ are set to the pose just used, or the next
// SyncBody would take it for a teleport.
void PhysicsWorld::CreateBody(Rigidbody2D& rb) {
    const Transform* t = rb.transform();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    b2BodyDef def;
    def.position = Finite(Vector2(p.x, p.y)) ? ToSolver(Vector2(p.x, p.y)) : b2Vec2(0.0f, 0.0f);
    def.angle = Clean(Angle2D(q));
    def.linearVelocity = Finite(rb.pendingVelocity_) ? ToSolver(rb.pendingVelocity_) : b2Vec2(0.0f, 0.0f);
    def.angularVelocity = Clean(rb.pendingAngularVelocity_) * Mathf::Deg2Rad;
    rb.pendingVelocity_ = {};
    rb.pendingAngularVelocity_ = 0.0f;
    rb.body_ = world_->CreateBody(&def);
    rb.epoch_ = epoch_;
    rb.lastPosition_ = p;
    rb.lastRotation_ = q;
    rb.seenVersion_ = t->version();
    // Bodies are synced before colliders, so colliders at or below this object find the new body
    // in the same sync.
    ++bodiesEpoch_;
    ApplyBodySettings(rb);
}

// Negative or non-finite damping becomes 0 and a non-finite gravity scale becomes 0. Anything that
// is neither Kinematic nor Static is dynamic. A body asleep would not feel a new gravity scale, so
// those that can move are woken.
void PhysicsWorld::ApplyBodySettings(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    const b2BodyType type = rb.bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                            : rb.bodyType_ == RigidbodyType2D::Static  ? b2_staticBody
                                                                       : b2_dynamicBody;
    if (b->GetType() != type) b->SetType(type);
    b->SetGravityScale(Clean(rb.gravityScale_));
    b->SetLinearDamping(NonNegative(rb.drag_));
    b->SetAngularDamping(NonNegative(rb.angularDrag_));
    if (b->IsFixedRotation() != rb.freezeRotation_) b->SetFixedRotation(rb.freezeRotation_);
    b->SetBullet(rb.detection_ == CollisionDetectionMode2D::Continuous);
    if (b->IsEnabled() != rb.simulated_) b->SetEnabled(rb.simulated_);
    if (type != b2_staticBody) b->SetAwake(true);
    // Type and rotation changes make the solver recompute mass: put ours back after.
    rb.massDirty_ = true;
    rb.dirty_ = false;
}

// Adds up mass, moment and inertia of the attached colliders, all about the body's origin. Only a
// dynamic body uses them.
void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    rb.massDirty_ = false;
    b2Body* b = rb.body_;
    if (b->GetType() != b2_dynamicBody) return;
    // Sum of the drawn shapes (the solver's own pieces are shrunk by their skin).
    float mass = 0.0f, inertia = 0.0f;
    b2Vec2 moment(0.0f, 0.0f);
    for (const Collider2D* c : rb.colliders_) {
        if (c->body_ != b) continue;
        mass += c->shapeMass_;
        moment += c->shapeMass_ * b2Vec2(c->shapeCenter_.x, c->shapeCenter_.y);
        inertia += c->shapeInertia_;
    }
    b2MassData md;
    md.center = mass > 0.0f ? b2Vec2(moment.x / mass, moment.y / mass) : b2Vec2(0.0f, 0.0f);
    // Moves the inertia from the body's origin to the centre of mass. Two point masses of 1 at x =
    // 0 and x = 2 have mass 2, centre 1 and inertia 4 about the origin, which leaves 4 - 2 * 1 = 2
    // about the centre.
    float centred = inertia - mass * b2Dot(md.center, md.center);
    if (!rb.useAutoMass_ || !(mass > 0.0f)) {
        // Explicit mass: the same spread of matter, scaled to the mass asked for.
        const float wanted = Finite(rb.mass_) && rb.mass_ > 0.0f ? rb.mass_ : 1.0f;
        centred = mass > 0.0f ? centred * (wanted / mass) : 0.0f;
        mass = wanted;
    }
    md.mass = mass;
    // SetMassData expects inertia about the body's origin, so the shift is added back: 4 + 4 * 1 =
    // 8 in the example. When rounding leaves almost nothing about the centre, 0 is passed; Box2D
    // then gives the body no turning at all instead of asserting on an inertia that is not
    // positive.
    md.I = centred > 1e-12f ? centred + mass * b2Dot(md.center, md.center) : 0.0f;
    b->SetMassData(&md);
}

// Hands over what scripts asked for since the last sync. Velocity comes first, so impulses add to
// it rather than being overwritten. The stores are emptied whatever the body's type: forces on a
// body that is not dynamic are dropped, not saved. A force applied by a sync ahead of a query
// stays in the solver's body until the next step uses it.
void PhysicsWorld::ApplyPending(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (rb.velocityPending_) {
        if (b->GetType() != b2_staticBody) b->SetLinearVelocity(ToSolver(rb.pendingVelocity_));
        rb.pendingVelocity_ = {};
        rb.velocityPending_ = false;
    }
    if (b->GetType() == b2_dynamicBody) {
        if (rb.pendingImpulse_ != Vector2::zero() && Finite(rb.pendingImpulse_)) {
            b->ApplyLinearImpulseToCenter(ToSolver(rb.pendingImpulse_), true);
        }
        if (rb.pendingForce_ != Vector2::zero() && Finite(rb.pendingForce_)) {
            b->ApplyForceToCenter(ToSolver(rb.pendingForce_), true);
        }
        // A force of 10 on an arm of 2 units is a torque of 20. In the solver that is 0.5 on 0.1
        // m, 0.05, which is 20 * S * S.
        if (rb.pendingTorque_ != 0.0f) b->ApplyTorque(Clean(rb.pendingTorque_) * S * S, true);
        if (rb.pendingAngularImpulse_ != 0.0f) b->ApplyAngularImpulse(Clean(rb.pendingAngularImpulse_) * S * S, true);
    }
    rb.pendingImpulse_ = rb.pendingForce_ = {};
    rb.pendingTorque_ = rb.pendingAngularImpulse_ = 0.0f;
}

// Works out which two bodies the joint should hold now, removes a joint that no longer fits, then
// creates one if it is wanted and missing. A joint with a null body on either side, or the same
// body on both, is not wanted; it comes back by itself when the bodies do.
void PhysicsWorld::SyncJoint(HingeJoint2D& j) {
    if (j.epoch_ != epoch_) {
        j.joint_ = nullptr;
        j.epoch_ = epoch_;
    }
    Rigidbody2D* own = nullptr;
    b2Body* a = nullptr;
    b2Body* b = nullptr;
    if (Live(j)) {
        own = j.gameObject()->GetComponent<Rigidbody2D>();
        if (!own && !j.warnedNoBody_) {
            Log::Warning("[HingeJoint2D] {0} has no Rigidbody2D on its object; it holds nothing", j.DebugName());
            j.warnedNoBody_ = true;
        }
        a = own ? own->body_ : nullptr;
        // hadConnected_ separates two cases that look alike. A joint that never had a connected
        // body is pinned to the world, while one whose connected body was destroyed holds nothing
        // and is not pinned in its place.
        if (Rigidbody2D* other = j.connectedBody_.Get()) {
            j.hadConnected_ = true;
            b = other->body_;
        } else if (!j.hadConnected_ && a) {
            b = GroundBody();
        }
    }
    const bool wanted = a && b && a != b;
    if (j.joint_ && (!wanted || j.dirty_ || j.joint_->GetBodyA() != a || j.joint_->GetBodyB() != b))
        RemoveFromWorld(j);
    if (wanted && !j.joint_) CreateJoint(j, *own, b);
    j.dirty_ = false;
}

// One shared static body for all joints pinned to the world, made on first use. It belongs to the
// solver, so Reset has to forget it.
b2Body* PhysicsWorld::GroundBody() {
    if (!ground_) {
        b2BodyDef def; // static, at the origin
        ground_ = world_->CreateBody(&def);
    }
    return ground_;
}

// Finds both anchors in world space from the Transforms, then turns them into each body's own
// frame. If an anchor is not finite no joint is made, and SyncJoint tries again at the next sync.
void PhysicsWorld::CreateJoint(HingeJoint2D& j, Rigidbody2D& own, b2Body* other) {
    b2Body* a = own.body_;
    const Rigidbody2D* connected = j.connectedBody_.Get();
    const Transform* ct = connected ? connected->transform() : nullptr;
    const Vector3 anchorA = j.transform()->TransformPoint(Vector3(j.anchor_.x, j.anchor_.y, 0.0f));
    Vector2 anchorB;
    if (j.autoConfigure_ && !j.configured_) {
        // Joined where they stand now; kept for later re-joins (after a body came back).
        anchorB = Vector2(anchorA.x, anchorA.y);
        // Kept in the connected object's space, or in world space when there is none. With the
        // connected object at (10, 0), unturned and unscaled, an anchor at (12, 1) is stored as
        // (2, 1).
        const Vector3 local = ct ? ct->InverseTransformPoint(anchorA) : anchorA;
        j.connectedAnchor_ = Vector2(local.x, local.y);
        j.configured_ = true;
    } else {
        const Vector3 world = ct ? ct->TransformPoint(Vector3(j.connectedAnchor_.x, j.connectedAnchor_.y, 0.0f))
                                 : Vector3(j.connectedAnchor_.x, j.connectedAnchor_.y, 0.0f);
        anchorB = Vector2(world.x, world.y);
    }
    if (!Finite(Vector2(anchorA.x, anchorA.y)) || !Finite(anchorB)) return;
    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = other;
    def.localAnchorA = a->GetLocalPoint(ToSolver(Vector2(anchorA.x, anchorA.y)));
    def.localAnchorB = other->GetLocalPoint(ToSolver(anchorB));
    // Takes the bodies' present angle between them as the joint's zero, so joining does not turn
    // either of them.
    def.referenceAngle = other->GetAngle() - a->GetAngle();
    def.collideConnected = j.enableCollision_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
    j.joint_ = world_->CreateJoint(&def);
    j.epoch_ = epoch_;
}

// Finds the collider's body, then picks the cheapest update that fits: nothing, new material
// values, a refilter, moving its own static body, or a full rebuild. Pose and scale are compared
// with those the pieces were built with, so a collider that travels along with its body is not
// rebuilt.
void PhysicsWorld::SyncCollider(Collider2D& c) {
    if (c.epoch_ != epoch_) RemoveFromWorld(c);
    if (!Live(c)) {
        if (c.body_ || c.ownBody_) RemoveFromWorld(c);
        return;
    }
    if (c.dirty_ || c.bodiesEpochSeen_ != bodiesEpoch_ || !c.body_) {
        // Searches from the collider's object upward for the nearest Rigidbody2D that has a body
        // in the solver; a body that is switched off is passed over. With none found, the collider
        // gets a static body of its own. The search runs when the collider is dirty, has no body,
        // or bodies have come or gone since the last search.
        Rigidbody2D* found = nullptr;
        for (const GameObject* g = c.gameObject(); g && !found; g = g->parent()) {
            if (auto* rb = g->GetComponent<Rigidbody2D>(); rb && rb->body_) found = rb;
        }
        c.bodiesEpochSeen_ = bodiesEpoch_;
        // The second test catches a new collider without any Rigidbody2D: found and rigidbody_ are
        // both null and so look unchanged, yet no static body exists. RemoveFromWorld clears
        // rigidbody_, so the new one must be stored after it.
        if (found != c.rigidbody_ || (!found && !c.ownBody_)) {
            RemoveFromWorld(c);
            c.rigidbody_ = found;
            if (found) {
                c.body_ = found->body_;
                found->colliders_.push_back(&c);
            } else {
                b2BodyDef def; // static
                c.ownBody_ = c.body_ = world_->CreateBody(&def);
                c.builtPosition_ = Vector3(NAN, NAN, NAN); // places it below
            }
            c.dirty_ = true;
        }
    }
    const Transform* t = c.transform();
    const Transform* bt = c.rigidbody_ ? c.rigidbody_->transform() : nullptr;
    // Nothing moved that the shape depends on.
    if (!c.dirty_ && t->version() == c.seenVersion_ && (!bt || bt == t || bt->version() == c.seenBodyVersion_) &&
        c.gameObject()->layer() == c.layer_) {
        // The collider's own material comes first, then its body's, then the defaults. Both the
        // pointer and the version are compared, to notice a swapped material as well as an edited
        // one.
        const PhysicsMaterial2D* m = c.sharedMaterial_.Get();
        if (!m && c.rigidbody_) m = c.rigidbody_->sharedMaterial_.Get();
        if (m != c.materialSeen_ || (m && m->version() != c.materialVersion_)) ApplyMaterial(c);
        return;
    }
    c.seenVersion_ = t->version();
    c.seenBodyVersion_ = bt ? bt->version() : 0;
    Vector3 pos, scale = t->lossyScale();
    Quaternion rot;
    if (c.rigidbody_) {
        if (bt != t) {
            // The collider's pose as seen from the body. For a body at (10, 0) turned 90 degrees
            // and a collider at (10, 2), the offset (0, 2) turned back is (2, 0), and it stays
            // that while the two move together. On the body's own object pos and rot keep their
            // defaults, so the body's movement does not count.
            const Quaternion inv = Quaternion::Inverse(bt->rotation());
            pos = inv * (t->position() - bt->position());
            rot = inv * t->rotation();
        }
        if (!Near(pos, c.builtPosition_) || !SameRotation(rot, c.builtRotation_) || !Near(scale, c.builtScale_)) {
            c.dirty_ = true;
        }
    } else {
        pos = t->position();
        rot = t->rotation();
        // A static collider is moved whole, with its pieces untouched, since they are built
        // relative to its own body. Scale is part of the pieces, so a change of it needs a
        // rebuild.
        if (!Near(pos, c.builtPosition_) || !SameRotation(rot, c.builtRotation_)) {
            if (Finite(Vector2(pos.x, pos.y)))
                c.ownBody_->SetTransform(ToSolver(Vector2(pos.x, pos.y)), Clean(Angle2D(rot)));
            c.builtPosition_ = pos;
            c.builtRotation_ = rot;
        }
        if (!Near(scale, c.builtScale_)) c.dirty_ = true;
    }
    if (const int layer = c.gameObject()->layer(); layer != c.layer_) {
        c.layer_ = layer;
        // The contact filter reads layer_, so the new value is stored before the pieces ask for
        // filtering again.
        for (b2Fixture* f : c.fixtures_) f->Refilter();
    }
    if (c.dirty_) {
        c.builtPosition_ = pos;
        c.builtRotation_ = rot;
        c.builtScale_ = scale;
        Rebuild(c);
    } else {
        const PhysicsMaterial2D* m = c.sharedMaterial_.Get();
        if (!m && c.rigidbody_) m = c.rigidbody_->sharedMaterial_.Get();
        if (m != c.materialSeen_ || (m && m->version() != c.materialVersion_)) ApplyMaterial(c);
    }
}

// Also called at the end of Rebuild, as new pieces are created without friction or bounce of their
// own. A bad value in the material, which can get there through its fields without the setters, is
// turned into 0 here.
void PhysicsWorld::ApplyMaterial(Collider2D& c) {
    const PhysicsMaterial2D* m = c.sharedMaterial_.Get();
    if (!m && c.rigidbody_) m = c.rigidbody_->sharedMaterial_.Get();
    c.materialSeen_ = m;
    c.materialVersion_ = m ? m->version() : 0;
    const float friction = m ? NonNegative(m->friction()) : PhysicsMaterial2D::DEFAULT_FRICTION;
    const float bounce = m ? NonNegative(m->bounciness()) : 0.0f;
    for (b2Fixture* f : c.fixtures_) {
        f->SetFriction(friction);
        f->SetRestitution(bounce);
    }
    // Touching pairs mixed their friction when they met: mix it again.
    if (!c.body_) return;
    for (b2ContactEdge* e = c.body_->GetContactList(); e; e = e->next) {
        if (ColliderOf(e->contact->GetFixtureA()) == &c || ColliderOf(e->contact->GetFixtureB()) == &c) {
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
    }
}

namespace {

// Comparing bits makes a NaN equal to the same NaN, which == would not. A quad with a dropped
// corner can thus be recognised as unchanged. The price is that 0 and -0 count as different, which
// costs a rebuild of that quad and nothing else.
std::uint32_t Bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// The quad's corners bit for bit, so a cell is kept only when nothing of it moved.
bool SameCorners(const Vector2 (&a)[4], const Vector2 (&b)[4]) {
    for (int i = 0; i < 4; ++i) {
        if (Bits(a[i].x) != Bits(b[i].x) || Bits(a[i].y) != Bits(b[i].y)) return false;
    }
    return true;
}

} // namespace

// Remakes the collider's pieces from the shapes it reports, and the mass sums with them. Circles,
// outlines and polylines are always built again. Ribbons, which grow and fade a little at a time,
// are matched quad by quad with the last rebuild, and just the quads that differ are made anew.
// Expects body_ and the built pose and scale to be set already, as SyncCollider does.
void PhysicsWorld::Rebuild(Collider2D& c) {
    // Ribbon quads that did not change keep their pieces, unless what every piece carries
    // (trigger, density) changed; the other pieces are made again.
    std::vector<RibbonCell> oldCells;
    if (c.body_ && c.epoch_ == epoch_ && world_ && c.cellsTrigger_ == c.isTrigger_ && c.cellsDensity_ == c.density_) {
        // Plain pieces sit at the front of fixtures_ and ribbon pieces after them, so the first
        // plainFixtures_ entries are the ones to free. The cells are moved out before ForgetPieces
        // runs.
        for (std::size_t i = 0; i < c.plainFixtures_ && i < c.fixtures_.size(); ++i) c.body_->DestroyFixture(c.fixtures_[i]);
        oldCells = std::move(c.cells_);
        c.ForgetPieces();
        if (c.rigidbody_) c.rigidbody_->massDirty_ = true;
    } else {
        DestroyFixtures(c);
    }
    c.dirty_ = false;
    ColliderShapes shapes;
    c.CollectShapes(shapes);

    // Collider space (units) -> the body's space (metres). The body sits at the
    // Transform's position and z angle; the rest of the rotation and the scale go into
    // the shape.
    Vector3 pos = c.builtPosition_;
    Quaternion rot = c.builtRotation_;
    // A static collider's own body already stands at its position and z angle, so just the
    // remaining tilt goes into the shape. A collider turned 30 degrees about z and nothing else is
    // left with no rotation here, apart from rounding.
    if (!c.rigidbody_) {
        pos = Vector3::zero();
        rot = Quaternion::Euler(0.0f, 0.0f, -Angle2D(c.builtRotation_) * Mathf::Rad2Deg) * c.builtRotation_;
    }
    const Vector3 scale = c.builtScale_;
    // Points beyond a thousand kilometres (or not numbers) are dropped: the solver's
    // sums would overflow on them.
    constexpr float FAR = 1.0e6f;
    const bool unrotated = Exactly(rot, Quaternion::identity());
    // Scales, turns, offsets and converts to metres, then drops z. With scale 2 and offset (10,
    // 0), the point (3, 1) goes to (16, 2) units, which is (0.8, 0.1) m. A NaN input fails the
    // range test and comes out as NaN, and the outline code removes such points.
    auto map = [&](Vector2 p) {
        const Vector3 local(p.x * scale.x, p.y * scale.y, 0.0f);
        const Vector3 w = (unrotated ? local : rot * local) + pos;
        const b2Vec2 m(w.x * S, w.y * S);
        return std::fabs(m.x) <= FAR && std::fabs(m.y) <= FAR ? m : b2Vec2(NAN, NAN);
    };
    auto toVec = [](b2Vec2 v) { return Vector2(v.x, v.y); };

    // Density is mass per square unit and the solver wants it per square metre. One square unit is
    // 1/400 of a square metre, so a density of 1 becomes 400 and a one-unit square still weighs 1.
    const float density = NonNegative(c.density_) * U * U;
    b2FixtureDef def;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    // Pieces carry no density: the body's mass is set from the drawn shapes (ApplyMass).
    def.density = 0.0f;
    auto create = [&](const b2Shape& shape) {
        def.shape = &shape;
        return c.body_->CreateFixture(&def);
    };
    auto add = [&](const b2Shape& shape) { c.fixtures_.push_back(create(shape)); };
    c.shapeMass_ = c.shapeInertia_ = 0.0f;
    b2Vec2 moment(0.0f, 0.0f);
    // Adds a shape's mass, moment (mass times centre) and inertia to the sums given.
    auto weighInto = [density](const b2Shape& shape, float& mass, b2Vec2& momentSum, float& inertia) {
        b2MassData md;
        shape.ComputeMass(&md, density);
        mass += md.mass;
        momentSum += md.mass * md.center;
        inertia += md.I;
    };
    auto weigh = [&](const b2Shape& shape) { weighInto(shape, c.shapeMass_, moment, c.shapeInertia_); };
    // A convex piece: weighed as drawn, then shrunk so the skin the solver keeps around
    // polygons ends where the outline was drawn.
    // Only a body needs the mass.
    auto everyEdge = [](Vector2, Vector2) { return true; };
    // weighed receives the outline as drawn and made the shrunk shape; moves tells which edges
    // shrink. The fixed array is large enough because the outline code returns at most
    // MAX_PIECE_VERTICES corners, the same 8 that Box2D allows by default.
    auto addPiece = [&](const std::vector<Vector2>& whole, auto&& weighed, auto&& made, auto&& moves) {
        b2Vec2 v[b2_maxPolygonVertices];
        if (c.rigidbody_) {
            for (std::size_t i = 0; i < whole.size(); ++i) v[i].Set(whole[i].x, whole[i].y);
            b2PolygonShape drawn;
            drawn.Set(v, static_cast<int32>(whole.size()));
            weighed(drawn);
        }
        const std::vector<Vector2> piece = physics::InsetConvexPiece(whole, POLYGON_INSET, moves, LIMITS);
        for (std::size_t i = 0; i < piece.size(); ++i) v[i].Set(piece[i].x, piece[i].y);
        b2PolygonShape shape;
        shape.Set(v, static_cast<int32>(piece.size()));
        made(shape);
    };

    for (const auto& circle : shapes.circles) {
        // A circle cannot become an ellipse, so the larger of the two scales counts: radius 5 at
        // scale (2, 1) is 10 units, 0.5 m. Circles smaller than the slop, too large, or with a
        // dropped centre are left out.
        const float r = std::fabs(circle.radius) * std::max(std::fabs(scale.x), std::fabs(scale.y)) * S;
        const b2Vec2 centre = map(circle.center);
        if (!Finite(r) || r < b2_linearSlop || r > FAR || !centre.IsValid()) continue;
        b2CircleShape shape;
        shape.m_p = centre;
        shape.m_radius = r;
        weigh(shape);
        add(shape);
    }
    for (const auto& outline : shapes.outlines) {
        std::vector<Vector2> pts;
        pts.reserve(outline.size());
        for (Vector2 p : outline) pts.push_back(toVec(map(p)));
        for (const auto& whole : physics::DecomposeOutline(pts, LIMITS)) addPiece(whole, weigh, add, everyEdge);
    }
    // Open lines become separate two-sided edges, one for each neighbouring pair of cleaned
    // points. Edges have no area, so they are not weighed. A line with fewer than two points left
    // gives no pieces.
    for (const auto& line : shapes.polylines) {
        std::vector<Vector2> pts;
        pts.reserve(line.size());
        for (Vector2 p : line) pts.push_back(toVec(map(p)));
        pts = physics::CleanPoints(pts, b2_linearSlop, false);
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            b2EdgeShape shape;
            shape.SetTwoSided({pts[i].x, pts[i].y}, {pts[i + 1].x, pts[i + 1].y});
            add(shape);
        }
    }
    // Marks where the plain pieces end, so this must be read before any ribbon piece is added.
    c.plainFixtures_ = c.fixtures_.size();

    // Ribbons: one cell per quad between neighbouring pairs, found among the last
    // rebuild's cells by its corners where the ribbon's growth puts it.
    std::vector<bool> taken(oldCells.size(), false);
    // Cells to build, each with the last rebuild's cell at its place along the ribbon (the
    // same quad before its pairs narrowed, most often), whose pieces it takes over first.
    std::vector<std::size_t> fresh;
    constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    // New place minus old place of the kept cells: the pairs added at the newest end. Until a
    // cell is found this rebuild, it is looked for around the last rebuild's shift.
    std::ptrdiff_t shift = c.cellsShift_;
    bool found = false;
    constexpr std::ptrdiff_t REACH = 8;
    // Looks at the expected place first, then alternately after and before it. For here = 5 and
    // shift = 2 it tries old cells 3, 4, 2, 5, 1 and so on, up to 8 places either way. After the
    // first match the shift is known and only the exact place is tried, which keeps long ribbons
    // cheap. ends must match too, because the side at a ribbon's end is shrunk and a shared side
    // is not.
    auto findOld = [&](const RibbonCell& cell, std::size_t here) -> std::size_t {
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(here) - shift;
        for (std::ptrdiff_t d = 0; d <= (found ? 0 : 2 * REACH); ++d) {
            const std::ptrdiff_t i = at + (d % 2 ? (d + 1) / 2 : -d / 2);
            if (i < 0 || i >= static_cast<std::ptrdiff_t>(oldCells.size())) continue;
            const auto u = static_cast<std::size_t>(i);
            if (!taken[u] && oldCells[u].ends == cell.ends && SameCorners(oldCells[u].corners, cell.corners)) return u;
        }
        return NONE;
    };
    // The points run along one side and back along the other, so point k is paired with point 2n -
    // 1 - k. With n = 3 pairs, the first quad is points 0, 1, 4, 5 and the second 1, 2, 3, 4; they
    // share the side from 1 to 4. Fewer than two pairs give no quad.
    for (const auto& ribbon : shapes.ribbons) {
        const std::size_t n = ribbon.size() / 2;
        std::vector<Vector2> m(ribbon.size());
        for (std::size_t i = 0; i < ribbon.size(); ++i) m[i] = toVec(map(ribbon[i]));
        for (std::size_t k = 0; k + 1 < n; ++k) {
            RibbonCell cell;
            cell.corners[0] = m[k];
            cell.corners[1] = m[k + 1];
            cell.corners[2] = m[2 * n - 2 - k];
            cell.corners[3] = m[2 * n - 1 - k];
            // A ribbon with a single quad has both flags.
            cell.ends = static_cast<std::uint8_t>((k == 0 ? RibbonCell::FIRST_PAIR : 0) |
                                                  (k + 2 == n ? RibbonCell::SECOND_PAIR : 0));
            const std::size_t here = c.cells_.size();
            if (const std::size_t was = findOld(cell, here); was != NONE) {
                taken[was] = true;
                found = true;
                shift = static_cast<std::ptrdiff_t>(here) - static_cast<std::ptrdiff_t>(was);
                // The kept cell brings its pieces, mass, moment and inertia along, so nothing
                // about it is computed again.
                c.cells_.push_back(std::move(oldCells[was]));
                continue;
            }
            fresh.push_back(here);
            c.cells_.push_back(std::move(cell));
        }
    }
    // Pieces of quads that are gone. Destroying a piece costs the solver a walk over the
    // body's pieces, so on a static body they are reshaped into the new quads instead (a
    // quad's own pieces, which stay where they were, first), and the body's pieces are
    // placed again once.
    const bool reshape = c.ownBody_ && c.body_ == c.ownBody_;
    std::vector<std::vector<b2Fixture*>> own(fresh.size());
    if (reshape) {
        // The shift runs forward from the newest end: the last kept cell tells it best for
        // the cells before it too.
        for (std::size_t f = 0; f < fresh.size(); ++f) {
            // Turns the new place into the old one by undoing the shift. An old cell already
            // taken, or a place outside the old list, leaves this quad without pieces of its own,
            // and it draws on the spare ones.
            const std::ptrdiff_t was = static_cast<std::ptrdiff_t>(fresh[f]) - shift;
            if (was < 0 || was >= static_cast<std::ptrdiff_t>(oldCells.size()) || taken[static_cast<std::size_t>(was)])
                continue;
            taken[static_cast<std::size_t>(was)] = true;
            own[f] = std::move(oldCells[static_cast<std::size_t>(was)].fixtures);
        }
    }
    // Pieces of old cells that were neither kept nor claimed by a new quad. They are reused by any
    // quad that runs short, and what is left is destroyed at the end.
    std::vector<b2Fixture*> spare;
    for (std::size_t i = 0; i < oldCells.size(); ++i) {
        if (!taken[i]) spare.insert(spare.end(), oldCells[i].fixtures.begin(), oldCells[i].fixtures.end());
    }
    bool reshaped = false;
    for (std::size_t f = 0; f < fresh.size(); ++f) {
        RibbonCell& cell = c.cells_[fresh[f]];
        std::vector<b2Fixture*>& mine = own[f];
        b2Vec2 cellMoment(0.0f, 0.0f);
        auto weighCell = [&](const b2Shape& shape) { weighInto(shape, cell.mass, cellMoment, cell.inertia); };
        // Takes a piece from the quad's own old ones, then from the spares, and creates one when
        // both are empty or the body is not the collider's own. Reuse works because ribbon pieces
        // are all polygons and carry the same collider and trigger setting, so just the shape has
        // to be replaced.
        auto place = [&](const b2PolygonShape& shape) {
            std::vector<b2Fixture*>& from = mine.empty() ? spare : mine;
            if (!reshape || from.empty()) return create(shape);
            b2Fixture* fixture = from.back();
            from.pop_back();
            *static_cast<b2PolygonShape*>(fixture->GetShape()) = shape;
            reshaped = true;
            return fixture;
        };
        // The quad's side along a pair is shared with the next quad, unless it is the ribbon's end.
        auto moves = [&](Vector2 a, Vector2 b) {
            const Vector2* q = cell.corners;
            auto same = [](Vector2 u, Vector2 v) { return u.x == v.x && u.y == v.y; };
            auto pair = [&](int i, int j) { return (same(a, q[i]) && same(b, q[j])) || (same(a, q[j]) && same(b, q[i])); };
            if (pair(3, 0)) return (cell.ends & RibbonCell::FIRST_PAIR) != 0;
            if (pair(1, 2)) return (cell.ends & RibbonCell::SECOND_PAIR) != 0;
            return true;
        };
        for (const auto& whole : physics::DecomposeQuad(cell.corners, LIMITS)) {
            addPiece(
                whole, weighCell, [&](const b2PolygonShape& shape) { cell.fixtures.push_back(place(shape)); }, moves);
        }
        cell.moment = toVec(cellMoment);
        // Whatever the quad did not need goes to the quads after it.
        spare.insert(spare.end(), mine.begin(), mine.end());
    }
    for (b2Fixture* f : spare) c.body_->DestroyFixture(f);
    // Writing a new shape into a piece leaves its old box in the solver's tree. Setting the
    // unchanged pose makes Box2D compute the boxes of all the body's pieces again; without it,
    // queries and contacts would still look where the reshaped pieces used to be.
    if (reshaped) c.body_->SetTransform(c.body_->GetPosition(), c.body_->GetAngle());
    // Lists all cells, kept and new, behind the plain pieces and adds their stored mass to the
    // sums. This is why each cell remembers its own mass, moment and inertia.
    for (const RibbonCell& cell : c.cells_) {
        c.fixtures_.insert(c.fixtures_.end(), cell.fixtures.begin(), cell.fixtures.end());
        c.shapeMass_ += cell.mass;
        moment += b2Vec2(cell.moment.x, cell.moment.y);
        c.shapeInertia_ += cell.inertia;
    }
    // Remembered for the next rebuild: the first two decide whether cells may be kept at all, and
    // the shift is where its search begins.
    c.cellsTrigger_ = c.isTrigger_;
    c.cellsDensity_ = c.density_;
    c.cellsShift_ = shift;

    c.shapeCenter_ = c.shapeMass_ > 0.0f ? Vector2(moment.x / c.shapeMass_, moment.y / c.shapeMass_) : Vector2();
    c.layer_ = c.gameObject()->layer();
    ApplyMaterial(c);
    if (c.rigidbody_) c.rigidbody_->massDirty_ = true;
}

// --- stepping -----------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // Brings in all pending changes first, so the step works on the scene as it is now. A dt of
    // zero, below zero or NaN does nothing more.
    Sync();
    if (!world_ || !(dt > 0.0f) || IsBusy()) return;
    lastStep_ = dt;
    // Static colliders alone never touch one another: with no body in the world and
    // no contact left to end, a step would change nothing.
    if (pairs_.empty() && std::none_of(bodies_.begin(), bodies_.end(), [](const Rigidbody2D* rb) { return rb->body_; }))
        return;
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->body_) continue;
        b2Body* b = rb->body_;
        rb->movedThisStep_ = false;
        // A kinematic body is given the speed that covers the distance in this one step, so it
        // pushes what it meets: 2 units in 0.02 s is 100 units per second. The solver's cap of 2 m
        // per step still holds, so a target more than 40 units away is not reached. Other bodies
        // are simply placed at the target. Targets are used once.
        if (rb->hasMoveTarget_ || rb->hasRotateTarget_) {
            if (b->GetType() == b2_kinematicBody) {
                rb->velocityBeforeMove_ = FromSolver(b->GetLinearVelocity());
                rb->angularBeforeMove_ = b->GetAngularVelocity();
                if (rb->hasMoveTarget_)
                    b->SetLinearVelocity(ToSolver((rb->moveTarget_ - FromSolver(b->GetPosition())) / dt));
                if (rb->hasRotateTarget_) {
                    const float delta = Mathf::DeltaAngle(b->GetAngle() * Mathf::Rad2Deg, rb->rotateTarget_);
                    b->SetAngularVelocity(delta * Mathf::Deg2Rad / dt);
                }
                rb->movedThisStep_ = true;
            } else {
                const b2Vec2 p = rb->hasMoveTarget_ ? ToSolver(rb->moveTarget_) : b->GetPosition();
                const float a = rb->hasRotateTarget_ ? rb->rotateTarget_ * Mathf::Deg2Rad : b->GetAngle();
                b->SetTransform(p, a);
            }
            rb->hasMoveTarget_ = rb->hasRotateTarget_ = false;
        }
    }
    // Interpolated bodies are drawn between this pose and the one after the step.
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->body_ || rb->interpolation_ != RigidbodyInterpolation2D::Interpolate) continue;
        const Transform* t = rb->transform();
        rb->drawFrom_ = t->position();
        rb->drawFromRotation_ = t->rotation();
    }
    stepping_ = true;
    // 8 velocity and 3 position iterations. stepping_ is set around the call so that a sync asked
    // for from inside it does nothing.
    world_->Step(dt, 8, 3);
    stepping_ = false;
    for (Rigidbody2D* rb : bodies_) {
        // The speed that carried the body to its target was meant for this step alone; with the
        // earlier one put back, the body does not coast on.
        if (rb->body_ && rb->movedThisStep_) {
            rb->body_->SetLinearVelocity(ToSolver(rb->velocityBeforeMove_));
            rb->body_->SetAngularVelocity(rb->angularBeforeMove_);
            rb->movedThisStep_ = false;
        }
    }
    WriteBack();
    // Must follow WriteBack, as it records the poses just written. drawVersion_ lets
    // ShowDrawnPoses notice code that moves the object afterwards.
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->body_ || rb->interpolation_ != RigidbodyInterpolation2D::Interpolate) continue;
        const Transform* t = rb->transform();
        rb->drawTo_ = t->position();
        rb->drawToRotation_ = t->rotation();
        rb->drawVersion_ = t->version();
        rb->hasDrawPoses_ = true;
    }
    GatherContacts();
}

// --- drawing between steps -------------------------------------------------------

void PhysicsWorld::ShowDrawnPoses() {
    // Puts each interpolated object at its drawn pose and keeps its local pose for the way back.
    // Local values are held so that the return needs no conversion through the parent, which could
    // round. shownVersion_ records our own move.
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->body_ || rb->showingDrawn_) continue;
        if (rb->interpolation_ != RigidbodyInterpolation2D::Interpolate || !rb->hasDrawPoses_) continue;
        Transform* t = rb->transform();
        if (t->version() != rb->drawVersion_) continue; // moved by code since the step: drawn where it is
        const Vector3 position = rb->drawnPosition();
        const Quaternion rotation = rb->drawnRotation();
        rb->heldLocalPosition_ = t->localPosition();
        rb->heldLocalRotation_ = t->localRotation();
        t->SetPositionAndRotation(position, rotation);
        rb->shownVersion_ = t->version();
        rb->showingDrawn_ = true;
    }
}

void PhysicsWorld::RestorePhysicsPoses() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->showingDrawn_) continue;
        rb->showingDrawn_ = false;
        Transform* t = rb->transform();
        // Something drawing moved it on purpose: that move stands.
        if (!t || t->version() != rb->shownVersion_) continue;
        // True when the body had already followed the pose from the step. Then the version made by
        // this restore is marked as seen too; otherwise SyncBody is left to compare the poses as
        // usual.
        const bool physicsSawIt = rb->seenVersion_ == rb->drawVersion_;
        t->RestoreLocalPose(rb->heldLocalPosition_, rb->heldLocalRotation_);
        // The pose is the physics one again, exactly: nothing for the body to follow.
        rb->drawVersion_ = t->version();
        if (physicsSawIt) rb->seenVersion_ = t->version();
    }
}

// Copies the poses of awake, enabled, moving bodies to their Transforms. Sleeping bodies have not
// moved and are skipped. The z position is kept from before, as the solver knows nothing of it,
// while the rotation becomes a pure turn about z.
void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b || b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) continue;
        Transform* t = rb->transform();
        if (!b->GetPosition().IsValid() || !std::isfinite(b->GetAngle())) {
            // Never hand a broken pose to the scene: back to the last good one, at rest.
            Log::Warning("[Physics2D] A body's pose went out of range on {0}; it is put back", rb->DebugName());
            b->SetTransform(ToSolver(Vector2(rb->lastPosition_.x, rb->lastPosition_.y)), Angle2D(rb->lastRotation_));
            b->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            b->SetAngularVelocity(0.0f);
            continue;
        }
        const Vector2 p = FromSolver(b->GetPosition());
        t->SetPosition(Vector3(p.x, p.y, rb->lastPosition_.z));
        // The half-angle rotation about z from the body's cosine and sine.
        const b2Rot& r = b->GetTransform().q;
        // For a quarter turn the cosine is 0 and the sine 1, so both halves are about 0.707; for a
        // quarter turn the other way the sine's sign makes halfSin negative. The max guards the
        // square root when rounding puts the cosine slightly beyond 1 or -1.
        const float halfCos = std::sqrt(std::max(0.0f, (1.0f + r.c) * 0.5f));
        const float halfSin = std::copysign(std::sqrt(std::max(0.0f, (1.0f - r.c) * 0.5f)), r.s);
        t->SetRotation(Quaternion(0.0f, 0.0f, halfSin, halfCos));
        // Read back from the Transform instead of reusing the values just set: a parent's pose may
        // round them, and SyncBody compares exactly, so the slightest difference could pass for a
        // teleport.
        rb->lastPosition_ = t->position();
        rb->lastRotation_ = t->rotation();
        rb->seenVersion_ = t->version(); // our own move: nothing to follow
    }
}

void PhysicsWorld::OverlapPass(std::vector<Touch>& touches) {
    // The solver only pairs shapes when one body is dynamic; triggers on kinematic
    // bodies must still see static and kinematic colliders.
    for (Rigidbody2D* rb : bodies_) {
        // For every piece of a kinematic body, asks the tree for pieces with overlapping boxes and
        // then tests the shapes themselves. Dynamic bodies are left out because the solver has
        // paired them already. At least one side must be a trigger. A pair with several
        // overlapping pieces is reported several times, and GatherContacts merges them.
        b2Body* body = rb->body_;
        if (!body || body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        for (Collider2D* c : rb->colliders_) {
            for (b2Fixture* f : c->fixtures_) {
                for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                    struct Query : b2QueryCallback {
                        PhysicsWorld* self;
                        Collider2D* c;
                        b2Fixture* f;
                        int32 child;
                        std::vector<Touch>* out;
                        bool ReportFixture(b2Fixture* g) override {
                            b2Body* other = g->GetBody();
                            if (other == f->GetBody() || other->GetType() == b2_dynamicBody) return true;
                            Collider2D* oc = ColliderOf(g);
                            if (!oc || (!c->isTrigger_ && !oc->isTrigger_)) return true;
                            // Two kinematic bodies: found from both sides, kept once.
                            if (other->GetType() == b2_kinematicBody && oc->GetInstanceID() < c->GetInstanceID())
                                return true;
                            if (!self->LayersCollide(c->layer_, oc->layer_)) return true;
                            for (int32 k = 0; k < g->GetShape()->GetChildCount(); ++k) {
                                if (b2TestOverlap(f->GetShape(), child, g->GetShape(), k, f->GetBody()->GetTransform(),
                                                  other->GetTransform())) {
                                    out->push_back({c, oc, nullptr});
                                    break;
                                }
                            }
                            return true;
                        }
                    } query;
                    query.self = this;
                    query.c = c;
                    query.f = f;
                    query.child = child;
                    query.out = &touches;
                    world_->QueryAABB(&query, f->GetAABB(child));
                }
            }
        }
    }
}

// Turns the solver's contacts and the overlap pass into one event per collider pair. A pair not
// known before is an Enter, a known one a Stay, and one that was not seen this time an Exit.
void PhysicsWorld::GatherContacts() {
    std::vector<Touch> touches;
    for (b2Contact* ct = world_->GetContactList(); ct; ct = ct->GetNext()) {
        // A contact a one-way surface let through is no contact at all.
        if (!ct->IsTouching() || !ct->IsEnabled()) continue;
        Collider2D* a = ColliderOf(ct->GetFixtureA());
        Collider2D* b = ColliderOf(ct->GetFixtureB());
        if (a && b && a != b) touches.push_back({a, b, ct});
    }
    OverlapPass(touches);

    ++stamp_;
    events_.clear();
    auto velocityOf = [](Rigidbody2D* rb) {
        return rb && rb->body_ ? FromSolver(rb->body_->GetLinearVelocity()) : Vector2();
    };
    for (const Touch& t : touches) {
        const std::uint64_t key = PairKey(*t.a, *t.b);
        auto& slot = pairs_[key];
        ContactEvent* ev = nullptr;
        // Seen earlier in this same gathering through other pieces: the new points join the event
        // already made. Its place is kept as an index because events_ may move in memory as it
        // grows.
        if (slot && slot->stamp == stamp_) {
            ev = &events_[slot->eventIndex];
        } else {
            const bool isNew = !slot;
            if (isNew) {
                slot = std::make_unique<PairState>();
                slot->a = t.a;
                slot->b = t.b;
                slot->bodyA = t.a->rigidbody_;
                slot->bodyB = t.b->rigidbody_;
                slot->trigger = t.a->isTrigger_ || t.b->isTrigger_;
            }
            slot->stamp = stamp_;
            slot->eventIndex = events_.size();
            ContactEvent& e = events_.emplace_back();
            e.key = key;
            e.kind = isNew ? ContactEvent::Enter : ContactEvent::Stay;
            e.trigger = slot->trigger;
            e.a = slot->a;
            e.b = slot->b;
            e.bodyA = slot->bodyA;
            e.bodyB = slot->bodyB;
            e.velocityA = velocityOf(t.a->rigidbody_);
            e.velocityB = velocityOf(t.b->rigidbody_);
            ev = &e;
        }
        if (!t.contact || ev->trigger) continue;
        b2WorldManifold wm;
        t.contact->GetWorldManifold(&wm);
        const int count = t.contact->GetManifold()->pointCount;
        // The solver may list the pair the other way round than when it began. The event keeps the
        // first order, so the normal is turned to match it.
        const bool flipped = ev->a.Get() != t.a;
        Vector2 n(wm.normal.x, wm.normal.y);
        if (flipped) n = -n;
        // The first contact sets the normal for the whole event, while later ones add points up to
        // MAX_POINTS. A Box2D manifold has at most two points, so four full contacts fill the
        // list.
        if (ev->pointCount == 0) ev->normal = n;
        for (int i = 0; i < count && ev->pointCount < ContactEvent::MAX_POINTS; ++i) {
            ev->points[ev->pointCount++] = {FromSolver(wm.points[i]), wm.separations[i] * U};
        }
    }
    std::vector<std::pair<std::uint64_t, PairState*>> gone;
    for (auto& [key, state] : pairs_) {
        if (state->stamp != stamp_) gone.emplace_back(key, state.get());
    }
    // Sorted by key so that exits come in an order that does not depend on how the map is walked.
    std::sort(gone.begin(), gone.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [key, state] : gone) {
        ContactEvent& e = events_.emplace_back();
        e.kind = ContactEvent::Exit;
        e.trigger = state->trigger;
        e.a = state->a;
        e.b = state->b;
        e.bodyA = state->bodyA;
        e.bodyB = state->bodyB;
    }
    // Erased after the events are filled, since gone points at the states the map owns.
    for (auto& [key, state] : gone) pairs_.erase(key);
}

// Answers for the last gathered step, not for changes made since.
bool PhysicsWorld::Touching(const Collider2D& a, const Collider2D& b) const {
    auto it = pairs_.find(PairKey(a, b));
    return it != pairs_.end() && it->second->stamp == stamp_;
}

// --- hooks --------------------------------------------------------------------------

namespace {

// Scripts that hear a collider's contacts: those on its object, then those on its
// body's object when that is another one.
std::vector<Ref<Script>> Listeners(GameObject* own, GameObject* bodyObject) {
    // The body's object is replaced by null when it is the collider's own, so its scripts are not
    // called twice.
    std::vector<Ref<Script>> out;
    for (GameObject* g : {own, bodyObject == own ? nullptr : bodyObject}) {
        if (!g) continue;
        for (const auto& comp : g->components()) {
            if (auto* s = dynamic_cast<Script*>(comp.get())) out.emplace_back(s);
        }
    }
    return out;
}

} // namespace

void PhysicsWorld::DispatchContacts() {
    // Tells both colliders of every event, a first and then b, in the order they were gathered.
    // While dispatching_ is set Sync does nothing, so hooks see the world as it was after the last
    // sync.
    if (events_.empty()) return;
    // Hooks may not start another dispatch; swapping keeps both buffers' storage.
    std::swap(events_, dispatched_);
    events_.clear();
    const std::vector<ContactEvent>& events = dispatched_;
    dispatching_ = true;
    ++dispatchStamp_;
    Collision2D col; // reused: its contact list keeps its storage
    for (const ContactEvent& ev : events) {
        for (int side = 0; side < 2; ++side) {
            const Ref<Collider2D>& selfRef = side == 0 ? ev.a : ev.b;
            const Ref<Collider2D>& otherRef = side == 0 ? ev.b : ev.a;
            const Ref<Rigidbody2D>& selfBodyRef = side == 0 ? ev.bodyA : ev.bodyB;
            const Ref<Rigidbody2D>& otherBodyRef = side == 0 ? ev.bodyB : ev.bodyA;
            Collider2D* self = selfRef.Get();
            if (!self) continue;
            if (!otherRef.Get() && ev.kind != ContactEvent::Exit) {
                // The other side went in an earlier hook of this dispatch: a pair that
                // never began ends here, without an exit later.
                if (ev.kind == ContactEvent::Enter) pairs_.erase(ev.key);
                continue;
            }
            Rigidbody2D* selfBody = selfBodyRef.Get();
            GameObject* bodyObject = selfBody ? selfBody->gameObject() : nullptr;
            // Found once per collider and dispatch: a ground touching hundreds of
            // bodies is in every one of their events.
            if (self->listenersStamp_ != dispatchStamp_) {
                self->listeners_ = Listeners(self->gameObject(), bodyObject);
                self->listenersStamp_ = dispatchStamp_;
            }
            if (self->listeners_.empty()) continue;
            // A hook may destroy the receiver (its list with it) or the other side at once:
            // walk a copy, and before every call find both sides again, so a later listener
            // sees what is gone as null.
            calling_ = self->listeners_;
            // Each receiver gets the normal pointing from the other collider toward itself. For a
            // ball as a, resting on ground as b, the event's normal points down and the ball is
            // told up.
            const Vector2 normal = side == 0 ? -ev.normal : ev.normal;
            for (const auto& ref : calling_) {
                self = selfRef.Get();
                if (!self) break;
                Script* s = ref.Get();
                // An earlier listener may have destroyed or disabled this script, so it is checked
                // right before its call.
                if (!s || !s->isActiveAndEnabled()) continue;
                Collider2D* other = otherRef.Get();
                if (ev.trigger) {
                    switch (ev.kind) {
                    case ContactEvent::Enter:
                        Lifecycle::Call(*s, "OnTriggerEnter2D", [&] { s->OnTriggerEnter2D(other); });
                        break;
                    case ContactEvent::Stay:
                        Lifecycle::Call(*s, "OnTriggerStay2D", [&] { s->OnTriggerStay2D(other); });
                        break;
                    case ContactEvent::Exit:
                        Lifecycle::Call(*s, "OnTriggerExit2D", [&] { s->OnTriggerExit2D(other); });
                        break;
                    }
                    continue;
                }
                Rigidbody2D* ownBody = selfBodyRef.Get();
                Rigidbody2D* otherBody = otherBodyRef.Get();
                // Named from the receiver's side: collider and rigidbody are the other object's,
                // the otherCollider and otherRigidbody its own. After the other side is destroyed
                // they are null, and so are gameObject and transform.
                col.collider = other;
                col.otherCollider = self;
                col.rigidbody = otherBody;
                col.otherRigidbody = ownBody;
                col.gameObject = otherBody ? otherBody->gameObject() : other ? other->gameObject() : nullptr;
                col.transform = col.gameObject ? col.gameObject->transform() : nullptr;
                col.relativeVelocity = side == 0 ? ev.velocityB - ev.velocityA : ev.velocityA - ev.velocityB;
                col.contacts.clear();
                for (int i = 0; i < ev.pointCount; ++i) {
                    col.contacts.push_back(
                        {ev.points[i].point, normal, ev.points[i].separation, other, self, otherBody, ownBody});
                }
                switch (ev.kind) {
                case ContactEvent::Enter:
                    Lifecycle::Call(*s, "OnCollisionEnter2D", [&] { s->OnCollisionEnter2D(col); });
                    break;
                case ContactEvent::Stay:
                    Lifecycle::Call(*s, "OnCollisionStay2D", [&] { s->OnCollisionStay2D(col); });
                    break;
                case ContactEvent::Exit:
                    Lifecycle::Call(*s, "OnCollisionExit2D", [&] { s->OnCollisionExit2D(col); });
                    break;
                }
            }
        }
    }
    calling_.clear();
    // Cleared before the Sync below, which would otherwise return at once and leave the hooks'
    // changes waiting.
    dispatching_ = false;
    Sync();
}

// --- settings -----------------------------------------------------------------------

void PhysicsWorld::SetGravity(Vector2 gravity) {
    if (!Finite(gravity)) {
        Log::Warning("[Physics2D] SetGravity: ignoring a non-finite gravity");
        return;
    }
    gravity_ = gravity;
    if (world_) world_->SetGravity(ToSolver(gravity));
}

// A layer outside 0 to 31 collides with everything, and the test keeps the shift within the mask's
// 32 bits.
bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (layerMasks_[a] >> b) & 1u;
}

std::uint32_t PhysicsWorld::LayerMaskOf(int layer) const { return layer >= 0 && layer < 32 ? layerMasks_[layer] : 0u; }

// Writes the layer's row and the matching bit in every other row. A mask for layer 3 with just bit
// 5 set leaves row 3 with layer 5 alone, sets bit 3 in row 5 and clears bit 3 in all other rows,
// including those that had it set before. Pieces already in the solver learn of it at the next
// sync.
void PhysicsWorld::SetLayerMask(int layer, std::uint32_t mask) {
    if (layer < 0 || layer > 31) return;
    // The matrix stays symmetric: a pair collides both ways or not at all.
    for (int other = 0; other < 32; ++other) {
        const bool on = (mask >> other) & 1u;
        if (on) {
            layerMasks_[layer] |= 1u << other;
            layerMasks_[other] |= 1u << layer;
        } else {
            layerMasks_[layer] &= ~(1u << other);
            layerMasks_[other] &= ~(1u << layer);
        }
    }
    filtersDirty_ = true;
    NoteChange();
}

// --- queries ------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const Collider2D& c, std::uint32_t mask) const {
    // Masking the layer with 31 keeps the shift in range whatever the layer holds.
    if (c.isTrigger_ && !queriesHitTriggers) return false;
    return (mask >> (c.layer_ & 31)) & 1u;
}

namespace {
// The solver casts against a polygon's shrunk piece; the drawn face lies its skin
// further out along the normal.
float DrawnHitDistance(const b2Fixture* f, Vector2 dir, const b2Vec2& n, float distance) {
    // The more slanted the ray, the longer its way through the skin. With Box2D's usual skin of
    // 0.01 m, 0.2 units here, a head-on hit at 10 moves to 9.8, and one with a facing of 0.5 moves
    // to 9.6. Rays almost parallel to the face are left as they are, as the division would throw
    // the hit far back. A ray starting within the skin is held at 0.
    if (f->GetShape()->GetType() != b2Shape::e_polygon) return distance;
    const float facing = -(dir.x * n.x + dir.y * n.y);
    if (facing < 1e-3f) return distance;
    return std::max(0.0f, distance - PhysicsWorld::POLYGON_SKIN * U / facing);
}
} // namespace

// The transform is the body's when there is one, so a hit on a child collider names the object
// that moves.
RaycastHit2D PhysicsWorld::HitAt(Collider2D& c, Vector2 point, Vector2 normal, float distance, float fraction) const {
    RaycastHit2D hit;
    hit.collider = &c;
    hit.rigidbody = c.rigidbody_;
    hit.transform = c.rigidbody_ ? c.rigidbody_->transform() : c.transform();
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.fraction = fraction;
    return hit;
}

// Gives at most one hit for each collider, its nearest, however many pieces it has. A zero or
// non-finite start, direction or distance is handled before the solver is asked: no direction, a
// negative or a NaN distance gives an empty list, and the length is capped.
std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                   std::uint32_t mask) {
    SyncForQuery();
    std::vector<RaycastHit2D> hits;
    const Vector2 dir = direction.normalized();
    if (!world_ || !Finite(origin) || dir == Vector2::zero() || !(distance >= 0.0f)) return hits;
    distance = std::min(distance, Physics2D::INFINITY_DISTANCE);
    // Colliders around the origin: the solver's cast skips shapes it starts in.
    for (Collider2D* c : OverlapPoint(origin, mask, false)) hits.push_back(HitAt(*c, origin, -dir, 0.0f, 0.0f));
    if (distance > 0.0f) {
        struct Cast : b2RayCastCallback {
            PhysicsWorld* self;
            std::uint32_t mask;
            float distance;
            std::vector<RaycastHit2D>* hits;
            Vector2 origin, dir;
            float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2& n, float fraction) override {
                Collider2D* c = ColliderOf(f);
                // To Box2D, -1 means carry on as if this piece were not there, and 1 means carry
                // on with the full ray. Nothing is clipped, since later hits are wanted as well.
                if (!c || !self->Accepts(*c, mask)) return -1.0f;
                const float d = DrawnHitDistance(f, dir, n, fraction * distance);
                const RaycastHit2D hit = self->HitAt(*c, origin + dir * d, {n.x, n.y}, d, d / distance);
                // A collider around the origin is already listed at distance 0, and no piece can
                // be nearer, so that entry stands.
                for (auto& h : *hits) {
                    if (h.collider != c) continue;
                    if (d < h.distance) h = hit;
                    return 1.0f;
                }
                hits->push_back(hit);
                return 1.0f;
            }
        } cast;
        cast.self = this;
        cast.mask = mask;
        cast.distance = distance;
        cast.hits = &hits;
        cast.origin = origin;
        cast.dir = dir;
        world_->RayCast(&cast, ToSolver(origin), ToSolver(origin + dir * distance));
    }
    // The tree reports hits in no useful order. A stable sort leaves those at equal distance as
    // they were found, with the ones around the origin first.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return hits;
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t mask) {
    SyncForQuery();
    const Vector2 dir = direction.normalized();
    if (!world_ || !Finite(origin) || dir == Vector2::zero() || !(distance >= 0.0f)) return {};
    distance = std::min(distance, Physics2D::INFINITY_DISTANCE);
    const b2Vec2 start = ToSolver(origin), end = ToSolver(origin + dir * distance);
    if (!((end - start).LengthSquared() > 0.0f)) {
        // No ray the solver can cast (it asserts on one of no length): only the origin counts.
        const auto inside = OverlapPoint(origin, mask, true);
        return inside.empty() ? RaycastHit2D{} : HitAt(*inside.front(), origin, -dir, 0.0f, 0.0f);
    }
    // One walk of the solver's tree along the ray: every piece whose box the ray crosses
    // is asked whether it holds the origin (a hit at distance 0, before all others) and
    // where the ray meets it; the nearest hit clips the rest of the walk.
    struct Cast {
        const b2BroadPhase* broadPhase;
        PhysicsWorld* self;
        std::uint32_t mask;
        float distance;
        Vector2 origin, dir;
        b2Vec2 start;
        Collider2D* inside = nullptr;
        Collider2D* best = nullptr;
        float bestDistance = 0.0f;
        b2Vec2 bestNormal;
        float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
            const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            b2Fixture* f = proxy->fixture;
            Collider2D* c = ColliderOf(f);
            // Returning maxFraction unchanged passes over the piece and keeps the ray's present
            // length; returning 0 ends the walk.
            if (!c || !self->Accepts(*c, mask)) return input.maxFraction;
            if (f->TestPoint(start)) {
                inside = c;
                return 0.0f; // nothing comes before it
            }
            b2RayCastOutput out;
            if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
            const float d = DrawnHitDistance(f, dir, out.normal, out.fraction * distance);
            if (!best || d < bestDistance) {
                best = c;
                bestDistance = d;
                bestNormal = out.normal;
            }
            return out.fraction; // clip: only nearer hits from here on
        }
    } cast;
    cast.broadPhase = &world_->GetContactManager().m_broadPhase;
    cast.self = this;
    cast.mask = mask;
    cast.distance = distance;
    cast.origin = origin;
    cast.dir = dir;
    cast.start = start;
    b2RayCastInput input;
    input.p1 = start;
    input.p2 = end;
    input.maxFraction = 1.0f;
    cast.broadPhase->RayCast(&cast, input);
    // A collider around the origin wins even if another hit was found before it. The division
    // further down is never by zero, as a cast of no length has returned above.
    if (cast.inside) return HitAt(*cast.inside, origin, -dir, 0.0f, 0.0f);
    if (!cast.best) return {};
    const float d = cast.bestDistance;
    return HitAt(*cast.best, origin + dir * d, {cast.bestNormal.x, cast.bestNormal.y}, d, d / distance);
}

// The tree is asked with a tiny box around the point, then each piece is tested exactly. A
// collider with several pieces there is listed once. Edges enclose no area, so a polyline is not
// found this way. Returning false stops the search after the first collider when that is all the
// caller wants.
std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vector2 point, std::uint32_t mask, bool firstOnly) {
    SyncForQuery();
    std::vector<Collider2D*> out;
    if (!world_ || !Finite(point)) return out;
    const b2Vec2 p = ToSolver(point);
    struct Query : b2QueryCallback {
        PhysicsWorld* self;
        std::uint32_t mask;
        bool firstOnly;
        b2Vec2 p;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !self->Accepts(*c, mask) || !f->TestPoint(p)) return true;
            if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return !firstOnly;
        }
    } query;
    query.self = this;
    query.mask = mask;
    query.firstOnly = firstOnly;
    query.p = p;
    query.out = &out;
    b2AABB box;
    box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
    world_->QueryAABB(&query, box);
    return out;
}

// The circle is held in world space, so it is tested with an identity transform against each
// piece's body. A collider already listed is skipped before the costlier shape test. A radius of 0
// is allowed and raised to a tiny one; a negative or non-finite radius finds nothing.
std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vector2 center, float radius, std::uint32_t mask, bool firstOnly) {
    SyncForQuery();
    std::vector<Collider2D*> out;
    if (!world_ || !Finite(center) || !Finite(radius) || radius < 0.0f) return out;
    b2CircleShape circle;
    circle.m_p = ToSolver(center);
    circle.m_radius = std::max(radius * S, b2_epsilon);
    struct Query : b2QueryCallback {
        PhysicsWorld* self;
        std::uint32_t mask;
        bool firstOnly;
        const b2CircleShape* circle;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !self->Accepts(*c, mask)) return true;
            if (std::find(out->begin(), out->end(), c) != out->end()) return true;
            b2Transform identity;
            identity.SetIdentity();
            for (int32 k = 0; k < f->GetShape()->GetChildCount(); ++k) {
                if (b2TestOverlap(circle, 0, f->GetShape(), k, identity, f->GetBody()->GetTransform())) {
                    out->push_back(c);
                    return !firstOnly;
                }
            }
            return true;
        }
    } query;
    query.self = this;
    query.mask = mask;
    query.firstOnly = firstOnly;
    query.circle = &circle;
    query.out = &out;
    b2AABB box;
    circle.ComputeAABB(&box, b2Transform(b2Vec2(0.0f, 0.0f), b2Rot(0.0f)), 0);
    world_->QueryAABB(&query, box);
    return out;
}

// --- frame hooks --------------------------------------------------------------------

namespace {
// Runs once while the program's globals are set up and ties the world to the engine: a reset at
// initialisation, then a step, and the dispatch of what that step gathered. The value itself has
// no use beyond making the subscriptions happen.
const bool hooked = [] {
    Engine::initialized().Subscribe([] { PhysicsWorld::Get().Reset(); }).Detach();
    Engine::hooks().physicsStep.Subscribe([] { PhysicsWorld::Get().Step(Time::deltaTime()); }).Detach();
    Engine::hooks().contacts.Subscribe([] { PhysicsWorld::Get().DispatchContacts(); }).Detach();
    // Interpolated bodies' objects stand at their drawn poses for the whole of the
    // frame's drawing, and at their physics poses again before anything else runs.
    constexpr double first = -std::numeric_limits<double>::infinity();
    constexpr double last = std::numeric_limits<double>::infinity();
    Engine::hooks()
        .render.Add(RenderSlot::Cameras, first, [] { PhysicsWorld::Get().ShowDrawnPoses(); }, "Physics2D")
        .Detach();
    Engine::hooks()
        .render.Add(RenderSlot::Overlays, last, [] { PhysicsWorld::Get().RestorePhysicsPoses(); }, "Physics2D")
        .Detach();
    return true;
}();
} // namespace

} // namespace engine::detail
