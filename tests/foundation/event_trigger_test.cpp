// Triggers act at their chosen moment, the delayed ones once; the relays raise their
// scene-bound lists only for selected gestures, masked layers and matching objects.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Button.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "foundation/events/EventRelays.h"
#include "foundation/events/EventTrigger.h"
#include "tests/support/EngineFixture.h"

namespace triggertest {

// Replaces the action of the trigger with a count, so the tests see how often the chosen moment
// fired without binding a call list.
struct CountingTrigger : Tolvane::EventTrigger {
    int calls = 0;
    void CallEvent() override { ++calls; }
};

// The target of the bound lists.
struct Counter : engine::Script {
    int hits = 0;
    void Hit() { ++hits; }
};

// Opens the engine's contact calls to the test.
struct EnterProbe : Tolvane::EventTriggerOnTriggerEnter2D {
    using EventTriggerOnTriggerEnter2D::OnTriggerEnter2D;
};
// The using-declarations make the inherited handlers public here, so a test can call them directly
// and needs no physics step to produce a contact.
struct ContactProbe : Tolvane::Events::MonoBehaviourCollision2DHandler {
    using MonoBehaviourCollision2DHandler::OnCollisionEnter2D;
    using MonoBehaviourCollision2DHandler::OnTriggerEnter2D;
};

} // namespace triggertest

// Types are registered with their base. Counter also registers Hit, because the call lists refer
// to that method by its name as text; renaming it means changing Bind as well.
ENGINE_REGISTER_TYPE(triggertest::CountingTrigger, "Tests.CountingTrigger", Tolvane::EventTrigger)
ENGINE_REGISTER_TYPE(triggertest::Counter, "Tests.TriggerCounter", engine::Script, ENGINE_METHOD(Hit))
ENGINE_REGISTER_TYPE(triggertest::EnterProbe, "Tests.EnterProbe", Tolvane::EventTriggerOnTriggerEnter2D)
ENGINE_REGISTER_TYPE(triggertest::ContactProbe, "Tests.ContactProbe", Tolvane::Events::MonoBehaviourCollision2DHandler)

