// Seven 64 x 64 icons of the character's model in one frame (copy, frame, render on the
// software backend, read back, free), as a share of the 16.7 ms frame budget. The model
// is the one the "Main" scene ships; times are the minimum over repetitions (CPU time).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlBackend.h"
#include "ui/render/PrefabToImage.h"

namespace {

// Boots the engine on a software backend with a hand-driven clock, loads "Main" and finds the
// model under "Player", all outside the timed loop. Each timed pass then makes and frees ICONS
// sprites of that one model. RatioReporter gathers the runs, and main divides its time by
// FRAME_BUDGET_NS, so 2 ms for the seven icons would print 0.120.
constexpr int ICONS = 7;
constexpr int SIZE = 64;
constexpr double FRAME_BUDGET_NS = 1e9 / 60.0;

void BM_SevenCharacterIcons(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Graphics::SetBackend(engine::SdlBackend::CreateSoftware(480, 800));
    auto clock = std::make_shared<engine::ManualClock>();
    engine::EngineOptions options;
    options.assetsDir = QUILLRUN_ASSETS_DIR;
    options.clock = clock;
    options.dataDir = std::filesystem::temp_directory_path() / "quillrun_bench_icons";
    engine::Engine::Init(options);
    engine::Engine::LoadScene("Main");
    for (int i = 0; i < 3; ++i) {
        clock->Advance(1.0 / 60.0);
        engine::Engine::Step();
    }
    engine::GameObject* player = engine::GameObject::Find("Player");
    // Either lookup may come back null, and both cases end in model being null, so a scene without
    // the character skips the benchmark and still reaches the shutdown below.
    engine::Transform* model = player ? player->transform()->Find("Model") : nullptr;
    if (!model) {
        state.SkipWithError("no character model in Main");
    } else {
        for (auto _ : state) {
            for (int i = 0; i < ICONS; ++i) {
                auto sprite = Tolvane::PrefabToImage::GetSpriteWithAlphaInstant(model->gameObject(), SIZE, SIZE, true,
                                                                                {0, 0, -1});
                benchmark::DoNotOptimize(sprite);
                // Freeing inside the loop counts its cost in the result and keeps sprites from
                // piling up over the passes.
                Tolvane::PrefabToImage::DestroySprite(sprite);
            }
        }
    }
    engine::Engine::Shutdown();
    engine::Graphics::SetBackend(nullptr);
}
// Each repetition runs the whole function again, engine start included, and its own time reaches
// the reporter next to the aggregates.
BENCHMARK(BM_SevenCharacterIcons)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(false);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ns = reporter.TimeNs("BM_SevenCharacterIcons")) {
        std::printf("seven %dx%d character icons / 16.7 ms frame budget ratio: %.3f (goal: at most 0.25)\n", SIZE, SIZE,
                    *ns / FRAME_BUDGET_NS);
    }
    benchmark::Shutdown();
    return 0;
}
