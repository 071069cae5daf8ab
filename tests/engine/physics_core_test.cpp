// The physics adapter on scenes built in code: falling and resting, contact hooks,
// queries, and bodies that change under the world.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

// Records every contact hook it hears.
class ContactLog : public Script {
public:
    int enters = 0, stays = 0, exits = 0;
    int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    Collision2D lastEnter;
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++enters;
        lastEnter = c;
    }
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
    void OnCollisionExit2D(const Collision2D&) override { ++exits; }
    void OnTriggerEnter2D(Collider2D*) override { ++triggerEnters; }
    void OnTriggerStay2D(Collider2D*) override { ++triggerStays; }
    void OnTriggerExit2D(Collider2D*) override { ++triggerExits; }
};

class PhysicsCoreTest : public engine::testing::EngineFixture {
protected:
    static constexpr double STEP = 0.02; // one fixed step per frame
    void Frames(int n) { Step(n, STEP); }

    GameObject* Ground() {
        GameObject* g = GameObject::Create("Ground");
        g->AddComponent<BoxCollider2D>()->SetSize({8000.0f, 2.0f});
        g->transform()->SetPosition({0.0f, -1.0f, 0.0f});
        return g;
    }
    GameObject* Crate(Vector3 at, Vector2 size = {2.0f, 2.0f}) {
        GameObject* g = GameObject::Create("Crate");
        g->transform()->SetPosition(at);
        g->AddComponent<Rigidbody2D>();
        g->AddComponent<BoxCollider2D>()->SetSize(size);
        return g;
    }
};

TEST_F(PhysicsCoreTest, BoxFallsOntoGroundRestsAndHearsOneEnterWithUpwardNormal) {
    Ground();
    GameObject* crate = Crate({0.0f, 3.0f, 0.0f});
    auto* log = crate->AddComponent<ContactLog>();
    Frames(120);
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.4f);
    EXPECT_EQ(log->enters, 1);
    EXPECT_EQ(log->exits, 0);
    EXPECT_GT(log->stays, 50);
    ASSERT_GT(log->lastEnter.contactCount(), 0);
    EXPECT_NEAR(log->lastEnter.GetContact(0).normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(log->lastEnter.GetContact(0).normal.y, 1.0f, 1e-4f);
    ASSERT_NE(log->lastEnter.gameObject, nullptr);
    EXPECT_EQ(log->lastEnter.gameObject->name, "Ground");
}

