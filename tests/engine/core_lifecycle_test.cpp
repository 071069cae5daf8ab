// Lifecycle order: Awake/OnEnable at creation for active objects, Start before the
// first Update on the next frame, activation and enabling edges, throwing callbacks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/EngineFixture.h"
#include <functional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace coretest {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Recorder : public engine::Script {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* hook) { Calls().push_back(gameObject()->name + ":" + hook); }
};

// Makes a new object with a Recorder on its first Update.
class Spawner : public engine::Script {
public:
    void Update() override {
        if (spawned) return;
        spawned = true;
        Calls().push_back("spawn");
        engine::GameObject::Create("Spawned")->AddComponent<Recorder>();
        Calls().push_back("spawned");
    }
    bool spawned = false;
};

class Thrower : public engine::Script {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

// Removes its own object at once from a hook, then throws.
class Vanisher : public engine::Script {
public:
    void Update() override {
        engine::DestroyImmediate(gameObject());
        throw std::runtime_error("gone");
    }
    void LateUpdate() override {}
};

class Counter : public engine::Script {
public:
    void FixedUpdate() override { Calls().push_back("FixedUpdate"); }
    void Update() override { Calls().push_back("Update"); }
    void LateUpdate() override { Calls().push_back("LateUpdate"); }
};

// Update overrides along a class chain, as game code writes them.
class Walker : public engine::Script {
public:
    void Update() override {
        engine::Script::Update(); // harmless: the base version is empty
        Calls().push_back(gameObject()->name + ":Walker");
    }
};
class Runner : public Walker {
public:
    void Update() override {
        Walker::Update();
        Calls().push_back(gameObject()->name + ":Runner");
    }
};
class Strider : public Walker {}; // inherits Walker's Update
class Hidden : public engine::Script {
protected:
    void LateUpdate() override { Calls().push_back(gameObject()->name + ":Hidden"); }
};

// A built-in component (not a Script): it hears of the lifecycle through the engine hooks.
class Probe : public engine::Behaviour {
public:
    bool throwOnEnable = false;

protected:
    void OnComponentEnabled() override {
        Note("Enabled");
        if (throwOnEnable) throw std::runtime_error("no device");
    }
    void OnComponentDisabled() override { Note("Disabled"); }
    void OnComponentRemoved() override { Note("Removed"); }

private:
    void Note(const char* hook) { Calls().push_back(gameObject()->name + ":" + hook); }
};

// Runs what a test gives it from its hooks and records the hooks that ran.
class Actor : public engine::Script {
public:
    std::function<void(Actor&)> onEnable, onDisable, onUpdate;
    std::vector<std::string>* calls = nullptr;
    void OnEnable() override { Hook("OnEnable", onEnable); }
    void OnDisable() override { Hook("OnDisable", onDisable); }
    void Update() override { Hook("Update", onUpdate); }
    void OnDestroy() override {
        if (calls) calls->push_back(gameObject()->name + ":OnDestroy");
    }

private:
    void Hook(const char* name, std::function<void(Actor&)>& fn) {
        if (calls) calls->push_back(gameObject()->name + ":" + name);
        if (fn) fn(*this);
    }
};

} // namespace coretest

ENGINE_REGISTER_TYPE(coretest::Probe, "CoreTest.Probe", engine::Behaviour)
ENGINE_REGISTER_TYPE(coretest::Walker, "CoreTest.Walker", engine::Script)
ENGINE_REGISTER_TYPE(coretest::Runner, "CoreTest.Runner", coretest::Walker)
ENGINE_REGISTER_TYPE(coretest::Recorder, "CoreTest.Recorder", engine::Script)
ENGINE_REGISTER_TYPE(coretest::Spawner, "CoreTest.Spawner", engine::Script)
ENGINE_REGISTER_TYPE(coretest::Thrower, "CoreTest.Thrower", engine::Script)
ENGINE_REGISTER_TYPE(coretest::Counter, "CoreTest.Counter", engine::Script)
ENGINE_REGISTER_TYPE(coretest::Vanisher, "CoreTest.Vanisher", engine::Script)

