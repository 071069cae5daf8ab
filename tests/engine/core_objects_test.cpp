// Destroy timing and handles, keep-across-loads, Instantiate copies, finds, transforms.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FieldProbe.h"
#include <cmath>
#include <limits>

using ::testing::ElementsAre;

namespace coreobj {

// Shared record of the hooks that ran, in order. It lives as long as the process, so
// ObjectsTest::SetUp empties it before each test.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// One event for the whole process. The fixture does not reset it; listeners leave when the tokens
// tracked by their component are released.
engine::Event<>& Ping() {
    static engine::Event<> ping;
    return ping;
}

class Probe : public engine::Script {
public:
    // The listener captures this, so its token is handed to Track, which ties the subscription to
    // the component's life. Without that, a later Raise would call into a destroyed Probe.
    void Awake() override {
        Calls().push_back(gameObject()->name + ":Awake");
        Track(Ping().Subscribe([this] { Calls().push_back(gameObject()->name + ":ping"); }));
    }
    void Update() override { Calls().push_back(gameObject()->name + ":Update"); }
    void OnDisable() override { Calls().push_back(gameObject()->name + ":OnDisable"); }
    void OnDestroy() override { Calls().push_back(gameObject()->name + ":OnDestroy"); }
};

// A component whose fields point inside and outside its own subtree.
class Linker : public engine::Script {
public:
    int value = 0;
    std::vector<float> weights;
    engine::Ref<engine::GameObject> child;
    engine::Ref<Linker> peer;
    engine::Ref<engine::GameObject> outside;
    // Instantiate carries these fields into a copy, and scene or prefab data sets them by the same
    // names, as the Bells prefab below does with "value". Renaming one here means renaming it in
    // the data too.
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("value", value);
        v.Field("weights", weights);
        v.Field("child", child);
        v.Field("peer", peer);
        v.Field("outside", outside);
    }
};

// Destroys its targets in Update, then raises the ping.
class Killer : public engine::Script {
public:
    std::vector<engine::Ref<engine::GameObject>> targets;
    // Destroy only marks the targets, so they still exist when Raise follows in the same Update.
    // That gap is what the listener test needs: objects that are present but must no longer hear
    // the event.
    void Update() override {
        for (const auto& t : targets) engine::Destroy(t);
        Ping().Raise();
    }
};

// A listener that throws.
class Grumbler : public engine::Script {
public:
    void Awake() override {
        Track(Ping().Subscribe([] { throw std::runtime_error("grumble"); }));
    }
};

// Fields nested the ways data nests them: records, lists of records, call lists.
struct Link {
    std::string label;
    engine::Ref<engine::GameObject> target;
    std::vector<int> codes;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("label", label);
        v.Field("target", target);
        v.Field("codes", codes);
    }
};
// Covers field shapes that are harder to copy than plain values. The flags are a case of their own
// because std::vector<bool> hands out proxy objects instead of references to bool.
class Wiring : public engine::Script {
public:
    Link main;
    std::vector<Link> links;
    std::vector<bool> flags;
    engine::CallList onPress;
    // Empty, since the tests compare bound calls without firing them. It is registered with
    // ENGINE_METHOD so that a call can name it.
    void Press() {}
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("main", main);
        v.Field("links", links);
        v.Field("flags", flags);
        v.Field("onPress", onPress);
    }
};

class Keeper : public engine::Script {
public:
    int counter = 0;
    // Awake runs inside AddComponent on an active object, so the object is already kept by the
    // time the test sets counter.
    void Awake() override { engine::DontDestroyOnLoad(gameObject()); }
};

// Counts one tick each time it is resumed and has no end of its own, so it stops only when its
// owner does. The pointer must stay valid for as long as the routine can still be resumed.
engine::Routine Ticker(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await engine::NextFrame{};
    }
}