std::vector<Vector2> Circle(int n, float r, Vector2 c = {}) {
    std::vector<Vector2> pts;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back(c + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return pts;
}

// Every kind of bad outline, on a falling body and on a static collider: nothing may
// stop the program, and what has no area gives no pieces.
TEST_F(PhysicsCoreTest, AnyOutlineIsAcceptedAndDegenerateOnesGiveNoPieces) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::vector<Vector2> outline;
        bool solid;
    };
    std::vector<Vector2> star;
    for (int i = 0; i < 12; ++i) star.push_back(Circle(12, i % 2 ? 0.6f : 2.0f)[static_cast<std::size_t>(i)]);
    const Case cases[] = {
        {"empty", {}, false},
        {"one point", {{1, 1}}, false},
        {"two points", {{0, 0}, {1, 0}}, false},
        {"all the same point", {{2, 2}, {2, 2}, {2, 2}, {2, 2}}, false},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, false},
        {"spike back along itself", {{0, 0}, {3, 0}, {1, 0}}, false},
        {"tiny", {{0, 0}, {1e-4f, 0}, {0, 1e-4f}}, false},
        {"non-finite only", {{nan, 0}, {inf, 1}, {0, nan}}, false},
        {"duplicates and collinear runs", {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 2}}, true},
        {"non-finite points among good ones", {{0, 0}, {nan, nan}, {2, 0}, {2, 2}, {inf, 0}, {0, 2}}, true},
        {"clockwise", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, true},
        {"forty corners", Circle(40, 2), true},
        {"concave star", star, true},
        {"self-crossing bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true},
        {"ribbon that loops over itself",
         {{0, 0}, {6, 0}, {6, 3}, {3, 3}, {3, -2}, {4, -2}, {4, 2}, {5, 2}, {5, 1}, {0, 1}},
         true},
        {"hair-thin sliver", {{0, 0}, {10, 0}, {10, 0.0001f}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* body = GameObject::Create("Body");
        body->transform()->SetPosition({0, 5, 0});
        body->AddComponent<Rigidbody2D>();
        auto* moving = body->AddComponent<PolygonCollider2D>();
        moving->SetPoints(c.outline);
        GameObject* fixed = GameObject::Create("Fixed");
        auto* still = fixed->AddComponent<PolygonCollider2D>();
        still->SetPoints(c.outline);
        Frames(5);
        EXPECT_EQ(moving->shapeCount() > 0, c.solid);
        EXPECT_EQ(still->shapeCount() > 0, c.solid);
        DestroyImmediate(body);
        DestroyImmediate(fixed);
    }
}

// A ribbon of pairs x = from..to, width 1 about `y(x)`: out along its top edge from the
// newest pair, back along its bottom edge.
std::vector<Vector2> Ribbon(int from, int to, const std::function<float(float)>& y = [](float) { return 0.0f; }) {
    std::vector<Vector2> pts;
    for (int x = to; x >= from; --x) pts.push_back({static_cast<float>(x), y(static_cast<float>(x)) + 0.5f});
    for (int x = from; x <= to; ++x) pts.push_back({static_cast<float>(x), y(static_cast<float>(x)) - 0.5f});
    return pts;
}

// A ribbon path that grows at one end and shrinks at the other is rebuilt there: a crate
// resting on its middle rides on without a new contact while the pieces follow the ends;
// a switch to trigger rebuilds every quad. Its pieces cover what the same outline does.
TEST_F(PhysicsCoreTest, ARibbonThatGrowsAtOneEndAndShrinksAtTheOtherIsRebuiltThere) {
    auto* ribbon = GameObject::Create("Stroke")->AddComponent<PolygonCollider2D>();
    ribbon->SetRibbonPath(0, Ribbon(0, 20));
    GameObject* crate = Crate({10, 2, 0}, {1, 1});
    auto* log = crate->AddComponent<ContactLog>();
    Frames(60);
    ASSERT_NEAR(crate->transform()->position().y, 1.0f, 0.2f);
    for (int k = 1; k <= 5; ++k) {
        ribbon->SetRibbonPath(0, Ribbon(k, 20 + k));
        Frames(2);
    }
    EXPECT_EQ(ribbon->shapeCount(), 20);
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.2f);
    EXPECT_EQ(log->enters, 1);
    EXPECT_EQ(log->exits, 0);
    EXPECT_FALSE(ribbon->OverlapPoint({2.5f, 0}));
    EXPECT_TRUE(ribbon->OverlapPoint({24.5f, 0}));
    EXPECT_NEAR(ribbon->bounds().min().x, 5.0f, 0.05f);
    EXPECT_NEAR(ribbon->bounds().max().x, 25.0f, 0.05f);
    ribbon->SetIsTrigger(true);
    Frames(30);
    EXPECT_LT(crate->transform()->position().y, 0.0f) << "the kept quads became triggers too";

    // A wavy ribbon: rays down onto its top edge and up onto its bottom edge meet it
    // where it was drawn, straight between pairs (mid-quad, away from the corners).
    const auto wave = [](float x) { return 1.5f * std::sin(x * 0.7f); };
    ribbon->SetRibbonPath(0, Ribbon(0, 30, wave));
    Frames(1);
    for (float x = 0.5f; x < 30.0f; x += 1.0f) {
        SCOPED_TRACE(x);
        const float middle = (wave(x - 0.5f) + wave(x + 0.5f)) * 0.5f;
        for (const float side : {1.0f, -1.0f}) {
            const RaycastHit2D hit = Physics2D::Raycast({x, 20 * side}, {0, -side}, 40);
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit.collider, ribbon);
            EXPECT_NEAR(hit.point.y, middle + 0.5f * side, 0.02f);
        }
    }
}

