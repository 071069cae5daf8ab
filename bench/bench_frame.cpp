// The frame loop's own cost, against floors the compiler cannot shrink into other work
// (CPU time, each side's fastest of 5 rounds run in turn):
//   - a frame of 1,000 scripts of 8 interleaved types whose Updates are protected (as
//     the game's are) and do a little work, against the same work through 1,000
//     virtual calls on base pointers whose targets the compiler cannot see;
//   - a frame of 1,000 scripts with empty Updates, against an inlined loop over 1,000
//     plain structs;
//   - a frame in which 1,000 objects move and are read back in world space, against
//     the same writes and reads on plain structs.
// Also prints what the object base (a GameObject with its Transform) costs in bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace {

constexpr int OBJECTS = 1000;

class Idle : public engine::Script {
public:
    void Update() override {}
};

// Moves its object a little every frame.
class Drifter : public engine::Script {
public:
    float speed = 1.0f;
    void Update() override {
        engine::Transform* t = transform();
        engine::Vector3 p = t->localPosition();
        p.x += speed * 0.016f;
        t->SetLocalPosition(p);
    }
};

// Reads every drifter's world position after it moved (a follower, a culling pass).
class Watcher : public engine::Script {
public:
    std::vector<engine::Ref<engine::Transform>> watched;
    float sum = 0.0f;
    void LateUpdate() override {
        for (const auto& ref : watched) {
            if (engine::Transform* t = ref.Get()) sum += t->position().x;
        }
        benchmark::DoNotOptimize(sum);
    }
};

// A little work per call, the same for a script and for its floor: a step of a
// random sequence folded into a sum.
struct Work {
    std::uint32_t state = 1;
    float sum = 0.0f;
    void Step(std::uint32_t kind) {
        state = state * 1664525u + 1013904223u + kind;
        sum += static_cast<float>(state >> 20) * 1e-3f;
    }
};

// Eight types that interleave in the pass, each with a protected hook as game scripts declare them.
template <int KIND> class Worker : public engine::Script {
public:
    Work work;

protected:
    void Update() override { work.Step(KIND); }
};

// --- floors --------------------------------------------------------------------------

struct WorkBase {
    virtual ~WorkBase() = default;
    virtual void Update() = 0;
    Work work;
};
template <int KIND> struct PlainWorker : WorkBase {
    void Update() override { work.Step(KIND); }
};

// The compiler cannot know which of the eight classes each pointer holds.
std::unique_ptr<WorkBase> MakePlainWorker(int kind) {
    benchmark::DoNotOptimize(kind);
    switch (kind % 8) {
    case 0: return std::make_unique<PlainWorker<0>>();
    case 1: return std::make_unique<PlainWorker<1>>();
    case 2: return std::make_unique<PlainWorker<2>>();
    case 3: return std::make_unique<PlainWorker<3>>();
    case 4: return std::make_unique<PlainWorker<4>>();
    case 5: return std::make_unique<PlainWorker<5>>();
    case 6: return std::make_unique<PlainWorker<6>>();
    default: return std::make_unique<PlainWorker<7>>();
    }
}

struct PlainStruct {
    int ticks = 0;
    void Update() {}
};

// A moving object as plain data: the same local and world values, parent link and
// world matrix the engine keeps, and the same arithmetic to place it.
struct PlainTransform {
    engine::Vector3 localPosition;
    engine::Vector3 worldPosition;
    engine::Matrix4x4 worldMatrix;
    const PlainTransform* parent = nullptr;
    float speed = 1.0f;
};

// --- engine frames ----------------------------------------------------------------------

struct Booted {
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    Booted() {
        engine::Log::SetConsoleEnabled(false);
        engine::Engine::Init(std::filesystem::temp_directory_path(), clock);
    }
    ~Booted() { engine::Engine::Shutdown(); }
    void Frame() {
        clock->Advance(1.0 / 60.0);
        engine::Engine::Step();
    }
};

