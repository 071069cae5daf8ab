// The shipped menu tutorials in "Main", walked headless as a player: a fresh data folder
// with the first-run levels done, pointer input only, and what the screen shows.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/UISystem.h"
#include "engine/gui/Text.h"
#include "engine/input/Input.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/PreferenceStore.h"
#include "run/level/LevelManager.h"
#include "services/state/StateManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RunPilot.h"
#include "tests/support/UiClicks.h"
#include "ui/tutorial/TutorialManager.h"

namespace {

using Quillrun::testing::ClickPath;
using Quillrun::testing::PilotOptions;
using Quillrun::testing::RunPilot;
using Quillrun::testing::ScreenCentreOf;
using Tolvane::TutorialManager;

constexpr const char* OVERLAY = "MainCanvas/TutorialPanel";
constexpr const char* SPEECH = "MainCanvas/TutorialPanel/Character/Bubble/Speech";
// The highlight moves the real button out of the menu and under the panel, so finding it at this
// path is how the tests know that it has been lifted.
constexpr const char* LIFTED_PLAY = "MainCanvas/TutorialPanel/PlayButton";
constexpr const char* HINT = "MainCanvas/TutorialPanel/TextBox/Text";

// Each test has its own data folder, and all launches within a test share it. A second Launch
// therefore acts as the same player starting the game again.
class MenuTutorialTest : public ::testing::Test {
protected:
    // The injected pointer state is static and would carry over into the next test.
    void TearDown() override { engine::Input::Reset(); }

    // Starts the game at the menu with three training levels passed and runs one frame. The
    // tutorial is not up yet after that frame; callers wait for it.
    std::unique_ptr<RunPilot> Launch(bool software = false) {
        PilotOptions options;
        options.software = software; // pictures of templates are drawn only by a real backend
        options.startFromMenu = true;
        options.tutorialLevelsPassed = 3;
        options.endless = false;
        options.draw = false; // the pilot draws no strokes: only this test touches the screen
        options.dataDir = data.path() / "data";
        auto pilot = std::make_unique<RunPilot>(options);
        pilot->Frame();
        return pilot;
    }
    // An object that does not exist counts as not shown, so a wrong path passes an EXPECT_FALSE
    // unnoticed. The paths have to follow the scene.
    static bool Shown(const char* path) {
        engine::GameObject* g = engine::GameObject::Find(path);
        return g && g->activeInHierarchy();
    }
    // The text is drawn whole: none of its lines is cut off by its box.
    static bool ShowsWhole(const char* path) {
        engine::GameObject* g = engine::GameObject::Find(path);
        auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
        // Compares the height the text needs with that of its box, with half a unit of tolerance
        // for rounding. A text without any lines fails, so an empty bubble does not count as
        // whole.
        return t && g->activeInHierarchy() && !t->GetLines().empty() &&
               t->preferredHeight() <= t->rectTransform()->rect().height + 0.5f;
    }
    static std::string TextAt(const char* path) {
        engine::GameObject* g = engine::GameObject::Find(path);
        auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
        // A marker in place of an empty string, so that a failed comparison tells a hidden text
        // from a blank one.
        return t && g->activeInHierarchy() ? t->text : std::string("<hidden>");
    }
    // Move, press and release each get a frame of their own, so the interface sees them as
    // separate steps, the way a real tap arrives.
    static void TapAt(RunPilot& pilot, engine::Vector2 at) {
        engine::Input::InjectPointerMove(at);
        pilot.Frame();
        engine::Input::InjectPointerDown(at);
        pilot.Frame();
        engine::Input::InjectPointerUp(at);
        pilot.Frame();
    }
    // Through the three lines of the dialogue, as a player taps them on.
    static void TapThroughDialogue(RunPilot& pilot) {
        // A failed ASSERT leaves this helper but not the test that called it, so callers still
        // check what they look up afterwards.
        ASSERT_TRUE(pilot.RunUntil([] { return Shown(SPEECH); }, 3 * 60)) << "the tutorial comes up by itself";
        EXPECT_EQ(TextAt(SPEECH), "Hi, I'm Inky! You made it through the training runs.");
        // Three lines need three taps; the third one ends the dialogue and brings on the
        // highlight.
        for (int i = 0; i < 3; ++i) {
            for (int f = 0; f < 30; ++f) pilot.Frame(); // a player reads before tapping on
            EXPECT_TRUE(ShowsWhole(SPEECH)) << "line " << i << ": " << TextAt(SPEECH);
            TapAt(pilot, {240, 600});
        }
        ASSERT_TRUE(pilot.RunUntil([] { return Shown(LIFTED_PLAY); }, 60)) << "the Play button is lifted";
        EXPECT_EQ(TextAt(HINT), "Tap Play to start your first level!");
        EXPECT_TRUE(ShowsWhole(HINT));
    }
    // Reads the analytics file back, one JSON object to a line, and keeps the events whose name
    // starts with "tutorial_" in the order they were written.
    std::vector<nlohmann::json> TutorialLines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(data.path() / "data" / engine::AnalyticsService::FileName());
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line);
            if (j.value("event", "").rfind("tutorial_", 0) == 0) out.push_back(j);
        }
        return out;
    }

    // Outlives the pilots, which are locals of the test bodies, so the folder is still there when
    // they shut down.
    engine::testing::TempDir data;
};