TEST_F(PhysicsCoreTest, OddSizesOfBoxesCirclesAndEdgesAreAccepted) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Ground();
    GameObject* g = GameObject::Create("Odd");
    g->transform()->SetPosition({0, 4, 0});
    g->AddComponent<Rigidbody2D>();
    auto* box = g->AddComponent<BoxCollider2D>();
    auto* circle = g->AddComponent<CircleCollider2D>();
    auto* edge = g->AddComponent<EdgeCollider2D>();
    struct Case {
        Vector2 boxSize;
        float radius;
        std::vector<Vector2> edge;
        int pieces; // box + circle + edge segments
    };
    const Case cases[] = {
        {{0, 0}, 0, {}, 0},
        {{0, 2}, -1, {{1, 1}}, 1},                   // a flat box is nothing; a negative radius is its size
        {{-2, 2}, nan, {{0, 0}, {0, 0}, {1, 0}}, 2}, // repeated edge points collapse
        {{nan, 1}, 1e-6f, {{0, 0}, {nan, 0}, {1, 0}, {2, 1}}, 2},
        {{1e6f, 1}, 1e5f, {{0, 0}, {1, 0}, {2, 0}}, 4},
        {{1e30f, 1}, 1e30f, {{0, 0}, {1e30f, 0}, {2, 0}}, 1}, // beyond any world: refused, far point dropped
    };
    for (const Case& c : cases) {
        box->SetSize(c.boxSize);
        circle->SetRadius(c.radius);
        edge->SetPoints(c.edge);
        Frames(3);
        EXPECT_EQ(box->shapeCount() + circle->shapeCount() + edge->shapeCount(), c.pieces) << c.boxSize.x;
    }
    // A body placed at a non-finite position or scaled to nothing does not stop the world.
    g->transform()->SetPosition({nan, 0, 0});
    Frames(2);
    g->transform()->SetPosition({0, 4, 0});
    g->transform()->SetLocalScale({0, 0, 1});
    Frames(2);
    EXPECT_EQ(box->shapeCount(), 0);
}

// Random outlines, drawn the way a finger draws (wandering, crossing, doubling back),
// on dynamic bodies that then land on the ground: a shape the solver refused would
// stop the program here.
TEST_F(PhysicsCoreTest, RandomScribblesBecomeSolverPiecesThatNeverAbort) {
    Ground();
    std::mt19937 rng(20261229);
    std::uniform_real_distribution<float> step(-1.5f, 1.5f);
    std::uniform_int_distribution<int> count(3, 60);
    int solid = 0;
    for (int i = 0; i < 150; ++i) {
        std::vector<Vector2> pts{{0, 0}};
        const int n = count(rng);
        for (int k = 1; k < n; ++k) pts.push_back(pts.back() + Vector2(step(rng), step(rng)));
        GameObject* g = GameObject::Create("Scribble");
        g->transform()->SetPosition({static_cast<float>(i) * 40.0f - 3000.0f, 15.0f, 0});
        g->AddComponent<Rigidbody2D>();
        auto* poly = g->AddComponent<PolygonCollider2D>();
        poly->SetPoints(pts);
        Frames(1);
        if (poly->shapeCount() > 0) ++solid;
    }
    Frames(60);
    EXPECT_GT(solid, 100);
}

// Scripts that change the world from inside contact hooks: every change waits until
// the hooks are done and then takes effect.
class Meddler : public Script {
public:
    int heard = 0;
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++heard;
        // Remove what it hit, grow its own shape, add a collider and turn static.
        if (c.collider) DestroyImmediate(c.collider);
        GetComponent<BoxCollider2D>()->SetSize({4, 4});
        gameObject()->AddComponent<CircleCollider2D>()->SetRadius(3);
        GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        GameObject::Create("Spawned")->AddComponent<Rigidbody2D>();
    }
};