// Removes its own object at once when it wakes (or when enabled).
class SelfDestroyer : public engine::Script {
public:
    // Chooses the hook that removes the object: false for Awake, true for OnEnable. Awake reads it
    // first, so a copy or a loaded object reaches the OnEnable case only if the field was filled
    // in before Awake.
    bool inEnable = false;
    void VisitFields(engine::FieldVisitor& v) { v.Field("inEnable", inEnable); }
    void Awake() override {
        // Must stay the last use of this object, because the call removes the component whose
        // method is running.
        if (!inEnable) engine::DestroyImmediate(gameObject());
    }
    void OnEnable() override {
        if (inEnable) engine::DestroyImmediate(gameObject());
    }
};

class Values : public test::FieldProbe {};

} // namespace coreobj

// The strings are the names that scene and prefab JSON use for "type", and they also appear in the
// expected error texts, so they have to change together. The CoreObjTest prefix keeps this Probe
// apart from the one registered as CoreTest.Probe.
ENGINE_REGISTER_TYPE(coreobj::SelfDestroyer, "CoreObjTest.SelfDestroyer", engine::Script)
ENGINE_REGISTER_TYPE(coreobj::Values, "CoreObjTest.Values", engine::Script)

ENGINE_REGISTER_TYPE(coreobj::Probe, "CoreObjTest.Probe", engine::Script)
ENGINE_REGISTER_TYPE(coreobj::Linker, "CoreObjTest.Linker", engine::Script)
ENGINE_REGISTER_TYPE(coreobj::Keeper, "CoreObjTest.Keeper", engine::Script)
ENGINE_REGISTER_TYPE(coreobj::Wiring, "CoreObjTest.Wiring", engine::Script, ENGINE_METHOD(Press))
ENGINE_REGISTER_TYPE(coreobj::Killer, "CoreObjTest.Killer", engine::Script)
ENGINE_REGISTER_TYPE(coreobj::Grumbler, "CoreObjTest.Grumbler", engine::Script)

