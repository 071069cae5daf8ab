// The fade-in animation's hook, reached as scenes reach it: by its stored type name
// and a bound call to "Load".
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/CallList.h"
#include "engine/data/TypeRegistry.h"
#include "services/game/GameManager.h"
#include "tests/services/ServicesFixture.h"

namespace {

using LoadMainSceneAnimTest = ServicesTest;

TEST_F(LoadMainSceneAnimTest, BoundLoadEndsTheRunAndReloadsMain) {
    ASSERT_TRUE(engine::Engine::LoadFirstScene());
    // Waits up to 120 frames until Main is active and the Loader scene is gone, so that the reload
    // below starts from a settled scene.
    for (int i = 0; i < 120; ++i) {
        Step();
        engine::Scene* active = engine::SceneManager::GetActiveScene();
        if (active && active->name == "Main" && !engine::SceneManager::GetSceneByName("Loader")) break;
    }
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name, "Main");

    const engine::TypeInfo* type = engine::TypeRegistry::Find("LoadMainSceneAnim");
    ASSERT_NE(type, nullptr);
    auto* holder = engine::GameObject::Create("FadeIn");
    std::unique_ptr<engine::Object> made = type->Create();
    auto* component = dynamic_cast<engine::Component*>(made.get());
    ASSERT_NE(component, nullptr);
    // Ownership is given up after the cast has been checked: a failed check leaves the object with
    // its first owner, and from here the holder takes it over.
    made.release();
    holder->AddComponent(std::unique_ptr<engine::Component>(component));

    int completed = 0;
    auto token = Tolvane::GameManager::gameCompleted.Subscribe([&] { ++completed; });
    engine::CallList calls;
    calls.Add(engine::Ref<engine::Object>(component), "Load");
    EXPECT_EQ(calls.Invoke(), 1);
    // Gives the reload a few frames to finish.
    Step(3);

    EXPECT_EQ(completed, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "Main");
    // The active scene is called Main before and after, so the name proves nothing. The holder was
    // created in the old scene, and its absence shows that a new one was loaded.
    EXPECT_EQ(engine::GameObject::Find("FadeIn"), nullptr) << "the reload replaced the scene";
}

} // namespace