namespace {

using engine::GameObject;
using engine::Ref;

using coretest::Calls;

class LifecycleTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Calls().clear();
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out = std::move(Calls());
        Calls().clear();
        return out;
    }
};

TEST_F(LifecycleTest, SceneLoadRunsAwakeAndEnableInFileOrderThenStartThenFrames) {
    WriteScene("Main", R"({"objects": [
        {"name": "A", "components": [{"type": "CoreTest.Recorder"}],
         "children": [{"name": "Hidden", "active": false, "components": [{"type": "CoreTest.Recorder"}]}]},
        {"name": "Off", "components": [{"type": "CoreTest.Recorder", "enabled": false}]},
        {"name": "B", "components": [{"type": "CoreTest.Recorder"}]}
    ]})");
    LoadSceneNow("Main");
    // Inactive child: nothing; disabled script on an active object: Awake only.
    EXPECT_THAT(Take(), ElementsAre("A:Awake", "A:OnEnable", "Off:Awake", "B:Awake", "B:OnEnable"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("A:Start", "B:Start", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"));

    engine::GameObject* hidden = engine::GameObject::Find("A")->transform()->Find("Hidden")->gameObject();
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(engine::GameObject::Find("Hidden"), nullptr) << "finds skip inactive objects";
    hidden->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("Hidden:Awake", "Hidden:OnEnable"));
    hidden->SetActive(true); // already on: nothing
    EXPECT_THAT(Take(), IsEmpty());
    Step();
    EXPECT_THAT(Take(), ElementsAre("Hidden:Start", "A:Update", "B:Update", "Hidden:Update", "A:LateUpdate",
                                    "B:LateUpdate", "Hidden:LateUpdate"));

    // Deactivating a parent disables its children once; reactivating enables without a new Awake/Start.
    engine::GameObject::Find("A")->SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("A:OnDisable", "Hidden:OnDisable"));
    engine::GameObject* a = engine::SceneManager::GetActiveScene()->GetRootGameObjects()[0];
    a->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("A:OnEnable", "Hidden:OnEnable"));
}

TEST_F(LifecycleTest, EnableEdgesOnlyAndStartWaitsForFirstEnable) {
    engine::GameObject* g = engine::GameObject::Create("G");
    auto* r = g->AddComponent<coretest::Recorder>();
    EXPECT_THAT(Take(), ElementsAre("G:Awake", "G:OnEnable"));
    r->SetEnabled(false);
    r->SetEnabled(false);
    EXPECT_THAT(Take(), ElementsAre("G:OnDisable"));
    Step(); // disabled: no Start yet
    EXPECT_THAT(Take(), IsEmpty());
    r->SetEnabled(true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("G:OnEnable", "G:Start", "G:Update", "G:LateUpdate"));
    // Disabled while its object is inactive: no callbacks; enabling then waits for activation.
    g->SetActive(false);
    r->SetEnabled(false);
    r->SetEnabled(true);
    EXPECT_THAT(Take(), ElementsAre("G:OnDisable"));
    g->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("G:OnEnable"));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsOnTheNextFrame) {
    engine::GameObject::Create("S")->AddComponent<coretest::Spawner>();
    Step(); // Spawner starts and spawns during its Update
    EXPECT_THAT(Take(), ElementsAre("spawn", "Spawned:Awake", "Spawned:OnEnable", "spawned"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("Spawned:Start", "Spawned:Update", "Spawned:LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectGetsAwakeAtFirstActivationOnly) {
    engine::GameObject* g = engine::GameObject::Create("G");
    g->SetActive(false);
    g->AddComponent<coretest::Recorder>();
    EXPECT_THAT(Take(), IsEmpty());
    g->SetActive(true);
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("G:Awake", "G:OnEnable", "G:OnDisable", "G:OnEnable"));
}

TEST_F(LifecycleTest, ThrowingCallbackIsLoggedWithItsNameAndTheFrameGoesOn) {
    ExpectErrorLog("[Engine] CoreTest.Thrower on 'Bad' threw in Update: boom");
    engine::GameObject::Create("Bad")->AddComponent<coretest::Thrower>();
    engine::GameObject::Create("Good")->AddComponent<coretest::Recorder>();
    Take();
    Step(2);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "CoreTest.Thrower on 'Bad' threw in Update: boom")) << Errors();
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 2);
    EXPECT_THAT(Take(), ElementsAre("Good:Start", "Good:Update", "Good:LateUpdate", "Good:Update", "Good:LateUpdate"));
}