namespace {

using coreobj::SelfDestroyer;
using coreobj::Values;

using coreobj::Calls;
using engine::GameObject;
using engine::Ref;

class ObjectsTest : public engine::testing::EngineFixture {
protected:
    // The list is cleared after the base setup, so anything recorded up to that point is dropped
    // as well.
    void SetUp() override {
        EngineFixture::SetUp();
        Calls().clear();
    }
};

TEST_F(ObjectsTest, DestroyStopsCallbacksAtOnceAndRemovesAtEndOfFrame) {
    GameObject* parent = GameObject::Create("P");
    parent->AddComponent<coreobj::Probe>();
    GameObject* child = GameObject::Create("C");
    child->AddComponent<coreobj::Probe>();
    child->transform()->SetParent(parent->transform());
    Ref<GameObject> parentRef(parent), childRef(child);
    int ticks = 0;
    // The routine runs up to its first co_await inside StartRoutine, which gives tick 1. The Step
    // below gives tick 2. The Step after Destroy gives none, so the count ends at 2.
    parent->GetComponent<coreobj::Probe>()->StartRoutine(coreobj::Ticker(&ticks));
    EXPECT_EQ(ticks, 1);
    Step();
    Calls().clear();

    engine::Destroy(parent);
    engine::Destroy(parent); // idempotent
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    coreobj::Ping().Raise(); // listeners are released when marked: nobody hears it
    EXPECT_FALSE(coreobj::Ping().HasSubscribers());
    Step();
    // No Update appears although a frame ran, because marked objects get no further callbacks. The
    // parent goes before the child, each with OnDisable and then OnDestroy, and the second Destroy
    // adds nothing.
    EXPECT_THAT(Calls(), ElementsAre("P:OnDisable", "P:OnDestroy", "C:OnDisable", "C:OnDestroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(ticks, 2) << "the routine stops with its owner";
    Calls().clear();
    coreobj::Ping().Raise();
    EXPECT_TRUE(Calls().empty()) << "event tokens are released with the component";
    EXPECT_FALSE(coreobj::Ping().HasSubscribers());
    engine::Destroy(parentRef); // null: ignored
}

TEST_F(ObjectsTest, DestroyImmediateActsAtOnceAndComponentsCanGoAlone) {
    ExpectErrorLog("[Engine] Destroy: a Transform cannot be removed from 'H'");
    GameObject* g = GameObject::Create("G");
    auto* probe = g->AddComponent<coreobj::Probe>();
    Ref<coreobj::Probe> probeRef(probe);
    Ref<GameObject> ref(g);
    Calls().clear();
    engine::Destroy(probe);
    Step();
    EXPECT_THAT(Calls(), ElementsAre("G:OnDisable", "G:OnDestroy"));
    EXPECT_FALSE(probeRef);
    EXPECT_TRUE(ref);
    engine::DestroyImmediate(g);
    EXPECT_FALSE(ref);
    // The handle is already dead here, so the check is simply that destroying through it does no
    // harm.
    engine::DestroyImmediate(ref.Get());
    // The transform cannot be removed.
    GameObject* h = GameObject::Create("H");
    engine::Destroy(h->transform());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "a Transform cannot be removed"));
}

TEST_F(ObjectsTest, KeepAcrossLoadsSurvivesThreeReloadsAndOnlyForRoots) {
    WriteScene("Main", R"({"objects": [{"name": "Level", "components": [{"type": "CoreObjTest.Probe"}]}]})");
    LoadSceneNow("Main");
    GameObject* keeper = GameObject::Create("Keeper");
    auto* k = keeper->AddComponent<coreobj::Keeper>();
    k->counter = 7;
    Ref<coreobj::Keeper> keeperRef(k);
    // The child hangs under Level and so is not a root. DontDestroyOnLoad answers with a warning,
    // and the object stays part of the scene.
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(GameObject::Find("Level")->transform());
    engine::DontDestroyOnLoad(child);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "only works for root objects"));

    for (int i = 0; i < 3; ++i) {
        // The handle tells the old Level from its replacement, which has the same name. After the
        // reload the handle must be dead while Find returns a new object.
        Ref<GameObject> level(GameObject::Find("Level"));
        ASSERT_TRUE(level);
        // The reload is asked for here and carried out during the Step, so the handles are checked
        // after it.
        ASSERT_TRUE(engine::SceneManager::ReloadActiveScene());
        Step();
        EXPECT_FALSE(level) << "reload " << i;
        ASSERT_TRUE(keeperRef) << "reload " << i;
        EXPECT_EQ(keeperRef->counter, 7);
        EXPECT_EQ(keeperRef->gameObject()->scene(), engine::SceneManager::persistentScene());
        EXPECT_NE(GameObject::Find("Level"), nullptr);
    }
    EXPECT_EQ(engine::FindObjectOfType<coreobj::Keeper>(), keeperRef.Get());
    // The persistent scene holding the keeper is not counted, so Main is the one scene left even
    // after three reloads.
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
}