void AddWorker(engine::GameObject* g, int kind) {
    switch (kind % 8) {
    case 0: g->AddComponent<Worker<0>>(); break;
    case 1: g->AddComponent<Worker<1>>(); break;
    case 2: g->AddComponent<Worker<2>>(); break;
    case 3: g->AddComponent<Worker<3>>(); break;
    case 4: g->AddComponent<Worker<4>>(); break;
    case 5: g->AddComponent<Worker<5>>(); break;
    case 6: g->AddComponent<Worker<6>>(); break;
    default: g->AddComponent<Worker<7>>(); break;
    }
}

void BM_FrameOfWorkingScripts(benchmark::State& state) {
    Booted booted;
    for (int i = 0; i < OBJECTS; ++i) AddWorker(engine::GameObject::Create("Worker"), i);
    booted.Frame(); // Start runs here
    for (auto _ : state) booted.Frame();
}

void BM_WorkingVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<WorkBase>> items;
    for (int i = 0; i < OBJECTS; ++i) items.push_back(MakePlainWorker(i));
    for (auto _ : state) {
        for (auto& item : items) item->Update();
        benchmark::ClobberMemory();
    }
}

void BM_FrameOfEmptyUpdates(benchmark::State& state) {
    Booted booted;
    for (int i = 0; i < OBJECTS; ++i) engine::GameObject::Create("Idle")->AddComponent<Idle>();
    booted.Frame(); // Start runs here
    for (auto _ : state) booted.Frame();
}

// The fixed cost of a frame (time, hooks, routine passes, flush check) with no scripts.
void BM_EmptyFrame(benchmark::State& state) {
    Booted booted;
    booted.Frame();
    for (auto _ : state) booted.Frame();
}

void BM_InlinedStructLoop(benchmark::State& state) {
    std::vector<PlainStruct> items(OBJECTS);
    for (auto _ : state) {
        for (PlainStruct& item : items) {
            item.Update();
            benchmark::DoNotOptimize(&item);
        }
        benchmark::ClobberMemory();
    }
}

void BM_FrameOfMovedTransforms(benchmark::State& state) {
    Booted booted;
    auto* watcher = engine::GameObject::Create("Watcher")->AddComponent<Watcher>();
    engine::Transform* holder = engine::GameObject::Create("Floor")->transform();
    holder->SetLocalPosition({5, 1, 0});
    for (int i = 0; i < OBJECTS; ++i) {
        engine::GameObject* g = engine::GameObject::Create("Drifter");
        g->transform()->SetParent(holder, false);
        g->transform()->SetLocalPosition({static_cast<float>(i), 0, 0});
        g->AddComponent<Drifter>()->speed = 1.0f + static_cast<float>(i % 7);
        watcher->watched.emplace_back(g->transform());
    }
    booted.Frame();
    for (auto _ : state) booted.Frame();
}

