/*
 * Lets a test write a tutorial as JSON, run it and play it like a user. StepJson builds the steps,
 * Template stores and loads them as a prefab, and Add enters that prefab in the settings, from
 * where TutorialManager can start it by id. Press, Release and Tap then inject input and run the
 * frames that handle it, while EventNames, Completed and ProbeValidator show what came of it.
 * Settings, manager, input and sent events are static, so SetUp puts them into a known state
 * before each test.
 */
#pragma once
// A small test canvas for the tutorial system: the canvas "Canvas" with a raycaster
// and an event system, an overlay template with every part (mask button, hand with
// its clips, text box, character), tutorial templates written as resources, and
// helpers for taps and drags through injected pointer input on the manual clock.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/gui/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/ui/UiFrameFixture.h"
#include "ui/tutorial/Tutorial.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/TutorialPanel.h"
#include "ui/tutorial/TutorialStep.h"
#include "ui/tutorial/TutorialTaskKinds.h"
#include "ui/tutorial/TutorialValidator.h"

namespace tutorialtest {

using namespace engine;
using namespace Tolvane;
using Tolvane::StateManagement::State;
using Tolvane::StateManagement::StateManager;

// A validator whose answer and hooks a test controls and counts.
class ProbeValidator : public TutorialValidator {
public:
    // By default the probe lets a tutorial run and doesn't take the player for one who has
    // finished it; a test flips either flag before the check it wants to steer.
    bool validated = true;
    bool knownToReturnPlayer = false;
    // asked goes up with each validity check, whatever the answer, so a test can also show that no
    // check took place. The return-player question is not counted.
    int asked = 0, started = 0, completedCalls = 0;
    bool IsValidated() override {
        ++asked;
        return validated;
    }
    bool IsCompletedForReturnPlayer() override { return knownToReturnPlayer; }
    void OnTutorialStart() override { ++started; }
    void OnTutorialComplete() override { ++completedCalls; }
};

// Each "ref" names an "id" in this same text, of an object or of a component: 10 is the mask
// object, 12 the Image on it. Renumbering one means changing its refs too. Hand, text box and
// texts switch raycastTarget off so that they don't catch taps meant for what lies beneath, while
// the mask's image leaves it alone. The clip assets must match the names that SetUp writes.
inline const char* PANEL_TEMPLATE = R"({"root": {"id": 1, "name": "TutorialPanel", "layer": 5, "active": false,
  "components": [
    {"id": 2, "type": "engine.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
    {"id": 3, "type": "Tolvane.UI.TutorialPanel", "fields": {"_backgroundMaskGO": {"ref": 10},
      "_handGO": {"ref": 21}, "_characterGO": {"ref": 40}, "_backgroundImage": {"ref": 12},
      "_handHolderRF": {"ref": 20}, "_handAnimation": {"ref": 23}, "_textRF": {"ref": 31},
      "_contentText": {"ref": 34}, "_characterText": {"ref": 44}, "_characterAnim": {"ref": 42}}}],
  "children": [
    {"id": 10, "name": "BackgroundMask", "layer": 5, "active": false, "components": [
      {"id": 11, "type": "engine.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
      {"id": 12, "type": "engine.Image", "fields": {"color": [0, 0, 0, 0.6]}},
      {"id": 13, "type": "engine.Button", "fields": {"transition": 0}}]},
    {"id": 19, "name": "HandHolder", "layer": 5, "components": [
      {"id": 20, "type": "engine.RectTransform", "fields": {"sizeDelta": [0, 0]}}],
     "children": [{"id": 21, "name": "Hand", "layer": 5, "active": false, "components": [
      {"id": 22, "type": "engine.RectTransform", "fields": {"sizeDelta": [40, 60]}},
      {"id": 23, "type": "Animation", "fields": {"clip": {"asset": "Hand/HandIdle"}, "playAutomatically": false,
        "animations": [{"asset": "Hand/HandIdle"}, {"asset": "Hand/HandClick"}, {"asset": "Hand/HandDrag"},
                       {"asset": "Hand/HandDragDouble"}, {"asset": "Hand/HandPinch"}]}},
      {"id": 24, "type": "engine.Image", "fields": {"color": [1, 0.9, 0.8, 1], "raycastTarget": false}}]}]},
    {"id": 30, "name": "TextBox", "layer": 5, "active": false, "components": [
      {"id": 31, "type": "engine.RectTransform", "fields": {"sizeDelta": [200, 100]}},
      {"id": 32, "type": "engine.Image", "fields": {"color": [1, 1, 1, 1], "raycastTarget": false}}],
     "children": [{"id": 33, "name": "Text", "layer": 5, "components": [
      {"id": 35, "type": "engine.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
      {"id": 34, "type": "engine.Text", "fields": {"raycastTarget": false}}]}]},
    {"id": 40, "name": "Character", "layer": 5, "active": false, "components": [
      {"id": 41, "type": "engine.RectTransform", "fields": {"sizeDelta": [300, 120]}},
      {"id": 42, "type": "Animation", "fields": {"clip": {"asset": "Hand/CharacterIdle"}, "playAutomatically": false,
        "animations": [{"asset": "Hand/CharacterIdle"}, {"asset": "Hand/CharacterTalk"}]}}],
     "children": [{"id": 43, "name": "Speech", "layer": 5, "components": [
      {"id": 45, "type": "engine.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
      {"id": 44, "type": "engine.Text", "fields": {"raycastTarget": false}}]}]}]}})";

// A step object's JSON: `tasks` are component JSONs after the step component.
inline std::string StepJson(int id, const std::string& name, const std::string& tasks, int next = 0,
                        bool active = false) {
    // Takes two ids, id for the object and id + 1 for its step component, so steps and tasks must
    // leave room: StepJson(10, ...) uses 10 and 11. A next of 0 writes null and so ends the chain.
    // The name goes in unescaped and must hold no quotes.
    return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name + R"(", "layer": 5, "active": )" +
           (active ? "true" : "false") + R"(, "components": [{"id": )" + std::to_string(id + 1) +
           R"(, "type": "Tolvane.TutorialStep", "fields": {"_nextStep": )" +
           (next ? R"({"ref": )" + std::to_string(next) + "}" : std::string("null")) + "}}" +
           (tasks.empty() ? "" : ", " + tasks) + "]}";
}


class TutorialFixture : public uitest::UiFrameFixture {
protected:
    void SetUp() override {
        UiFrameFixture::SetUp();
        UseDefaultSettings<TutorialSettings>();
        TutorialManager::ResetForTests();
        // The event is static: a handler left by an earlier test would still be called, with
        // captures that are gone.
        TutorialDialogueTask::dialogueShown.Clear();
        Input::Reset();
        AnalyticsService::ClearSent();
        // Target paths in the steps start with the same name, as in "Canvas/Menu/Play".
        settings().canvasPath = "Canvas";
        root->AddComponent<GraphicRaycaster>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        // Every clip is the same 1 s loop, which narrows scale.x from 1 to 0.8 and back; ending on
        // its starting value, it repeats without a jump.
        for (const char* clip : {"HandIdle", "HandClick", "HandDrag", "HandDragDouble", "HandPinch", "CharacterIdle",
                                 "CharacterTalk"})
            WriteResource(std::string("Hand/") + clip + ".anim",
                          std::string(R"({"name": ")") + clip +
                              R"(", "length": 1, "wrapMode": "Loop", "curves": [{"path": "", "property": "scale.x",
                              "keys": [[0, 1], [0.5, 0.8], [1, 1]]}]})");
        WriteResource("TutorialPanel.json", PANEL_TEMPLATE);
        validators = GameObject::Create("Validators");
        // The trigger check rests in the settings' skip state, None by default.
        StateManager::Set(State::Menu);
    }
    // Ends a running tutorial while its canvas and targets still exist; the base fixture is taken
    // down last.
    void TearDown() override {
        TutorialManager::ResetForTests();
        Input::Reset();
        UiFrameFixture::TearDown();
    }

