// The frame's ordered render slots and its last step, the stores' flush.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/EngineFixture.h"

using ::testing::ElementsAre;

namespace frametest {

// One list for scripts, routines and hooks alike, so its order is the order of the frame. It lives
// as long as the process, so each test has to start by clearing it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Writes a preference as it goes.
class Saver : public engine::Script {
public:
    // Writes a preference in the destroy stage, late in the frame. The value reaches the file in
    // that frame only if the flush comes later still.
    void OnDestroy() override {
        Calls().push_back("OnDestroy");
        engine::PlayerPrefs::SetInt("SAVED_ON_DESTROY", 1);
    }
};

// Notes each hook it gets; in its first Update it asks for a destroy and a scene change.
class Conductor : public engine::Script {
public:
    // Held as a Ref because the object is destroyed while the conductor still refers to it.
    engine::Ref<engine::GameObject> doomed;
    void Start() override { Calls().push_back("Start"); }
    void FixedUpdate() override { Calls().push_back("FixedUpdate"); }
    // Both requests are made here but carried out after the end-of-frame hook, which is why their
    // entries come near the end of the expected list.
    void Update() override {
        Calls().push_back("Update");
        engine::Destroy(doomed);
        engine::SceneManager::LoadScene("Next");
    }
    void LateUpdate() override { Calls().push_back("LateUpdate"); }
    void Ring() { Calls().push_back("delayed call"); }
};

// Named in the scene "Next", so its Awake marks the moment the new scene's objects come to life.
class Arrival : public engine::Script {
public:
    void Awake() override { Calls().push_back("scene swap"); }
};

// Notes its call after the wait, so the entry marks the point in the frame where the routine
// resumes, not where it was started.
engine::Routine NextFrameRoutine() {
    co_await engine::NextFrame{};
    Calls().push_back("routine");
}

engine::Routine EndOfFrameRoutine() {
    co_await engine::WaitForEndOfFrame{};
    Calls().push_back("end-of-frame wait");
}

} // namespace frametest

// Conductor is registered so that Invoke can find Ring by name, and Arrival so that the scene's
// JSON can name it. Saver is added by its C++ type alone.
ENGINE_REGISTER_TYPE(frametest::Conductor, "FrameTest.Conductor", engine::Script, ENGINE_METHOD(Ring))
ENGINE_REGISTER_TYPE(frametest::Arrival, "FrameTest.Arrival", engine::Script)

namespace {

using engine::RenderSlot;
using frametest::Calls;

class FrameTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Calls().clear();
    }
    // Keeps the subscriptions for the length of a test, since releasing a token removes its
    // callback. Some tests also pick tokens by index, so the order of adding matters there.
    std::vector<engine::EventToken> tokens;
};

// One frame, every stage in its place, through the real Engine::Step.
TEST_F(FrameTest, OneFrameRunsEveryStageInOrder) {
    // Has to be written before the frame runs, because Conductor's Update asks for this scene by
    // name.
    WriteScene("Next", R"({"objects": [{"name": "New", "components": [{"type": "FrameTest.Arrival"}]}]})");
    auto& hooks = engine::Engine::hooks();
    auto note = [](const char* what) { return [what] { Calls().push_back(what); }; };
    // Subscribed out of frame order on purpose.
    tokens.push_back(hooks.flushStores.Subscribe(note("store flush")));
    tokens.push_back(hooks.render.Add(RenderSlot::Overlays, 0, note("overlay")));
    tokens.push_back(hooks.render.Add(RenderSlot::Canvases, 0, note("canvas")));
    tokens.push_back(hooks.render.Add(RenderSlot::Cameras, 0, note("camera")));
    tokens.push_back(hooks.endOfFrame.Subscribe(note("end-of-frame hook")));
    tokens.push_back(hooks.tweens.Subscribe(note("tweens")));
    tokens.push_back(hooks.uiDispatch.Subscribe(note("UI dispatch")));
    tokens.push_back(hooks.contacts.Subscribe(note("contacts")));
    tokens.push_back(hooks.physicsStep.Subscribe(note("physics")));
    tokens.push_back(hooks.sampleInput.Subscribe(note("input")));

    engine::GameObject* doomed = engine::GameObject::Create("Doomed");
    doomed->AddComponent<frametest::Saver>();
    auto* conductor = engine::GameObject::Create("Conductor")->AddComponent<frametest::Conductor>();
    conductor->doomed = doomed;
    // A delay of zero does not call Ring on the spot. It falls due in the next frame, after
    // Update.
    conductor->Invoke("Ring", 0.0f);
    conductor->StartRoutine(frametest::NextFrameRoutine());
    conductor->StartRoutine(frametest::EndOfFrameRoutine());
    // Drops whatever creating the objects may have noted, leaving just the entries of the one
    // frame below.
    Calls().clear();

    Step(1, 0.045); // two fixed steps of 0.02
    // Start comes before the first fixed step, and each FixedUpdate is followed by its own physics
    // and contacts before the next one begins.
    EXPECT_THAT(Calls(), ElementsAre("input", "Start", "FixedUpdate", "physics", "contacts", "FixedUpdate", "physics",
                                     "contacts", "UI dispatch", "Update", "delayed call", "routine", "tweens",
                                     "LateUpdate", "camera", "canvas", "overlay", "end-of-frame wait",
                                     "end-of-frame hook", "OnDestroy", "scene swap", "store flush"))
        << Errors();
}

