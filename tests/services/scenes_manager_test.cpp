/*
 * Checks loading, reloading and looking up scenes by advancing frames by hand and watching
 * callbacks, the loaded-scene event and the active scene. Two classes answer whether a scene is
 * loaded, and one case pins down how their answers differ.
 */
#include <vector>

#include "ServicesFixture.h"
#include "engine/core/Scene.h"
#include "services/scenes/GameSceneManager.h"

using Tolvane::GameSceneManager;
using Tolvane::SceneUtils;

namespace {

class GameSceneManagerTest : public ServicesTest {};

TEST_F(GameSceneManagerTest, AsyncLoadReportsProgressThenCompletesAFrameAfterDone) {
    std::vector<float> progress;
    int completedAt = -1, doneAt = -1;
    GameSceneManager::LoadSceneAsync(
        "Main", engine::LoadSceneMode::Additive, [&](float p) { progress.push_back(p); },
        [&] { completedAt = engine::Time::frameCount(); });
    // Ends as soon as the completion callback has set completedAt. The limit of ten frames keeps a
    // load that never completes from hanging the test.
    for (int i = 0; i < 10 && completedAt < 0; ++i) {
        Step();
        if (doneAt < 0 && SceneUtils::IsSceneLoaded("Main")) doneAt = engine::Time::frameCount();
    }
    ASSERT_GE(doneAt, 0);
    // The callback may come no earlier than the frame after the one in which the scene was first
    // seen loaded.
    EXPECT_GE(completedAt, doneAt + 1);
    ASSERT_FALSE(progress.empty());
    for (float p : progress) EXPECT_LT(p, 1.0f) << "never reported in the frame it is seen done";
}

TEST_F(GameSceneManagerTest, ReloadAfterRealSecondsWhileFrozen) {
    ASSERT_TRUE(engine::Engine::LoadScene("Main"));
    int loads = 0;
    auto token = engine::SceneManager::sceneLoaded().Subscribe([&](engine::Scene*, engine::LoadSceneMode) { ++loads; });
    engine::Time::SetTimeScale(0.0f);
    GameSceneManager::ReloadActiveScene(2.0f);
    // With the time scale at 0 only real time advances: 1.9 s is short of the 2 s delay, and 0.3 s
    // more makes 2.2 s.
    RunFor(1.9, 0.05);
    EXPECT_EQ(loads, 0);
    RunFor(0.3, 0.05);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "Main");
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(GameSceneManagerTest, SceneNameTestsDifferByContainment) {
    ASSERT_TRUE(engine::Engine::LoadScene("Main"));
    // GameSceneManager accepts part of a name, while SceneUtils wants the whole name or a build
    // index.
    EXPECT_TRUE(GameSceneManager::IsSceneLoaded("Mai"));
    EXPECT_FALSE(SceneUtils::IsSceneLoaded("Mai"));
    EXPECT_TRUE(SceneUtils::IsSceneLoaded("Main"));
    EXPECT_TRUE(SceneUtils::IsSceneLoaded(1));
    EXPECT_FALSE(SceneUtils::IsSceneLoaded(0));
    // Unloading a scene that is not loaded yields a null operation, which callers must expect.
    EXPECT_EQ(GameSceneManager::UnloadSceneAsync("Nowhere"), nullptr);
}

TEST_F(GameSceneManagerTest, LoadWithTransitionButNoTransitionPanelStillLoads) {
    int completed = 0;
    // The transition is asked for without a panel to play it, and the callback must still come
    // exactly once.
    GameSceneManager::LoadScene("Main", engine::LoadSceneMode::Single, true, [&] { ++completed; });
    Step(6);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "Main");
}

TEST_F(GameSceneManagerTest, ReloadSceneAsyncUnloadsThenLoads) {
    engine::SceneManager::LoadSceneNow("Main", engine::LoadSceneMode::Additive);
    int completed = 0;
    GameSceneManager::ReloadSceneAsync("Main", engine::LoadSceneMode::Additive, Tolvane::UnloadSceneOptions::None,
                                       [&] { ++completed; });
    Step(10);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(SceneUtils::IsSceneLoaded("Main"));
}

} // namespace