// Which per-frame hooks a script uses comes from its type: an override that calls its
// base version keeps running every frame, whichever way the script was made, and
// scripts of different types still update in the order they started.
TEST_F(LifecycleTest, OverridesCallingTheirBaseKeepRunningInStartOrder) {
    WriteScene("Walkers", R"({"objects": [{"name": "Loaded", "components": [{"type": "CoreTest.Runner"}]}]})");
    LoadSceneNow("Walkers");
    engine::GameObject::Create("A")->AddComponent<coretest::Runner>();
    engine::GameObject::Create("B")->AddComponent<coretest::Strider>();
    engine::GameObject::Create("C")->AddComponent<coretest::Runner>();
    engine::GameObject::Create("D")->AddComponent<coretest::Hidden>();
    // Made by type name and attached as an object: the registry knows its hooks.
    const engine::TypeInfo* runner = engine::TypeRegistry::Find("CoreTest.Runner");
    ASSERT_NE(runner, nullptr);
    auto made = runner->Create();
    engine::GameObject::Create("E")->AddComponent(
        std::unique_ptr<engine::Component>(static_cast<engine::Component*>(made.release())));
    engine::Instantiate(engine::GameObject::Find("Loaded"))->name = "F";
    const std::vector<std::string> frame = {"Loaded:Walker", "Loaded:Runner", "A:Walker", "A:Runner",
                                            "B:Walker",      "C:Walker",      "C:Runner", "E:Walker",
                                            "E:Runner",      "F:Walker",      "F:Runner", "D:Hidden"};
    for (int i = 0; i < 3; ++i) {
        Take();
        Step();
        EXPECT_EQ(Take(), frame) << "frame " << i;
    }
}

// The frame's catch must not read the script it just lost: the log names it as gone
// and the scripts after it still run.
TEST_F(LifecycleTest, ScriptThatRemovesItselfAndThenThrowsIsLoggedWithoutTouchingIt) {
    ExpectErrorLog("[Engine] a destroyed component threw in Update: gone");
    engine::GameObject::Create("Before")->AddComponent<coretest::Recorder>();
    engine::GameObject::Create("Gone")->AddComponent<coretest::Vanisher>();
    engine::GameObject::Create("After")->AddComponent<coretest::Recorder>();
    Take();
    Step(2);
    EXPECT_EQ(engine::GameObject::Find("Gone"), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "a destroyed component threw in Update: gone")) << Errors();
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 1);
    EXPECT_THAT(Take(), ElementsAre("Before:Start", "After:Start", "Before:Update", "After:Update", "Before:LateUpdate",
                                    "After:LateUpdate", "Before:Update", "After:Update", "Before:LateUpdate",
                                    "After:LateUpdate"));
}

TEST_F(LifecycleTest, FrameRunsFixedStepsUpdateHooksAndLateUpdateInOrder) {
    std::vector<engine::EventToken> tokens;
    auto& hooks = engine::Engine::hooks();
    tokens.push_back(hooks.sampleInput.Subscribe([] { Calls().push_back("input"); }));
    tokens.push_back(hooks.physicsStep.Subscribe([] { Calls().push_back("physics"); }));
    tokens.push_back(hooks.contacts.Subscribe([] { Calls().push_back("contacts"); }));
    tokens.push_back(hooks.uiDispatch.Subscribe([] { Calls().push_back("ui"); }));
    tokens.push_back(hooks.tweens.Subscribe([] { Calls().push_back("tweens"); }));
    tokens.push_back(hooks.render.Add(engine::RenderSlot::Cameras, 0, [] { Calls().push_back("render"); }));
    engine::GameObject::Create("C")->AddComponent<coretest::Counter>();
    Step(1, 0.045); // two fixed steps of 0.02
    EXPECT_THAT(Take(), ElementsAre("input", "FixedUpdate", "physics", "contacts", "FixedUpdate", "physics", "contacts",
                                    "ui", "Update", "tweens", "LateUpdate", "render"));
    engine::Time::SetTimeScale(0.0f);
    Step(1, 0.05);
    EXPECT_THAT(Take(), ElementsAre("input", "ui", "Update", "tweens", "LateUpdate", "render"));
}

