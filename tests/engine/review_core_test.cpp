// Edge cases of the engine core found in review: objects that destroy themselves while
// being copied in, copies of objects that are on their way out, field values that do not
// survive a text round trip, and template assets that refer to themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Invoke.h"
#include "engine/core/Routine.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/EngineFixture.h"

namespace reviewcore {

// Removes its own object at once when it wakes (or when enabled).
class SelfDestroyer : public engine::Script {
public:
    bool inEnable = false;
    void VisitFields(engine::FieldVisitor& v) { v.Field("inEnable", inEnable); }
    void Awake() override {
        if (!inEnable) engine::DestroyImmediate(gameObject());
    }
    void OnEnable() override {
        if (inEnable) engine::DestroyImmediate(gameObject());
    }
};

class Values : public engine::Script {
public:
    float limit = 0.0f;
    double big = 0.0;
    std::string raw;
    int awoken = 0;
    engine::Ref<engine::GameObject> spawn;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("limit", limit);
        v.Field("big", big);
        v.Field("raw", raw);
        v.Field("spawn", spawn);
    }
    void Awake() override { ++awoken; }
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

// Counts the calls of a method bound by name; can remove itself from Update.
class Bell : public engine::Script {
public:
    static int& rings() {
        static int count = 0;
        return count;
    }
    bool destroySelf = false;
    bool destroyObject = false;
    void Ring() { ++rings(); }
    void Update() override {
        if (destroySelf) engine::Destroy(this);
        if (destroyObject) engine::Destroy(gameObject());
    }
};

// Looks for what comes after it in its scene while it wakes.
class Seeker : public engine::Script {
public:
    static std::vector<std::string>& seen() {
        static std::vector<std::string> found;
        return found;
    }
    void Awake() override {
        seen().push_back(engine::GameObject::Find("Later") ? "Later" : "-");
        seen().push_back(engine::GameObject::Find("Later/Child") ? "Later/Child" : "-");
        seen().push_back(engine::FindObjectOfType<Values>() ? "Values" : "-");
    }
};

class Numbers : public engine::DataAsset {
public:
    int count = 4;
    std::int64_t big = 5;
    float speed = 2.0f;
    engine::Vector2 size{1.0f, 1.0f};
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("count", count);
        v.Field("big", big);
        v.Field("speed", speed);
        v.Field("size", size);
    }
};

} // namespace reviewcore

ENGINE_REGISTER_TYPE(reviewcore::SelfDestroyer, "ReviewCore.SelfDestroyer", engine::Script)
ENGINE_REGISTER_TYPE(reviewcore::Values, "ReviewCore.Values", engine::Script)
ENGINE_REGISTER_TYPE(reviewcore::Numbers, "ReviewCore.Numbers", engine::DataAsset)
ENGINE_REGISTER_TYPE(reviewcore::Seeker, "ReviewCore.Seeker", engine::Script)
ENGINE_REGISTER_TYPE(reviewcore::Bell, "ReviewCore.Bell", engine::Script, ENGINE_METHOD(Ring))

namespace {

using engine::GameObject;
using engine::Ref;
using reviewcore::SelfDestroyer;
using reviewcore::Values;

class ReviewCoreTest : public engine::testing::EngineFixture {};

// A copy that removes itself while it is brought up is gone when Instantiate returns:
// the caller gets null, never a pointer to freed memory.
TEST_F(ReviewCoreTest, InstantiateOfACopyThatDestroysItselfReturnsNull) {
    for (const bool inEnable : {false, true}) {
        SCOPED_TRACE(inEnable ? "OnEnable" : "Awake");
        GameObject* original = GameObject::Create("Bomb");
        original->SetActive(false);
        original->AddComponent<SelfDestroyer>()->inEnable = inEnable;
        original->SetActive(true); // the original goes too
        ASSERT_EQ(GameObject::Find("Bomb"), nullptr);

        GameObject* holder = GameObject::Create("Holder");
        holder->SetActive(false);
        GameObject* inactive = GameObject::Create("Bomb2");
        inactive->transform()->SetParent(holder->transform());
        inactive->AddComponent<SelfDestroyer>()->inEnable = inEnable;
        const Ref<GameObject> holderRef(holder);

        EXPECT_EQ(engine::Instantiate(inactive), nullptr);
        EXPECT_EQ(engine::Instantiate(inactive, engine::Vector3{1, 2, 3}, engine::Quaternion::identity()), nullptr);
        auto* viaComponent = engine::Instantiate(inactive->GetComponent<SelfDestroyer>());
        EXPECT_EQ(viaComponent, nullptr);
        EXPECT_EQ(GameObject::Find("Bomb2(Clone)"), nullptr);
        engine::DestroyImmediate(holderRef.Get());
    }
    // The same while a scene comes up: the scene loads around the gap.
    WriteScene("Main", R"({"objects": [
        {"name": "Gone", "components": [{"type": "ReviewCore.SelfDestroyer"}]},
        {"name": "AlsoGone", "components": [{"type": "ReviewCore.SelfDestroyer", "fields": {"inEnable": true}}]},
        {"name": "Stays"}]})");
    engine::Scene* scene = LoadSceneNow("Main");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->rootCount(), 1);
    EXPECT_NE(GameObject::Find("Stays"), nullptr);
    Step(2);
}

