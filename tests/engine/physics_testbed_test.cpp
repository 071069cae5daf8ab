// The physics adapter on the test scene tests/engine/assets/Scenes/PhysicsTestbed.json:
// contacts and triggers, bodies, materials, layers, ray casts and collider bounds.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineFixture.h"

namespace probe {

// Counts the contact hooks its object hears and keeps the last contacts seen.
class ContactProbe : public engine::Script {
public:
    // Plain running counts that are never reset, so a test reads totals since the object was made.
    int enters = 0, stays = 0, exits = 0;
    int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    // Collision and trigger enters both append here, in order of arrival.
    std::vector<std::string> enteredBy; // the other side's object names
    // Gains one entry per contact point on every enter and stay, so a resting object fills it with
    // many normals.
    std::vector<engine::Vector2> normals;
    engine::Collider2D* ownCollider = nullptr;
    engine::Rigidbody2D* ownBody = nullptr;

    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        ++enters;
        enteredBy.push_back(c.gameObject ? c.gameObject->name : "?");
        Keep(c);
    }
    void OnCollisionStay2D(const engine::Collision2D& c) override {
        ++stays;
        Keep(c);
    }
    // Leaves the kept collider, body and normals as they were, so they can still be read after the
    // contact ends.
    void OnCollisionExit2D(const engine::Collision2D&) override { ++exits; }
    void OnTriggerEnter2D(engine::Collider2D* other) override {
        ++triggerEnters;
        enteredBy.push_back(other ? other->gameObject()->name : "?");
    }
    void OnTriggerStay2D(engine::Collider2D*) override { ++triggerStays; }
    void OnTriggerExit2D(engine::Collider2D*) override { ++triggerExits; }

private:
    // In a Collision2D the "other" fields name the listener's own side, while gameObject is the
    // object it met. ContactsReachTheColliderObjectAndItsBodyObject relies on this.
    void Keep(const engine::Collision2D& c) {
        ownCollider = c.otherCollider;
        ownBody = c.otherRigidbody;
        for (const auto& p : c.contacts) normals.push_back(p.normal);
    }
};

} // namespace probe

// Registered under a name so that scene text can attach the probe; the tests fetch it from loaded
// objects without adding it.
ENGINE_REGISTER_TYPE(probe::ContactProbe, "Tests.ContactProbe", engine::Script)

