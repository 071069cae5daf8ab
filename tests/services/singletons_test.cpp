/*
 * Checks how the singleton bases create, find, replace and drop their one instance, using small
 * types defined here that count calls or hold a marker value. The types are registered by name,
 * because the JSON templates and settings assets in the tests refer to them by that name.
 * Components are added to objects in a live engine, frames are stepped so that deferred work takes
 * place, and then the instance is looked up again. Instances are static state, so the fixture
 * resets the preset type before a test runs. Some tests shut the engine down and start it again to
 * reach the quitting behaviour or another asset folder.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "foundation/singletons/PresetSingleton.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"
#include "foundation/singletons/SimpleSingleton.h"
#include "foundation/singletons/Singleton.h"
#include "foundation/singletons/SingletonMonoBehaviour.h"
#include "services/state/StateSettings.h"

namespace Tests {

class PlainSingleton : public Tolvane::Singleton<PlainSingleton> {};
class KeptSingleton : public Tolvane::PersistentSingleton<KeptSingleton> {
public:
    int state = 0;
};
class LastWins : public Tolvane::SimpleSingleton<LastWins> {};
// The counter tells the two origins of an instance apart: one built from the template ends with
// inits at 1, one found in the scene stays at 0.
class FromTemplate : public Tolvane::PresetSingleton<FromTemplate> {
public:
    int inits = 0;
    void Init() override { ++inits; }
};
// SingletonAwake is not an override. It is listed with ENGINE_METHOD at registration, and the
// counter shows that it ran once for the one copy.
class Registered : public SingletonMonoBehaviourOf<Registered> {
public:
    int awakes = 0;
    void SingletonAwake() { ++awakes; }
};
// The tests store no asset for this type, so current() has to fall back to a blank record, in
// which value is still the 7 set here.
class MissingSettings : public Tolvane::ScriptableObjectSingleton<MissingSettings> {
public:
    int value = 7;
};
// The defaults 7 and "default" differ from the stored 42 and "stored", so a record that was never
// filled from the file cannot pass the test.
class StoredSettings : public Tolvane::ScriptableObjectSingleton<StoredSettings> {
public:
    int value = 7;
    std::string label = "default";

    // The names passed here are the keys under "fields" in the stored JSON, so renaming one
    // without the other leaves the default in place.
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("value", value);
        v.Field("label", label);
    }
};

} // namespace Tests

// The string is the type's public name: templates give it as "type", GetSingleton takes it for a
// lookup, and the expected log messages contain it. Components register with engine::Script as
// base, settings with engine::DataAsset.
ENGINE_REGISTER_TYPE(Tests::PlainSingleton, "Tests.PlainSingleton", engine::Script)
ENGINE_REGISTER_TYPE(Tests::KeptSingleton, "Tests.KeptSingleton", engine::Script)
ENGINE_REGISTER_TYPE(Tests::LastWins, "Tests.LastWins", engine::Script)
ENGINE_REGISTER_TYPE(Tests::FromTemplate, "Tests.FromTemplate", engine::Script)
ENGINE_REGISTER_TYPE(Tests::Registered, "Tests.Registered", engine::Script, ENGINE_METHOD(SingletonAwake))
ENGINE_REGISTER_TYPE(Tests::MissingSettings, "Tests.MissingSettings", engine::DataAsset)
ENGINE_REGISTER_TYPE(Tests::StoredSettings, "Tests.StoredSettings", engine::DataAsset)

using namespace Tests;

namespace {

class SingletonsTest : public ServicesTest {
protected:
    // The base fixture goes first. The reset is needed because the preset type remembers that the
    // application has quit, and that memory outlasts a new Engine::Init; without it, tests that
    // run after the quit test would get null.
    void SetUp() override {
        ServicesTest::SetUp();
        FromTemplate::ResetForTests();
    }
};

TEST_F(SingletonsTest, InstanceCreatesOneObjectNamedAfterTheType) {
    int raised = 0;
    auto token = PlainSingleton::instanceSetEvent.Subscribe([&] { ++raised; });
    // This has to come before the first instance() call, which creates the object and so leaves
    // one to be found.
    EXPECT_FALSE(PlainSingleton::instanceExists());
    PlainSingleton* a = PlainSingleton::instance();
    PlainSingleton* b = PlainSingleton::instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->gameObject()->name, "PlainSingleton");
    // Two calls to instance() raise the event once, since the second returns the object made by
    // the first.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(engine::CountObjectsOfType<PlainSingleton>(), 1);
}

TEST_F(SingletonsTest, DuplicateIsDestroyedAndInstanceClearsOnDestroy) {
    PlainSingleton* first = engine::GameObject::Create("A")->AddComponent<PlainSingleton>();
    auto* dupObject = engine::GameObject::Create("B");
    dupObject->AddComponent<PlainSingleton>();
    // The Ref is taken while the object still lives and turns false once it is destroyed; the raw
    // pointer could not be tested after that. It watches the whole object, so the test proves that
    // B goes and not just its component.
    engine::Ref<engine::GameObject> dup(dupObject);
    Step();
    EXPECT_FALSE(dup);
    EXPECT_EQ(PlainSingleton::instance(), first);
    engine::Destroy(first->gameObject());
    // Destroy is deferred, so a frame has to pass before the instance is seen as gone.
    Step();
    EXPECT_FALSE(PlainSingleton::instanceExists());
}

TEST_F(SingletonsTest, NothingIsCreatedWhileQuitting) {
    engine::Engine::Shutdown();
    EXPECT_EQ(PlainSingleton::instance(), nullptr);
    // Starts the engine again so that the test leaves it running, as it found it.
    ASSERT_TRUE(engine::Engine::Init(QUILLRUN_ASSETS_DIR, clock));
}

TEST_F(SingletonsTest, PersistentSingletonSurvivesThreeReloadsWithOneCopy) {
    ASSERT_TRUE(engine::Engine::LoadScene("Main"));
    auto* parent = engine::GameObject::Create("Holder");
    auto* child = engine::GameObject::Create("Kept");
    // The child is parented before the component is added, so a null parent afterwards can come
    // only from the singleton detaching itself.
    child->transform()->SetParent(parent->transform());
    KeptSingleton* kept = child->AddComponent<KeptSingleton>();
    // Marks the original: a copy made by a reload would start with state 0 and fail the check for
    // 42.
    kept->state = 42;
    EXPECT_EQ(child->transform()->parent(), nullptr) << "detached to a root";
    for (int i = 0; i < 3; ++i) {
        engine::SceneManager::LoadScene("Main");
        Step(2);
        // A newcomer placed in the reloaded scene destroys itself.
        engine::GameObject::Create("Newcomer")->AddComponent<KeptSingleton>();
        // The newcomer's destruction takes effect during this frame; counting earlier could still
        // find two.
        Step();
        ASSERT_EQ(engine::CountObjectsOfType<KeptSingleton>(), 1) << i;
        EXPECT_EQ(KeptSingleton::instance(), kept);
        EXPECT_EQ(KeptSingleton::instance()->state, 42);
    }
}

// This base works the other way round from PlainSingleton: the newest copy becomes the instance,
// and the older one stays alive until somebody destroys it.
TEST_F(SingletonsTest, SimpleSingletonTakesTheLastCopy) {
    LastWins* first = engine::GameObject::Create("1")->AddComponent<LastWins>();
    LastWins* second = engine::GameObject::Create("2")->AddComponent<LastWins>();
    EXPECT_EQ(LastWins::instance(), second);
    // Destroying the replaced copy must not clear the instance, which already points to the second
    // one.
    engine::Destroy(first->gameObject());
    Step();
    EXPECT_EQ(LastWins::instance(), second);
    EXPECT_EQ(engine::CountObjectsOfType<LastWins>(), 1);
}

TEST_F(SingletonsTest, PresetSingletonFromTemplateGetsInitOnce) {
    engine::LogCapture capture;
    // With no template and nothing placed in a scene there is nothing to return, so the call logs
    // the path it tried and gives null.
    EXPECT_EQ(FromTemplate::instance(), nullptr) << "no template yet";
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "PresetSingleton<Tests.FromTemplate>:instance - Prefab not found at: "
                                 "'Prefabs/Singletons/FromTemplate'."));

    auto prefab = engine::AssetLoader::ParseTemplate(
        R"({"root": {"id": 1, "name": "FromTemplate", "components": [{"id": 2, "type": "Tests.FromTemplate"}]}})",
        "test");
    ASSERT_NE(prefab, nullptr);
    // The path is the folder from the error above plus the type name without its namespace. The
    // earlier failure is not final: the next instance() call looks again and finds the template.
    engine::Resources::Add("Prefabs/Singletons/FromTemplate", std::move(prefab));
    FromTemplate* made = FromTemplate::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(FromTemplate::instance(), made);
    EXPECT_EQ(made->inits, 1);
    // The copy goes into the persistent scene, not the active one.
    EXPECT_EQ(made->gameObject()->scene(), engine::SceneManager::persistentScene());
}

TEST_F(SingletonsTest, PresetSingletonFoundInSceneGetsNoInitAndNoneAfterQuit) {
    engine::LogCapture capture;
    // An object already in the scene is adopted as it is. Init belongs to the template route, so
    // it is not called here.
    FromTemplate* placed = engine::GameObject::Create("Placed")->AddComponent<FromTemplate>();
    EXPECT_EQ(FromTemplate::instance(), placed);
    EXPECT_EQ(placed->inits, 0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "[Singleton] Using instance already created: Placed"));

    engine::Engine::Shutdown(); // runs the quit hook
    ASSERT_TRUE(engine::Engine::Init(QUILLRUN_ASSETS_DIR, clock));
    // Even a placed object in the restarted engine is not adopted, because the quit mark still
    // stands. ResetForTests in SetUp is what lets the following tests start fresh.
    engine::GameObject::Create("Again")->AddComponent<FromTemplate>();
    EXPECT_EQ(FromTemplate::instance(), nullptr);
    EXPECT_FALSE(FromTemplate::instanceExists());
}

TEST_F(SingletonsTest, MissingSettingsLogOnceAndGiveOneBlankAsset) {
    engine::LogCapture capture;
    MissingSettings& a = MissingSettings::current();
    MissingSettings& b = MissingSettings::current();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.value, 7);
    // Two calls give one error: the blank record made by the first is kept and returned again, so
    // the failed lookup is not repeated.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "Tests.MissingSettings - Not found setting file in Resources folder."));
}

// A blank record holds the defaults too, so these look at where the record came from
// and at values that differ from the defaults.
TEST_F(SingletonsTest, SettingsAssetLoadsFromResources) {
    // The capture starts before the first access, so an error logged while loading would be
    // counted.
    engine::LogCapture capture;
    const Tolvane::StateSettings& settings = Tolvane::StateSettings::current();
    EXPECT_EQ(engine::Resources::PathOf(&settings), "StateSettings");
    EXPECT_FALSE(settings.debugMode);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

TEST_F(SingletonsTest, SettingsAssetHoldsItsStoredValues) {
    engine::testing::TempDir assets;
    std::filesystem::create_directories(assets.path() / "Resources");
    // The files must exist before Init is given this folder. The scene list is empty because the
    // test needs no scene, just the asset lookup under Resources.
    std::ofstream(assets.path() / "build.json") << R"({"scenes": []})";
    std::ofstream(assets.path() / "Resources" / "StoredSettings.json")
        << R"({"type": "Tests.StoredSettings", "fields": {"value": 42, "label": "stored"}})";
    engine::Engine::Shutdown();
    ASSERT_TRUE(engine::Engine::Init(assets.path(), clock));

    engine::LogCapture capture;
    const StoredSettings& settings = StoredSettings::current();
    EXPECT_EQ(settings.value, 42);
    EXPECT_EQ(settings.label, "stored");
    EXPECT_EQ(&StoredSettings::current(), &settings);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

TEST_F(SingletonsTest, TemplateSingletonsRegisterOnceFromTheirTemplate) {
    auto prefab = engine::AssetLoader::ParseTemplate(
        R"({"root": {"id": 1, "name": "Singletons", "components": [{"id": 2, "type": "Tests.Registered"}]}})", "test");
    ASSERT_NE(prefab, nullptr);
    engine::Resources::Add("Singletons", std::move(prefab));
    // Asking for the singleton is enough to copy the "Singletons" template; nothing has created it
    // before this call.
    Registered* registered = Registered::singleton();
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(SingletonMonoBehaviour::singletonCount(), 1);
    EXPECT_EQ(registered->awakes, 1);
    // The same object must come back whether it is looked up by C++ type or by its registered
    // name.
    EXPECT_EQ(SingletonMonoBehaviour::GetSingleton<Registered>(), registered);
    EXPECT_EQ(SingletonMonoBehaviour::GetSingleton("Tests.Registered"), registered);
    EXPECT_EQ(SingletonMonoBehaviour::singletonGameObject()->scene(), engine::SceneManager::persistentScene());
    // A repeated Ensure must find the copy that exists; a second clone would raise the count to 2.
    SingletonMonoBehaviour::Ensure();
    EXPECT_EQ(engine::CountObjectsOfType<Registered>(), 1) << "the copy is made once";
}

TEST_F(SingletonsTest, MissingSingletonsTemplateIsLoggedOnce) {
    // Points the resources at a folder without a "Singletons" template. Both lookups below fail,
    // yet the error is logged once.
    engine::Resources::SetRoot(temp->path() / "empty");
    engine::LogCapture capture;
    EXPECT_EQ(SingletonMonoBehaviour::singletonGameObject(), nullptr);
    EXPECT_EQ(Registered::singleton(), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "There was no singleton prefab : Resources/Singletons"));
}

} // namespace
