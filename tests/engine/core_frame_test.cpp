// The frame's ordered render slots and its last step, the stores' flush.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/EngineFixture.h"

using ::testing::ElementsAre;

namespace frametest {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Writes a preference as it goes.
class Saver : public engine::Script {
public:
    void OnDestroy() override {
        Calls().push_back("OnDestroy");
        engine::PlayerPrefs::SetInt("SAVED_ON_DESTROY", 1);
    }
};

} // namespace frametest

namespace {

using engine::RenderSlot;
using frametest::Calls;

class FrameTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Calls().clear();
    }
    std::vector<engine::EventToken> tokens;
};

TEST_F(FrameTest, RenderSlotsRunCamerasThenCanvasesThenOverlaysByOrderNotBySubscription) {
    auto& render = engine::Engine::hooks().render;
    auto add = [&](RenderSlot slot, double order, std::string name) {
        tokens.push_back(render.Add(
            slot, order, [name] { Calls().push_back(name); }, name));
    };
    add(RenderSlot::Overlays, -5, "overlay");
    add(RenderSlot::Canvases, 10, "canvas10");
    add(RenderSlot::Cameras, 2, "camera2");
    add(RenderSlot::Canvases, -1, "canvas-1");
    add(RenderSlot::Cameras, 1, "camera1a");
    add(RenderSlot::Cameras, 1, "camera1b"); // a tie keeps the order added
    Step();
    EXPECT_THAT(Calls(), ElementsAre("camera1a", "camera1b", "camera2", "canvas-1", "canvas10", "overlay"));

    Calls().clear();
    EXPECT_TRUE(render.SetOrder(tokens[2], 0.5)); // camera2 now draws first
    tokens[1].Release();                          // canvas10 is gone
    EXPECT_FALSE(render.SetOrder(tokens[1], 0));
    Step();
    EXPECT_THAT(Calls(), ElementsAre("camera2", "camera1a", "camera1b", "canvas-1", "overlay"));
}

TEST_F(FrameTest, AThrowingOrReleasingRenderCallbackLeavesTheOthersRunning) {
    auto& render = engine::Engine::hooks().render;
    engine::EventToken late;
    tokens.push_back(render.Add(
        RenderSlot::Cameras, 0, [] { throw std::runtime_error("lost device"); }, "Camera on 'Main'"));
    tokens.push_back(render.Add(RenderSlot::Canvases, 0, [&] {
        Calls().push_back("canvas");
        late.Release(); // removes the overlay before its turn
    }));
    late = render.Add(RenderSlot::Overlays, 0, [] { Calls().push_back("overlay"); });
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
        Calls().push_back("flush:" + (active ? active->name : std::string("none")) + ":" +
                          (engine::PlayerPrefs::isDirty() ? "dirty" : "clean"));
    }));
    engine::Destroy(g);
    engine::SceneManager::LoadScene("Next");
    Step();
    EXPECT_THAT(Calls(), ElementsAre("OnDestroy", "flush:Next:clean"));
    engine::PlayerPrefs::Reload(); // from the file
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SAVED_ON_DESTROY"), 1);
    engine::Engine::Shutdown(); // and once more at shutdown
    EXPECT_THAT(Calls(), ElementsAre("OnDestroy", "flush:Next:clean", "flush:none:clean"));
}

} // namespace