TEST_F(ObjectsTest, InstantiateCopiesSubtreeAndRemapsInternalReferences) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Root");
    GameObject* kid = GameObject::Create("Kid");
    kid->transform()->SetParent(root->transform());
    kid->transform()->SetLocalPosition({1, 2, 3});
    auto* a = root->AddComponent<coreobj::Linker>();
    auto* b = kid->AddComponent<coreobj::Linker>();
    a->value = 5;
    a->weights = {0.5f, 1.5f};
    // Root and Kid point at each other through peer. Whichever copy is made first refers to a
    // component whose copy does not exist yet, so that link can be resolved only once both are
    // there.
    a->child = kid;
    a->peer = b;
    a->outside = outside;
    b->peer = a;
    root->transform()->SetPosition({10, 0, 0});

    GameObject* copy = engine::Instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Root(Clone)");
    ASSERT_EQ(copy->transform()->childCount(), 1);
    GameObject* kidCopy = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(kidCopy->name, "Kid");
    EXPECT_EQ(kidCopy->transform()->localPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(copy->transform()->position(), engine::Vector3(10, 0, 0));
    auto* ac = copy->GetComponent<coreobj::Linker>();
    auto* bc = kidCopy->GetComponent<coreobj::Linker>();
    ASSERT_TRUE(ac && bc);
    EXPECT_EQ(ac->value, 5);
    EXPECT_EQ(ac->weights, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(ac->child.Get(), kidCopy);
    EXPECT_EQ(ac->peer.Get(), bc);
    EXPECT_EQ(bc->peer.Get(), ac);
    EXPECT_EQ(ac->outside.Get(), outside) << "references outside the subtree stay";
    EXPECT_NE(ac, a);

    // A component copy returns the copy's matching component, and Awake ran inside.
    Calls().clear();
    GameObject* p = GameObject::Create("P");
    auto* probe = p->AddComponent<coreobj::Probe>();
    // Drops "P:Awake" from the original, so the one entry checked below comes from the copy. It
    // reads "P(Clone):Awake", which shows that the copy has its new name before its Awake runs.
    Calls().clear();
    auto* probeCopy = engine::Instantiate(probe);
    ASSERT_NE(probeCopy, nullptr);
    EXPECT_EQ(probeCopy->gameObject()->name, "P(Clone)");
    EXPECT_THAT(Calls(), ElementsAre("P(Clone):Awake"));
}

// References inside records, lists of records and bound calls point into the copy;
// those that leave the subtree, and call arguments, stay as they were.
TEST_F(ObjectsTest, InstantiateRemapsReferencesInNestedFieldsAndCallLists) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Root");
    GameObject* kid = GameObject::Create("Kid");
    kid->transform()->SetParent(root->transform());
    auto* w = root->AddComponent<coreobj::Wiring>();
    auto* kidWiring = kid->AddComponent<coreobj::Wiring>();
    w->main = {"main", kid, {1, 2}};
    // One link points back to the root being copied and one leaves the subtree, so the same list
    // holds a reference that must change and one that must not.
    w->links = {{"in", root, {}}, {"out", outside, {7}}};
    w->flags = {true, false, true};
    // The first call has both its target and its object argument inside the subtree, and both are
    // remapped: kidWiring to the copied component, kid to kidCopy. The second has an outside
    // target and a plain number, which are carried over unchanged.
    w->onPress.Add(engine::Ref<engine::Object>(kidWiring), "Press", engine::Ref<engine::Object>(kid));
    w->onPress.Add(engine::Ref<engine::Object>(outside), "Press", std::int64_t{4});

    GameObject* copy = engine::Instantiate(root);
    ASSERT_NE(copy, nullptr);
    GameObject* kidCopy = copy->transform()->GetChild(0)->gameObject();
    auto* wc = copy->GetComponent<coreobj::Wiring>();
    ASSERT_NE(wc, nullptr);
    EXPECT_EQ(wc->main.label, "main");
    EXPECT_EQ(wc->main.target.Get(), kidCopy);
    EXPECT_EQ(wc->main.codes, (std::vector<int>{1, 2}));
    ASSERT_EQ(wc->links.size(), 2u);
    EXPECT_EQ(wc->links[0].target.Get(), copy);
    EXPECT_EQ(wc->links[1].target.Get(), outside);
    EXPECT_EQ(wc->links[1].codes, (std::vector<int>{7}));
    EXPECT_EQ(wc->flags, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(wc->onPress.size(), 2u);
    EXPECT_EQ(wc->onPress.calls[0].target.Get(), kidCopy->GetComponent<coreobj::Wiring>());
    EXPECT_EQ(wc->onPress.calls[0].method, "Press");
    const auto* arg = std::get_if<engine::Ref<engine::Object>>(&wc->onPress.calls[0].arg);
    ASSERT_NE(arg, nullptr);
    EXPECT_EQ(arg->Get(), kidCopy);
    EXPECT_EQ(wc->onPress.calls[1].target.Get(), outside);
    EXPECT_EQ(std::get<std::int64_t>(wc->onPress.calls[1].arg), 4);
    // The original is untouched.
    EXPECT_EQ(w->main.target.Get(), kid);
    // Remapping must write to the copy's call list alone. If the two shared their calls, the
    // original button would now act on the clone.
    EXPECT_EQ(w->onPress.calls[0].target.Get(), kidWiring);
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "")) << Errors();
}