TEST_F(MenuTutorialTest, ANewPlayerIsWalkedFromTheMenuIntoTheRun) {
    {
        // The braces end this launch before the second one below starts on the same data folder.
        auto pilot = Launch();
        EXPECT_FALSE(Shown(OVERLAY)) << "nothing before the first check";
        TapThroughDialogue(*pilot);
        engine::GameObject* play = engine::GameObject::Find(LIFTED_PLAY);
        ASSERT_NE(play, nullptr);

        TapAt(*pilot, {60, 720}); // beside the button: the mask takes it
        for (int f = 0; f < 30; ++f) pilot->Frame();
        // Half a second after the stray tap the lesson is still waiting and no run has begun.
        EXPECT_TRUE(TutorialManager::isTutorialRunning());
        EXPECT_FALSE(pilot->runStarted());

        ASSERT_TRUE(ClickPath(LIFTED_PLAY, [&] { pilot->Frame(); }));
        EXPECT_FALSE(TutorialManager::isTutorialRunning());
        ASSERT_TRUE(pilot->RunUntil([&] { return pilot->runStarted(); }, 180)) << "the run starts";
        EXPECT_FALSE(Shown(OVERLAY)) << "the panel is gone";
        // The menu is hidden by now, so it is looked up through its parent's transform.
        engine::Transform* menuTF = engine::GameObject::Find("MainCanvas")->transform()->Find("MainMenuPanel");
        ASSERT_NE(menuTF, nullptr) << "hidden under the run, still there";
        engine::GameObject* menu = menuTF->gameObject();
        engine::Transform* back = menu->transform()->Find("PlayButton");
        ASSERT_NE(back, nullptr) << "the Play button is back under its parent";
        EXPECT_EQ(back->GetSiblingIndex(), 1) << "at its old index, after the title";
        // Counts names that begin with "PlayButton", which includes the "PlayButton(Clone)" that
        // held the place during the highlight. A copy left behind would make it 2.
        int named = 0;
        for (int i = 0; i < menu->transform()->childCount(); ++i)
            named += menu->transform()->GetChild(i)->gameObject()->name.rfind("PlayButton", 0) == 0;
        EXPECT_EQ(named, 1) << "no copy left";
        // The key ends in the tutorial's id; the second launch below relies on this being stored.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Tutorial1", 0), 1);

        // The condition is never true, so this simply runs 70 frames, a little more than a second.
        pilot->RunUntil([] { return false; }, 70); // the completion is reported a second later
        const std::vector<nlohmann::json> lines = TutorialLines();
        // One start, a step each for the dialogue and the highlight, and one completion.
        ASSERT_EQ(lines.size(), 4u);
        const char* names[] = {"tutorial_start", "tutorial_step", "tutorial_step", "tutorial_complete"};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lines[i]["event"], names[i]);
            EXPECT_EQ(lines[i]["fields"]["tutorial_id"], "1") << "the id as text";
        }
        EXPECT_EQ(lines[1]["fields"]["step_index"], 1) << "step numbers count from 1, as numbers";
        EXPECT_EQ(lines[2]["fields"]["step_index"], 2);
        EXPECT_FALSE(Shown(OVERLAY)) << "the endless-mode tutorial waits for level 20";
    }
    {
        auto again = Launch();
        // Four seconds, longer than the three within which the tutorial has to appear on a first
        // launch.
        again->RunUntil([] { return false; }, 4 * 60);
        EXPECT_FALSE(TutorialManager::isTutorialRunning()) << "a second launch does not show it again";
        EXPECT_FALSE(Shown(OVERLAY));
    }
}