namespace triggertest {
namespace {

using Moment = Tolvane::EventTrigger::PelluxEvent;
using namespace engine;

class EventTriggerTest : public engine::testing::EngineFixture {
protected:
    // Builds the trigger on an inactive object and activates it last. The fields are therefore set
    // before the component is first enabled; otherwise the Enabled moment would pass while the
    // target event still had its default. The button, if wanted, is added before the trigger so
    // that it is present on activation.
    CountingTrigger* Make(Moment moment, float seconds = 0, int frames = 0, bool button = false) {
        GameObject* g = GameObject::Create("Trigger");
        g->SetActive(false);
        if (button) g->AddComponent<Button>();
        auto* t = g->AddComponent<CountingTrigger>();
        t->_targetEvent = moment;
        t->_afterSeconds = seconds;
        t->_afterFrames = frames;
        g->SetActive(true);
        return t;
    }
    // Created on first use and then shared by the lists bound in a test. Tests with several cases
    // reset hits instead of making a new counter.
    Counter* counter() {
        if (!counter_) counter_ = GameObject::Create("Counter")->AddComponent<Counter>();
        return counter_;
    }
    void Bind(CallList& list) { list.Add(Ref<Object>(counter()), "Hit"); }
    Collider2D* Other(const std::string& name, const std::string& tag = "Untagged", int layer = 0) {
        GameObject* g = GameObject::Create(name);
        g->tag = tag;
        g->SetLayer(layer);
        return g->AddComponent<BoxCollider2D>();
    }
    Counter* counter_ = nullptr;
};

TEST_F(EventTriggerTest, EachMomentActsOnItsOwnSchedule) {
    // The three expected numbers are running totals after 1, 3 and 6 frames, because the steps of
    // 1, 2 and 3 frames add up. A delay of 0.03 s is longer than one frame of about 0.0167 s but
    // shorter than two, so it is still pending after the first check and done by the second. A
    // delay of three frames has not acted after the third frame but has by the sixth.
    struct Case {
        const char* what;
        Moment moment;
        float seconds;
        int frames;
        int afterFirstFrame, afterThreeFrames, afterSixFrames;
    };
    // Frames are 1/60 s; the first Step runs the first frame.
    const Case cases[] = {
        {"first run", Moment::FirstRun, 0, 0, 1, 1, 1},
        {"each frame", Moment::EachFrame, 0, 0, 1, 3, 6},
        {"after each frame", Moment::AfterEachFrame, 0, 0, 1, 3, 6},
        {"zero seconds act on the first frame", Moment::CallAfterSeconds, 0, 0, 1, 1, 1},
        {"a delay in real time acts once", Moment::CallAfterSeconds, 0.03f, 0, 0, 1, 1},
        {"zero frames never act", Moment::CallAfterFrames, 0, 0, 0, 0, 0},
        {"three frames act once", Moment::CallAfterFrames, 0, 3, 0, 0, 1},
        {"a moment that never comes", Moment::JointBroken, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountingTrigger* t = Make(c.moment, c.seconds, c.frames);
        Step(1);
        EXPECT_EQ(t->calls, c.afterFirstFrame);
        Step(2);
        EXPECT_EQ(t->calls, c.afterThreeFrames);
        Step(3);
        EXPECT_EQ(t->calls, c.afterSixFrames);
        // The Step after Destroy lets the removal take effect before the next case creates its own
        // trigger.
        Destroy(t->gameObject());
        Step();
    }
}

TEST_F(EventTriggerTest, EnablingClickingAndDestroyingAreMoments) {
    CountingTrigger* enabled = Make(Moment::Enabled);
    // No Step is needed: the activation at the end of Make raises the Enabled moment at once.
    EXPECT_EQ(enabled->calls, 1);
    enabled->gameObject()->SetActive(false);
    enabled->gameObject()->SetActive(true);
    EXPECT_EQ(enabled->calls, 2) << "every enabling";

    CountingTrigger* click = Make(Moment::OnClick, 0, 0, true);
    // Runs a first frame before the clicks, so the trigger has started by the time the button is
    // pressed.
    Step();
    click->GetComponent<Button>()->Click();
    click->GetComponent<Button>()->Click();
    EXPECT_EQ(click->calls, 2);
    // A click trigger on an object without a Button must survive its first frame and simply never
    // act.
    CountingTrigger* noButton = Make(Moment::OnClick);
    Step();
    EXPECT_EQ(noButton->calls, 0);

    // Static for two reasons: a local class cannot use the automatic variables of the function
    // around it, and the count must still be readable after the component is gone. It is set to 0
    // below because a static keeps its value if the test runs again in the same process.
    static int destroyedCalls;
    struct OnDestroyed : Tolvane::EventTrigger {
        void CallEvent() override { ++destroyedCalls; }
    };
    destroyedCalls = 0;
    GameObject* g = GameObject::Create("Doomed");
    auto* doomed = g->AddComponent<OnDestroyed>();
    doomed->_targetEvent = Moment::Destroyed;
    // Reports a moment other than the chosen one by hand. The count must stay 0, which shows that
    // the filter sits in CheckCallEvent itself.
    doomed->CheckCallEvent(Moment::Disabled);
    Step();
    EXPECT_EQ(destroyedCalls, 0) << "only its own moment";
    Destroy(g);
    Step();
    EXPECT_EQ(destroyedCalls, 1);
}

TEST_F(EventTriggerTest, EnterTriggerMatchesTagAndNameAndActsOncePerChoice) {
    struct Case {
        const char* what;
        const char* tag;
        const char* name;
        bool once;
        int hits;
    };
    // Entries: "Ink" tagged Player, "Ink" untagged, "Rock" tagged Player, then "Ink"/Player again.
    const Case cases[] = {
        {"any object, once", "", "", true, 1},       {"any object, each time", "", "", false, 4},
        {"tag only", "Player", "", false, 3},        {"name only, exact", "", "Ink", false, 3},
        {"tag and name", "Player", "Ink", false, 2}, {"a name differing in case never matches", "", "ink", false, 0},
    };
    // The same four colliders serve all cases. The tag Player fits the first, third and fourth,
    // the name Ink fits the first, second and fourth, and both together fit the first and fourth,
    // hence 3, 3 and 2 hits.
    Collider2D* entries[] = {Other("Ink", "Player"), Other("Ink"), Other("Rock", "Player"), Other("Ink", "Player")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        counter()->hits = 0;
        auto* probe = GameObject::Create("Area")->AddComponent<EnterProbe>();
        probe->_tag = c.tag;
        probe->_objectName = c.name;
        probe->_triggerOnce = c.once;
        Bind(probe->_triggered);
        for (Collider2D* e : entries) probe->OnTriggerEnter2D(e);
        EXPECT_EQ(counter()->hits, c.hits);
        // Switching the object off and on again must not rearm a probe that acts once. The first
        // entry matched before, yet entering again leaves the count at 1.
        probe->gameObject()->SetActive(false);
        probe->gameObject()->SetActive(true);
        if (c.once) {
            probe->OnTriggerEnter2D(entries[0]);
            EXPECT_EQ(counter()->hits, 1) << "re-enabling does not clear the spent flag";
        }
    }
}

TEST_F(EventTriggerTest, ClickRelayRaisesOnlyItsSelectedGestures) {
    using Tolvane::Events::MonoClickType;
    auto* relay = GameObject::Create("Relay")->AddComponent<Tolvane::Events::MonoBehaviourClickHandler>();
    // All six lists are bound to the same counter, so a gesture that slips past the selection
    // shows up as an extra hit.
    for (CallList* l : {&relay->onPointerClick, &relay->onPointerDown, &relay->onPointerUp, &relay->onPointerEnter,
                        &relay->onPointerExit, &relay->onDrag})
        Bind(*l);
    // The selection is a set of bits. The values are combined as int and cast back, and three of
    // the six gestures are chosen, which gives the final count of 3.
    relay->selectedClickEvents = static_cast<MonoClickType>(int(MonoClickType::PointerClick) |
                                                            int(MonoClickType::PointerUp) | int(MonoClickType::Drag));
    PointerEventData data(EventSystem::current());
    relay->OnPointerDown(data);
    relay->OnPointerEnter(data);
    relay->OnPointerExit(data);
    EXPECT_EQ(counter()->hits, 0) << "unselected gestures are ignored though bound";
    relay->OnPointerUp(data);
    relay->OnPointerClick(data);
    relay->OnDrag(data);
    EXPECT_EQ(counter()->hits, 3);
}

TEST_F(EventTriggerTest, ContactRelayHonoursTheLayerMaskOnly) {
    auto* relay = GameObject::Create("Relay")->AddComponent<ContactProbe>();
    Bind(relay->triggerEnter2D);
    Bind(relay->collisionEnter2D);
    relay->selectedCollisionEvents = Tolvane::Events::MonoCollisionType::None; // kept for editing only
    // Bit n of the mask stands for layer n, so layers 8 and 3 pass. Layer 9 lies next to a set bit
    // and catches a shift that is off by one.
    relay->collisionMask = (1 << 8) | (1 << 3);
    struct Case {
        int layer;
        bool inMask;
    };
    for (const Case c : {Case{8, true}, Case{3, true}, Case{0, false}, Case{9, false}, Case{31, false}}) {
        SCOPED_TRACE(c.layer);
        counter()->hits = 0;
        Collider2D* other = Other("Other", "Untagged", c.layer);
        relay->OnTriggerEnter2D(other);
        Collision2D contact;
        // Only the gameObject of the hand-made contact is filled in; the relay needs no more than
        // that to find the layer. A layer in the mask gives 2 hits, one from the trigger and one
        // from the collision.
        contact.gameObject = other->gameObject();
        relay->OnCollisionEnter2D(contact);
        EXPECT_EQ(counter()->hits, c.inMask ? 2 : 0);
    }
    // In a 32-bit int this is the sign bit, so the mask is negative. A check that asks for a
    // result greater than zero, rather than different from zero, would lose layer 31.
    relay->collisionMask = 1 << 31;
    counter()->hits = 0;
    relay->OnTriggerEnter2D(Other("High", "Untagged", 31));
    EXPECT_EQ(counter()->hits, 1) << "the top bit of the mask counts too";
}

TEST_F(EventTriggerTest, LifeCycleRelayRaisesEachBoundMomentAndCanBeCleared) {
    GameObject* g = GameObject::Create("Relay");
    // The relay is added while the object is inactive, so that the lists are bound before the
    // created and enabled moments are raised.
    g->SetActive(false);
    auto* relay = g->AddComponent<Tolvane::Events::MonoBehaviourEventHandler>();
    for (CallList* l : {&relay->onCreated, &relay->onEnabled, &relay->onFirstRun, &relay->onFrame, &relay->onAfterFrame,
                        &relay->onDisabled})
        Bind(*l);
    g->SetActive(true); // created, enabled
    EXPECT_EQ(counter()->hits, 2);
    Step(); // first run, frame, after frame
    EXPECT_EQ(counter()->hits, 5);
    g->SetActive(false);
    EXPECT_EQ(counter()->hits, 6);
    // With the lists still bound, the activation and the frame below would add at least the
    // enabled, frame and after-frame hits. The total staying at 6 shows that they were emptied.
    relay->RemoveAllListeners();
    g->SetActive(true);
    Step();
    EXPECT_EQ(counter()->hits, 6);
}

} // namespace
} // namespace triggertest