namespace {

using namespace engine;
using probe::ContactProbe;

// Returns the file's bytes unchanged. A file that cannot be opened gives an empty string rather
// than a failure here.
std::string ReadTestAsset(const std::string& relative) {
    std::ifstream in(std::string(QUILLRUN_TESTS_DIR) + "/engine/assets/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PhysicsTestbed : public engine::testing::EngineFixture {
protected:
    static constexpr float STEP = 0.02f; // one fixed step per frame

    void SetUp() override {
        EngineFixture::SetUp();
        // Written before the scene is loaded, so the material is in place when the scene's objects
        // ask for it.
        WriteResource("Physics/Slick.json", ReadTestAsset("Resources/Physics/Slick.json"));
        WriteScene("PhysicsTestbed", ReadTestAsset("Scenes/PhysicsTestbed.json"));
        LoadSceneNow("PhysicsTestbed");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a scene that
        // loaded with errors.
        ASSERT_EQ(Errors(), "");
    }
    // With one fixed step per frame, n is also the number of physics steps: 100 frames are 2 s.
    void Frames(int n) { Step(n, STEP); }

    // Uses EXPECT because gtest's fatal checks need a void function. The caller still gets null
    // after the failure is reported. A slash in the path leads to a child, as in "Cart/Wheel".
    static GameObject* Obj(const char* path) {
        GameObject* g = GameObject::Find(path);
        EXPECT_NE(g, nullptr) << path;
        return g;
    }
    // Null when the object or the component is missing.
    template <class T> static T* Get(const char* path) {
        GameObject* g = Obj(path);
        return g ? g->GetComponent<T>() : nullptr;
    }
};

// The fall, the landing and the rest all happen within the same 100 frames.
TEST_F(PhysicsTestbed, CrateLandsOnceAndRestsWithTheNormalPointingUp) {
    Frames(100);
    auto* crate = Get<ContactProbe>("Crate");
    EXPECT_EQ(crate->enters, 1);
    EXPECT_EQ(crate->exits, 0);
    // Stays come once per step while touching, so more than 80 in 100 frames means the crate
    // landed within the first 20 or so and never left.
    EXPECT_GT(crate->stays, 80);
    EXPECT_EQ(crate->enteredBy, std::vector<std::string>{"Ground"});
    ASSERT_FALSE(crate->normals.empty());
    // Covers the normals of the landing and of all the stays, so one flipped or tilted normal at
    // any step fails.
    for (Vector2 n : crate->normals) {
        EXPECT_NEAR(n.x, 0.0f, 1e-4f);
        EXPECT_NEAR(n.y, 1.0f, 1e-4f);
    }
    EXPECT_EQ(crate->ownCollider, Get<Collider2D>("Crate"));
    // The drawn outlines meet (within the solver's slop of 0.1 unit): the solver's
    // skin is taken off the polygons, else it would float 0.3 units high.
    EXPECT_NEAR(Obj("Crate")->transform()->position().y, 1.0f, 0.11f);
    EXPECT_TRUE(Get<Collider2D>("Crate")->IsTouching(Get<Collider2D>("Ground")));
}

// Each pass replaces the whole outline, not just its far end, while the rider rests on it.
TEST_F(PhysicsTestbed, RebuildingAPolygonEveryFrameUnderARestingBoxKeepsOneContact) {
    auto* ribbon = Get<PolygonCollider2D>("Ribbon");
    auto* rider = Get<ContactProbe>("Rider");
    for (int frame = 0; frame < 120; ++frame) {
        // The drawn ground grows at its far end each frame, as a stroke does.
        const float end = 4.0f + 0.05f * static_cast<float>(frame);
        // The far end goes from 4 to 9.95 over the 120 frames. The point (0, 0) lies on the
        // straight top edge, a corner without a turn.
        ribbon->SetPoints({{-4, -1}, {end, -1}, {end, 0}, {0, 0.0f}, {-4, 0}});
        Frames(1);
    }
    // A rebuild must not reach scripts as a parting and a new landing, or these counts would climb
    // with the frames.
    EXPECT_EQ(rider->enters, 1);
    EXPECT_EQ(rider->exits, 0);
    EXPECT_EQ(rider->enteredBy, std::vector<std::string>{"Ribbon"});
    // The ribbon's top is at a height of 3 and the rider's centre rests 1 above it.
    EXPECT_NEAR(Obj("Rider")->transform()->position().y, 4.0f, 0.11f);
}

TEST_F(PhysicsTestbed, KinematicBodyPassingAStaticTriggerReportsEnterAndExitToBoth) {
    Frames(100); // 2 s at 10 units/s: the shuttle crosses the sensor
    for (const char* name : {"Sensor", "Shuttle"}) {
        SCOPED_TRACE(name);
        auto* p = Get<ContactProbe>(name);
        EXPECT_EQ(p->triggerEnters, 1);
        EXPECT_EQ(p->triggerExits, 1);
        // The sensor is 2 units wide, which takes 0.2 s, or 10 steps, at this speed even before
        // the shuttle's own width is added.
        EXPECT_GT(p->triggerStays, 5);
        // A trigger overlap must not be reported as a collision as well.
        EXPECT_EQ(p->enters, 0);
    }
    EXPECT_EQ(Get<ContactProbe>("Sensor")->enteredBy, std::vector<std::string>{"Shuttle"});
    // Kinematic: moved by its velocity alone, no gravity.
    const Vector3 at = Obj("Shuttle")->transform()->position();
    // 2 s at 10 units/s is a path of 20, from -36 to -16, straight through the sensor at -31 to
    // -29.
    EXPECT_NEAR(at.x, -16.0f, 1e-3f);
    EXPECT_NEAR(at.y, 5.0f, 1e-4f);
}

// The collider sits on a child and the body on its parent; one contact is delivered to both
// objects.
TEST_F(PhysicsTestbed, ContactsReachTheColliderObjectAndItsBodyObject) {
    Frames(60);
    auto* body = Get<Rigidbody2D>("Cart");
    auto* wheel = Get<CircleCollider2D>("Cart/Wheel");
    EXPECT_EQ(wheel->attachedRigidbody(), body);
    for (const char* name : {"Cart", "Cart/Wheel"}) {
        SCOPED_TRACE(name);
        auto* p = Get<ContactProbe>(name);
        EXPECT_EQ(p->enters, 1);
        // The cart has to see the wheel as its own collider too, although that component lives on
        // the child.
        EXPECT_EQ(p->ownCollider, wheel);
        EXPECT_EQ(p->ownBody, body);
    }
    // The wheel (radius 1, one unit below the cart) rests on the ground top at 0.
    EXPECT_NEAR(Obj("Cart")->transform()->position().y, 2.0f, 0.05f);
}

// Box2D limits how far a body may move in one step, 2 m by default. With a slop of 0.005 m being
// 0.1 unit, a unit is 0.05 m, so 1800 units/s is 1.8 m per step and just fits.
TEST_F(PhysicsTestbed, SpeedsAndImpulsesOfGameSizeAreNotClamped) {
    // Without gravity the path depends on the set velocity alone.
    Physics2D::SetGravity({0, 0});
    auto* flyer = Get<Rigidbody2D>("Flyer");
    Transform* t = Obj("Flyer")->transform();
    struct Case {
        Vector2 velocity;
    };
    for (Case c : {Case{{1000, 0}}, Case{{-1000, 600}}, Case{{0, 1800}}}) {
        SCOPED_TRACE(c.velocity.x);
        t->SetPosition({0, 200, 0});
        flyer->SetVelocity(c.velocity);
        Frames(10);
        const Vector3 p = t->position();
        // Ten steps are 0.2 s, so 1000 units/s must cover 200 units. The small constant keeps a
        // tolerance for an axis whose speed is 0.
        EXPECT_NEAR(p.x, c.velocity.x * 0.2f, 0.01f * std::fabs(c.velocity.x) + 1e-3f);
        EXPECT_NEAR(p.y, 200 + c.velocity.y * 0.2f, 0.01f * std::fabs(c.velocity.y) + 1e-3f);
        EXPECT_NEAR(flyer->velocity().x, c.velocity.x, 1e-2f);
    }
    // Several hundred units of impulse on a mass of 2.
    flyer->SetVelocity({0, 0});
    flyer->AddForce({600, -400}, ForceMode2D::Impulse);
    // An impulse changes the speed by impulse / mass, 600 / 2 = 300, and is read back here without
    // a step in between.
    EXPECT_NEAR(flyer->velocity().x, 300.0f, 1e-2f);
    EXPECT_NEAR(flyer->velocity().y, -200.0f, 1e-2f);
}

// Forces wait for the next step and are scaled by its length; impulses show in the velocity at
// once.
TEST_F(PhysicsTestbed, ForcesAndTorqueActOverOneStepImpulsesAtOnce) {
    Physics2D::SetGravity({0, 0});
    auto* flyer = Get<Rigidbody2D>("Flyer");
    Frames(1);
    flyer->AddForce({1000, 0});
    Frames(1);
    // 1000 / 2 x 0.02 = 10 units/s gained in the one step.
    EXPECT_NEAR(flyer->velocity().x, 1000.0f / 2.0f * STEP, 1e-3f);
    Frames(1); // a force lasts one step
    EXPECT_NEAR(flyer->velocity().x, 10.0f, 1e-3f);

    // A 2 x 2 box of mass 2 has an inertia of 2 (2^2 + 2^2) / 12 about its centre.
    const float inertia = 2.0f * 8.0f / 12.0f;
    flyer->AddTorque(10.0f, ForceMode2D::Impulse);
    // Angular velocity is in degrees per second: 10 / 1.333 = 7.5 rad/s, about 430 degrees.
    EXPECT_NEAR(flyer->angularVelocity(), 10.0f / inertia * 57.29578f, 0.5f);
    // Clears the spin from the impulse so that the torque below is measured from rest.
    flyer->SetAngularVelocity(0);
    flyer->AddTorque(100.0f);
    Frames(1);
    // 100 / 1.333 x 0.02 = 1.5 rad/s, about 86 degrees per second.
    EXPECT_NEAR(flyer->angularVelocity(), 100.0f / inertia * STEP * 57.29578f, 0.5f);
}

TEST_F(PhysicsTestbed, GravityScaleScalesTheFall) {
    Physics2D::SetGravity({0, -10});
    auto* flyer = Get<Rigidbody2D>("Flyer");
    for (float scale : {0.0f, 1.0f, 2.5f}) {
        SCOPED_TRACE(scale);
        Obj("Flyer")->transform()->SetPosition({0, 200, 0});
        // The speed left from the previous scale has to go, or it would add to this fall.
        flyer->SetVelocity({0, 0});
        flyer->SetGravityScale(scale);
        Frames(25);
        // Semi-implicit Euler: after n steps the fall is g dt^2 n (n + 1) / 2.
        const float fall = 10.0f * scale * STEP * STEP * 25 * 26 / 2;
        // At scale 1 the fall is 10 x 0.0004 x 325 = 1.3. The continuous formula g t^2 / 2 gives
        // 1.25, which is outside the tolerance, so the way of integrating is checked too.
        EXPECT_NEAR(Obj("Flyer")->transform()->position().y, 200.0f - fall, 1e-3f + fall * 1e-3f);
    }
}

TEST_F(PhysicsTestbed, ExplicitMassSurvivesScalingAutomaticMassFollowsTheArea) {
    Physics2D::SetGravity({0, 0});
    auto* flyer = Get<Rigidbody2D>("Flyer");
    // The 2 x 2 box becomes 6 x 6, nine times the area.
    Obj("Flyer")->transform()->SetLocalScale({3, 3, 1});
    Frames(1);
    EXPECT_FLOAT_EQ(flyer->mass(), 2.0f);
    flyer->AddForce({600, 0}, ForceMode2D::Impulse);
    // Checks that the solver uses the mass of 2 as well, not just the getter: a mass of 36 would
    // give about 17 units/s.
    EXPECT_NEAR(flyer->velocity().x, 300.0f, 1e-2f);

    flyer->SetUseAutoMass(true);
    Frames(1);
    EXPECT_NEAR(flyer->mass(), 36.0f, 0.05f); // density 1 over a 6 x 6 box
    // The explicit mass must be remembered while automatic mass is on, so switching back gives 2
    // again and not the last computed 36.
    flyer->SetUseAutoMass(false);
    Obj("Flyer")->transform()->SetLocalScale({1, 1, 1});
    Frames(1);
    EXPECT_FLOAT_EQ(flyer->mass(), 2.0f);
}

// A body that is not simulated drops out of the queries; a static one stays put but can still be
// hit.
TEST_F(PhysicsTestbed, NonSimulatedAndStaticBodiesStayPutAndLeaveTheQueries) {
    Physics2D::SetGravity({0, -10});
    auto* flyer = Get<Rigidbody2D>("Flyer");
    flyer->SetGravityScale(1);
    flyer->SetSimulated(false);
    Frames(20);
    EXPECT_FLOAT_EQ(Obj("Flyer")->transform()->position().y, 200.0f);
    // The ray runs from 300 down to 100 and would meet the flyer at 200 if it were still in the
    // queries.
    EXPECT_FALSE(Physics2D::Raycast({0, 300}, {0, -1}, 200));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 200}), nullptr);

    flyer->SetPosition({0, 150});
    EXPECT_FLOAT_EQ(flyer->position().y, 150.0f); // placed at once, even while not simulated
    // Back to 200, where the checks for the static body expect it.
    flyer->SetPosition({0, 200});
    flyer->SetSimulated(true);
    flyer->SetBodyType(RigidbodyType2D::Static);
    Frames(20);
    EXPECT_FLOAT_EQ(Obj("Flyer")->transform()->position().y, 200.0f);
    EXPECT_EQ(Physics2D::Raycast({0, 300}, {0, -1}, 200).collider, Get<Collider2D>("Flyer"));

    flyer->SetBodyType(RigidbodyType2D::Dynamic);
    Frames(20);
    // From rest, 20 steps give a fall of 10 x 0.0004 x 210 = 0.84, so the flyer should be near
    // 199.16.
    EXPECT_LT(Obj("Flyer")->transform()->position().y, 199.5f);
}

