// Opening the collection screen of "Main" on a kind of 30 records (the row of slots with
// their models and the detail area built), as a share of the 16.7 ms frame budget. The
// shipped assets are copied with pets added up to 30; the screen opens and closes in each
// iteration, on the software backend, so it also lays out and draws one frame. The
// models' pictures are rendered the first time a template is shown and kept: the first
// opening is printed on its own line.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlBackend.h"
#include "progression/collection/EquippableDisplay.h"
#include "progression/collection/InventoryPanel.h"
#include "ui/PanelManager.h"

namespace {

constexpr int RECORDS = 30;
constexpr double FRAME_BUDGET_NS = 1e9 / 60.0;
double firstOpenMs = -1;

std::filesystem::path AssetsWithThirtyPets() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "quillrun_bench_collection_assets";
    fs::remove_all(dir);
    fs::copy(QUILLRUN_ASSETS_DIR, dir, fs::copy_options::recursive);
    int shipped = 0;
    for (const auto& e : fs::directory_iterator(dir / "Resources/Equippables/Pets")) shipped += e.is_regular_file();
    const char* models[] = {"Buddy", "CoinCat", "Bubbles", "Phoenix", "Racer", "Guardian", "Wyrm"};
    for (int id = shipped; id < RECORDS; ++id) {
        std::ofstream(dir / ("Resources/Equippables/Pets/Extra" + std::to_string(id) + ".json"))
            << R"({"type": "PetData", "fields": {"id": )" << id << R"(, "load": true, "displayName": "Pet )" << id
            << R"(", "rank": )" << id % 5 << R"(, "unlockRequirement": 1, "unlockCost": )" << 1000 + id * 100
            << R"(, "prefab": {"asset": "Prefabs/Equippables/Pets/)" << models[id % 7]
            << R"("}, "coinDoubler": true, "bubbleShield": )" << (id % 2 ? "true" : "false") << "}}";
    }
    return dir;
}

void Frame(engine::ManualClock& clock) {
    clock.Advance(1.0 / 60.0);
    engine::Engine::Step();
}

void BM_OpenCollectionOfThirty(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Graphics::SetBackend(engine::SdlBackend::CreateSoftware(480, 800));
    auto clock = std::make_shared<engine::ManualClock>();
    engine::EngineOptions options;
    options.assetsDir = AssetsWithThirtyPets();
    options.clock = clock;
    options.dataDir = std::filesystem::temp_directory_path() / "quillrun_bench_collection";
    std::filesystem::remove_all(options.dataDir);
    engine::Engine::Init(options);
    engine::Engine::LoadScene("Main");
    for (int i = 0; i < 30; ++i) Frame(*clock);
    auto* panel = Tolvane::UI::PanelManager::Get<Quillrun::InventoryPanel>();
    if (!panel) {
        state.SkipWithError("no collection screen in Main");
    } else {
        panel->_inventoryType = EquippableType::Pet;
        const auto start = std::chrono::steady_clock::now();
        panel->Show();
        Frame(*clock);
        firstOpenMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        panel->Hide();
        Frame(*clock);
        if (panel->slots().size() != RECORDS) state.SkipWithError("the row does not hold 30 slots");
        for (auto _ : state) {
            panel->Show();
            Frame(*clock);
            state.PauseTiming();
            panel->Hide();
            Frame(*clock); // the closed row's slots go at the end of this frame
            state.ResumeTiming();
        }
    }
    Quillrun::EquippableDisplay::ForgetPictures();
    engine::Engine::Shutdown();
    engine::Graphics::SetBackend(nullptr);
}
BENCHMARK(BM_OpenCollectionOfThirty)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (firstOpenMs >= 0) std::printf("first opening, pictures of the templates rendered: %.2f ms\n", firstOpenMs);
    if (auto ns = reporter.TimeNs("BM_OpenCollectionOfThirty")) {
        std::printf("opening the collection on 30 records / 16.7 ms frame budget ratio: %.3f (goal: at most 1)\n",
                    *ns / FRAME_BUDGET_NS);
    }
    benchmark::Shutdown();
    return 0;
}
