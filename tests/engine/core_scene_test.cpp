// Scene operations: sync loads at the end of the frame, async progress and held
// activation, additive loads, active scene, unloads.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FieldProbe.h"
#include <stdexcept>
#include <string>
#include <vector>

namespace scenetest {

// Asks the scene manager for loads and unloads, advances frames with Step, and looks objects up by
// name to see which scene's content is live. A request alone changes nothing visible, so the place
// of every Step between request and check is part of what is tested. Marker and Seeker are script
// types that scene text can name; Seeker writes what it finds while waking into a static list,
// which a test has to empty before the load it wants to observe.
class Marker : public test::FieldProbe {};

// Looks for what comes after it in its scene while it wakes.
class Seeker : public engine::Script {
public:
    // One list shared by all Seeker instances, kept in a function-local static so it outlives the
    // objects and their scene.
    static std::vector<std::string>& seen() {
        static std::vector<std::string> found;
        return found;
    }
    // Each waking Seeker adds three entries in a fixed order, with "-" for a failed lookup, so a
    // mismatch shows which of the three finds came back empty.
    void Awake() override {
        seen().push_back(engine::GameObject::Find("Later") ? "Later" : "-");
        seen().push_back(engine::GameObject::Find("Later/Child") ? "Later/Child" : "-");
        seen().push_back(engine::FindObjectOfType<Marker>() ? "Values" : "-");
    }
};

} // namespace scenetest

// The string is the name that a component's "type" in the scene text refers to.
ENGINE_REGISTER_TYPE(scenetest::Marker, "SceneTest.Marker", engine::Script)
ENGINE_REGISTER_TYPE(scenetest::Seeker, "SceneTest.Seeker", engine::Script)

namespace {

using engine::GameObject;
using engine::Ref;

using engine::LoadSceneMode;
using engine::SceneManager;

class SceneTest : public engine::testing::EngineFixture {
protected:
    // The tests rely on these two scenes giving Main build index 1 and a build list of 0..1.
    void SetUp() override {
        EngineFixture::SetUp();
        WriteScene("Loader", R"({"objects": [{"name": "Bar"}]})");
        WriteScene("Main", R"({"objects": [{"name": "World"}]})");
    }
};

TEST_F(SceneTest, SynchronousLoadTakesEffectAtTheEndOfTheFrame) {
    ExpectErrorLog("[SceneManager] Scene 'Nowhere' is not in the build list (assets/build.");
    LoadSceneNow("Loader");
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    // The request is accepted, yet the old scene's object is still there until the frame has run.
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
    // Held before the first Step; otherwise the load could run on to activation.
    op->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    Step();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    Step(3);
    EXPECT_FALSE(op->isDone()) << "held back at 0.9";
    EXPECT_EQ(engine::GameObject::Find("World"), nullptr);
    // Releasing the hold does not finish the load by itself; it takes one more frame.
    op->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Loader") << "additive loads leave the active scene";
    // New objects go to the active scene, so this switch decides where "New" lands.
    ASSERT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Main")));
    EXPECT_EQ(engine::GameObject::Create("New")->scene()->name, "Main");
    auto unload = SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("Loader")->buildIndex());
    ASSERT_TRUE(unload);
    Step();
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(engine::GameObject::Find("Bar"), nullptr);
    // Main is the only scene left by now, so the request yields null instead of an operation.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Main"), nullptr) << "the last scene stays";
}

TEST_F(SceneTest, AsyncSingleLoadCompletesOnTheSecondFrame) {
    ExpectErrorLog("[SceneManager] Build index 7 is outside the build list (0..1)");
    LoadSceneNow("Loader");
    auto op = SceneManager::LoadSceneAsync(1);
    Step();
    // The first frame leaves the old scene whole; the second swaps it and completes the operation.
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(engine::GameObject::Find("Bar"), nullptr);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine::GameObject::Find("Bar"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Main");
    EXPECT_EQ(SceneManager::LoadSceneAsync(7), nullptr);
}

TEST_F(SceneTest, TearingDownFlagIsSetWhileASceneGoes) {
    // OnDestroy writes through the pointer without a check, so seen must be set before the object
    // goes.
    struct Watcher : engine::Script {
        bool* seen = nullptr;
        void OnDestroy() override { *seen = engine::Application::isTearingDown(); }
    };
    LoadSceneNow("Loader");
    bool seen = false;
    // Created in Loader, the active scene, so loading Main in its place destroys it during the
    // Step.
    engine::GameObject::Create("W")->AddComponent<Watcher>()->seen = &seen;
    EXPECT_FALSE(engine::Application::isTearingDown());
    SceneManager::LoadScene("Main");
    Step();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(engine::Application::isTearingDown());
}

// A completion listener that throws is logged; the frame, the load and the operations
// after it go on, and nothing escapes Step.
TEST_F(SceneTest, ThrowingCompletionListenerDoesNotEscapeTheFrame) {
    ExpectErrorLog("[Engine] a listener threw: listener broke");
    // Replaces the fixture's Main, so the object to look for is Menu and not World.
    WriteScene("Main", R"({"objects": [{"name": "Menu"}]})");
    WriteScene("Extra", R"({"objects": [{"name": "Side"}]})");
    auto load = engine::SceneManager::LoadSceneAsync("Main", engine::LoadSceneMode::Additive);
    ASSERT_NE(load, nullptr);
    auto sub = load->completed.Subscribe([] { throw std::runtime_error("listener broke"); });
    // Requested after the load whose listener throws; finding Side shows that the later operation
    // still ran.
    engine::SceneManager::LoadScene("Extra", engine::LoadSceneMode::Additive);
    for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(Step());
    EXPECT_TRUE(load->isDone());
    EXPECT_NE(GameObject::Find("Menu"), nullptr);
    EXPECT_NE(GameObject::Find("Side"), nullptr);
    EXPECT_NE(Errors().find("listener broke"), std::string::npos) << Errors();
}

// While a scene comes up, an Awake already sees the scene's other active objects, also
// those later in the file that are not awake yet (finds of managers and singletons).
TEST_F(SceneTest, AwakeDuringASceneLoadFindsObjectsLaterInTheFile) {
    // The Seeker comes first so that its targets are later in the file. The one on Off is inactive
    // and must not wake: it would add three more entries.
    WriteScene("Main", R"({"objects": [
        {"name": "First", "components": [{"type": "SceneTest.Seeker"}]},
        {"name": "Later", "components": [{"type": "SceneTest.Marker"}], "children": [{"name": "Child"}]},
        {"name": "Off", "active": false, "components": [{"type": "SceneTest.Seeker"}]}]})");
    scenetest::Seeker::seen().clear();
    LoadSceneNow("Main");
    EXPECT_EQ(scenetest::Seeker::seen(), (std::vector<std::string>{"Later", "Later/Child", "Values"}));
    EXPECT_EQ(Errors(), "");
}

} // namespace