TEST_F(PhysicsCoreTest, WorldChangesFromContactHooksAreAppliedAfterTheHooks) {
    Ground();
    GameObject* a = Crate({-3, 3, 0});
    GameObject* b = Crate({3, 3, 0});
    auto* ma = a->AddComponent<Meddler>();
    auto* mb = b->AddComponent<Meddler>();
    Frames(60);
    // Both land in the same step; the first hook takes the ground from under the other.
    EXPECT_EQ(ma->heard + mb->heard, 1);
    GameObject* first = ma->heard ? a : b;
    GameObject* second = ma->heard ? b : a;
    EXPECT_NEAR(first->GetComponent<BoxCollider2D>()->bounds().size().x, 4.0f, 1e-3f);
    EXPECT_EQ(first->GetComponent<CircleCollider2D>()->shapeCount(), 1);
    EXPECT_EQ(first->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Static);
    EXPECT_EQ(GameObject::Find("Ground")->GetComponent<BoxCollider2D>(), nullptr);
    EXPECT_LT(second->GetComponent<Rigidbody2D>()->velocity().y, -2.0f); // falling
    ASSERT_NE(GameObject::Find("Spawned"), nullptr);
    EXPECT_TRUE(GameObject::Find("Spawned")->GetComponent<Rigidbody2D>()->isInWorld());
}

// Listeners that destroy at once, from their hook, their own object or the other
// side; every hook heard is written down with what it still saw of the other side.
struct Heard {
    std::string who;
    bool otherCollider, otherBody, otherObject, otherTransform, contactsName;
};
std::vector<Heard> heardLog;

class Wrecker : public Script {
public:
    enum class Wreck { Nothing, Itself, TheOther };
    Wreck wreck = Wreck::Nothing;
    std::string who;
    void OnCollisionEnter2D(const Collision2D& c) override {
        const bool contactNamesOther = c.contactCount() > 0 && c.GetContact(0).collider != nullptr;
        heardLog.push_back({who, c.collider != nullptr, c.rigidbody != nullptr, c.gameObject != nullptr,
                            c.transform != nullptr, contactNamesOther});
        // Nothing of this script may be touched after its own object is gone.
        if (wreck == Wreck::Itself) {
            DestroyImmediate(gameObject());
        } else if (wreck == Wreck::TheOther && c.gameObject) {
            DestroyImmediate(c.gameObject);
        }
    }
};

TEST_F(PhysicsCoreTest, AHookThatDestroysAtOnceLeavesLaterListenersSafeAndSeeingNull) {
    for (const bool wreckItself : {false, true}) {
        SCOPED_TRACE(wreckItself ? "a crate's hook destroys the crate" : "a crate's hook destroys the other crate");
        heardLog.clear();
        // A falling crate lands on a resting one; each has three listeners.
        GameObject* lower = Crate({0, 1, 0});
        lower->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        GameObject* upper = Crate({0, 3.2f, 0});
        Ref<GameObject> lowerRef(lower), upperRef(upper);
        for (int i = 0; i < 3; ++i) {
            auto* w = upper->AddComponent<Wrecker>();
            w->who = "upper" + std::to_string(i);
            if (i == 0) w->wreck = wreckItself ? Wrecker::Wreck::Itself : Wrecker::Wreck::TheOther;
            lower->AddComponent<Wrecker>()->who = "lower" + std::to_string(i);
        }
        Frames(40);
        ASSERT_FALSE(heardLog.empty());
        const auto first = std::find_if(heardLog.begin(), heardLog.end(), [](const Heard& h) { return h.who == "upper0"; });
        ASSERT_NE(first, heardLog.end());
        EXPECT_TRUE(first->otherCollider && first->otherObject);
        // Everything heard after the destroy sees the destroyed side as null, and no
        // listener of a destroyed object is called.
        for (auto h = first + 1; h != heardLog.end(); ++h) {
            SCOPED_TRACE(h->who);
            if (wreckItself) {
                EXPECT_EQ(h->who.rfind("lower", 0), 0u) << "the crate's own listeners went with it";
            } else {
                EXPECT_EQ(h->who.rfind("upper", 0), 0u) << "the other crate's listeners went with it";
            }
            EXPECT_FALSE(h->otherCollider || h->otherBody || h->otherObject || h->otherTransform || h->contactsName);
        }
        EXPECT_EQ(wreckItself ? upperRef.Get() : lowerRef.Get(), nullptr);
        if (GameObject* g = upperRef.Get()) DestroyImmediate(g);
        if (GameObject* g = lowerRef.Get()) DestroyImmediate(g);
        Frames(1);
    }
}