void BM_PlainMovedTransforms(benchmark::State& state) {
    PlainTransform holder;
    holder.localPosition = {5, 1, 0};
    holder.worldPosition = holder.localPosition;
    holder.worldMatrix = engine::Matrix4x4::TRS(holder.localPosition, engine::Quaternion::identity(), {1, 1, 1});
    std::vector<PlainTransform> items(OBJECTS);
    for (int i = 0; i < OBJECTS; ++i) {
        items[i].localPosition = {static_cast<float>(i), 0, 0};
        items[i].parent = &holder;
        items[i].speed = 1.0f + static_cast<float>(i % 7);
    }
    float sum = 0.0f;
    for (auto _ : state) {
        for (PlainTransform& t : items) t.localPosition.x += t.speed * 0.016f;
        for (PlainTransform& t : items) {
            t.worldPosition = t.parent->worldMatrix.MultiplyPoint3x4(t.localPosition);
            sum += t.worldPosition.x;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
}

constexpr int ROUNDS = 5;

// Each pair runs in turn over several rounds: the reporter keeps each side's fastest
// (CPU time), so a burst of load on the machine does not land on one side only.
[[maybe_unused]] const bool rounds = [] {
    for (int round = 0; round < ROUNDS; ++round) {
        benchmark::RegisterBenchmark("BM_FrameOfWorkingScripts", BM_FrameOfWorkingScripts)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_WorkingVirtualCalls", BM_WorkingVirtualCalls)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_FrameOfEmptyUpdates", BM_FrameOfEmptyUpdates)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_InlinedStructLoop", BM_InlinedStructLoop)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_FrameOfMovedTransforms", BM_FrameOfMovedTransforms)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PlainMovedTransforms", BM_PlainMovedTransforms)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_EmptyFrame", BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
    return true;
}();

// Heap bytes in use per empty GameObject (with its Transform, its slots and its
// place in the scene's root list), measured over many.
double BytesPerObject() {
    Booted booted;
    std::vector<engine::GameObject*> made;
    made.reserve(OBJECTS);
    const std::size_t before = mallinfo2().uordblks;
    for (int i = 0; i < OBJECTS; ++i) made.push_back(engine::GameObject::Create("G"));
    const std::size_t after = mallinfo2().uordblks;
    return static_cast<double>(after - before) / OBJECTS;
}

} // namespace

ENGINE_REGISTER_TYPE(Idle, "Bench.Idle", engine::Script)
ENGINE_REGISTER_TYPE(Worker<0>, "Bench.Worker0", engine::Script)
ENGINE_REGISTER_TYPE(Worker<1>, "Bench.Worker1", engine::Script)
ENGINE_REGISTER_TYPE(Worker<2>, "Bench.Worker2", engine::Script)
ENGINE_REGISTER_TYPE(Worker<3>, "Bench.Worker3", engine::Script)
ENGINE_REGISTER_TYPE(Worker<4>, "Bench.Worker4", engine::Script)
ENGINE_REGISTER_TYPE(Worker<5>, "Bench.Worker5", engine::Script)
ENGINE_REGISTER_TYPE(Worker<6>, "Bench.Worker6", engine::Script)
ENGINE_REGISTER_TYPE(Worker<7>, "Bench.Worker7", engine::Script)
ENGINE_REGISTER_TYPE(Drifter, "Bench.Drifter", engine::Script)
ENGINE_REGISTER_TYPE(Watcher, "Bench.Watcher", engine::Script)

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Measured first, while no pool holds memory freed by a benchmark.
    const double bytesPerObject = BytesPerObject();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ratio = reporter.Ratio("BM_FrameOfWorkingScripts", "BM_WorkingVirtualCalls")) {
        std::printf("frame of %d scripts of 8 interleaved types with protected working updates / the same work "
                    "through %d virtual calls ratio: %.2f (goal: at most 1.2)\n",
                    OBJECTS, OBJECTS, *ratio);
    }
    if (auto ratio = reporter.Ratio("BM_FrameOfEmptyUpdates", "BM_InlinedStructLoop")) {
        std::printf("frame of %d scripts' empty updates / inlined loop over %d plain structs ratio: %.2f "
                    "(goal: at most 3)\n",
                    OBJECTS, OBJECTS, *ratio);
    }
    if (auto ratio = reporter.Ratio("BM_FrameOfMovedTransforms", "BM_PlainMovedTransforms")) {
        std::printf("frame of %d moved transforms read in world space / the same on plain structs ratio: %.2f "
                    "(goal: at most 3)\n",
                    OBJECTS, *ratio);
    }
    std::printf("object base: %.0f heap bytes per GameObject with its Transform (sizeof GameObject %zu, Transform "
                "%zu, Script %zu)\n",
                bytesPerObject, sizeof(engine::GameObject), sizeof(engine::Transform), sizeof(engine::Script));
    benchmark::Shutdown();
    return 0;
}