TEST_F(PhysicsTestbed, SharedMaterialChangesReachEveryColliderUsingIt) {
    // One skater takes the slick material from its body, the other from its collider.
    auto* a = Get<Rigidbody2D>("Skater");
    auto* b = Get<Rigidbody2D>("Skater2");
    // Lets both skaters settle on the ground before they are pushed.
    Frames(20);
    a->SetVelocity({20, 0});
    b->SetVelocity({20, 0});
    Frames(50);
    // After a full second the speed is nearly unchanged, so the slick material is in force by
    // either route.
    EXPECT_NEAR(a->velocity().x, 20.0f, 0.05f);
    EXPECT_NEAR(b->velocity().x, 20.0f, 0.05f);
    Ref<PhysicsMaterial2D> slick = Get<Collider2D>("Skater2")->sharedMaterial();
    ASSERT_TRUE(slick);
    EXPECT_EQ(a->sharedMaterial(), slick); // one asset, loaded once
    // The change is made on the asset alone; no body or collider is told, yet both skaters have to
    // feel it.
    slick->SetFriction(1.0f);
    Frames(200); // friction sqrt(1 x 0.4) against the ground stops 20 units/s in about 3 s
    EXPECT_NEAR(a->velocity().x, 0.0f, 0.05f);
    EXPECT_NEAR(b->velocity().x, 0.0f, 0.05f);
}

