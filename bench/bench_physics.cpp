// Cost of one physics step of 200 bodies (boxes and circles) falling onto a ground of
// chains and polygons, through the engine's adapter (sync, solve, pose write-back,
// contact diff and hooks) against the same world driven by raw Box2D calls (solve and
// reading every pose back). Both run the same 600 steps from the same start.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Outline.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsScale.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using engine::Vector2;

// Two benchmarks set up the same ground, bumps and falling bodies from the shared helpers Chain,
// Bump, BodyAt and BumpAt, then advance them by the same DT. The adapter side works in engine
// units, while the raw side multiplies lengths and gravity by S itself. Any change to a shape,
// position or count belongs in the helpers and constants, so that both worlds stay alike. Main
// prints the adapter's time over the raw one.
constexpr int BODIES = 200;
constexpr int STEPS = 600;
constexpr float DT = 0.02f;
constexpr float S = engine::PHYSICS_METRES_PER_UNIT;
constexpr float BOX = 1.5f, RADIUS = 0.8f;

// The ground: a wavy chain and a row of concave bumps.
std::vector<Vector2> Chain() {
    std::vector<Vector2> pts;
    // The inclusive bound gives 61 points from x = -90 to x = 90, which makes 60 segments.
    for (int i = 0; i <= 60; ++i) {
        const float x = -90.0f + 3.0f * static_cast<float>(i);
        pts.push_back({x, 2.0f * std::sin(x * 0.15f)});
    }
    return pts;
}

// The dip between x = -2 and x = 2 makes the outline concave, so it can't be a single Box2D
// polygon.
std::vector<Vector2> Bump() { return {{-4, 0}, {4, 0}, {4, 3}, {2, 3}, {1, 1.5f}, {-1, 1.5f}, {-2, 3}, {-4, 3}}; }

Vector2 BodyAt(int i) {
    // Fills rows of 40, five rows for 200 bodies. Body 85 is column 5 of row 2, at (-45, 18). The
    // spacing of 3 exceeds both the box side and the circle's diameter, so no bodies overlap at
    // the start.
    return {-60.0f + static_cast<float>(i % 40) * 3.0f, 12.0f + static_cast<float>(i / 40) * 3.0f};
}
Vector2 BumpAt(int i) { return {-70.0f + static_cast<float>(i) * 20.0f, 3.0f}; }

void ThroughAdapter(benchmark::State& state) {
    using namespace engine;
    auto clock = std::make_shared<ManualClock>();
    Engine::Init(std::filesystem::temp_directory_path(), clock);
    Physics2D::SetGravity({0, -15});
    GameObject::Create("Chain")->AddComponent<EdgeCollider2D>()->SetPoints(Chain());
    for (int i = 0; i < 8; ++i) {
        GameObject* g = GameObject::Create("Bump");
        g->transform()->SetPosition(Vector3(BumpAt(i)));
        g->AddComponent<PolygonCollider2D>()->SetPoints(Bump());
    }
    for (int i = 0; i < BODIES; ++i) {
        GameObject* g = GameObject::Create("Body");
        g->transform()->SetPosition(Vector3(BodyAt(i)));
        g->AddComponent<Rigidbody2D>();
        if (i % 2) {
            g->AddComponent<CircleCollider2D>()->SetRadius(RADIUS);
        } else {
            g->AddComponent<BoxCollider2D>()->SetSize({BOX, BOX});
        }
    }
    auto& world = detail::PhysicsWorld::Get();
    // Called once ahead of the loop, so the work it does here isn't charged to the first timed
    // step.
    world.Sync();
    for (auto _ : state) {
        world.Step(DT);
        world.DispatchContacts();
    }
    Engine::Shutdown();
}
// The fixed count matters because each iteration moves the same world on: both sides simulate 600
// * 0.02 = 12 seconds, from the fall to whatever rest follows.
BENCHMARK(ThroughAdapter)->Iterations(STEPS)->Unit(benchmark::kMicrosecond);

void RawBox2D(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, -15.0f * S));
    // Box2D surrounds polygons with a skin of this radius. Shrinking the corners by it puts the
    // outer surface where the intended outline is.
    const float inset = b2_polygonRadius;
    {
        b2BodyDef def;
        b2Body* ground = world.CreateBody(&def);
        const auto chain = Chain();
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            b2EdgeShape edge;
            edge.SetTwoSided(b2Vec2(chain[i].x * S, chain[i].y * S), b2Vec2(chain[i + 1].x * S, chain[i + 1].y * S));
            ground->CreateFixture(&edge, 0.0f);
        }
    }
    for (int i = 0; i < 8; ++i) {
        b2BodyDef def;
        def.position.Set(BumpAt(i).x * S, BumpAt(i).y * S);
        b2Body* bump = world.CreateBody(&def);
        std::vector<Vector2> outline;
        for (Vector2 p : Bump()) outline.push_back(p * S);
        // Box2D polygons must be convex with at most b2_maxPolygonVertices corners, so the bump is
        // cut into pieces first and each becomes a fixture of the same static body.
        for (const auto& piece :
             engine::physics::DecomposeOutline(outline, {b2_linearSlop, b2_linearSlop * b2_linearSlop})) {
            const auto shrunk =
                engine::physics::InsetConvexPiece(piece, inset, {b2_linearSlop, b2_linearSlop * b2_linearSlop});
            b2Vec2 v[b2_maxPolygonVertices];
            for (std::size_t k = 0; k < shrunk.size(); ++k) v[k].Set(shrunk[k].x, shrunk[k].y);
            b2PolygonShape shape;
            shape.Set(v, static_cast<int32>(shrunk.size()));
            bump->CreateFixture(&shape, 0.0f);
        }
    }
    std::vector<b2Body*> bodies;
    for (int i = 0; i < BODIES; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(BodyAt(i).x * S, BodyAt(i).y * S);
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef fd;
        fd.friction = 0.4f;
        // Both shapes are declared outside the branches because fd.shape points at one of them
        // until CreateFixture has cloned it.
        b2PolygonShape box;
        b2CircleShape circle;
        if (i % 2) {
            circle.m_radius = RADIUS * S;
            fd.shape = &circle;
            // One over the area gives the circle a mass of 1. The box below divides by its full
            // area 4 * h * h for about the same mass.
            fd.density = 1.0f / (b2_pi * circle.m_radius * circle.m_radius);
        } else {
            const float h = BOX * 0.5f * S;
            box.SetAsBox(h - inset, h - inset);
            fd.shape = &box;
            fd.density = 1.0f / (4.0f * h * h);
        }
        body->CreateFixture(&fd);
        bodies.push_back(body);
    }
    float sum = 0.0f;
    for (auto _ : state) {
        world.Step(DT, 8, 3);
        // Reads every pose back, and the running sum handed to DoNotOptimize keeps the compiler
        // from dropping those reads.
        for (b2Body* b : bodies) sum += b->GetPosition().x + b->GetAngle();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(RawBox2D)->Iterations(STEPS)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (auto ratio = reporter.Ratio("ThroughAdapter", "RawBox2D")) {
        std::printf("physics step of %d bodies, adapter / raw Box2D ratio: %.2f (goal: at most 1.3)\n", BODIES, *ratio);
    }
    return 0;
}
