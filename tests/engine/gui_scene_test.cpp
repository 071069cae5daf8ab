// UI authored in a scene file: a canvas with a layout, a toggle bound to a call list
// and a button whose authored call runs on a click; and a world-space canvas hit
// through its mapping to the screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/TypeRegistry.h"
#include "tests/engine/gui_fixture.h"

namespace guiscene {

// A script that records the calls it receives, so the test can see that method names written in
// scene data reach a live component.
class Counter : public engine::Script {
public:
    int presses = 0;
    bool lastValue = false;
    void Press() { ++presses; }
    void Switched(bool on) { lastValue = on; }
};

} // namespace guiscene

// The scene names the component by this string, so the two must match. Press and Switched are
// listed because the scene's call lists look methods up by name.
ENGINE_REGISTER_TYPE(guiscene::Counter, "GuiTests.Counter", engine::Script, ENGINE_METHOD(Press),
                     ENGINE_METHOD(Switched))

namespace guitest {
namespace {

TEST_F(UiFixture, SceneFilesAuthorCanvasesLayoutsAndBoundCalls) {
    // Both call lists point at id 9, which is the Counter component on the canvas and not a game
    // object. Play and Music give no size of their own, since the bar's layout group sets it.
    WriteScene("Menu", R"({"objects": [
      {"name": "Canvas", "id": 1, "components": [
          {"type": "engine.RectTransform"}, {"type": "engine.Canvas", "fields": {"sortingOrder": 3}},
          {"type": "engine.GraphicRaycaster"}, {"id": 9, "type": "GuiTests.Counter"}],
       "children": [
         {"name": "Bar", "components": [
             {"type": "engine.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                                         "sizeDelta": [0, 60], "anchoredPosition": [0, 0]}},
             {"type": "engine.HorizontalLayoutGroup", "fields": {"spacing": 10, "padding": {"left": 5, "right": 5}}}],
          "children": [
            {"name": "Play", "components": [
                {"type": "engine.RectTransform"}, {"type": "engine.Image", "fields": {"color": [0.2, 0.6, 1, 1]}},
                {"type": "engine.Button", "fields": {"onClick": [{"target": 9, "method": "Press"}]}}],
             "children": [{"name": "Label", "components": [
                 {"type": "engine.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
                 {"type": "engine.Text", "fields": {"text": "Play", "alignment": 4, "fontSize": 20}}]}]},
            {"name": "Music", "components": [
                {"type": "engine.RectTransform"}, {"type": "engine.Image"},
                {"type": "engine.Toggle", "fields": {"isOn": true,
                    "onValueChanged": [{"target": 9, "method": "Switched"}]}}]}]}]},
      {"name": "EventSystem", "components": [{"type": "engine.EventSystem", "fields": {"pixelDragThreshold": 8}}]}]})");
    LoadSceneNow("Menu");
    // A load error stops the test here, before the lookups below dereference objects that would
    // not exist.
    ASSERT_EQ(Errors(), "");
    auto* es = EventSystem::current();
    ASSERT_NE(es, nullptr);
    EXPECT_EQ(es->pixelDragThreshold, 8);
    // Real mouse input is switched off so that only the simulated clicks count.
    es->readPlatformInput = false;
    // The loaded scene brings its own event system, so the fixture's pointer is moved over to it
    // before the first frame and the clicks.
    events = es;
    // One frame must run before the rects are read, because the layout group sizes the children
    // during the frame.
    Step();
    // The bar spans the 400-wide screen: two flexible children of (400 - 10 - 10) / 2 each.
    auto* play = dynamic_cast<RectTransform*>(GameObject::Find("Canvas/Bar/Play")->transform());
    auto* music = dynamic_cast<RectTransform*>(GameObject::Find("Canvas/Bar/Music")->transform());
    EXPECT_FLOAT_EQ(play->rect().width, 190.0f);
    // The bar's sizeDelta gives it a height of 60 and it has no top or bottom padding, so its
    // children are stretched to the full 60.
    EXPECT_FLOAT_EQ(music->rect().height, 60.0f);
    auto* counter = GameObject::Find("Canvas")->GetComponent<guiscene::Counter>();
    // With 5 of padding and 10 of spacing, Play covers x 5 to 195 and Music 205 to 395. So x = 100
    // hits the button and x = 300 the toggle, both at half the bar's height.
    Click({100, 30});
    EXPECT_EQ(counter->presses, 1);
    // The scene starts the toggle on, so this first click turns it off.
    Click({300, 30});
    EXPECT_FALSE(GameObject::Find("Canvas/Bar/Music")->GetComponent<Toggle>()->isOn());
    EXPECT_FALSE(counter->lastValue);
    counter->lastValue = true;
    Click({300, 30});
    EXPECT_TRUE(counter->lastValue) << "the authored call gets the new value";
}

TEST_F(UiFixture, WorldCanvasIsHitThroughItsScreenMapping) {
    GameObject* w = GameObject::Create("World UI");
    auto* world = w->AddComponent<Canvas>();
    world->renderMode = RenderMode::WorldSpace;
    w->AddComponent<GraphicRaycaster>();
    world->rectTransform()->SetSizeDelta({10, 10});
    // The position places the centre pivot, so a 10 x 10 canvas at (5, 5) reaches from 0 to 10 on
    // both axes.
    world->rectTransform()->SetLocalPosition({5, 5, 0}); // world units; the canvas spans 0..10
    auto* button = Widget<Button>("Sign", {0, 0}, {10, 10}, world);
    auto* rt = dynamic_cast<RectTransform*>(button->transform());
    // The button is stretched over the whole canvas, with no inset and no offset, so the canvas's
    // edges are also the edges of what can be clicked.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    // A camera that shows world (0, 0)..(10, 10) on screen pixels (100, 100)..(200, 200).
    UISystem::SetWorldToScreen(Matrix4x4::Translate({100, 100, 0}) * Matrix4x4::Scale({10, 10, 1}));
    int clicks = 0;
    EventToken t = button->onClick.Subscribe([&] { ++clicks; });
    // Screen (150, 150) maps back to world (5, 5), the middle of the button. Screen (50, 50) maps
    // back to (-5, -5), outside the canvas, so only the first click counts.
    Click({150, 150});
    Click({50, 50});
    EXPECT_EQ(clicks, 1);
    // The mapping is static state of UISystem and would outlive this test, so it is set back to a
    // default matrix.
    UISystem::SetWorldToScreen(Matrix4x4{});
}

} // namespace
} // namespace guitest
