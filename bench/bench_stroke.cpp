// A drawn stroke as the game lays it (a pair every frame, narrowing after its change
// time, dropping off after its life), grown to 180 pairs (a 3 s stroke at 60 fps) and to
// 450, then kept there: each frame adds the newest pair and ages out the oldest. The
// stroke's own work in such a frame (ribbon, outline, solver pieces) against raw Box2D
// building the same convex quads of the same pairs on a static body. Both sides are timed
// in the thread's CPU time, the minimum of 5 alternating rounds.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsScale.h"
#include "engine/physics/PhysicsWorld.h"
#include "run/drawing/TrailRendererWith2DCollider.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr int ROUNDS = 5;
constexpr int FRAMES_PER_ROUND = 120;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// An engine holding one stroke of `pairs` pairs, laid with the game's settings (life
// and change time stretched in proportion for the longer stroke).
class StrokeRig {
public:
    explicit StrokeRig(int pairs) : pairs_(pairs) {
        engine::Log::SetConsoleEnabled(false);
        engine::Engine::Init(std::filesystem::temp_directory_path(), clock_);
        engine::GameObject* root = engine::GameObject::Create("Brush");
        engine::GameObject* tip = engine::GameObject::Create("StrokeTip");
        tip->transform()->SetParent(root->transform(), false);
        trail_ = tip->AddComponent<Quillrun::TrailRendererWith2DCollider>();
        const float life = static_cast<float>(pairs * FRAME);
        trail_->lifeTime = life;
        trail_->changeTime = life * 2.0f / 3.0f;
        trail_->widthStart = 1.4f;
        trail_->widthEnd = 0.8f;
        trail_->vertexDistanceMin = 0.5f;
        trail_->ChangeColliderTrigger(false);
        trail_->pausing = true; // ticked by hand, so the stroke's frame is timed alone
        while (static_cast<int>(trail_->leftVertices.size()) < pairs || frame_ < 2 * pairs) StrokeFrame();
    }
    ~StrokeRig() { engine::Engine::Shutdown(); }

    // One frame: the tip moves on along a wave, the engine runs its frame, then the stroke
    // ticks and the world takes its new shape; returns the CPU seconds of the latter.
    double StrokeFrame() {
        ++frame_;
        const float x = 0.6f * static_cast<float>(frame_);
        trail_->transform()->SetPosition({x, 3.0f * std::sin(x * 0.05f), 0});
        clock_->Advance(FRAME);
        engine::Engine::Step();
        const double t0 = ThreadCpuSeconds();
        trail_->Tick();
        const double t1 = ThreadCpuSeconds();
        engine::detail::PhysicsWorld::Get().SyncForQuery();
        const double t2 = ThreadCpuSeconds();
        tickSeconds += t1 - t0;
        syncSeconds += t2 - t1;
        return t2 - t0;
    }
    // Of the frames timed so far, the part in the stroke's tick and in the world's sync.
    double tickSeconds = 0, syncSeconds = 0;

    const std::vector<engine::Vector2>& outline() const { return trail_->colliderPath(); }
    int pairs() const { return pairs_; }
    std::size_t laid() const { return trail_->leftVertices.size(); }

private:
    std::shared_ptr<engine::ManualClock> clock_ = std::make_shared<engine::ManualClock>();
    Quillrun::TrailRendererWith2DCollider* trail_ = nullptr;
    int pairs_;
    int frame_ = 0;
};

std::unique_ptr<StrokeRig> rig;

StrokeRig& Rig(int pairs) {
    if (!rig || rig->pairs() != pairs) {
        rig.reset(); // one engine at a time
        rig = std::make_unique<StrokeRig>(pairs);
    }
    return *rig;
}

void BM_StrokeFrame(benchmark::State& state, int pairs) {
    StrokeRig& r = Rig(pairs);
    r.tickSeconds = r.syncSeconds = 0;
    for (auto _ : state) state.SetIterationTime(r.StrokeFrame());
    state.counters["pairs"] = static_cast<double>(r.laid());
    state.counters["tick_us"] = r.tickSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["sync_us"] = r.syncSeconds * 1e6 / static_cast<double>(state.iterations());
}

// The same quads (pair k and k+1 of the stroke's outline), rebuilt whole in raw Box2D.
void BM_RawBox2DQuads(benchmark::State& state, int pairs) {
    const std::vector<engine::Vector2> outline = Rig(pairs).outline();
    const std::size_t n = outline.size() / 2;
    constexpr float M = engine::PHYSICS_METRES_PER_UNIT;
    auto at = [&](std::size_t i) { return b2Vec2(outline[i].x * M, outline[i].y * M); };
    b2World world(b2Vec2(0.0f, -9.81f));
    const b2BodyDef bodyDef; // static
    b2Body* body = nullptr;
    for (auto _ : state) {
        const double t0 = ThreadCpuSeconds();
        // A new body is the quickest rebuild: the solver frees a whole body at once, but
        // walks the body's list for every piece destroyed alone.
        if (body) world.DestroyBody(body);
        body = world.CreateBody(&bodyDef);
        for (std::size_t k = 0; k + 1 < n; ++k) {
            const b2Vec2 quad[4] = {at(k), at(k + 1), at(2 * n - 2 - k), at(2 * n - 1 - k)};
            b2PolygonShape shape;
            shape.Set(quad, 4);
            body->CreateFixture(&shape, 0.0f);
        }
        state.SetIterationTime(ThreadCpuSeconds() - t0);
        world.Step(static_cast<float>(FRAME), 8, 3); // as the engine's frame does, untimed on both sides
    }
    benchmark::DoNotOptimize(body);
}

[[maybe_unused]] const bool rounds = [] {
    for (const int pairs : {180, 450}) {
        for (int round = 0; round < ROUNDS; ++round) {
            using Side = void (*)(benchmark::State&, int);
            for (auto [name, fn] : {std::pair<const char*, Side>{"BM_StrokeFrame", BM_StrokeFrame},
                                    std::pair<const char*, Side>{"BM_RawBox2DQuads", BM_RawBox2DQuads}}) {
                benchmark::RegisterBenchmark((std::string(name) + "_" + std::to_string(pairs)).c_str(), fn, pairs)
                    ->UseManualTime()
                    ->Iterations(FRAMES_PER_ROUND)
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
    return true;
}();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const int pairs : {180, 450}) {
        const std::string suffix = "_" + std::to_string(pairs);
        if (auto ratio = reporter.Ratio("BM_StrokeFrame" + suffix, "BM_RawBox2DQuads" + suffix)) {
            std::printf("stroke frame at %d pairs (newest pair in, oldest out) / raw Box2D building the same %d "
                        "convex quads ratio: %.2f (goal: at most 1.5)\n",
                        pairs, pairs - 1, *ratio);
        }
    }
    rig.reset();
    benchmark::Shutdown();
    return 0;
}
