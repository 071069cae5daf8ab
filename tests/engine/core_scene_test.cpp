// Scene operations: sync loads at the end of the frame, async progress and held
// activation, additive loads, active scene, unloads.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::LoadSceneMode;
using engine::SceneManager;

class SceneTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        WriteScene("Loader", R"({"objects": [{"name": "Bar"}]})");
        WriteScene("Main", R"({"objects": [{"name": "World"}]})");
    }
};

TEST_F(SceneTest, SynchronousLoadTakesEffectAtTheEndOfTheFrame) {
    LoadSceneNow("Loader");
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    EXPECT_NE(engine::GameObject::Find("Bar"), nullptr);
    Step();
    EXPECT_EQ(engine::GameObject::Find("Bar"), nullptr);
    EXPECT_NE(engine::GameObject::Find("World"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Main");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "'Nowhere' is not in the build list"));
}

TEST_F(SceneTest, AsyncAdditiveLoadReportsProgressAndCanHoldActivation) {
    LoadSceneNow("Loader");
    auto op = SceneManager::LoadSceneAsync("Main", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    op->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    Step();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    Step(3);
    EXPECT_FALSE(op->isDone()) << "held back at 0.9";
    EXPECT_EQ(engine::GameObject::Find("World"), nullptr);
    op->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Loader") << "additive loads leave the active scene";
    ASSERT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Main")));
    EXPECT_EQ(engine::GameObject::Create("New")->scene()->name, "Main");
    auto unload = SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("Loader")->buildIndex());
    ASSERT_TRUE(unload);
    Step();
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(engine::GameObject::Find("Bar"), nullptr);
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Main"), nullptr) << "the last scene stays";
}

TEST_F(SceneTest, AsyncSingleLoadCompletesOnTheSecondFrame) {
    LoadSceneNow("Loader");
    auto op = SceneManager::LoadSceneAsync(1);
    Step();
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(engine::GameObject::Find("Bar"), nullptr);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine::GameObject::Find("Bar"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Main");
    EXPECT_EQ(SceneManager::LoadSceneAsync(7), nullptr);
}

TEST_F(SceneTest, TearingDownFlagIsSetWhileASceneGoes) {
    struct Watcher : engine::Script {
        bool* seen = nullptr;
        void OnDestroy() override { *seen = engine::Application::isTearingDown(); }
    };
    LoadSceneNow("Loader");
    bool seen = false;
    engine::GameObject::Create("W")->AddComponent<Watcher>()->seen = &seen;
    EXPECT_FALSE(engine::Application::isTearingDown());
    SceneManager::LoadScene("Main");
    Step();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(engine::Application::isTearingDown());
}

} // namespace