TEST_F(PhysicsCoreTest, DisablingOrDestroyingATouchingColliderEndsItsContacts) {
    GameObject* ground = Ground();
    GameObject* crate = Crate({0, 1.2f, 0});
    auto* log = crate->AddComponent<ContactLog>();
    Frames(20);
    ASSERT_EQ(log->enters, 1);
    ground->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(log->exits, 1);
    ground->GetComponent<BoxCollider2D>()->SetEnabled(true);
    Frames(30);
    EXPECT_EQ(log->enters, 2);
    ground->SetActive(false);
    Frames(1);
    EXPECT_EQ(log->exits, 2);
    ground->SetActive(true);
    Frames(30);
    Destroy(ground);
    Frames(2);
    EXPECT_EQ(log->exits, 3);
    EXPECT_EQ(Physics2D::OverlapPoint({0, -1}), nullptr);
}

// A one-way slab carries what lands on its top and lets through, unreported, what
// meets it from the side or from below; a slab solid all round stops it.
TEST_F(PhysicsCoreTest, AOneWaySurfaceCarriesFromAboveAndLetsSidesAndUndersidesThrough) {
    Physics2D::SetGravity({0, 0});
    struct Case {
        float arc;
        Vector3 start;
        Vector2 velocity;
        bool stopped;
    } cases[] = {
        {140, {0, 4, 0}, {0, -20}, true},  // falls onto the top
        {140, {-8, 0, 0}, {20, 0}, false}, // runs into its end
        {140, {0, -4, 0}, {0, 20}, false}, // rises into its underside
        {360, {-8, 0, 0}, {20, 0}, true},  // solid all round: a wall
    };
    for (const Case& c : cases) {
        GameObject* slab = GameObject::Create("Slab");
        auto* box = slab->AddComponent<BoxCollider2D>();
        box->SetSize({6, 1});
        box->SetSurfaceArc(c.arc);
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition(c.start);
        auto* rb = ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
        auto* log = ball->AddComponent<ContactLog>();
        rb->SetVelocity(c.velocity);
        Frames(40); // 0.8 s: 16 units at speed, well past the slab when let through
        const float travelled = Vector2::Distance(Vector2(ball->transform()->position()), Vector2(c.start));
        if (c.stopped) {
            EXPECT_LT(travelled, 5.0f) << c.arc << " from " << c.start.x << "," << c.start.y;
            EXPECT_EQ(log->enters, 1);
        } else {
            EXPECT_GT(travelled, 14.0f) << c.arc << " from " << c.start.x << "," << c.start.y;
            // Let through at the side; once inside, the top is the nearest face and lifts it.
            if (log->enters > 0) {
                EXPECT_GT(log->lastEnter.GetContact(0).normal.y, 0.9f) << c.start.x;
            }
        }
        Destroy(slab);
        Destroy(ball);
        Frames(1);
    }
}

