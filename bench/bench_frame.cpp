// One engine frame of 1,000 objects with an updating script, against a plain loop of
// 1,000 virtual calls. Prints the ratio (goal: within 3x).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace {

constexpr int OBJECTS = 1000;

class Mover : public engine::Script {
public:
    void Update() override { x += 1.0f; }
    float x = 0.0f;
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainMover final : PlainBase {
    void Update() override { x += 1.0f; }
    float x = 0.0f;
};

void RunFrames(benchmark::State& state, int objects) {
    engine::Log::SetConsoleEnabled(false);
    auto clock = std::make_shared<engine::ManualClock>();
    engine::Engine::Init(std::filesystem::temp_directory_path(), clock);
    for (int i = 0; i < objects; ++i) engine::GameObject::Create("Mover")->AddComponent<Mover>();
    clock->Advance(1.0 / 60.0);
    engine::Engine::Step(); // Start runs here
    for (auto _ : state) {
        clock->Advance(1.0 / 60.0);
        engine::Engine::Step();
    }
    engine::Engine::Shutdown();
}

void BM_EngineFrame(benchmark::State& state) { RunFrames(state, OBJECTS); }
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// The fixed cost of a frame (time, hooks, routine passes) with no scripts.
void BM_EmptyFrame(benchmark::State& state) { RunFrames(state, 0); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> items;
    for (int i = 0; i < OBJECTS; ++i) items.push_back(std::make_unique<PlainMover>());
    for (auto _ : state) {
        for (auto& item : items) item->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ratio = reporter.Ratio("BM_EngineFrame", "BM_PlainVirtualLoop")) {
        std::printf("frame of %d scripts / %d virtual calls: %.2fx (goal: within 3x)\n", OBJECTS, OBJECTS, *ratio);
    }
    benchmark::Shutdown();
    return 0;
}
