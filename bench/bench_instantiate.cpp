// Instantiating a 100-object template (a streamed floor piece) against building the
// same objects in code with the same field values. Both sides bring the objects up
// (Awake, OnEnable) in the live scene; removing them is outside the timing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/TypeRegistry.h"

namespace {

// Two benchmarks produce the same tree of Tile-carrying objects: one parses FloorJson once and
// instantiates the result in each pass, the other runs BuildInCode in each pass. The comparison
// holds only while the JSON text and the code agree on counts, ids, labels and field values, so a
// change to one side must be made on the other. Main prints the first time over the second.
constexpr int ROWS = 9;
constexpr int PER_ROW = 11; // 1 root + 9 rows of 11 = 100 objects

// The fields cover a number, a string, a vector, a list and an object reference, so a copy has
// more than plain values to handle. The names given in VisitFields are the keys that TileJson
// writes.
class Tile : public engine::Script {
public:
    int kind = 0;
    float weight = 1.0f;
    std::string label;
    engine::Vector3 offset;
    std::vector<float> heights;
    engine::Ref<engine::GameObject> next;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("kind", kind);
        v.Field("weight", weight);
        v.Field("label", label);
        v.Field("offset", offset);
        v.Field("heights", heights);
        v.Field("next", next);
    }
};

} // namespace

ENGINE_REGISTER_TYPE(Tile, "Bench.Tile", engine::Script)

namespace {

// A nextId of 0 means no successor and is written as null, so 0 can't serve as an object id. With
// nextId 102 the field becomes {"ref": 102}.
std::string TileJson(int id, int kind, int nextId) {
    return R"({"type": "Bench.Tile", "fields": {"kind": )" + std::to_string(kind) +
           R"(, "weight": 2.5, "label": "tile )" + std::to_string(id) +
           R"(", "offset": [1, 2, 0], "heights": [0, 0.5, 1, 0.5], "next": )" +
           (nextId ? R"({"ref": )" + std::to_string(nextId) + "}" : "null") + "}}";
}

// Root "Floor" with ROWS rows, each with PER_ROW - 1 tiles chained by "next".
std::string FloorJson() {
    std::string rows;
    // Ids start clear of the root's 1 and are handed out in order, the row first and then its
    // tiles: row 0 is 100 with tiles 101 to 110, row 1 is 111, and the last tile is 198.
    int id = 100;
    for (int r = 0; r < ROWS; ++r) {
        std::string tiles;
        const int rowId = id++;
        for (int t = 0; t < PER_ROW - 1; ++t) {
            const int tileId = id++;
            // The next tile's id is known before that tile is written because ids within a row are
            // consecutive. The last one, t = 9, gets 0 and ends the chain.
            const int nextId = t + 1 < PER_ROW - 1 ? tileId + 1 : 0;
            if (!tiles.empty()) tiles += ",";
            tiles += R"({"id": )" + std::to_string(tileId) + R"(, "name": "Tile", "transform": {"position": [)" +
                     std::to_string(t) + R"(, 0, 0]}, "components": [)" + TileJson(tileId, t % 3, nextId) + "]}";
        }
        if (!rows.empty()) rows += ",";
        rows += R"({"id": )" + std::to_string(rowId) + R"(, "name": "Row", "transform": {"position": [0, )" +
                std::to_string(r) + R"(, 0]}, "components": [)" + TileJson(rowId, 9, 0) + R"(], "children": [)" +
                tiles + "]}";
    }
    return R"({"root": {"id": 1, "name": "Floor", "components": [)" + TileJson(1, 0, 0) + R"(], "children": [)" + rows +
           "]}}";
}

// These constants repeat the weight, offset and heights spelled out in TileJson.
void SetTile(Tile& tile, int kind, const std::string& label, engine::GameObject* next) {
    tile.kind = kind;
    tile.weight = 2.5f;
    tile.label = label;
    tile.offset = {1, 2, 0};
    tile.heights = {0, 0.5f, 1, 0.5f};
    tile.next = next;
}

engine::GameObject* BuildInCode() {
    engine::GameObject* root = engine::GameObject::Create("Floor");
    SetTile(*root->AddComponent<Tile>(), 0, "tile 1", nullptr);
    for (int r = 0; r < ROWS; ++r) {
        engine::GameObject* row = engine::GameObject::Create("Row");
        row->transform()->SetParent(root->transform(), false);
        row->transform()->SetLocalPosition({0, static_cast<float>(r), 0});
        // Rebuilds the id that FloorJson gave this row, as each row uses up PER_ROW ids: r = 2
        // gives "tile 122". The tile labels below follow from it, so t = 3 in that row is "tile
        // 126".
        SetTile(*row->AddComponent<Tile>(), 9, "tile " + std::to_string(100 + r * PER_ROW), nullptr);
        engine::GameObject* previous = nullptr;
        Tile* previousTile = nullptr;
        for (int t = 0; t < PER_ROW - 1; ++t) {
            engine::GameObject* g = engine::GameObject::Create("Tile");
            g->transform()->SetParent(row->transform(), false);
            g->transform()->SetLocalPosition({static_cast<float>(t), 0, 0});
            auto* tile = g->AddComponent<Tile>();
            SetTile(*tile, t % 3, "tile " + std::to_string(101 + r * PER_ROW + t), nullptr);
            // The successor doesn't exist yet when a tile is filled in, so the link is set one
            // turn later, from the tile before. The last tile of a row keeps null, as in the JSON.
            if (previousTile) previousTile->next = g;
            previous = g;
            previousTile = tile;
        }
        (void)previous;
    }
    return root;
}

// Ties the engine's lifetime to a scope, so an early return shuts it down too. Declared first in a
// benchmark, it is destroyed last, after locals such as the parsed template.
struct Booted {
    Booted() {
        engine::Log::SetConsoleEnabled(false);
        engine::Engine::Init(std::filesystem::temp_directory_path(), std::make_shared<engine::ManualClock>());
    }
    ~Booted() { engine::Engine::Shutdown(); }
};

int CountObjects(const engine::GameObject& g) {
    int n = 1;
    for (const auto& c : g.children()) n += CountObjects(*c);
    return n;
}

void BM_InstantiateTemplate(benchmark::State& state) {
    Booted booted;
    auto tmpl = engine::AssetLoader::ParseTemplate(FloorJson(), "Floor.json");
    // A template of another size would make the ratio meaningless, so the run is skipped unless
    // the tree has exactly 1 + 9 * 11 = 100 objects.
    if (!tmpl || CountObjects(*tmpl->root()) != 1 + ROWS * PER_ROW) {
        state.SkipWithError("the template did not load");
        return;
    }
    for (auto _ : state) {
        engine::GameObject* copy = engine::Instantiate(tmpl->root());
        benchmark::DoNotOptimize(copy);
        // Destroying the copy in every pass keeps the scene from growing, and the pause keeps that
        // work out of the measured time.
        state.PauseTiming();
        engine::DestroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

void BM_BuildInCode(benchmark::State& state) {
    Booted booted;
    for (auto _ : state) {
        engine::GameObject* root = BuildInCode();
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        engine::DestroyImmediate(root);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildInCode)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ratio = reporter.Ratio("BM_InstantiateTemplate", "BM_BuildInCode")) {
        std::printf("instantiate a %d-object template / build the same objects in code ratio: %.2f (goal: at most 2)\n",
                    1 + ROWS * PER_ROW, *ratio);
    }
    benchmark::Shutdown();
    return 0;
}
