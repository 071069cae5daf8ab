// Screen transitions: the phases of each kind in real and scaled time, layering by
// priority, a scene swapped while covered, and a request with no panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/ui/UiFrameFixture.h"
#include "ui/TransitionPanel.h"

namespace uitest {
namespace {

using namespace Tolvane;

// Each test sends a request, through TransitionManager or a Transition of its own, to the one live
// panel built here. It then runs frames and reads the overlays that appear beneath that panel.
class TransitionTest : public UiFrameFixture {
protected:
    void SetUp() override {
        UiFrameFixture::SetUp();
        GameObject* tplGo = GameObject::Create("FullFill");
        tplGo->AddComponent<RectTransform>();
        tplGo->AddComponent<Canvas>();
        tplGo->AddComponent<CanvasGroup>();
        auto* fader = tplGo->AddComponent<UIFader>();
        auto* img = tplGo->AddComponent<Image>();
        auto* tpl = tplGo->AddComponent<TransitionCanvas>();
        tpl->_canvasFader = fader;
        tpl->_mainImage = img;
        GameObject* panelGo = GameObject::Create("TransitionPanel");
        tplGo->transform()->SetParent(panelGo->transform(), false);
        panel = panelGo->AddComponent<TransitionPanel>();
        // The only template given, so a request for any other visual has to fall back to it.
        panel->_defaultTransitionObj = tpl;
        panel->_holderObject = panelGo->transform();
        panel->Init(); // the fields are set after creation here; Init again, as the registry would
    }
    void TearDown() override {
        // A test that destroys the panel itself must set the pointer to null, or this would
        // destroy it twice.
        if (panel) engine::DestroyImmediate(panel->gameObject());
        UiFrameFixture::TearDown();
    }
    // Passing false leaves out inactive objects. The template is also a child of the panel, so the
    // expected counts hold only while it is inactive. The result follows the hierarchy, not the
    // sorting order.
    std::vector<TransitionCanvas*> Overlays() const {
        std::vector<TransitionCanvas*> out;
        for (auto* c : panel->gameObject()->GetComponentsInChildren<TransitionCanvas>(false)) out.push_back(c);
        return out;
    }
    // Reads the last overlay in the hierarchy. -1 means there is none, which keeps a removed
    // overlay apart from one that has faded to 0.
    float Alpha() const {
        auto o = Overlays();
        return o.empty() ? -1.0f : o.back()->GetComponent<CanvasGroup>()->alpha;
    }
    // Measures unscaled time, so the loop also ends at a time scale of 0, where scaled time stands
    // still. The 1e-9 absorbs rounding in the summed steps: 0.5 s should take 50 frames, not 51.
    void RunFor(double seconds) {
        const double end = Time::unscaledTimeAsDouble() + seconds;
        while (Time::unscaledTimeAsDouble() + 1e-9 < end) Step(1, 0.01);
    }