TEST_F(PhysicsTestbed, LayerMatrixAndLayerChangesDecideWhatCollides) {
    Physics2D::IgnoreLayerCollision(9, 10);
    // Set as (9, 10) and read as (10, 9): the matrix is symmetric.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(10, 9));
    EXPECT_FALSE(Physics2D::GetLayerCollisionMask(9).Contains(10));
    EXPECT_TRUE(Physics2D::GetLayerCollisionMask(9).Contains(11));
    // Makes a dynamic box on layer 10 above the wall. The layer is set before the body and
    // collider are added.
    auto drop = [](const char* name) {
        GameObject* g = GameObject::Create(name);
        g->SetLayer(10);
        g->transform()->SetPosition({94, 9, 0});
        g->AddComponent<Rigidbody2D>();
        g->AddComponent<BoxCollider2D>();
        return g;
    };
    GameObject* ghost = drop("Ghost");
    GameObject* brick = drop("Brick");
    // Starts higher than the ghost, so it is still above the wall when its layer changes.
    brick->transform()->SetPosition({94.5f, 12, 0});
    Frames(10);
    brick->SetLayer(11); // in the air: from now on it meets the wall
    Frames(150);
    // The default box rests with its centre 0.5 above the surface under it.
    EXPECT_NEAR(ghost->transform()->position().y, 0.5f, 0.11f); // through the wall to the ground
    EXPECT_NEAR(brick->transform()->position().y, 6.5f, 0.11f); // on the wall's top at 6
}