    static TutorialSettings& settings() { return TutorialSettings::current(); }

    // Writes a tutorial template of the given steps (JSON objects, the first active)
    // and returns it loaded.
    GameObject* Template(const std::string& name, const std::string& stepsJson) {
        // The root takes id 1, so no step or task may use it.
        WriteResource("Tutorials/" + name + ".json", R"({"root": {"id": 1, "name": ")" + name +
                                                         R"(", "children": [)" + stepsJson + "]}}");
        GameObject* t = Resources::Load<GameObject>("Tutorials/" + name);
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        // After a failed load the caller therefore gets null.
        EXPECT_NE(t, nullptr) << Errors();
        return t;
    }
    // The reference points into the settings' list, and a later Add may move the elements. Finish
    // changing one tutorial before adding the next.
    Tutorial& Add(int id, GameObject* prefab, TriggerCondition trigger = TriggerCondition::AlwaysTrigger) {
        Tutorial t;
        t.id = id;
        t.prefab = prefab;
        t.triggerCondition = trigger;
        settings().tutorials.push_back(t);
        return settings().tutorials.back();
    }
    // Every call adds another probe to the same object, so keep the returned pointer to tell them
    // apart.
    ProbeValidator* Probe() { return validators->AddComponent<ProbeValidator>(); }

    // A child stretched over its parent, so its children place in screen pixels.
    GameObject* Layer(const std::string& name, GameObject* parent, bool active = true) {
        GameObject* g = Child(name, parent, active);
        g->SetLayer(5);
        auto* rt = static_cast<RectTransform*>(g->transform());
        // Anchors on opposite corners with a size delta of 0 give exactly the parent's rectangle.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        return g;
    }
    // A button of the given size under a stretched parent, its centre at a screen point.
    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size = {120, 60}) {
        GameObject* g = Child(name, parent);
        g->SetLayer(5);
        auto* rt = static_cast<RectTransform*>(g->transform());
        // Both anchors sit in the parent's lower left corner, so the position counts from there
        // and the size delta is the size. A centre of (240, 300) with a size of (240, 80) covers x
        // 120 to 360 and y 260 to 340.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        // The button needs a graphic for the raycaster to hit; without one, taps would pass it by.
        g->AddComponent<Image>();
        return g->AddComponent<Button>();
    }

    // The move comes first so that the pointer is already in place when it goes down. The frame
    // run here handles the press by itself, so a tap takes two frames, and a test can move the
    // pointer between Press and Release to drag.
    void Press(Vector2 at) {
        Input::InjectPointerMove(at);
        Input::InjectPointerDown(at);
        UiFrameFixture::Step();
    }
    void Release(Vector2 at) {
        Input::InjectPointerUp(at);
        UiFrameFixture::Step();
    }
    void Tap(Vector2 at) {
        Press(at);
        Release(at);
    }
    // Runs frames for `seconds` of time at 60 frames a second.
    void Wait(float seconds) { UiFrameFixture::Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> out;
        // rfind with position 0 matches at the start only, so this keeps names that begin with
        // "tutorial_", in the order in which they were sent.
        for (const auto& e : AnalyticsService::sent())
            if (e.name.rfind("tutorial_", 0) == 0) out.push_back(e.name);
        return out;
    }
    // Reads the stored key, "Tutorial1" for id 1. A key that was never written reads as 0 and so
    // as not completed.
    static bool Completed(int id) { return PlayerPrefs::GetInt("Tutorial" + std::to_string(id), 0) == 1; }

    GameObject* validators = nullptr;
};

} // namespace tutorialtest
