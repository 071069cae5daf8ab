// Delayed and repeated calls by bound method name, and messages by name.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Invoke.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace callstest {

// Counts per instance and across all instances. The static count can still be read once the Bell
// itself has been destroyed, when `rings` no longer can.
class Bell : public engine::Script {
public:
    static inline int allRings = 0;
    int rings = 0;
    int wakes = 0;
    void Ring() {
        ++rings;
        ++allRings;
    }
    void SingletonAwake() { ++wakes; }
};

// Binds no methods, so SendMessage has a component on the object that it must pass over.
class Quiet : public engine::Script {};

// Counts the calls of a method bound by name; can remove itself from Update.
class Chime : public engine::Script {
public:
    // Handed out by reference so a test can reset it, and kept outside the instances because each
    // Chime is destroyed before its count is checked.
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

} // namespace callstest

// Binding is what makes the string "Ring" usable in Invoke. A name that is not bound is logged as
// an error, as UnknownMethodIsLogged shows.
ENGINE_REGISTER_TYPE(callstest::Chime, "Tests.Chime", engine::Script, ENGINE_METHOD(Ring))

ENGINE_REGISTER_TYPE(callstest::Bell, "Tests.Bell", engine::Script, ENGINE_METHOD(Ring), ENGINE_METHOD(SingletonAwake))
ENGINE_REGISTER_TYPE(callstest::Quiet, "Tests.Quiet", engine::Script)

namespace {

using engine::GameObject;
using engine::Ref;

class CallsByNameTest : public engine::testing::EngineFixture {};

TEST_F(CallsByNameTest, InvokeRunsAfterScaledDelayAndCanBeCancelled) {
    auto* bell = engine::GameObject::Create("Bell")->AddComponent<callstest::Bell>();
    bell->Invoke("Ring", 0.5f);
    EXPECT_TRUE(bell->IsInvoking("Ring"));
    Step(20, 0.02); // 0.4 s
    EXPECT_EQ(bell->rings, 0);
    // Brings the total to 0.6 s, past the 0.5 s delay.
    Step(10, 0.02);
    EXPECT_EQ(bell->rings, 1);
    // A call made once leaves the pending list when it has run, so nothing is left to cancel.
    EXPECT_FALSE(bell->IsInvoking());

    engine::Time::SetTimeScale(0.0f);
    bell->Invoke("Ring", 0.1f);
    Step(30, 0.02);
    EXPECT_EQ(bell->rings, 1) << "scaled time: nothing while frozen";
    // Cancelled while time still stands at scale 0. Left pending, the call would fall due within
    // the 0.6 s that follow and raise the count to 2.
    bell->CancelInvoke("Ring");
    engine::Time::SetTimeScale(1.0f);
    Step(30, 0.02);
    EXPECT_EQ(bell->rings, 1);
}

TEST_F(CallsByNameTest, InvokeRepeatingStopsWithItsObject) {
    auto* go = engine::GameObject::Create("Bell");
    auto* bell = go->AddComponent<callstest::Bell>();
    // The static count carries over from other tests in the same process, so it starts again from
    // zero here.
    callstest::Bell::allRings = 0;
    bell->InvokeRepeating("Ring", 0.1f, 0.1f);
    Step(26, 0.02); // 0.52 s: rings at 0.1 .. 0.5
    EXPECT_EQ(bell->rings, 5);
    // From here on `bell` must not be touched, which is why the last count is read from the static
    // member.
    engine::Destroy(go);
    Step(30, 0.02);
    EXPECT_EQ(callstest::Bell::allRings, 5) << "no ring after the object is gone";
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, ""));
}

TEST_F(CallsByNameTest, SendMessageReachesOnlyComponentsWithTheMethod) {
    auto* go = engine::GameObject::Create("Singletons");
    go->AddComponent<callstest::Quiet>();
    auto* bell = go->AddComponent<callstest::Bell>();
    // The result is the number of components that received the message: 1, since Quiet has no such
    // method.
    EXPECT_EQ(go->SendMessage("SingletonAwake"), 1);
    EXPECT_EQ(go->SendMessage("SingletonStart"), 0) << "no receiver is not an error";
    EXPECT_EQ(bell->wakes, 1);
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, ""));
}

TEST_F(CallsByNameTest, UnknownMethodIsLogged) {
    ExpectErrorLog("[Engine] Invoke: Tests.Bell on 'Bell' has no bound method 'Missing' (r");
    auto* bell = engine::GameObject::Create("Bell")->AddComponent<callstest::Bell>();
    bell->Invoke("Missing", 0.0f);
    Step(2);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Missing")) << Errors();
}

// CancelInvoke() cancels the script's own calls by name, never a pending timed
// Destroy of the same script or its object.
TEST_F(CallsByNameTest, CancelInvokeLeavesAPendingTimedDestroy) {
    auto* bell = engine::GameObject::Create("Bell")->AddComponent<callstest::Bell>();
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    auto* other = holder->AddComponent<callstest::Bell>();
    // A Ref gives null once its target is destroyed, so it can be asked after the timed Destroy,
    // where the raw pointers would dangle.
    const engine::Ref<callstest::Bell> bellRef(bell);
    const engine::Ref<engine::GameObject> holderRef(holder);
    const int ringsBefore = callstest::Bell::allRings;
    bell->Invoke("Ring", 0.1f);
    // One timed Destroy aims at the script and the other at a whole object, because CancelInvoke
    // must leave both kinds alone. `other` has no calls of its own to cancel.
    engine::Destroy(bell, 0.2f);
    engine::Destroy(holder, 0.2f);
    EXPECT_TRUE(bell->IsInvoking());
    bell->CancelInvoke();
    other->CancelInvoke();
    EXPECT_FALSE(bell->IsInvoking()) << "a timed Destroy is not one of its calls by name";
    // Long enough for both times to pass: the cancelled ring at 0.1 s, which must not happen, and
    // the two destroys at 0.2 s, which must.
    Step(15, 0.02); // 0.3 s
    EXPECT_EQ(bellRef.Get(), nullptr);
    EXPECT_EQ(holderRef.Get(), nullptr);
    EXPECT_EQ(callstest::Bell::allRings, ringsBefore) << "the cancelled call stays cancelled";
}

// Destroy stops a script's callbacks at once, delayed calls by name included: a call
// that falls due later in the same frame does not reach it.
TEST_F(CallsByNameTest, DestroyCancelsDelayedCallsAtOnce) {
    for (const bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject ? "object" : "script");
        callstest::Chime::rings() = 0;
        auto* bell = GameObject::Create("Bell")->AddComponent<callstest::Chime>();
        // One single and one repeating call, since both kinds have to be dropped by the destroy.
        bell->Invoke("Ring", 0.01f);
        bell->InvokeRepeating("Ring", 0.01f, 0.01f);
        EXPECT_TRUE(bell->IsInvoking());
        // Both calls fall due in the frame whose Update destroys.
        (wholeObject ? bell->destroyObject : bell->destroySelf) = true;
        // Moves the clock past the 0.01 s delay and then runs exactly one frame. Update comes
        // before delayed calls in a frame, so the destroy happens while both calls are due but
        // have not run.
        clock().Advance(0.02);
        engine::Engine::Step();
        EXPECT_EQ(callstest::Chime::rings(), 0);
        // Checks the queue itself, not just the missing rings: an entry left behind would also
        // carry over into the second round of the loop.
        EXPECT_EQ(engine::DelayedCalls::Main().Count(), 0u);
    }
    EXPECT_EQ(Errors(), "");
}

} // namespace