// Which pairs of body kinds report trigger overlaps: all but two static colliders.
TEST_F(PhysicsCoreTest, TriggersReportForEveryPairOfBodyKindsThatCanMove) {
    Physics2D::SetGravity({0, 0});
    enum Kind { None, Static, Kinematic, Dynamic };
    struct Case {
        const char* what;
        Kind a, b;
        bool reported;
    };
    const Case cases[] = {
        {"kinematic and no body", Kinematic, None, true},
        {"kinematic and static body", Kinematic, Static, true},
        {"kinematic and kinematic", Kinematic, Kinematic, true},
        {"dynamic and no body", Dynamic, None, true},
        {"no body and no body", None, None, false},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 20.0f;
        auto make = [&](Kind kind, float at, bool trigger) {
            GameObject* g = GameObject::Create("Part");
            g->transform()->SetPosition({x + at, 0, 0});
            if (kind != None) {
                auto* rb = g->AddComponent<Rigidbody2D>();
                rb->SetBodyType(kind == Static      ? RigidbodyType2D::Static
                                : kind == Kinematic ? RigidbodyType2D::Kinematic
                                                    : RigidbodyType2D::Dynamic);
            }
            g->AddComponent<BoxCollider2D>()->SetIsTrigger(trigger);
            return g->AddComponent<ContactLog>();
        };
        ContactLog* a = make(c.a, -3.0f, true);
        ContactLog* b = make(c.b, 0.0f, false);
        Frames(2);
        // Move the first part through the second by its Transform, then away.
        a->transform()->SetPosition({x, 0, 0});
        Frames(2);
        a->transform()->SetPosition({x + 3.0f, 0, 0});
        Frames(2);
        EXPECT_EQ(a->triggerEnters, c.reported ? 1 : 0);
        EXPECT_EQ(b->triggerEnters, c.reported ? 1 : 0);
        EXPECT_EQ(a->triggerExits, c.reported ? 1 : 0);
        EXPECT_EQ(a->enters + b->enters, 0);
    }
}

TEST_F(PhysicsCoreTest, DisabledScriptsHearNoContacts) {
    Ground();
    GameObject* crate = Crate({0, 1.2f, 0});
    auto* on = crate->AddComponent<ContactLog>();
    auto* off = crate->AddComponent<ContactLog>();
    off->SetEnabled(false);
    Frames(20);
    EXPECT_EQ(on->enters, 1);
    EXPECT_EQ(off->enters + off->stays, 0);
}

TEST_F(PhysicsCoreTest, OutOfRangePushesAreRefusedAndPosesStayFinite) {
    Ground();
    GameObject* crate = Crate({0, 3, 0});
    auto* rb = crate->GetComponent<Rigidbody2D>();
    Frames(1);
    rb->AddForce({3e38f, 3e38f}, ForceMode2D::Impulse);
    rb->AddForce({3e38f, 0});
    rb->AddTorque(-3e38f, ForceMode2D::Impulse);
    rb->SetVelocity({1e30f, 0});
    rb->SetAngularVelocity(1e30f);
    Frames(5);
    const Vector3 p = crate->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_LT(std::fabs(rb->velocity().x), 1.0f);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "out of range"));
}

} // namespace

// Moves its own transform from game code at a chosen fixed step, the way a script teleports.
class Teleporter : public Script {
public:
    int atFrame = -1, frame = 0;
    bool local = false;
    Vector3 to;
    void FixedUpdate() override {
        if (frame++ != atFrame) return;
        if (local)
            transform()->SetLocalPosition(to);
        else
            transform()->SetPosition(to);
    }
};