// Destroy takes effect at the end of the frame; until then the object is whole, and a
// copy made of it meanwhile is a full copy that lives on.
TEST_F(ReviewCoreTest, InstantiateOfAnObjectBeingDestroyedCopiesItWhole) {
    GameObject* original = GameObject::Create("Enemy");
    original->transform()->SetLocalPosition({3, 0, 0});
    auto* values = original->AddComponent<Values>();
    values->limit = 7.5f;
    GameObject* child = GameObject::Create("Gun");
    child->transform()->SetParent(original->transform());
    child->AddComponent<Values>();
    Step();

    engine::Destroy(original);
    GameObject* copy = engine::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    const Ref<GameObject> copyRef(copy);
    auto* copied = copy->GetComponent<Values>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->limit, 7.5f);
    EXPECT_EQ(copied->awoken, 1);
    EXPECT_FLOAT_EQ(copy->transform()->position().x, 3.0f);
    ASSERT_EQ(copy->children().size(), 1u);
    EXPECT_EQ(copy->children()[0]->name, "Gun");
    EXPECT_NE(copy->children()[0]->GetComponent<Values>(), nullptr);

    Step();
    EXPECT_TRUE(copyRef);
    EXPECT_EQ(GameObject::Find("Enemy"), nullptr);
}

// Field values a text round trip cannot hold (infinities, bytes that are not UTF-8) are
// copied as they are.
TEST_F(ReviewCoreTest, InstantiateCopiesNonFiniteNumbersAndRawBytes) {
    GameObject* original = GameObject::Create("Limits");
    auto* values = original->AddComponent<Values>();
    values->limit = std::numeric_limits<float>::infinity();
    values->big = -std::numeric_limits<double>::infinity();
    values->raw = std::string("ab\xE2\x82", 4); // cut in the middle of a character
    GameObject* copy = engine::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<Values>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(std::isinf(copied->limit) && copied->limit > 0);
    EXPECT_TRUE(std::isinf(copied->big) && copied->big < 0);
    EXPECT_EQ(copied->raw, values->raw);
    EXPECT_EQ(Errors(), "");
}

// A template that places itself, directly or through another, is an authoring error: it
// is logged and the load fails instead of recursing without end.
TEST_F(ReviewCoreTest, TemplateThatRefersToItselfIsLoggedNotRecursed) {
    WriteResource("Prefabs/Loop.json", R"({"root": {"name": "Loop", "children": [{"template": "Prefabs/Loop"}]}})");
    WriteResource("Prefabs/A.json", R"({"root": {"name": "A", "children": [{"template": "Prefabs/B"}]}})");
    WriteResource("Prefabs/B.json", R"({"root": {"name": "B", "components": [
        {"type": "ReviewCore.Values", "fields": {"spawn": {"asset": "Prefabs/A"}}}]}})");

    engine::Object* loop = engine::Resources::LoadObject("Prefabs/Loop");
    ASSERT_NE(loop, nullptr); // the rest of the file still loads
    EXPECT_NE(Errors().find("Prefabs/Loop"), std::string::npos) << Errors();

    engine::Object* a = engine::Resources::LoadObject("Prefabs/A");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(Errors().find("Prefabs/A"), std::string::npos) << Errors();
    // Loaded once the cycle is broken, the asset resolves normally afterwards.
    EXPECT_EQ(engine::Resources::LoadObject("Prefabs/A"), a);
}

// A completion listener that throws is logged; the frame, the load and the operations
// after it go on, and nothing escapes Step.
TEST_F(ReviewCoreTest, ThrowingCompletionListenerDoesNotEscapeTheFrame) {
    WriteScene("Main", R"({"objects": [{"name": "Menu"}]})");
    WriteScene("Extra", R"({"objects": [{"name": "Side"}]})");
    auto load = engine::SceneManager::LoadSceneAsync("Main", engine::LoadSceneMode::Additive);
    ASSERT_NE(load, nullptr);
    auto sub = load->completed.Subscribe([] { throw std::runtime_error("listener broke"); });
    engine::SceneManager::LoadScene("Extra", engine::LoadSceneMode::Additive);
    for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(Step());
    EXPECT_TRUE(load->isDone());
    EXPECT_NE(GameObject::Find("Menu"), nullptr);
    EXPECT_NE(GameObject::Find("Side"), nullptr);
    EXPECT_NE(Errors().find("listener broke"), std::string::npos) << Errors();
}