TEST_F(LifecycleTest, BuiltInComponentsHearEnableDisableAndRemovalInScriptOrder) {
    engine::GameObject* a = engine::GameObject::Create("A");
    a->AddComponent<coretest::Recorder>();
    auto* probe = a->AddComponent<coretest::Probe>();
    engine::GameObject* b = engine::GameObject::Create("B");
    b->transform()->SetParent(a->transform());
    b->AddComponent<coretest::Probe>();
    b->AddComponent<coretest::Recorder>();
    EXPECT_THAT(Take(), ElementsAre("A:Awake", "A:OnEnable", "A:Enabled", "B:Enabled", "B:Awake", "B:OnEnable"));

    probe->SetEnabled(false);
    probe->SetEnabled(false);
    probe->SetEnabled(true);
    EXPECT_THAT(Take(), ElementsAre("A:Disabled", "A:Enabled"));

    // Deactivated with the object: the same walk as the scripts' OnDisable.
    a->SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("A:OnDisable", "A:Disabled", "B:Disabled", "B:OnDisable"));
    probe->SetEnabled(false); // no edge while inactive
    a->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("A:OnEnable", "B:Enabled", "B:OnEnable"));
    probe->SetEnabled(true);
    EXPECT_THAT(Take(), ElementsAre("A:Enabled"));

    engine::Destroy(a);
    EXPECT_THAT(Take(), IsEmpty()); // marked only; removal at the end of the frame
    Step();
    EXPECT_THAT(Take(), ElementsAre("A:OnDisable", "A:OnDestroy", "A:Disabled", "A:Removed", "B:Disabled", "B:Removed",
                                    "B:OnDisable", "B:OnDestroy"));
    EXPECT_EQ(engine::GameObject::Find("A"), nullptr);
}

TEST_F(LifecycleTest, BuiltInRemovalFollowsDisableAndSkipsNeverLiveComponents) {
    engine::GameObject* a = engine::GameObject::Create("A");
    a->AddComponent<coretest::Recorder>();
    a->AddComponent<coretest::Probe>();
    engine::GameObject* off = engine::GameObject::Create("Off");
    off->SetActive(false);
    off->AddComponent<coretest::Probe>(); // never on an active object
    Take();

    engine::Destroy(a);
    engine::Destroy(off);
    Step();
    EXPECT_THAT(Take(), ElementsAre("A:OnDisable", "A:OnDestroy", "A:Disabled", "A:Removed"));

    engine::GameObject* c = engine::GameObject::Create("C");
    auto* alone = c->AddComponent<coretest::Probe>();
    Take();
    engine::DestroyImmediate(alone);
    EXPECT_THAT(Take(), ElementsAre("C:Disabled", "C:Removed"));
}

TEST_F(LifecycleTest, ThrowingBuiltInHookIsLoggedWithItsOwnerAndOthersStillHear) {
    ExpectErrorLog("[Engine] CoreTest.Probe on 'Speaker' threw in OnComponentEnabled: no d");
    engine::GameObject* g = engine::GameObject::Create("Speaker");
    g->SetActive(false);
    g->AddComponent<coretest::Probe>()->throwOnEnable = true;
    g->AddComponent<coretest::Recorder>();
    Take();
    g->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("Speaker:Enabled", "Speaker:Awake", "Speaker:OnEnable"));
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error, "CoreTest.Probe on 'Speaker' threw in OnComponentEnabled: no device"))
        << Errors();
}