TEST_F(PhysicsTestbed, RayCastsHonourMasksHitTriggersAndStartInside) {
    // Masks with one bit per layer, so these select layers 8 and 9.
    const LayerMask glass = 1u << 8, wall = 1u << 9;
    struct Case {
        const char* what;
        Vector2 origin, direction;
        float distance;
        std::uint32_t mask;
        // Applied before each cast, because the setting is global and would otherwise carry over
        // from the case before.
        bool hitTriggers;
        const char* expected; // null: no hit
        float hitDistance;
        Vector2 normal;
    };
    // From x = 80 the glass starts at 89 and the wall at 93, hence 9 and 13. A ray that starts
    // inside a collider hits it at distance 0 with the normal facing back along the ray. Distance
    // is in units whatever the direction's length: {0, -2} still meets the ground at 50. A zero
    // direction hits nothing.
    const Case cases[] = {
        {"trigger first", {80, 5}, {1, 0}, 100, Physics2D::ALL_LAYERS, true, "Glass", 9, {-1, 0}},
        {"mask skips it", {80, 5}, {1, 0}, 100, wall, true, "Wall", 13, {-1, 0}},
        {"triggers off", {80, 5}, {1, 0}, 100, Physics2D::ALL_LAYERS, false, "Wall", 13, {-1, 0}},
        {"too short", {80, 5}, {1, 0}, 8, Physics2D::ALL_LAYERS, true, nullptr, 0, {}},
        {"inside", {90, 5}, {1, 0}, 100, Physics2D::ALL_LAYERS, true, "Glass", 0, {-1, 0}},
        {"inside, masked out", {90, 5}, {1, 0}, 100, wall, true, "Wall", 3, {-1, 0}},
        {"inside, zero length", {94, 5}, {0, 3}, 0, Physics2D::ALL_LAYERS, true, "Wall", 0, {0, -1}},
        {"down onto ground", {150, 50}, {0, -2}, 100, glass | 1u, true, "Ground", 50, {0, 1}},
        {"no direction", {80, 5}, {0, 0}, 100, Physics2D::ALL_LAYERS, true, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Physics2D::SetQueriesHitTriggers(c.hitTriggers);
        const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-3f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
        // Normalised for the same reason: the hit lies hitDistance units along the ray, not that
        // many direction lengths.
        const Vector2 expectedPoint = c.origin + c.direction.normalized() * c.hitDistance;
        EXPECT_NEAR(hit.point.x, expectedPoint.x, 1e-3f);
        EXPECT_NEAR(hit.point.y, expectedPoint.y, 1e-3f);
    }
    // The last case may have left the setting either way, and the glass is found below only with
    // triggers on.
    Physics2D::SetQueriesHitTriggers(true);
    const auto all = Physics2D::RaycastAll({80, 5}, {1, 0}, 100);
    // Also guards the indexing below. Hits come nearest first, so the glass is ahead of the wall.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->gameObject()->name, "Glass");
    EXPECT_EQ(all[1].collider->gameObject()->name, "Wall");
}

TEST_F(PhysicsTestbed, CollidersWithoutABodyFollowTheirTransformAndItsScale) {
    Transform* wall = Obj("Wall")->transform();
    auto* collider = Get<Collider2D>("Wall");
    // No frame runs before the casts below, so a query has to pick up a moved Transform by itself.
    wall->SetPosition({100, 5, 0});
    // The wall is 2 wide, so with its centre at 100 the near face is at 99, which is 19 from the
    // origin.
    EXPECT_NEAR(Physics2D::Raycast({80, 5}, {1, 0}, 100, 1u << 9).distance, 19.0f, 1e-3f);
    wall->SetLocalScale({3, 1, 1});
    // Three times as wide, it now reaches from 97 to 103.
    EXPECT_NEAR(Physics2D::Raycast({80, 5}, {1, 0}, 100, 1u << 9).distance, 17.0f, 1e-3f);
    wall->SetEulerAngles({0, 0, 90}); // now 2 wide, 6 tall
    // At a height of 7.5 the ray hits only if the turn took effect: the wall reached from 4 to 6
    // before and reaches from 2 to 8 now.
    EXPECT_NEAR(Physics2D::Raycast({80, 7.5f}, {1, 0}, 100, 1u << 9).distance, 19.0f, 1e-3f);
    const Bounds b = collider->bounds();
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-3f);
    EXPECT_NEAR(b.extents.y, 3.0f, 1e-3f);
    // Moved inside a frame, it is where the Transform says after the step too.
    Frames(3);
    EXPECT_NEAR(collider->bounds().center.x, 100.0f, 1e-3f);
}

