// The pilot's run played headless: the mean cost of a frame against the 16.7 ms
// budget of 60 frames per second, and the resident memory after 10,000 frames against
// after 1,000 (floors are made and destroyed all along). Then the run as a player
// meets it, drawn by the software backend at 480 x 800: the mean and the 99th
// percentile frame and the slowest of the first frames (the scene's first drawn frame
// up to the run's start) against the budget, each frame timed in the thread's CPU time.
// Also 100 ray casts down onto the pilot's world as the pilot looks ahead, through the
// engine's query against raw Box2D casting the same rays (both in CPU time, min of
// alternating rounds); and the pilot's frames with forty floors more, made as the game
// makes its floors but far below the view, against its frames without them (CPU time of
// 300 frames a round, min of alternating rounds).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <numeric>
#include <unistd.h>
#include <vector>

#include "bench/RatioReporter.h"
#include "bench/ResidentMemory.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsScale.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/data/Resources.h"
#include "run/world/EndlessModeManager.h"
#include "tests/support/RunPilot.h"

namespace {

constexpr int FRAMES = 10000;
constexpr int EARLY = 1000;
constexpr double BUDGET_NS = 1e9 / 60.0;


double rssEarly = 0, rssLate = 0;
int distanceReached = 0;

void BM_RunFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Quillrun::testing::RunPilot pilot(Quillrun::testing::PilotOptions{});
        state.ResumeTiming();
        for (int i = 0; i < FRAMES; ++i) {
            pilot.Frame();
            if (i + 1 == EARLY) {
                state.PauseTiming();
                rssEarly = ResidentBytes();
                state.ResumeTiming();
            }
        }
        state.PauseTiming();
        rssLate = ResidentBytes();
        distanceReached = pilot.distance();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * FRAMES);
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

// A pilot 600 frames into its run, shared by the ray cast rounds.
std::unique_ptr<Quillrun::testing::RunPilot> castPilot;

Quillrun::testing::RunPilot& CastPilot() {
    if (!castPilot) {
        castPilot = std::make_unique<Quillrun::testing::RunPilot>(Quillrun::testing::PilotOptions{});
        while (castPilot->frame() < 600) castPilot->Frame();
    }
    return *castPilot;
}

constexpr int RAYS = 100;
float hitSum = 0;

void BM_EngineRaycasts(benchmark::State& state) {
    const float from = CastPilot().playerPosition().x;
    CastPilot().Frame(); // the casts follow a step, as the pilot's do
    for (auto _ : state) {
        for (int i = 0; i < RAYS; ++i) {
            const engine::RaycastHit2D hit =
                engine::Physics2D::Raycast({from + 0.5f * static_cast<float>(i), 60.0f}, {0, -1}, 90.0f);
            hitSum += hit ? hit.point.y : 0.0f;
        }
    }
    benchmark::DoNotOptimize(hitSum);
}

void BM_RawBox2DRaycasts(benchmark::State& state) {
    const float from = CastPilot().playerPosition().x;
    CastPilot().Frame();
    b2World* world = engine::detail::PhysicsWorld::Get().world();
    struct Closest : b2RayCastCallback {
        float fraction = 1.0f;
        b2Vec2 point;
        float ReportFixture(b2Fixture*, const b2Vec2& p, const b2Vec2&, float f) override {
            fraction = f;
            point = p;
            return f;
        }
    };
    constexpr float M = engine::PHYSICS_METRES_PER_UNIT;
    for (auto _ : state) {
        for (int i = 0; i < RAYS; ++i) {
            const float x = (from + 0.5f * static_cast<float>(i)) * M;
            Closest cast;
            world->RayCast(&cast, b2Vec2(x, 60.0f * M), b2Vec2(x, -30.0f * M));
            hitSum += cast.fraction < 1.0f ? cast.point.y / M : 0.0f;
        }
    }
    benchmark::DoNotOptimize(hitSum);
}

constexpr int CAST_ROUNDS = 5;