// A transform set by code moves the body and its collider, keeping the body's speed;
// the body's own write-back is not taken for such a move.
TEST_F(PhysicsCoreTest, TransformMovesByCodeTeleportTheBodyAndKeepItsVelocity) {
    struct Case {
        RigidbodyType2D type;
        bool local;
        bool fromScript;
    } cases[] = {{RigidbodyType2D::Dynamic, false, false},
                 {RigidbodyType2D::Dynamic, true, true},
                 {RigidbodyType2D::Kinematic, false, true},
                 {RigidbodyType2D::Kinematic, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 4 + c.local * 2 + c.fromScript);
        GameObject* holder = GameObject::Create("Holder");
        holder->transform()->SetPosition({100.0f, 0.0f, 0.0f});
        GameObject* g = Crate({0.0f, 50.0f, 0.0f});
        g->transform()->SetParent(holder->transform(), false);
        g->transform()->SetLocalPosition({0.0f, 50.0f, 0.0f});
        auto* rb = g->GetComponent<Rigidbody2D>();
        rb->SetBodyType(c.type);
        rb->SetGravityScale(0.0f);
        rb->SetVelocity({3.0f, 0.0f});
        Frames(5);
        const Vector3 target = c.local ? Vector3(-40.0f, 20.0f, 0.0f) : Vector3(60.0f, 20.0f, 0.0f); // world x 60
        if (c.fromScript) {
            auto* tp = g->AddComponent<Teleporter>();
            tp->local = c.local;
            tp->to = target;
            tp->atFrame = 0;
        } else if (c.local) {
            g->transform()->SetLocalPosition(target);
        } else {
            g->transform()->SetPosition(target);
        }
        Frames(1);
        // One step of 3 m/s after the jump, never a pull back to where the body was.
        EXPECT_NEAR(g->transform()->position().x, 60.06f, 0.01f);
        EXPECT_NEAR(g->transform()->position().y, 20.0f, 0.01f);
        EXPECT_NEAR(rb->position().x, 60.06f, 0.01f);
        EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-3f);
        Frames(1);
        EXPECT_NEAR(g->transform()->position().x, 60.12f, 0.01f) << "the write-back is no second teleport";
        // The collider went along: a point query finds it at the new place only.
        EXPECT_EQ(Physics2D::OverlapPoint({60.12f, 20.0f}), g->GetComponent<BoxCollider2D>());
        EXPECT_EQ(Physics2D::OverlapPoint({100.3f, 50.0f}), nullptr);
        DestroyImmediate(holder);
    }
    // A clamp by a hair (the ceiling's kind of move) is a move too.
    GameObject* g = Crate({0.0f, 43.0f, 0.0f});
    g->GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    Frames(2);
    g->transform()->SetPosition({0.0f, 42.99995f, 0.0f});
    Frames(1);
    EXPECT_NEAR(g->transform()->position().y, 42.99995f, 4e-6f);
}

namespace {

// A query between two steps sees every change made since the last one, whatever kind.
TEST_F(PhysicsCoreTest, QueriesBetweenStepsSeeEveryChangeSinceTheLastSync) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({10, 0, 0});
    auto* box = wall->AddComponent<BoxCollider2D>();
    box->SetSize({2, 20});
    Frames(1);
    auto hitX = [] {
        const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 100);
        return hit ? hit.point.x : -1.0f;
    };
    ASSERT_NEAR(hitX(), 9.0f, 0.2f);
    ASSERT_NEAR(hitX(), 9.0f, 0.2f) << "a quiet repeat";
    struct Change {
        const char* what;
        std::function<void()> apply;
        float expected; // -1: nothing hit
    };
    const Change changes[] = {
        {"moved by code", [&] { wall->transform()->SetPosition({20, 0, 0}); }, 19.0f},
        {"resized", [&] { box->SetSize({6, 20}); }, 17.0f},
        {"moved to a layer the cast skips", [&] { wall->SetLayer(2); }, -1.0f},
        {"back on the default layer", [&] { wall->SetLayer(0); }, 17.0f},
        {"switched off", [&] { box->SetEnabled(false); }, -1.0f},
        {"switched on", [&] { box->SetEnabled(true); }, 17.0f},
        {"its object switched off", [&] { wall->SetActive(false); }, -1.0f},
        {"its object switched on", [&] { wall->SetActive(true); }, 17.0f},
        {"destroyed", [&] { Destroy(wall); }, -1.0f},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 100, ~(1u << 2));
        if (c.expected < 0) {
            EXPECT_FALSE(hit);
        } else {
            ASSERT_TRUE(hit);
            EXPECT_NEAR(hit.point.x, c.expected, 0.2f);
        }
    }
}

} // namespace