    TransitionPanel* panel = nullptr;
};

// A flash of 2 s rises for 1 s and falls for 1 s: alpha is about 0.5 after 0.5 s, halfway has come
// by 1.05 s and completion by 2.05 s. The second pass repeats this at scale 0, where only real
// time moves.
TEST_F(TransitionTest, FlashCoversTheScreenForItsHalfwayCallInRealTimeAlsoWhenFrozen) {
    for (float scale : {1.0f, 0.0f}) {
        Time::SetTimeScale(scale);
        std::vector<std::string> events;
        Transition t;
        t.type = TransitionType::Flash;
        t.duration = 2.0f;
        t.realtime = true;
        t.transitionColour = Color(0, 0, 0, 1);
        t.onBegan = [&] { events.push_back("began"); };
        // Alpha is stored as text at the moment of the call, so the events list proves both the
        // order of the calls and how far the screen was covered at each.
        t.onHalfway = [&] { events.push_back("halfway@" + std::to_string(Alpha())); };
        t.onCompleted = [&] { events.push_back("completed@" + std::to_string(Alpha())); };
        t.Show();
        ASSERT_EQ(Overlays().size(), 1u);
        EXPECT_EQ(Overlays()[0]->GetComponent<Image>()->color, Color(0, 0, 0, 1));
        // No frame has run yet, so onBegan must come from inside Show.
        EXPECT_EQ(events, std::vector<std::string>{"began"});
        RunFor(0.5);
        EXPECT_NEAR(Alpha(), 0.5f, 0.05f) << "scale " << scale;
        RunFor(0.55);
        ASSERT_EQ(events.size(), 2u) << "scale " << scale;
        EXPECT_EQ(events[1], "halfway@1.000000");
        RunFor(1.0);
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[2], "completed@0.000000");
        // The completion call comes while the overlay still exists; one more frame lets its
        // destruction take effect.
        Step();
        EXPECT_TRUE(Overlays().empty()) << "the overlay destroys itself";
    }
    Time::SetTimeScale(1.0f);
}

TEST_F(TransitionTest, ScaledTimeWaitsWhileTheGameIsFrozen) {
    Time::SetTimeScale(0.0f);
    int halfway = 0;
    // Leaves out the final realtime argument, so the fade follows scaled time: 3 real seconds at
    // scale 0 don't move it. At scale 1 the halfway point of this 1 s fade is due after 0.5 s,
    // within the 0.6 s run.
    TransitionManager::FadeInOutTransition(1.0f, Priority::High, TransitionVisual::FullFill, Color(1, 1, 1, 1),
                                           Ease::Linear, [&] { ++halfway; });
    RunFor(3.0);
    EXPECT_EQ(halfway, 0);
    EXPECT_EQ(Overlays().size(), 1u);
    Time::SetTimeScale(1.0f);
    RunFor(0.6);
    EXPECT_EQ(halfway, 1);
}

TEST_F(TransitionTest, DefaultFadesOneWayThenRemovesTheOverlay) {
    struct Case {
        bool fadeOut;
        float start, middle;
    };
    for (Case c : {Case{true, 1.0f, 0.5f}, Case{false, 0.0f, 0.5f}}) {
        bool done = false;
        // Taken inside the callback because the overlay is gone a frame later, when Alpha would
        // answer -1.
        float alphaAtDone = -1;
        TransitionManager::FadeTransition(
            1.0f, 3, c.fadeOut, TransitionVisual::FullFill, Color(1, 0, 0, 1), Ease::Linear,
            [&] {
                done = true;
                alphaAtDone = Alpha();
            },
            true);
        EXPECT_NEAR(Alpha(), c.start, 0.02f) << "the fade takes its first frame at once";
        RunFor(0.5);
        EXPECT_NEAR(Alpha(), c.middle, 0.05f);
        RunFor(0.55);
        EXPECT_TRUE(done);
        EXPECT_FLOAT_EQ(alphaAtDone, c.fadeOut ? 0.0f : 1.0f);
        Step();
        EXPECT_TRUE(Overlays().empty());
    }
}

// The overlay of priority 12 is asked for first and so stands first in the hierarchy; its sorting
// order, not its place, puts it on top. Between the two of priority 3 the place decides, so the
// newer has to be the last sibling.
TEST_F(TransitionTest, OverlaysLayerByPriorityThenByAge) {
    TransitionManager::FadeTransition(1.0f, 12, true, TransitionVisual::Vignette, Color(0, 0, 0, 1), Ease::Linear);
    TransitionManager::FadeTransition(1.0f, 3, true, TransitionVisual::FullFill, Color(0, 0, 0, 1), Ease::Linear);
    TransitionManager::FadeTransition(1.0f, 3, true, static_cast<TransitionVisual>(9), Color(0, 0, 0, 1), Ease::Linear);
    auto o = Overlays();
    ASSERT_EQ(o.size(), 3u) << "missing templates fall back to the full fill";
    EXPECT_EQ(o[0]->GetComponent<Canvas>()->sortingOrder, 12);
    EXPECT_EQ(o[1]->GetComponent<Canvas>()->sortingOrder, 3);
    EXPECT_EQ(o[2]->transform()->GetSiblingIndex(), panel->transform()->childCount() - 1) << "newest last";
}

// The 0.4 s are split around the routine: covered at 0.2 s, held for the routine's 1 s, clear
// again at about 1.4 s. The checks at 1.0 s and 1.5 s fall on either side of the uncovering.
TEST_F(TransitionTest, EnumeratorHoldsTheCoverWhileItsRoutineRuns) {
    bool finished = false;
    auto routine = [&]() -> Routine {
        co_await WaitForSecondsRealtime(1.0f);
        finished = true;
    };
    float alphaWhenDone = -1;
    TransitionManager::FadeEnumeratorTransition(
        0.4f, 0, TransitionVisual::FullFill, Color(0, 0, 0, 1), Ease::Linear, routine, [&] { alphaWhenDone = Alpha(); },
        true);
    RunFor(1.0);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "still covered while the routine runs";
    RunFor(0.5);
    EXPECT_TRUE(finished);
    EXPECT_FLOAT_EQ(alphaWhenDone, 0.0f);
}

TEST_F(TransitionTest, SceneChangeSwapsTheSceneWhileCovered) {
    WriteScene("Other", R"({"objects": [{"name": "Marker"}]})");
    float alphaAtLoad = -1;
    bool loaded = false, completed = false;
    TransitionManager::LoadSceneTransition(
        "Other", LoadSceneMode::Single, 0.5f, TransitionVisual::FullFill, Color(0, 0, 0, 1), Ease::Linear,
        [&] {
            // Looked up at the moment of the callback: finding the new scene's object while alpha
            // is 1 shows that the swap was hidden.
            loaded = GameObject::Find("Marker") != nullptr;
            alphaAtLoad = Alpha();
        },
        [&] { completed = true; }, true);
    // The call passes no priority, so 12 is what a scene change takes by itself.
    EXPECT_EQ(Overlays()[0]->GetComponent<Canvas>()->sortingOrder, 12);
    RunFor(1.5);
    EXPECT_TRUE(loaded);
    EXPECT_FLOAT_EQ(alphaAtLoad, 1.0f);
    EXPECT_TRUE(completed) << "the overlay survived the scene it swapped";
}

TEST_F(TransitionTest, ASecondPanelStandsDownSoEachRequestGetsOneOverlay) {
    // The copy has to remove itself. Its absence is checked by name, since Overlays looks only
    // beneath the first panel and would miss an overlay made under the copy.
    Instantiate(panel->gameObject()); // wakes and finds the live panel
    Step();
    EXPECT_EQ(GameObject::Find("TransitionPanel(Clone)"), nullptr);
    TransitionManager::FadeTransition(0.5f, 0, true, TransitionVisual::FullFill, Color(0, 0, 0, 1), Ease::Linear);
    EXPECT_EQ(Overlays().size(), 1u);
}

TEST_F(TransitionTest, ARequestWithNoPanelIsLoggedAndDropped) {
    ExpectErrorLog("[Transition Manager] - Unable to use transition panel, as there is not");
    engine::DestroyImmediate(panel->gameObject());
    panel = nullptr;
    bool called = false;
    // Both callbacks set the same flag, so neither the halfway nor the completion call may come
    // from a dropped request.
    TransitionManager::FadeInOutTransition(
        0.2f, 0, TransitionVisual::FullFill, Color(0, 0, 0, 1), Ease::Linear, [&] { called = true; },
        [&] { called = true; }, true);
    RunFor(0.5);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "[Transition Manager] - Unable to use transition panel"));
}

} // namespace
} // namespace uitest