TEST_F(ObjectsTest, FindsByNamePathTagAndType) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    b->transform()->SetParent(a->transform());
    GameObject* c = GameObject::Create("C");
    c->transform()->SetParent(b->transform());
    c->tag = "Player";
    c->AddComponent<coreobj::Probe>();
    EXPECT_EQ(GameObject::Find("C"), c);
    // A path without a leading slash may begin at any depth, so "B/C" matches although B sits
    // under A. A leading slash ties the first name to a root object, which is why "/A/B/C" is
    // found and "/B/C" is not.
    EXPECT_EQ(GameObject::Find("B/C"), c);
    EXPECT_EQ(GameObject::Find("/A/B/C"), c);
    EXPECT_EQ(GameObject::Find("/B/C"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), c);
    EXPECT_EQ(a->GetComponentInChildren<coreobj::Probe>(), c->GetComponent<coreobj::Probe>());
    // The search upwards starts at the object itself, so C's own transform is returned rather than
    // B's.
    EXPECT_EQ(c->GetComponentInParent<engine::Transform>(), c->transform());
    EXPECT_EQ(engine::CountObjectsOfType<engine::Script>(), 1) << "subclasses match";
    // Switching off B makes C inactive too, although C's own flag is untouched. The searches by
    // name and type then miss C unless inactive objects are asked for.
    b->SetActive(false);
    EXPECT_EQ(GameObject::Find("C"), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<coreobj::Probe>(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<coreobj::Probe>(true), nullptr);
    EXPECT_EQ(a->transform()->Find("B/C"), c->transform()) << "child paths include inactive objects";
    // Whichever call is evaluated first adds the component and the other must return that same
    // one, so the check holds in either order of evaluation.
    EXPECT_EQ(a->GetOrAddComponent<coreobj::Probe>(), a->GetOrAddComponent<coreobj::Probe>());
}

TEST_F(ObjectsTest, ReparentingKeepsWorldOrLocalValues) {
    ExpectErrorLog("[Engine] SetParent: 'P' cannot go under its own descendant 'P/C'");
    GameObject* p = GameObject::Create("P");
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetLocalEulerAngles({0, 0, 90});
    p->transform()->SetLocalScale({2, 2, 2});
    GameObject* c = GameObject::Create("C");
    c->transform()->SetPosition({10, 2, 0});
    c->transform()->SetParent(p->transform(), true);
    EXPECT_EQ(c->transform()->position(), engine::Vector3(10, 2, 0));
    // World (10,2,0) minus P's position is (0,2,0). Undoing the 90 degree turn about z gives
    // (2,0,0), and dividing by the scale of 2 gives (1,0,0). The world scale stays 1, as the local
    // scale becomes 0.5 under a parent of 2.
    EXPECT_EQ(c->transform()->localPosition(), engine::Vector3(1, 0, 0));
    EXPECT_EQ(c->transform()->lossyScale(), engine::Vector3(1, 1, 1));
    GameObject* d = GameObject::Create("D");
    d->transform()->SetLocalPosition({1, 0, 0});
    // With false the local values are kept and the world position moves instead. Local (1,0,0) is
    // scaled to (2,0,0), turned to (0,2,0) and shifted by P to (10,2,0), which is the spot where C
    // stands.
    d->transform()->SetParent(p->transform(), false);
    EXPECT_EQ(d->transform()->position(), engine::Vector3(10, 2, 0));
    EXPECT_EQ(p->transform()->InverseTransformPoint(engine::Vector3(10, 2, 0)), engine::Vector3(1, 0, 0));
    // Would make a loop in the tree, so it is refused with an error. C stays under P as child 0
    // with D after it, until D is moved to the front.
    p->transform()->SetParent(c->transform());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "own descendant"));
    EXPECT_EQ(c->transform()->GetSiblingIndex(), 0);
    d->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), d->transform());
}

