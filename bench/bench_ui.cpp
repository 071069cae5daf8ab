// The UI's per-frame costs as shares of the 16.7 ms frame budget: advancing 1,000
// tweens. Each goal prints one "ratio" line; a plain loop doing the same transform
// writes is printed beside the tweens as the floor they are measured against.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/motion/Ease.h"
#include "engine/motion/Tweens.h"

namespace {

constexpr double FRAME_BUDGET_NS = 1e9 / 60.0;
constexpr int TWEENS = 1000;

struct EngineScope {
    EngineScope() {
        engine::Log::SetConsoleEnabled(false);
        engine::Engine::Init(std::filesystem::temp_directory_path(), std::make_shared<engine::ManualClock>());
    }
    ~EngineScope() { engine::Engine::Shutdown(); }
};

std::vector<engine::GameObject*> MakeObjects(int count) {
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < count; ++i) objects.push_back(engine::GameObject::Create("Tweened"));
    return objects;
}

// 1,000 endless ping-pong moves, scales and rotations with mixed eases, one frame's advance.
void BM_AdvanceTweens(benchmark::State& state) {
    EngineScope scope;
    std::vector<engine::GameObject*> objects = MakeObjects(TWEENS);
    for (int i = 0; i < TWEENS; ++i) {
        const auto ease = static_cast<engine::Ease>(i % engine::EASE_KIND_COUNT);
        engine::Tween tween = i % 3 == 0   ? engine::Tweens::MoveLocal(objects[i], {5, 2, 0}, 0.7f)
                              : i % 3 == 1 ? engine::Tweens::Scale(objects[i], {2, 2, 2}, 0.5f)
                                           : engine::Tweens::RotateLocal(objects[i], {0, 0, 90}, 0.9f);
        tween.SetEase(ease).SetLoop(engine::LoopType::PingPong).SetIgnoreTimeScale(i % 2 == 0);
    }
    engine::Engine::Step(); // a frame after their creation: they start and read their start values
    for (auto _ : state) {
        engine::Tweens::Advance(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    if (engine::Tweens::Count() != TWEENS || objects[0]->transform()->localPosition().x == 0.0f) {
        state.SkipWithError("the tweens did not run");
    }
}
BENCHMARK(BM_AdvanceTweens)->Unit(benchmark::kMicrosecond);

// The floor: the same objects written directly from one eased value each.
void BM_PlainTransformWrites(benchmark::State& state) {
    EngineScope scope;
    std::vector<engine::GameObject*> objects = MakeObjects(TWEENS);
    float t = 0.0f;
    for (auto _ : state) {
        t = t > 1.0f ? 0.0f : t + 1.0f / 60.0f;
        for (int i = 0; i < TWEENS; ++i) {
            const float k = engine::EaseProgress(static_cast<engine::Ease>(i % engine::EASE_KIND_COUNT), t);
            objects[i]->transform()->SetLocalPosition({5.0f * k, 2.0f * k, 0.0f});
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainTransformWrites)->Unit(benchmark::kMicrosecond);

struct Goal {
    const char* what;
    const char* benchmark;
    double goal;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ratio = reporter.Ratio("BM_AdvanceTweens", "BM_PlainTransformWrites")) {
        std::printf("advancing %d tweens / writing the same transforms directly: %.2fx\n", TWEENS, *ratio);
    }
    const Goal goals[] = {
        {"advancing 1,000 tweens / 16.7 ms frame budget", "BM_AdvanceTweens", 0.02},
    };
    for (const Goal& g : goals) {
        if (auto ns = reporter.TimeNs(g.benchmark)) {
            std::printf("%s ratio: %.4f (goal: at most %g)\n", g.what, *ns / FRAME_BUDGET_NS, g.goal);
        }
    }
    benchmark::Shutdown();
    return 0;
}
