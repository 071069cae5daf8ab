// The UI's per-frame costs as shares of the 16.7 ms frame budget: advancing 1,000
// tweens, and laying out and drawing a canvas of 300 elements. Each goal prints one "ratio" line; a plain loop doing
// the same transform writes is printed beside the tweens as the floor they are measured against.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gui/Widgets.h"
#include "engine/motion/Ease.h"
#include "engine/motion/Tweens.h"
#include "ui/Message.h"
#include "ui/MessagePanel.h"
#include "ui/Panel.h"

namespace {

// Times four engine UI workloads (tweens, a canvas, a stacked panel, a dialog) and two plain loops
// that serve as floors. Each engine workload builds its scene afresh inside an EngineScope, runs
// its timed loop, and then checks that the work really took place, calling SkipWithError if it did
// not. The canvas function is registered three times, and its argument picks how much is redone
// per frame. main collects the times in one reporter, looks them up by benchmark name and prints
// ratios, so a renamed benchmark must be renamed there too.
constexpr double FRAME_BUDGET_NS = 1e9 / 60.0;
constexpr int TWEENS = 1000;

// Brings the engine up for one benchmark call and takes it down on every way out. Declare it first
// in the function: locals are destroyed in reverse order, so the engine then outlasts everything
// declared after it. The library may call a benchmark several times with growing iteration counts,
// and each call gets its own engine.
struct EngineScope {
    EngineScope() {
        engine::Log::SetConsoleEnabled(false);
        // No one here keeps the clock, so no benchmark moves it. The tweens get their frame time
        // as arguments to Advance instead.
        engine::Engine::Init(std::filesystem::temp_directory_path(), std::make_shared<engine::ManualClock>());
    }
    ~EngineScope() { engine::Engine::Shutdown(); }
};

// Needs a live EngineScope. The pointers do not own the objects and nothing here deletes them, so
// they must not be used after that scope ends.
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
        // The index picks the kind: 0, 3, 6 and so on move, 1, 4, 7 scale, 2, 5, 8 rotate, which
        // makes 334 moves, 333 scales and 333 rotations. The ease cycles separately through all
        // its kinds.
        engine::Tween tween = i % 3 == 0   ? engine::Tweens::MoveLocal(objects[i], {5, 2, 0}, 0.7f)
                              : i % 3 == 1 ? engine::Tweens::Scale(objects[i], {2, 2, 2}, 0.5f)
                                           : engine::Tweens::RotateLocal(objects[i], {0, 0, 90}, 0.9f);
        // Even indices ignore the time scale, so the tweens are split evenly between the two
        // modes. The ping-pong loop keeps them from finishing, however many iterations the library
        // chooses.
        tween.SetEase(ease).SetLoop(engine::LoopType::PingPong).SetIgnoreTimeScale(i % 2 == 0);
    }
    engine::Engine::Step(); // a frame after their creation: they start and read their start values
    for (auto _ : state) {
        // Called directly and not through Engine::Step(), so the rest of the engine's frame is not
        // in the time.
        engine::Tweens::Advance(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    // Object 0 has a move towards x = 5, so an x of exactly 0 is taken to mean that nothing
    // advanced. The count must still be 1,000, as no tween may have ended or been dropped.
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
        // Steps by a sixtieth and starts again at 0 once past 1, so the ease can be given a value
        // slightly above 1 for one frame.
        t = t > 1.0f ? 0.0f : t + 1.0f / 60.0f;
        for (int i = 0; i < TWEENS; ++i) {
            const float k = engine::EaseProgress(static_cast<engine::Ease>(i % engine::EASE_KIND_COUNT), t);
            objects[i]->transform()->SetLocalPosition({5.0f * k, 2.0f * k, 0.0f});
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainTransformWrites)->Unit(benchmark::kMicrosecond);

constexpr int ROWS = 100; // three elements each: a row panel, an icon and a label

// A scroll list of 100 rows (panel, icon, label) in a vertical layout: every frame the
// whole layout is rebuilt, to the same places, so the canvas hands out what it drew
// before. BM_CanvasDrawnAfresh lists and draws it again each frame, as a change would;
// BM_CanvasUnchanged is a frame where nothing asks for a rebuild (a menu standing still).
void BM_CanvasLayoutAndDraw(benchmark::State& state) {
    EngineScope scope;
    engine::UISystem::SetScreenSize({480, 800});
    engine::GameObject* root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::Canvas>();
    engine::GameObject* list = engine::GameObject::Create("List");
    list->transform()->SetParent(root->transform(), false);
    auto* listRect = list->AddComponent<engine::RectTransform>();
    listRect->SetAnchors({0, 0}, {1, 1});
    listRect->SetSizeDelta({0, 0});
    auto* group = list->AddComponent<engine::VerticalLayoutGroup>();
    group->spacing = 2;
    // Rows keep their preferred height of 7 and are not stretched: 100 rows and 99 gaps of 2 ask
    // for 700 + 198 = 898 units.
    group->childForceExpandHeight = false;
    int elements = 0;
    for (int i = 0; i < ROWS; ++i) {
        engine::GameObject* row = engine::GameObject::Create("Row");
        row->transform()->SetParent(list->transform(), false);
        row->AddComponent<engine::RectTransform>();
        row->AddComponent<engine::Image>();
        row->AddComponent<engine::LayoutElement>()->SetPreferredHeight(7);
        row->AddComponent<engine::HorizontalLayoutGroup>()->childForceExpandWidth = false;
        engine::GameObject* icon = engine::GameObject::Create("Icon");
        icon->transform()->SetParent(row->transform(), false);
        icon->AddComponent<engine::RectTransform>();
        auto* image = icon->AddComponent<engine::Image>();
        image->type = engine::Image::Type::Filled;
        // Fill runs from 0 for the first row to 0.99 for the last, so no two icons are alike; the
        // labels differ by row number too.
        image->SetFillAmount(0.01f * static_cast<float>(i));
        icon->AddComponent<engine::LayoutElement>()->SetPreferredWidth(7);
        engine::GameObject* label = engine::GameObject::Create("Label");
        label->transform()->SetParent(row->transform(), false);
        label->AddComponent<engine::RectTransform>();
        auto* text = label->AddComponent<engine::Text>();
        text->text = "Row " + std::to_string(i) + " of the list";
        text->fontSize = 6;
        elements += 3;
    }
    engine::UIDrawList drawList;
    // A whole frame runs before timing, so the unchanged mode starts from a canvas that has
    // already been through one.
    engine::Engine::Step();
    const bool afresh = state.range(0) == 1;
    const bool unchanged = state.range(0) == 2;
    for (auto _ : state) {
        if (!unchanged) engine::LayoutRebuilder::MarkLayoutForRebuild(listRect);
        if (afresh) engine::UISystem::ForgetDrawnCanvases();
        engine::UISystem::BuildDrawList(drawList);
        benchmark::DoNotOptimize(drawList.vertices.data());
    }
    // Catches a scene whose element count no longer matches the 300 quoted in the printed results,
    // and a canvas that produced no draw commands, which would otherwise look very fast.
    if (elements != 3 * ROWS || drawList.commands.empty()) state.SkipWithError("the canvas did not draw");
}
BENCHMARK(BM_CanvasLayoutAndDraw)->Unit(benchmark::kMicrosecond)->Arg(0);
BENCHMARK(BM_CanvasLayoutAndDraw)->Unit(benchmark::kMicrosecond)->Name("BM_CanvasDrawnAfresh")->Arg(1);
BENCHMARK(BM_CanvasLayoutAndDraw)->Unit(benchmark::kMicrosecond)->Name("BM_CanvasUnchanged")->Arg(2);

// The floor: the same number of quads written straight into a draw list.
void BM_PlainQuads(benchmark::State& state) {
    engine::UIDrawList drawList;
    for (auto _ : state) {
        // Without this the list would grow by 300 quads each iteration.
        drawList.Clear();
        for (int i = 0; i < 3 * ROWS; ++i) {
            const float y = static_cast<float>(i);
            // The four corners in order around the rectangle, 80 wide and 7 high, with matching
            // texture coordinates.
            const engine::UIVertex v[4] = {{{0, y}, engine::Color::white(), {0, 0}},
                                           {{0, y + 7}, engine::Color::white(), {0, 1}},
                                           {{80, y + 7}, engine::Color::white(), {1, 1}},
                                           {{80, y}, engine::Color::white(), {1, 0}}};
            drawList.AddQuad(v, nullptr);
        }
        benchmark::DoNotOptimize(drawList.vertices.data());
    }
}
BENCHMARK(BM_PlainQuads)->Unit(benchmark::kMicrosecond);

// A panel on the back-key stack shown and hidden again (the object switched, the stack
// pushed and popped, the shown time stamped).
void BM_PanelShowHide(benchmark::State& state) {
    EngineScope scope;
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* go = engine::GameObject::Create("Panel");
    go->transform()->SetParent(canvas->transform(), false);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Image>();
    auto* panel = go->AddComponent<Tolvane::UI::Panel>();
    // Must be set before the first Show(), since it is the stacked kind of panel that is measured.
    panel->SetHideOnBackClick(true);
    for (auto _ : state) {
        panel->Show();
        panel->Hide();
        benchmark::ClobberMemory();
    }
    // Every Show() is paired with a Hide(), so a panel left on the stack or still shown means that
    // a pair did not cancel out.
    if (!Tolvane::UI::Panel::shownPanels().empty() || panel->isShown()) state.SkipWithError("the stack is off");
}
BENCHMARK(BM_PanelShowHide)->Unit(benchmark::kMicrosecond);

// A notice posted, drawn into its labels and closed by its button.
void BM_DialogRoundTrip(benchmark::State& state) {
    EngineScope scope;
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    // Makes a named object with a RectTransform under the given parent; the panel's parts are all
    // built with it.
    auto child = [](const char* name, engine::GameObject* parent) {
        auto* g = engine::GameObject::Create(name);
        g->transform()->SetParent(parent->transform(), false);
        g->AddComponent<engine::RectTransform>();
        return g;
    };
    auto* go = child("MessagePanel", canvas);
    // Switched off before the component is added, while its label pointers are still unset. Init()
    // is called only once they are all assigned.
    go->SetActive(false);
    auto* panel = go->AddComponent<Tolvane::UI::MessagePanel>();
    panel->_maskGO = child("Mask", go);
    auto* notice = child("Notice", go);
    panel->_noticePanelGO = notice;
    panel->_noticeTitleLabel = child("Title", notice)->AddComponent<engine::Text>();
    panel->_noticeContentLabel = child("Content", notice)->AddComponent<engine::Text>();
    panel->_noticeConfirmButtonLabel = child("Ok", notice)->AddComponent<engine::Text>();
    panel->Init();
    int confirmed = 0;
    for (auto _ : state) {
        // A new message each time, so its allocation and its strings are part of the measured
        // cost.
        auto m = std::make_shared<Tolvane::UI::Message>();
        m->title = "Well done!";
        m->content = "You drew 120 metres of ink.";
        // Captures the local counter by reference, so the callback must not run after this
        // function has returned.
        m->confirmCallback = [&] { ++confirmed; };
        m->Show();
        // Stands in for the button press by calling the handler directly; no input handling is
        // timed.
        panel->OnConfirmClick();
        benchmark::ClobberMemory();
    }
    panel->Reset();
    // Exactly one confirmation per iteration is expected, so both a lost callback and a doubled
    // one are caught.
    if (confirmed != static_cast<int>(state.iterations())) state.SkipWithError("the dialog did not close");
}
BENCHMARK(BM_DialogRoundTrip)->Unit(benchmark::kMicrosecond);

// One printed line: its text, the benchmark whose time it uses, and the largest wanted share of
// the frame budget.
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
    if (auto ratio = reporter.Ratio("BM_CanvasLayoutAndDraw", "BM_PlainQuads")) {
        std::printf("laying out and drawing %d elements / writing %d quads directly: %.2fx\n", 3 * ROWS, 3 * ROWS,
                    *ratio);
    }
    if (auto ns = reporter.TimeNs("BM_CanvasDrawnAfresh")) {
        std::printf("the same canvas drawn afresh every frame: %.1f us (%.4f of the frame budget)\n", *ns / 1000.0,
                    *ns / FRAME_BUDGET_NS);
    }
    if (auto ns = reporter.TimeNs("BM_CanvasUnchanged")) {
        std::printf("the same canvas in a frame where nothing changed: %.1f us (%.4f of the frame budget)\n",
                    *ns / 1000.0, *ns / FRAME_BUDGET_NS);
    }
    // As times, 0.02 of the budget is about 333 us, 0.002 about 33 us and 0.001 about 17 us.
    const Goal goals[] = {
        {"advancing 1,000 tweens / 16.7 ms frame budget", "BM_AdvanceTweens", 0.02},
        {"laying out and drawing a canvas of 300 elements / 16.7 ms frame budget", "BM_CanvasLayoutAndDraw", 0.02},
        {"showing and hiding a stacked panel / 16.7 ms frame budget", "BM_PanelShowHide", 0.001},
        {"posting and closing a dialog / 16.7 ms frame budget", "BM_DialogRoundTrip", 0.002},
    };
    // A goal without a time is passed over. The goals are only printed for comparison: a result
    // above one does not change the exit code.
    for (const Goal& g : goals) {
        if (auto ns = reporter.TimeNs(g.benchmark)) {
            std::printf("%s ratio: %.4f (goal: at most %g)\n", g.what, *ns / FRAME_BUDGET_NS, g.goal);
        }
    }
    benchmark::Shutdown();
    return 0;
}