// Read straight after loading, before any step, so the boxes show where the scene places things.
TEST_F(PhysicsTestbed, ColliderBoundsAreWorldBoxesAndEmptyWhenDisabled) {
    struct Case {
        const char* path;
        Vector3 min, max;
    };
    // The wheel's centre is at 1.5 here, half a unit above where it comes to rest once the cart
    // drops.
    const Case cases[] = {
        {"Ground", {-200, -2, 0}, {200, 0, 0}},
        {"Ribbon", {26, 2, 0}, {34, 3, 0}},
        {"Sensor", {-31, 4, 0}, {-29, 6, 0}},
        {"Cart/Wheel", {59, 0.5f, 0}, {61, 2.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Bounds b = Get<Collider2D>(c.path)->bounds();
        EXPECT_NEAR(b.min().x, c.min.x, 1e-3f);
        EXPECT_NEAR(b.min().y, c.min.y, 1e-3f);
        EXPECT_NEAR(b.max().x, c.max.x, 1e-3f);
        EXPECT_NEAR(b.max().y, c.max.y, 1e-3f);
    }
    Get<Collider2D>("Sensor")->SetEnabled(false);
    // Disabling takes effect at once, without a step: the box is the default empty one.
    EXPECT_EQ(Get<Collider2D>("Sensor")->bounds(), Bounds());
    // Fetched while the object is still active, so the last check needs no lookup of an inactive
    // object.
    auto* ribbon = Get<Collider2D>("Ribbon");
    Obj("Ribbon")->SetActive(false);
    EXPECT_EQ(ribbon->bounds(), Bounds());
}

TEST_F(PhysicsTestbed, KinematicMovesReachTheirTargetAndPushDynamicBodies) {
    // Keeps the ball level with the paddle until it is pushed.
    Physics2D::SetGravity({0, 0});
    GameObject* paddle = GameObject::Create("Paddle");
    paddle->transform()->SetPosition({0, 100, 0});
    auto* body = paddle->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    paddle->AddComponent<BoxCollider2D>()->SetSize({1, 4});
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({3, 100, 0});
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        // Half a unit per step is 25 units/s. The paddle's face is 0.5 ahead of its centre and the
        // ball's near edge is at 2.5, so they meet around the fourth move.
        body->MovePosition({0.5f * static_cast<float>(i), 100});
        Frames(1);
        EXPECT_NEAR(paddle->transform()->position().x, 0.5f * static_cast<float>(i), 1e-3f);
        EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f); // the move does not leave a speed behind
    }
    // The paddle's face reached x = 5.5: the ball was pushed ahead of it, not passed through.
    EXPECT_GT(ball->transform()->position().x, 5.5f);
    // The ball must have gained real speed from the push, not just been shifted out of the way.
    EXPECT_GT(ball->GetComponent<Rigidbody2D>()->velocity().x, 0.0f);
}

TEST_F(PhysicsTestbed, CopiesOfBodiesEnterTheWorldWithTheirSettings) {
    // Copied before any frame runs, so the original's probe has counted nothing yet and both start
    // from zero.
    GameObject* copy = Instantiate(Obj("Crate"), Vector3(-10, 4, 0), Quaternion::identity());
    Frames(80);
    auto* rb = copy->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->isInWorld());
    // The explicit mass is carried over to the copy.
    EXPECT_FLOAT_EQ(rb->mass(), 2.0f);
    EXPECT_NEAR(copy->transform()->position().y, 1.0f, 0.11f);
    EXPECT_EQ(copy->GetComponent<ContactProbe>()->enters, 1);
    EXPECT_EQ(Get<ContactProbe>("Crate")->enters, 1); // the original is not disturbed
}

} // namespace