// Listeners stop the moment their object is marked for destruction, not at the end of
// the frame; a listener that throws is logged with its owner and the others still hear.
TEST_F(ObjectsTest, MarkedListenersStopAtOnceAndAThrowingOneDoesNotSilenceTheRest) {
    ExpectErrorLog("[Engine] a listener of CoreObjTest.Grumbler on 'Grumbler' threw: grumb");
    // Creation order matters: Killer is made first, so its Update marks Doomed before Doomed's own
    // Update would come, and Grumbler subscribes ahead of the two Probes, so its exception is
    // thrown before the others are reached.
    GameObject* killer = GameObject::Create("Killer");
    auto* k = killer->AddComponent<coreobj::Killer>();
    GameObject::Create("Grumbler")->AddComponent<coreobj::Grumbler>();
    GameObject* doomed = GameObject::Create("Doomed");
    doomed->AddComponent<coreobj::Probe>();
    GameObject::Create("Hearer")->AddComponent<coreobj::Probe>();
    k->targets.emplace_back(doomed);
    Calls().clear();
    Step();
    // Killer marks Doomed and raises: Grumbler throws, Doomed is skipped and Hearer still hears.
    // Hearer then gets its Update, and Doomed is taken down at the end of the frame.
    EXPECT_THAT(Calls(), ElementsAre("Hearer:ping", "Hearer:Update", "Doomed:OnDisable", "Doomed:OnDestroy"));
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error, "a listener of CoreObjTest.Grumbler on 'Grumbler' threw: grumble"))
        << Errors();
    // An exception escaping from Raise would leave Killer's Update and be logged under Killer's
    // name, so the absence of that name shows that the event itself caught it.
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "Killer")) << "nothing is thrown into the raiser";
}

// Cached assets outlive Shutdown when a program skips it; their destructors run during
// static destruction and must find the engine's tables alive (the sanitizer build
// reports a use of freed memory as a failure here).
TEST_F(ObjectsTest, CachedAssetsDestroyedAtProcessExitFindTheTablesAlive) {
    WriteResource("Prefabs/Bells.json", R"({"root": {"name": "Bells",
        "components": [{"type": "CoreObjTest.Linker", "fields": {"value": 3}}],
        "children": [{"name": "Child", "components": [{"type": "CoreObjTest.Probe"}]}]}})");
    // The block runs in a child process, because it has to end the process to reach static
    // destruction. Code 3 tells a failed load from a crash, and _Exit leaves without running
    // static destructors. On the normal path a cached template, its copy and a started routine are
    // left for std::exit. The tick counter is static because automatic objects of the block are no
    // safe place for something the routine points to until the end.
    EXPECT_EXIT(
        {
            auto* tmpl = engine::Resources::Load<GameObject>("Prefabs/Bells");
            if (!tmpl) std::_Exit(3);
            GameObject* copy = engine::Instantiate(tmpl);
            static int ticks = 0;
            copy->GetComponentInChildren<coreobj::Probe>()->StartRoutine(coreobj::Ticker(&ticks));
            engine::Destroy(copy, 5.0f);
            Step();
            std::exit(0); // no Shutdown: scenes and cached assets die with the statics
        },
        ::testing::ExitedWithCode(0), "");
}