TEST_F(FrameTest, RenderSlotsRunCamerasThenCanvasesThenOverlaysByOrderNotBySubscription) {
    auto& render = engine::Engine::hooks().render;
    auto add = [&](RenderSlot slot, double order, std::string name) {
        tokens.push_back(render.Add(
            slot, order, [name] { Calls().push_back(name); }, name));
    };
    // The order number sorts within a slot and not across slots, so the overlay at -5 is still
    // drawn after every camera and canvas.
    add(RenderSlot::Overlays, -5, "overlay");
    add(RenderSlot::Canvases, 10, "canvas10");
    add(RenderSlot::Cameras, 2, "camera2");
    add(RenderSlot::Canvases, -1, "canvas-1");
    add(RenderSlot::Cameras, 1, "camera1a");
    add(RenderSlot::Cameras, 1, "camera1b"); // a tie keeps the order added
    Step();
    EXPECT_THAT(Calls(), ElementsAre("camera1a", "camera1b", "camera2", "canvas-1", "canvas10", "overlay"));

    Calls().clear();
    // Tokens are in the order added: 0 overlay, 1 canvas10, 2 camera2, 3 canvas-1, 4 camera1a, 5
    // camera1b. With 0.5, camera2 comes before the two cameras at 1.
    EXPECT_TRUE(render.SetOrder(tokens[2], 0.5)); // camera2 now draws first
    tokens[1].Release();                          // canvas10 is gone
    // A released token no longer names a callback, so SetOrder reports false.
    EXPECT_FALSE(render.SetOrder(tokens[1], 0));
    Step();
    EXPECT_THAT(Calls(), ElementsAre("camera2", "camera1a", "camera1b", "canvas-1", "overlay"));

    // A key that is not a number (a camera depth of NaN) takes the default place, 0, and
    // leaves the others' order whole.
    Calls().clear();
    // Comparisons with NaN are all false, which would break a sort by this key. Taken as 0,
    // camera1a and cameraNaN tie and keep the order in which they were added, between camera-1 at
    // -1 and camera2 at 0.5.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    add(RenderSlot::Cameras, nan, "cameraNaN");
    add(RenderSlot::Cameras, -1, "camera-1");
    EXPECT_TRUE(render.SetOrder(tokens[4], nan)); // camera1a
    Step();
    EXPECT_THAT(Calls(),
                ElementsAre("camera-1", "camera1a", "cameraNaN", "camera2", "camera1b", "canvas-1", "overlay"));
}

TEST_F(FrameTest, AThrowingOrReleasingRenderCallbackLeavesTheOthersRunning) {
    ExpectErrorLog("[Engine] The render callback of Camera on 'Main' threw: lost device");
    auto& render = engine::Engine::hooks().render;
    // Declared before the canvas callback that captures it by reference and filled in afterwards,
    // which works because the callback does not run until Step.
    engine::EventToken late;
    tokens.push_back(render.Add(
        RenderSlot::Cameras, 0, [] { throw std::runtime_error("lost device"); }, "Camera on 'Main'"));
    tokens.push_back(render.Add(RenderSlot::Canvases, 0, [&] {
        Calls().push_back("canvas");
        late.Release(); // removes the overlay before its turn
    }));
    late = render.Add(RenderSlot::Overlays, 0, [] { Calls().push_back("overlay"); });
    // Comes after the removed overlay in the same slot, so it shows that the walk goes on past an
    // entry that vanished on the way.
    tokens.push_back(render.Add(RenderSlot::Overlays, 1, [] { Calls().push_back("fps"); }));
    Step();
    EXPECT_THAT(Calls(), ElementsAre("canvas", "fps"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "The render callback of Camera on 'Main' threw: lost device"))
        << Errors();
}

TEST_F(FrameTest, StoresFlushLastSoWritesFromOnDestroyLandInThatFrame) {
    WriteScene("Next", R"({"objects": [{"name": "Fresh"}]})");
    engine::GameObject* g = engine::GameObject::Create("Saver");
    g->AddComponent<frametest::Saver>();
    tokens.push_back(engine::Engine::hooks().flushStores.Subscribe([] {
        // After the destroy and the scene change, and after the preference store.
        const engine::Scene* active = engine::SceneManager::GetActiveScene();
        // Records which scene is active and whether preferences are still unsaved at the moment of
        // the flush. At shutdown there is no active scene, hence "none" in the last entry.
        Calls().push_back("flush:" + (active ? active->name : std::string("none")) + ":" +
                          (engine::PlayerPrefs::isDirty() ? "dirty" : "clean"));
    }));
    engine::Destroy(g);
    engine::SceneManager::LoadScene("Next");
    Step();
    EXPECT_THAT(Calls(), ElementsAre("OnDestroy", "flush:Next:clean"));
    // Reads the file again, so the check below sees what was saved and not the value still in
    // memory.
    engine::PlayerPrefs::Reload(); // from the file
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SAVED_ON_DESTROY"), 1);
    engine::Engine::Shutdown(); // and once more at shutdown
    EXPECT_THAT(Calls(), ElementsAre("OnDestroy", "flush:Next:clean", "flush:none:clean"));
}

} // namespace