TEST_F(LifecycleTest, ShutdownRunsQuitThenDisableAndDestroyOnce) {
    struct Quitter : coretest::Recorder {
        void OnApplicationQuit() override { Note("OnApplicationQuit"); }
    };
    engine::GameObject::Create("Q")->AddComponent<Quitter>();
    Take();
    engine::Engine::Shutdown();
    engine::Engine::Shutdown();
    EXPECT_THAT(Take(), ElementsAre("Q:OnApplicationQuit", "Q:OnDisable", "Q:OnDestroy"));
    EXPECT_TRUE(engine::Application::isQuitting());
}

// Objects removed or switched from inside callbacks, routines and event raises: each
// hook runs at most once per change, removed objects get no further calls, nothing dangles.
TEST_F(LifecycleTest, ChangesMadeFromInsideCallbacksStayConsistent) {
    using coretest::Actor;
    std::vector<std::string> calls;
    auto make = [&](const char* name) {
        GameObject* g = GameObject::Create(name);
        g->SetActive(false);
        auto* a = g->AddComponent<Actor>();
        a->calls = &calls;
        return a;
    };

    // An Update removes, at once, an object whose Update would come later in the pass.
    Actor* killer = make("Killer");
    Actor* victim = make("Victim");
    const Ref<GameObject> victimObject(victim->gameObject());
    killer->onUpdate = [victimObject](Actor&) { engine::DestroyImmediate(victimObject.Get()); };
    killer->gameObject()->SetActive(true);
    victim->gameObject()->SetActive(true);
    Step(); // Start, then the first Update pass
    EXPECT_FALSE(victimObject);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Victim:Update"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Victim:OnDestroy"), 1);
    engine::DestroyImmediate(killer->gameObject());

    // OnEnable switches its own object off again; OnDisable switches it back on once.
    calls.clear();
    Actor* flicker = make("Flicker");
    int flips = 0;
    flicker->onEnable = [](Actor& a) { a.gameObject()->SetActive(false); };
    flicker->onDisable = [&flips](Actor& a) {
        if (flips++ == 0) {
            a.onEnable = nullptr;
            a.gameObject()->SetActive(true);
        }
    };
    flicker->gameObject()->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"Flicker:OnEnable", "Flicker:OnDisable", "Flicker:OnEnable"}));
    EXPECT_TRUE(flicker->gameObject()->activeSelf());
    EXPECT_TRUE(flicker->isActiveAndEnabled());
    Step(2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Flicker:Update"), 2);
    engine::DestroyImmediate(flicker->gameObject());

    // A listener removes the owner of the next listener during a raise.
    calls.clear();
    engine::Event<> ping;
    Actor* first = make("First");
    Actor* second = make("Second");
    first->gameObject()->SetActive(true);
    second->gameObject()->SetActive(true);
    const Ref<GameObject> secondObject(second->gameObject());
    first->Track(ping.Subscribe([&] { engine::DestroyImmediate(secondObject.Get()); }));
    second->Track(ping.Subscribe([&calls] { calls.push_back("Second:ping"); }));
    ping.Raise();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Second:ping"), 0);
    EXPECT_EQ(ping.Count(), 1u);

    // A routine removes its own object and ends; the scene load asked from an Update
    // happens at the end of the frame.
    WriteScene("Next", R"({"objects": [{"name": "Fresh"}]})");
    const Ref<GameObject> firstObject(first->gameObject());
    first->StartRoutine([](GameObject* g) -> engine::Routine {
        co_await engine::NextFrame{};
        engine::DestroyImmediate(g);
    }(first->gameObject()));
    first->onUpdate = [](Actor&) { engine::SceneManager::LoadScene("Next"); };
    Step();
    EXPECT_FALSE(firstObject);
    EXPECT_NE(GameObject::Find("Fresh"), nullptr);
    Step();
    EXPECT_EQ(Errors(), "");
}

} // namespace