// Rounds of both sides in turn: the reporter keeps each side's fastest.
[[maybe_unused]] const bool castRounds = [] {
    for (int round = 0; round < CAST_ROUNDS; ++round) {
        benchmark::RegisterBenchmark("BM_EngineRaycasts", BM_EngineRaycasts)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_RawBox2DRaycasts", BM_RawBox2DRaycasts)->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

constexpr int FAR_FLOORS = 40;
constexpr int FLOOR_ROUND_FRAMES = 300;

void BM_FramesWithoutFarFloors(benchmark::State& state) {
    Quillrun::testing::RunPilot& pilot = CastPilot();
    for (auto _ : state) pilot.Frame();
}

void BM_FramesWithFarFloors(benchmark::State& state) {
    Quillrun::testing::RunPilot& pilot = CastPilot();
    auto* floors = Quillrun::EndlessModeManager::instance();
    const auto* floorTemplate = engine::Resources::Load<engine::GameObject>("Prefabs/Floors/Medium1");
    std::vector<engine::Ref<engine::GameObject>> made;
    for (int i = 0; i < FAR_FLOORS; ++i) {
        const float x = pilot.playerPosition().x + Quillrun::EndlessModeManager::FLOOR_LENGTH * static_cast<float>(i);
        made.emplace_back(floors->MakeFloor(floorTemplate, {x, -2000.0f, 0.0f}));
    }
    if (!made.back()) state.SkipWithError("no floor made");
    pilot.Frame(); // their first frame (Start, first gathering) is not what the frames after pay
    for (auto _ : state) pilot.Frame();
    for (auto& floor : made) engine::Destroy(floor.Get()); // after the timed loop
    pilot.Frame();
}

[[maybe_unused]] const bool floorRounds = [] {
    for (int round = 0; round < CAST_ROUNDS; ++round) {
        benchmark::RegisterBenchmark("BM_FramesWithoutFarFloors", BM_FramesWithoutFarFloors)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(FLOOR_ROUND_FRAMES);
        benchmark::RegisterBenchmark("BM_FramesWithFarFloors", BM_FramesWithFarFloors)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(FLOOR_ROUND_FRAMES);
    }
    return true;
}();

constexpr int DRAWN_FRAMES = 3000;

double ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

struct DrawnRun {
    double mean = 0, p99 = 0, first = 0, load = 0;
    int over = 0, startFrame = -1, firstAt = -1;
};

DrawnRun PlayDrawnRun() {
    Quillrun::testing::PilotOptions options;
    options.software = true;
    options.width = 480;
    options.height = 800;
    Quillrun::testing::RunPilot pilot(options);
    std::vector<double> frames;
    frames.reserve(DRAWN_FRAMES);
    DrawnRun out;
    for (int i = 0; i < DRAWN_FRAMES; ++i) {
        const double t0 = ThreadCpuNs();
        pilot.Frame();
        frames.push_back(ThreadCpuNs() - t0);
        if (out.startFrame < 0 && pilot.runStarted()) out.startFrame = i;
    }
    // Frame 0 builds the scene (behind the loading screen); frame 1 draws it first.
    out.load = frames[0];
    const int lastFirst = out.startFrame < 1 ? 1 : out.startFrame + 1;
    const auto slowest = std::max_element(frames.begin() + 1, frames.begin() + std::min(lastFirst + 1, DRAWN_FRAMES));
    out.first = *slowest;
    out.firstAt = static_cast<int>(slowest - frames.begin());
    out.mean = std::accumulate(frames.begin() + 1, frames.end(), 0.0) / (DRAWN_FRAMES - 1);
    out.over = static_cast<int>(std::count_if(frames.begin(), frames.end(), [](double f) { return f > BUDGET_NS; }));
    std::vector<double> sorted(frames.begin() + 1, frames.end());
    std::sort(sorted.begin(), sorted.end());
    out.p99 = sorted[static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size() - 1))];
    return out;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ns = reporter.TimeNs("BM_RunFrame")) {
        const double perFrame = *ns / FRAMES;
        std::printf(
            "run frame (%.3f ms over %d frames, distance %d) / 60 fps frame budget ratio: %.4f (goal: at most 0.02)\n",
            perFrame / 1e6, FRAMES, distanceReached, perFrame / BUDGET_NS);
    }
    if (rssEarly > 0) {
        std::printf("resident memory after %d / after %d frames ratio: %.3f (goal: at most 1.05)\n", FRAMES, EARLY,
                    rssLate / rssEarly);
    }
    if (auto ratio = reporter.Ratio("BM_EngineRaycasts", "BM_RawBox2DRaycasts")) {
        std::printf("%d ray casts on the pilot's world through the engine / raw Box2D ratio: %.2f (goal: at most 1.3)\n",
                    RAYS, *ratio);
    }
    if (auto ratio = reporter.Ratio("BM_FramesWithFarFloors", "BM_FramesWithoutFarFloors")) {
        std::printf("pilot's frame with %d floors off screen / without them ratio: %.3f (goal: at most 1.1)\n",
                    FAR_FLOORS, *ratio);
    }
    castPilot.reset(); // one engine at a time
    const DrawnRun drawn = PlayDrawnRun();
    std::printf("drawn run mean frame (%.3f ms over %d frames at 480x800, software) / 60 fps frame budget ratio: %.3f "
                "(goal: at most 0.25)\n",
                drawn.mean / 1e6, DRAWN_FRAMES, drawn.mean / BUDGET_NS);
    std::printf("drawn run p99 frame (%.3f ms; %d frames over budget) / 60 fps frame budget ratio: %.3f "
                "(goal: at most 0.5)\n",
                drawn.p99 / 1e6, drawn.over, drawn.p99 / BUDGET_NS);
    std::printf("drawn run first frames (slowest %.3f ms at frame %d, from the first drawn to the run's start at "
                "frame %d; the loading frame %.3f ms) / 60 fps frame budget ratio: %.3f (goal: at most 2)\n",
                drawn.first / 1e6, drawn.firstAt, drawn.startFrame, drawn.load / 1e6, drawn.first / BUDGET_NS);
    benchmark::Shutdown();
    return 0;
}
