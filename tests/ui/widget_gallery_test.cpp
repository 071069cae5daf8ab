// The widget gallery of the tests' assets (every control behaviour on one canvas) drawn
// by the software backend at 480 x 800 and compared with the committed image; then a
// press on its springy button and a pull of its tab, as a player would.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gui/EventSystem.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlBackend.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GoldenImage.h"
#include "ui/widgets/BouncyButton.h"
#include "ui/widgets/LayoutWidgets.h"

namespace {

// Runs the real engine without a window: SetUp installs a software backend and a hand-driven
// clock, the test loads a scene and compares the screen, then plays a pointer by writing to the
// event system's input between frames. Time moves only in Step, so animations advance by the same
// amount on every run.
const std::filesystem::path ASSETS = std::filesystem::path(QUILLRUN_TEST_ASSETS_DIR) / "widgets";
// The image lives beside the assets directory, not in it. This needs a path without a trailing
// slash, since parent_path would otherwise strip just the slash.
const std::filesystem::path GOLDEN =
    std::filesystem::path(QUILLRUN_TEST_ASSETS_DIR).parent_path() / "ui/golden/widget_gallery.png";

class WidgetGalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // The backend is set before Init and has the size the image comparison expects.
        engine::Graphics::SetBackend(engine::SdlBackend::CreateSoftware(480, 800));
        clock = std::make_shared<engine::ManualClock>();
        engine::EngineOptions options;
        options.assetsDir = ASSETS;
        options.clock = clock;
        options.dataDir = temp.path();
        ASSERT_TRUE(engine::Engine::Init(options));
    }
    void TearDown() override {
        // The engine shuts down while its backend is still installed, the reverse of SetUp.
        engine::Engine::Shutdown();
        engine::Graphics::SetBackend(nullptr);
        engine::Log::SetConsoleEnabled(true);
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock->Advance(1.0 / 60.0);
            engine::Engine::Step();
        }
    }
    // As a fixture member it outlives TearDown, so the data directory is there until the engine
    // has stopped.
    engine::testing::TempDir temp;
    std::shared_ptr<engine::ManualClock> clock;
};

TEST_F(WidgetGalleryTest, GalleryMatchesTheCommittedImageAndItsControlsRespond) {
    // Created before the scene loads, so that messages from loading are captured.
    engine::LogCapture log;
    ASSERT_TRUE(engine::Engine::LoadScene("WidgetGallery"));
    Step(3);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << "the gallery loads cleanly";
    // Compared before any input, because a press changes the button's scale.
    engine::testing::ExpectScreenMatchesGolden(GOLDEN, 480, 800);

    auto* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    // Platform input is switched off so that it does not overwrite the scripted pointer.
    events->readPlatformInput = false;
    auto* play = engine::GameObject::Find("Play")->GetComponent<engine::BouncyButton>();
    events->input.pointerPosition = {85, 704};
    Step();
    events->input.pointerHeld = true;
    // Twenty frames are a third of a second, time for the scale to settle at 0.9.
    Step(20);
    EXPECT_NEAR(play->transform()->localScale().x, 0.9f, 1e-4f) << "pressed";
    events->input.pointerHeld = false;
    Step(30);
    EXPECT_NEAR(play->transform()->localScale().x, 1.0f, 1e-4f);

    auto* pull = engine::GameObject::Find("PullStrip")->GetComponent<engine::PullTabView>();
    const float before = pull->value();
    events->input.pointerPosition = {108, 158};
    Step();
    events->input.pointerHeld = true;
    Step();
    // Ten moves of one frame each carry the held pointer from 108 to 300, as a drag and not a
    // single jump.
    for (float x = 120; x <= 300; x += 20) {
        events->input.pointerPosition = {x, 158};
        Step();
    }
    events->input.pointerHeld = false;
    Step();
    EXPECT_GT(pull->value(), before + 0.3f);
}

} // namespace
