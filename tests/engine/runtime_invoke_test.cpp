/*
 * Checks when DelayedCalls runs its scheduled callbacks, and when it drops them, as the fixture
 * steps whole frames. Callbacks record the frame number or an order marker, and the tests compare
 * these with the expected frames. With the default step of 0.05 s at scale 1, a delay of 0.1 s
 * falls due on frame 2. The scheduler is reached through one shared accessor, so a test that runs
 * several cases clears it and resets the time between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Invoke.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/runtime_fixture.h"

namespace {

using engine::DelayedCalls;
using engine::Ref;
using engine::Time;
using runtime_test::RuntimeTest;

class DelayedCallsTest : public RuntimeTest {
protected:
    DelayedCalls& calls() { return DelayedCalls::Main(); }
    std::vector<int> frames; // frame of each call
    // The returned callback captures the fixture, so it may only run while the test object is
    // alive.
    std::function<void()> Record() {
        return [this] { frames.push_back(Time::frameCount()); };
    }
};

TEST_F(DelayedCallsTest, OneShotAndRepeatingCallsFollowScaledTime) {
    struct Case {
        float scale;
        std::vector<int> once;      // Schedule(0.2)
        std::vector<int> repeating; // Schedule(0.1, rate 0.2)
    };
    // Frames of 0.05 s, 10 frames.
    for (const Case& c : {Case{0.0f, {}, {}}, Case{1.0f, {4}, {2, 6, 10}}, Case{2.0f, {2}, {1, 3, 5, 7, 9}}}) {
        SCOPED_TRACE(c.scale);
        Time::ResetForTests();
        calls().Clear();
        Time::SetTimeScale(c.scale);
        engine::Object owner;
        std::vector<int> once;
        std::vector<int> repeating;
        calls().Schedule(
            Ref<engine::Object>(&owner), "Once", [&] { once.push_back(Time::frameCount()); }, 0.2f);
        calls().Schedule(
            Ref<engine::Object>(&owner), "Again", [&] { repeating.push_back(Time::frameCount()); }, 0.1f, 0.2f);
        Frames(10);
        EXPECT_EQ(once, c.once);
        EXPECT_EQ(repeating, c.repeating);
        // A one-shot call is forgotten once it has run, so it is still pending only where time
        // stood still.
        EXPECT_EQ(calls().IsInvoking(owner.GetInstanceID(), "Once"), c.scale == 0.0f);
        EXPECT_TRUE(calls().IsInvoking(owner.GetInstanceID(), "Again"));
        // The repeating call is still scheduled and its callback refers to locals of this
        // iteration, so it must go before they do.
        calls().Clear();
    }
}

TEST_F(DelayedCallsTest, ZeroDelayRunsOnTheNextFrame) {
    calls().Schedule(nullptr, "Now", Record(), 0.0f);
    EXPECT_TRUE(frames.empty());
    Frames(2);
    // The call is not made inside Schedule, and with no repeat rate it does not run again on the
    // second frame.
    EXPECT_EQ(frames, (std::vector<int>{1}));
}

TEST_F(DelayedCallsTest, CancelByNameOrOwnerAndIsInvoking) {
    engine::Object a;
    engine::Object b;
    const int ida = a.GetInstanceID();
    calls().Schedule(Ref<engine::Object>(&a), "Fire", Record(), 0.1f);
    calls().Schedule(Ref<engine::Object>(&a), "Other", Record(), 0.1f);
    calls().Schedule(Ref<engine::Object>(&b), "Fire", Record(), 0.1f);
    EXPECT_TRUE(calls().IsInvoking(ida, "Fire"));
    // Cancelling needs both owner and name to match: the other name on this owner and the same
    // name on the other owner stay scheduled.
    calls().Cancel(ida, "Fire");
    EXPECT_FALSE(calls().IsInvoking(ida, "Fire"));
    EXPECT_TRUE(calls().IsInvoking(ida, "Other"));
    EXPECT_TRUE(calls().IsInvoking(b.GetInstanceID(), "Fire"));
    calls().CancelAll(ida);
    EXPECT_FALSE(calls().IsInvoking(ida));
    Frames(4);
    EXPECT_EQ(frames.size(), 1u); // b's call only
}

TEST_F(DelayedCallsTest, CallsOfADestroyedOwnerAreDropped) {
    auto owner = std::make_unique<engine::Object>();
    calls().Schedule(Ref<engine::Object>(owner.get()), "Fire", Record(), 0.1f, 0.1f);
    Frames(2);
    EXPECT_EQ(frames.size(), 1u);
    // The call would have repeated on frames 4 and 6. The count of 0 shows that its entry is
    // removed, not merely skipped.
    owner.reset();
    Frames(4);
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_EQ(calls().Count(), 0u);
}

TEST_F(DelayedCallsTest, CallbacksMayScheduleAndCancelDuringAdvance) {
    engine::Object owner;
    const int id = owner.GetInstanceID();
    std::vector<int> order;
    calls().Schedule(
        Ref<engine::Object>(&owner), "First",
        [&] {
            order.push_back(1);
            calls().Cancel(id, "Second"); // due in this frame too, but cancelled first
            for (int i = 0; i < 20; ++i)
                calls().Schedule(
                    Ref<engine::Object>(&owner), "Late", [&] { order.push_back(3); }, 0.0f);
        },
        0.1f);
    calls().Schedule(
        Ref<engine::Object>(&owner), "Second", [&] { order.push_back(2); }, 0.1f);
    Frames(2);
    EXPECT_EQ(order, (std::vector<int>{1}));
    // The 20 calls had no delay but were scheduled during frame 2's advance, so they wait for
    // frame 3: 1 + 20 = 21 entries.
    Frame();
    EXPECT_EQ(order.size(), 21u);
}

TEST_F(DelayedCallsTest, ThrowingCallIsLoggedAndCancelled) {
    ExpectErrorLog("Invoke of Broken failed: bad");
    engine::LogCapture log;
    engine::Object owner;
    int attempts = 0;
    calls().Schedule(
        Ref<engine::Object>(&owner), "Broken",
        [&] {
            ++attempts;
            throw std::runtime_error("bad");
        },
        0.0f, 0.05f);
    calls().Schedule(nullptr, "Fine", Record(), 0.0f);
    Frames(3);
    // The repeat rate of 0.05 s would have given three runs in three frames, but the throw cancels
    // the call after its first. The other call due on that frame still runs.
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Invoke of Broken failed: bad"));
    EXPECT_FALSE(calls().IsInvoking(owner.GetInstanceID(), "Broken"));
    EXPECT_EQ(frames, (std::vector<int>{1}));
}

} // namespace