// A copy that removes itself while it is brought up is gone when Instantiate returns:
// the caller gets null, never a pointer to freed memory.
TEST_F(ObjectsTest, InstantiateOfACopyThatDestroysItselfReturnsNull) {
    for (const bool inEnable : {false, true}) {
        SCOPED_TRACE(inEnable ? "OnEnable" : "Awake");
        GameObject* original = GameObject::Create("Bomb");
        // Kept inactive while it is set up: on an active object AddComponent would run Awake at
        // once, and writing inEnable would then go through a pointer to a removed component.
        original->SetActive(false);
        original->AddComponent<SelfDestroyer>()->inEnable = inEnable;
        original->SetActive(true); // the original goes too
        ASSERT_EQ(GameObject::Find("Bomb"), nullptr);

        GameObject* holder = GameObject::Create("Holder");
        // The inactive holder keeps Bomb2 asleep while Bomb2's own flag stays on. The order
        // counts: it is parented before the component is added, otherwise it would wake and
        // vanish. Its copies do wake, which is what the calls below rely on.
        holder->SetActive(false);
        GameObject* inactive = GameObject::Create("Bomb2");
        inactive->transform()->SetParent(holder->transform());
        inactive->AddComponent<SelfDestroyer>()->inEnable = inEnable;
        const Ref<GameObject> holderRef(holder);

        EXPECT_EQ(engine::Instantiate(inactive), nullptr);
        EXPECT_EQ(engine::Instantiate(inactive, engine::Vector3{1, 2, 3}, engine::Quaternion::identity()), nullptr);
        // Here the result would be a component of the copy, which has gone together with its
        // object, so this form must notice the loss as well.
        auto* viaComponent = engine::Instantiate(inactive->GetComponent<SelfDestroyer>());
        EXPECT_EQ(viaComponent, nullptr);
        EXPECT_EQ(GameObject::Find("Bomb2(Clone)"), nullptr);
        engine::DestroyImmediate(holderRef.Get());
    }
    // The same while a scene comes up: the scene loads around the gap.
    WriteScene("Main", R"({"objects": [
        {"name": "Gone", "components": [{"type": "CoreObjTest.SelfDestroyer"}]},
        {"name": "AlsoGone", "components": [{"type": "CoreObjTest.SelfDestroyer", "fields": {"inEnable": true}}]},
        {"name": "Stays"}]})");
    engine::Scene* scene = LoadSceneNow("Main");
    ASSERT_NE(scene, nullptr);
    // Two of the three roots remove themselves, one in Awake and one in OnEnable, so only Stays is
    // left in the count.
    EXPECT_EQ(scene->rootCount(), 1);
    EXPECT_NE(GameObject::Find("Stays"), nullptr);
    Step(2);
}

// Destroy takes effect at the end of the frame; until then the object is whole, and a
// copy made of it meanwhile is a full copy that lives on.
TEST_F(ObjectsTest, InstantiateOfAnObjectBeingDestroyedCopiesItWhole) {
    GameObject* original = GameObject::Create("Enemy");
    original->transform()->SetLocalPosition({3, 0, 0});
    auto* values = original->AddComponent<Values>();
    // Set by hand so that the copy is shown to take the current value of the original and not a
    // default.
    values->limit = 7.5f;
    GameObject* child = GameObject::Create("Gun");
    child->transform()->SetParent(original->transform());
    child->AddComponent<Values>();
    Step();

    engine::Destroy(original);
    // The original is marked at this point but still whole. The copy must take over its values and
    // its child Gun without taking over the mark, so the Step below removes Enemy and leaves
    // copyRef alive.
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
TEST_F(ObjectsTest, InstantiateCopiesNonFiniteNumbersAndRawBytes) {
    GameObject* original = GameObject::Create("Limits");
    auto* values = original->AddComponent<Values>();
    values->limit = std::numeric_limits<float>::infinity();
    values->big = -std::numeric_limits<double>::infinity();
    // The length is given explicitly to make it four bytes: "ab" and the first two bytes of a
    // three-byte UTF-8 sequence. A copy that went through text might replace or reject that
    // unfinished tail.
    values->raw = std::string("ab\xE2\x82", 4); // cut in the middle of a character
    GameObject* copy = engine::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<Values>();
    ASSERT_NE(copied, nullptr);
    // std::isinf accepts either sign, so the comparison with zero is needed to show that the sign
    // survived too.
    EXPECT_TRUE(std::isinf(copied->limit) && copied->limit > 0);
    EXPECT_TRUE(std::isinf(copied->big) && copied->big < 0);
    EXPECT_EQ(copied->raw, values->raw);
    EXPECT_EQ(Errors(), "");
}

} // namespace
