/*
 * Boots the engine through its first scene and watches the hand-over from "Loader" to "Main" frame
 * by frame. BootAndWatch drives the frames and returns the progress texts it saw; the tests then
 * check the scenes, the game state and the permanent objects left behind. One test restarts the
 * engine itself to compare logged-in and logged-out timing, and the last one reloads "Main" to see
 * that permanent objects are not duplicated.
 */
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "economy/VetriskManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gui/Widgets.h"
#include "run/GameController.h"
#include "services/boot/Loader.h"
#include "services/state/StateManager.h"
#include "services/time/TimeManager.h"

using Tolvane::StateManagement::State;
using Tolvane::StateManagement::StateManager;

namespace {

class BootTest : public ServicesTest {
protected:
    // Boots "Loader" and records the percentage text each frame until "Main" is active.
    std::vector<std::string> BootAndWatch(int maxFrames = 120) {
        EXPECT_TRUE(engine::Engine::LoadFirstScene());
        std::vector<std::string> texts;
        // Running out of frames ends the loop without a failure, so a caller has to check the
        // active scene itself.
        for (int i = 0; i < maxFrames; ++i) {
            Step();
            engine::GameObject* text = engine::GameObject::Find("LoaderCanvas/PercentageText");
            if (text) {
                const std::string& t = text->GetComponent<engine::Text>()->text;
                // Consecutive repeats are folded: a text that stands for ten frames is stored
                // once.
                if (texts.empty() || texts.back() != t) texts.push_back(t);
            }
            engine::Scene* active = engine::SceneManager::GetActiveScene();
            // An active "Main" is not enough, since "Loader" may still be loaded beside it;
            // waiting for both lets the tests look up leftovers afterwards.
            if (active && active->name == "Main" && !engine::SceneManager::GetSceneByName("Loader")) break;
        }
        return texts;
    }
};

TEST(LoaderText, PercentRoundsHalvesToEven) {
    // 0.125 and 0.375 are exact in binary, so they give true halves: 12.5 goes down to 12 and 37.5
    // up to 38. Rounding halves up would give 13 for the first.
    const std::pair<float, const char*> cases[] = {{0.37f, "37%"},  {1.0f, "100%"},  {0.0f, "0%"},
                                                   {0.125f, "12%"}, {0.375f, "38%"}, {0.4f, "40%"}};
    for (const auto& [p, text] : cases) EXPECT_EQ(Loader::PercentageText(p), text) << p;
}

TEST_F(BootTest, BootsLoaderIntoMainWithProgressShown) {
    std::vector<std::string> texts = BootAndWatch();
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "Main");
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Loader"), nullptr);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "100%") << "from 0.9 on the bar shows full";
    EXPECT_EQ(StateManager::Get(), State::Menu) << "the run controller sets the menu";
    EXPECT_EQ(engine::CountObjectsOfType<Tolvane::TimeManager>(), 1);
    EXPECT_EQ(engine::GameObject::Find("PermanentLoader"), nullptr) << "one-shot objects remove themselves";
    EXPECT_EQ(engine::GameObject::Find("StateInitializer"), nullptr);
    EXPECT_TRUE(engine::Time::timeScale() == 1.0f);
}

TEST_F(BootTest, MainIsActivatedOneFrameLaterWithoutLogin) {
    for (bool loggedIn : {true, false}) {
        engine::Engine::Shutdown();
        ASSERT_TRUE(engine::Engine::Init(QUILLRUN_ASSETS_DIR, clock));
        // This static flag outlives the engine restart, so the second pass would otherwise start
        // with what the first one left in it.
        Tolvane::PermanentLoader::isAdded = false;
        VetriskManager::isLoggedIn = loggedIn;
        ASSERT_TRUE(engine::Engine::LoadFirstScene());
        // -1 means not seen yet; it also keeps the loop running and lets doneFrame take only the
        // first frame that has "Main".
        int doneFrame = -1, activeFrame = -1;
        for (int frame = 0; frame < 120 && activeFrame < 0; ++frame) {
            Step();
            if (doneFrame < 0 && engine::SceneManager::GetSceneByName("Main")) doneFrame = frame;
            engine::Scene* active = engine::SceneManager::GetActiveScene();
            if (active && active->name == "Main") activeFrame = frame;
        }
        ASSERT_GE(doneFrame, 0);
        // Main is built at the end of the frame its load completes; the routine sees it
        // done on the next frame and activates then (logged in) or one frame later.
        EXPECT_EQ(activeFrame - doneFrame, loggedIn ? 1 : 2) << "loggedIn=" << loggedIn;
    }
}

TEST_F(BootTest, ReloadingMainKeepsOneSetOfPermanentObjects) {
    BootAndWatch();
    // Holds the first instance across the reloads, so that a replacement would show as a different
    // pointer even if the count stayed at 1.
    engine::Ref<Tolvane::TimeManager> host(Tolvane::TimeManager::instance());
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(GameController::instance(), nullptr);
        GameController::instance()->LoadMainScene();
        Step(3);
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "Main");
        EXPECT_EQ(engine::CountObjectsOfType<Tolvane::TimeManager>(), 1) << i;
        EXPECT_EQ(Tolvane::TimeManager::instance(), host.Get()) << "the first copy stays";
    }
}

} // namespace