// Objects removed or switched from inside callbacks, routines and event raises: each
// hook runs at most once per change, removed objects get no further calls, nothing dangles.
TEST_F(ReviewCoreTest, ChangesMadeFromInsideCallbacksStayConsistent) {
    using reviewcore::Actor;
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

// Destroy stops a script's callbacks at once, delayed calls by name included: a call
// that falls due later in the same frame does not reach it.
TEST_F(ReviewCoreTest, DestroyCancelsDelayedCallsAtOnce) {
    for (const bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject ? "object" : "script");
        reviewcore::Bell::rings() = 0;
        auto* bell = GameObject::Create("Bell")->AddComponent<reviewcore::Bell>();
        bell->Invoke("Ring", 0.01f);
        bell->InvokeRepeating("Ring", 0.01f, 0.01f);
        EXPECT_TRUE(bell->IsInvoking());
        // Both calls fall due in the frame whose Update destroys.
        (wholeObject ? bell->destroyObject : bell->destroySelf) = true;
        clock().Advance(0.02);
        engine::Engine::Step();
        EXPECT_EQ(reviewcore::Bell::rings(), 0);
        EXPECT_EQ(engine::DelayedCalls::Main().Count(), 0u);
    }
    EXPECT_EQ(Errors(), "");
}

// A string that is not valid UTF-8 (bytes cut mid-character, binary text) comes back from
// the preference file exactly as it was stored, next to ordinary ones.
TEST_F(ReviewCoreTest, PreferenceStringsKeepBytesThatAreNotUtf8) {
    const std::string cut("Zo\xC3", 3);
    const std::string binary("\xFF\x00\x80|x", 5);
    engine::PlayerPrefs::SetString("cut", cut);
    engine::PlayerPrefs::SetString("binary", binary);
    engine::PlayerPrefs::SetString("plain", "caf\xC3\xA9");
    ASSERT_TRUE(engine::PlayerPrefs::Flush());
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetString("cut"), cut);
    EXPECT_EQ(engine::PlayerPrefs::GetString("binary"), binary);
    EXPECT_EQ(engine::PlayerPrefs::GetString("plain"), "caf\xC3\xA9");
    EXPECT_EQ(Errors(), "");

    // Malformed string entries make the file unreadable: logged and moved aside, no crash.
    for (const char* entry : {R"({"type": "string", "value": 5})", R"({"type": "string", "bytes": "zz"})",
                              R"({"type": "string", "value": "x", "bytes": 7})"}) {
        SCOPED_TRACE(entry);
        {
            std::ofstream out(engine::PlayerPrefs::FilePath(), std::ios::binary | std::ios::trunc);
            out << R"({"version": 1, "entries": {"k": )" << entry << "}}";
        }
        log().Clear();
        engine::PlayerPrefs::Reload();
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("k"));
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "unreadable preference file"));
    }
}

// Numbers outside what a field can hold are logged with the field and leave its value as
// it was; they never wrap around or overflow into something else.
TEST_F(ReviewCoreTest, OutOfRangeNumbersInAssetsAreLoggedAndIgnored) {
    struct Case {
        const char* fields;
        const char* field;
    };
    const Case cases[] = {
        {R"({"count": 18446744073709551615})", "count"},
        {R"({"big": 18446744073709551615})", "big"},
        {R"({"big": 9223372036854775808})", "big"},
        {R"({"speed": 1e300})", "speed"},
        {R"({"size": [1e300, 2]})", "size"},
        {R"({"size": {"x": -1e39}})", "size"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        log().Clear();
        const std::string path = "Numbers" + std::to_string(n++);
        WriteResource(path + ".json", std::string(R"({"type": "ReviewCore.Numbers", "fields": )") + c.fields + "}");
        auto* numbers = engine::Resources::Load<reviewcore::Numbers>(path);
        ASSERT_NE(numbers, nullptr);
        EXPECT_EQ(numbers->count, 4);
        EXPECT_EQ(numbers->big, 5);
        EXPECT_FLOAT_EQ(numbers->speed, 2.0f);
        EXPECT_FLOAT_EQ(numbers->size.x, 1.0f);
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, std::string("field '") + c.field + "'")) << Errors();
    }
}

// While a scene comes up, an Awake already sees the scene's other active objects, also
// those later in the file that are not awake yet (finds of managers and singletons).
TEST_F(ReviewCoreTest, AwakeDuringASceneLoadFindsObjectsLaterInTheFile) {
    WriteScene("Main", R"({"objects": [
        {"name": "First", "components": [{"type": "ReviewCore.Seeker"}]},
        {"name": "Later", "components": [{"type": "ReviewCore.Values"}], "children": [{"name": "Child"}]},
        {"name": "Off", "active": false, "components": [{"type": "ReviewCore.Seeker"}]}]})");
    reviewcore::Seeker::seen().clear();
    LoadSceneNow("Main");
    EXPECT_EQ(reviewcore::Seeker::seen(), (std::vector<std::string>{"Later", "Later/Child", "Values"}));
    EXPECT_EQ(Errors(), "");
}

} // namespace