// Over every menu canvas: what the lesson lifts is the only thing lit and touchable.
TEST_F(MenuTutorialTest, DuringTheHighlightTheMaskCoversAndTakesEverythingButTheLiftedButton) {
    auto pilot = Launch();
    TapThroughDialogue(*pilot);
    engine::GameObject* panel = engine::GameObject::Find(OVERLAY);
    ASSERT_NE(panel, nullptr);
    // Walks up the parents, counting the object itself as under the top one. A null object gives
    // false.
    const auto under = [](const engine::GameObject* g, const engine::GameObject* top) {
        for (const engine::Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
            if (t->gameObject() == top) return true;
        return false;
    };

    // The panel may sit in a nested canvas, so the one that decides its sorting is looked for in
    // the list.
    const engine::Canvas* panelCanvas = panel->GetComponentInParent<engine::Canvas>()->sortingCanvas();
    const std::vector<engine::Canvas*> order = engine::UISystem::SortedCanvases();
    const auto at = std::find(order.begin(), order.end(), panelCanvas);
    ASSERT_NE(at, order.end());
    // Canvases later in the order are drawn over the panel's. Anything visible there would shine
    // through the mask, while a graphic faded to zero, by its own colour or by its group, does no
    // harm.
    for (auto c = at + 1; c != order.end(); ++c) {
        for (const engine::Graphic* g : (*c)->graphics()) {
            const bool visible = g->isActiveAndEnabled() &&
                                 g->drawColor().a * engine::CanvasGroup::GroupAlpha(g->gameObject()) > 0.0f;
            EXPECT_FALSE(visible) << g->gameObject()->name << " on " << (*c)->gameObject()->name
                                  << " is drawn over the mask";
        }
    }

    engine::GameObject* play = engine::GameObject::Find(LIFTED_PLAY);
    ASSERT_NE(play, nullptr);
    engine::EventSystem* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    int probed = 0;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
        engine::GameObject* g = b->gameObject();
        auto* rt = dynamic_cast<engine::RectTransform*>(g->transform());
        // Buttons inside the panel, the lifted one among them, are meant to take touches and are
        // left out.
        if (!rt || under(g, panel)) continue;
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        // Corners 0 and 2 lie opposite each other, so their average is the centre.
        const engine::Vector2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        // Buttons outside the 480 by 800 screen cannot be touched, and a ray there need not hit
        // the mask.
        if (centre.x < 0 || centre.x > 480 || centre.y < 0 || centre.y > 800) continue;
        engine::PointerEventData probe;
        probe.position = centre;
        std::vector<engine::RaycastResult> hits;
        events->RaycastAll(probe, hits);
        ASSERT_FALSE(hits.empty()) << g->name;
        // The first hit is the one that gets the touch. It has to belong to the panel, be it the
        // mask or the lifted button.
        EXPECT_TRUE(under(hits.front().gameObject.Get(), panel))
            << g->name << " takes a touch through the mask (top hit " << hits.front().gameObject->name << ")";
        if (under(hits.front().gameObject.Get(), play)) {
            EXPECT_EQ(g->name, "PlayButton(Clone)") << "only the copy left behind lies under the lifted button";
        }
        ++probed;
    }
    // Without this the test would pass even if the loop had skipped every button.
    EXPECT_GT(probed, 10) << "the counters, the menu's buttons and the lootbox row";
    const std::optional<engine::Vector2> playAt = Quillrun::testing::ScreenCentreOf(LIFTED_PLAY);
    ASSERT_TRUE(playAt);
    engine::PointerEventData probe;
    probe.position = *playAt;
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(probe, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(under(hits.front().gameObject.Get(), play)) << "the lifted button takes its touch";
}

// The highlight switches the other menu buttons off, so an abort has to switch them on again as
// well as remove the mask and put the Play button back.
TEST_F(MenuTutorialTest, AnAbortDuringTheHighlightLeavesAWorkingMenu) {
    auto pilot = Launch();
    TapThroughDialogue(*pilot);
    auto* mode = engine::GameObject::Find("MainCanvas/MainMenuPanel/ModeButton")->GetComponent<engine::Button>();
    auto* gear = engine::GameObject::Find("MainCanvas/SettingButton")->GetComponent<engine::Button>();
    EXPECT_FALSE(mode->interactable);
    EXPECT_FALSE(gear->interactable);
    TutorialManager::AbortCurrentTutorial();
    pilot->Frame();
    EXPECT_FALSE(Shown(OVERLAY)) << "no mask is left";
    EXPECT_TRUE(mode->interactable);
    EXPECT_TRUE(gear->interactable);
    // The plain name at the old path: the button itself has returned, not its copy.
    ASSERT_NE(engine::GameObject::Find("MainCanvas/MainMenuPanel/PlayButton"), nullptr);
    ASSERT_TRUE(ClickPath("MainCanvas/MainMenuPanel/PlayButton", [&] { pilot->Frame(); }));
    EXPECT_TRUE(pilot->RunUntil([&] { return pilot->runStarted(); }, 180)) << "the button is clickable";
}

TEST_F(MenuTutorialTest, TheEndlessModeTutorialWaitsForLevelTwentyAndAFreeScreen) {
    {
        auto first = Launch();
        TapThroughDialogue(*first);
        // Aborted, not completed, and still the next launch must go on to the second tutorial
        // instead of repeating the first.
        TutorialManager::AbortCurrentTutorial();
        // Sets the stored level progress directly in place of playing twenty levels; the next
        // launch reads it.
        engine::PlayerPrefs::SetInt(Quillrun::LevelManager::PREFS_LEVEL_MODE_PROGRESS, 20);
    }
    auto pilot = Launch();
    ASSERT_TRUE(pilot->RunUntil([] { return Shown(SPEECH); }, 3 * 60));
    EXPECT_EQ(TextAt(SPEECH), "Level 20! The endless run is open for you now.");
    EXPECT_EQ(TutorialManager::currentTutorial()->id, 2);
    for (int f = 0; f < 30; ++f) pilot->Frame();
    // This dialogue has a single line, so one tap leads straight to the highlight.
    TapAt(*pilot, {240, 600});
    ASSERT_TRUE(pilot->RunUntil([] { return Shown("MainCanvas/TutorialPanel/ModeButton"); }, 60));
    EXPECT_EQ(TextAt(HINT), "Tap here to switch to the endless run.");
    EXPECT_TRUE(ShowsWhole(HINT));
}

// The talking character is its template's picture, framed whole.
TEST_F(MenuTutorialTest, TheTalkingCharacterShowsTheCharactersPicture) {
    // Needs the software backend, since the other launches do not draw template pictures.
    auto pilot = Launch(true);
    ASSERT_TRUE(pilot->RunUntil([] { return Shown(SPEECH); }, 3 * 60));
    engine::GameObject* portrait = engine::GameObject::Find("MainCanvas/TutorialPanel/Character/Portrait");
    ASSERT_NE(portrait, nullptr);
    auto* image = portrait->GetComponent<engine::Image>();
    ASSERT_TRUE(image && image->sprite);
    const engine::Texture2D* picture = image->sprite->texture();
    ASSERT_NE(picture, nullptr);
    const int w = picture->width(), h = picture->height();
    int drawn = 0, edge = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Counts nearly opaque pixels, so that soft edges do not matter, and notes those on
            // the outermost row or column.
            const bool opaque = picture->GetPixel32(x, y).a > 200;
            drawn += opaque;
            edge += opaque && (x == 0 || y == 0 || x == w - 1 || y == h - 1);
        }
    }
    // More than a tenth of the area must be filled, which for a 64 by 64 picture means over 409
    // pixels. An empty picture would otherwise pass the edge check below.
    EXPECT_GT(drawn, w * h / 10) << "the character is drawn";
    // A figure cut off by the frame would leave opaque pixels on the border.
    EXPECT_EQ(edge, 0) << "and framed whole";
}

} // namespace

