/*
 * Checks in which frame, and in what order, RoutineScheduler resumes coroutines for each kind of
 * wait, and how routines end: by finishing, being stopped, throwing or losing their owner. Start
 * runs a routine up to its first real wait before returning, and later steps happen in passes made
 * while the fixture steps frames. Routines write "label@frame" entries into a trace that the tests
 * compare whole, so order and frame are checked together. Test code that must act inside a frame
 * goes through the fixture's update callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "tests/engine/runtime_fixture.h"

namespace {

using engine::Ref;
using engine::Routine;
using engine::RoutineHandle;
using engine::Time;
using runtime_test::RuntimeTest;

class RoutineTest : public RuntimeTest {
protected:
    // Records the frame in which a routine reached each point.
    std::vector<std::string> trace;
    void Mark(const std::string& what) { trace.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

// Sets a flag when the coroutine frame is destroyed.
struct FrameProbe {
    // Must point to a flag that outlives the coroutine frame, since the destructor always writes
    // through it.
    bool* destroyed;
    ~FrameProbe() { *destroyed = true; }
};

// Each wait in one routine: "before" at the start, "after" once resumed.
template <class Wait> Routine WaitThenMark(std::vector<std::string>* trace, Wait wait) {
    trace->push_back("before@" + std::to_string(Time::frameCount()));
    // The wait is a parameter, so it lives in the coroutine frame. The trace is only a pointer,
    // and its vector must outlast the routine.
    co_await std::move(wait);
    trace->push_back("after@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
    bool done = false;
    // A lambda coroutine reads its captures from the closure object, not from its own frame. The
    // closure therefore needs a name and must live as long as the routine may resume; calling a
    // temporary lambda would leave the captures dangling at the first wait.
    auto body = [&]() -> Routine {
        done = true;
        co_return;
    };
    RoutineHandle handle = scheduler().Start(body());
    EXPECT_TRUE(done);
    EXPECT_FALSE(handle.IsRunning());
    // A handle to a finished routine is not running but is not empty either: empty means that it
    // never referred to a routine.
    EXPECT_FALSE(handle.IsEmpty());
    EXPECT_EQ(scheduler().RunningCount(), 0u);

    RoutineHandle waiting = scheduler().Start(WaitThenMark(&trace, engine::NextFrame()));
    EXPECT_EQ(trace, (std::vector<std::string>{"before@0"}));
    EXPECT_TRUE(waiting.IsRunning());
    EXPECT_EQ(scheduler().RunningCount(), 1u);
}

TEST_F(RoutineTest, FrameWaitsResumeAfterExactlyThatManyFrames) {
    struct Case {
        int frames;
        int resumedAt;
    };
    // Counts of zero or less do not suspend at all, so the routine passes the wait inside Start
    // and marks frame 0.
    for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{1, 1}, Case{3, 3}}) {
        SCOPED_TRACE(c.frames);
        trace.clear();
        Time::ResetForTests();
        scheduler().Start(WaitThenMark(&trace, engine::WaitForFrames(c.frames)));
        Frames(5);
        EXPECT_EQ(trace, (std::vector<std::string>{"before@0", "after@" + std::to_string(c.resumedAt)}));
    }
    // co_yield nullptr is the next frame too.
    trace.clear();
    Time::ResetForTests();
    auto yielding = [&]() -> Routine {
        co_yield nullptr;
        Mark("yield");
    };
    scheduler().Start(yielding());
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"yield@1"}));
}

TEST_F(RoutineTest, SecondsWaitsFollowScaledOrRealTime) {
    struct Case {
        float scale;
        const char* scaledResume; // frames of 0.05 s; "" = never
        const char* realResume;
    };
    // At 0.05 s a frame, 0.2 s takes 4 frames in real time whatever the scale. Scaled time needs 4
    // frames at scale 1 and 2 frames at scale 2, and never gets there at scale 0.
    for (const Case& c :
         {Case{0.0f, "", "after@4"}, Case{1.0f, "after@4", "after@4"}, Case{2.0f, "after@2", "after@4"}}) {
        SCOPED_TRACE(c.scale);
        Time::ResetForTests();
        Time::SetTimeScale(c.scale);
        std::vector<std::string> scaled;
        std::vector<std::string> real;
        scheduler().Start(WaitThenMark(&scaled, engine::WaitForSeconds(0.2f)));
        scheduler().Start(WaitThenMark(&real, engine::WaitForSecondsRealtime(0.2f)));
        Frames(40);
        // A routine that never resumed has left only its "before" entry, so the second one is read
        // only when it exists.
        EXPECT_EQ(scaled.size(), std::string(c.scaledResume).empty() ? 1u : 2u);
        if (scaled.size() == 2) {
            EXPECT_EQ(scaled[1], c.scaledResume);
        }
        ASSERT_EQ(real.size(), 2u);
        EXPECT_EQ(real[1], c.realResume);
        // At scale 0 the scaled routine is still waiting and holds a pointer to this iteration's
        // vector, so it has to be stopped before the vector goes.
        scheduler().StopAll();
    }
}

TEST_F(RoutineTest, ZeroSecondWaitResumesOnTheNextPassEvenAtScaleZero) {
    Time::SetTimeScale(0.0f);
    // A wait of zero seconds is due without scaled time moving, yet it still suspends: it resumes
    // on frame 1 and not inside Start.
    scheduler().Start(WaitThenMark(&trace, engine::WaitForSeconds(0.0f)));
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"before@0", "after@1"}));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameOnlyWhenItBeganBeforeThePass) {
    auto twice = [&]() -> Routine {
        co_await engine::WaitForEndOfFrame();
        Mark("eof1");
        co_await engine::WaitForEndOfFrame(); // began inside the pass: next frame's
        Mark("eof2");
    };
    // The routine starts from Update, ahead of frame 2's end-of-frame pass, so its first wait ends
    // in that same frame. The frame check makes it start only once.
    update = [&] {
        if (Time::frameCount() == 2) scheduler().Start(twice());
    };
    Frames(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"eof1@2", "eof2@3"}));
}

TEST_F(RoutineTest, PredicateWaitsAreCheckedAtOnceThenAfterEachUpdate) {
    bool flag = false;
    scheduler().Start(WaitThenMark(&trace, engine::WaitUntil([&] { return flag; })));
    std::vector<std::string> whileTrace;
    scheduler().Start(WaitThenMark(&whileTrace, engine::WaitWhile([&] { return !flag; })));
    std::vector<std::string> already;
    scheduler().Start(WaitThenMark(&already, engine::WaitUntil([] { return true; })));
    EXPECT_EQ(already, (std::vector<std::string>{"before@0", "after@0"}));
    update = [&] {
        // Predicates are checked after Update, so a flag set here in frame 3 is seen in frame 3
        // and not a frame later.
        if (Time::frameCount() == 3) flag = true;
    };
    Frames(5);
    EXPECT_EQ(trace, (std::vector<std::string>{"before@0", "after@3"}));
    EXPECT_EQ(whileTrace, (std::vector<std::string>{"before@0", "after@3"}));
}

TEST_F(RoutineTest, OperationWaitEndsWhenTheOperationIsDone) {
    auto op = std::make_shared<engine::AsyncOperation>();
    scheduler().Start(WaitThenMark(&trace, op));
    update = [&] {
        // Completed from Update, the operation is seen by the check that follows in the same
        // frame, so the routine resumes on frame 2.
        if (Time::frameCount() == 2) op->Complete();
    };
    Frames(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"before@0", "after@2"}));

    std::vector<std::string> none;
    // Awaiting a null operation does not wait: both entries are there without a single frame
    // having been stepped.
    scheduler().Start(WaitThenMark(&none, std::shared_ptr<engine::AsyncOperation>()));
    EXPECT_EQ(none.size(), 2u);
}

Routine Child(std::vector<std::string>* trace, int frames, bool* destroyed = nullptr) {
    // Stands in when the caller passes no flag. It is declared before the probe so that it is
    // still alive when the probe's destructor writes to it.
    bool ignored = false;
    FrameProbe probe{destroyed ? destroyed : &ignored};
    // Each yield costs one frame: started on frame 0 with a count of 2, the routine ends on frame
    // 2. A count of 0 ends it without suspending.
    for (int i = 0; i < frames; ++i) co_yield nullptr;
    trace->push_back("child@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentInThePassItEnds) {
    auto parent = [&]() -> Routine {
        co_await Child(&trace, 0); // ends at once: no wait
        Mark("parent-a");
        // The child ends on frame 2 and the parent goes on in that same pass, so nesting adds no
        // extra frame.
        co_await engine::StartNested(Child(&trace, 2));
        Mark("parent-b");
    };
    scheduler().Start(parent());
    EXPECT_EQ(trace, (std::vector<std::string>{"child@0", "parent-a@0"}));
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"child@0", "parent-a@0", "child@2", "parent-b@2"}));
}

TEST_F(RoutineTest, StoppingAParentStopsItsNestedChildButNotAnAwaitedRoutine) {
    bool nestedDestroyed = false;
    bool independentDestroyed = false;
    // Started on its own and awaited by handle, so it is a separate routine, unlike the child that
    // the parent awaits directly.
    RoutineHandle independent = scheduler().Start(Child(&trace, 100, &independentDestroyed));
    auto parent = [&]() -> Routine {
        co_await independent;
        co_await Child(&trace, 100, &nestedDestroyed);
    };
    RoutineHandle first = scheduler().Start(parent());
    scheduler().Stop(independent); // the awaiting parent goes on at the next pass
    EXPECT_TRUE(independentDestroyed);
    // This pass finds the awaited routine ended and lets the parent continue, which then starts
    // its nested child and waits on it.
    Frame();
    EXPECT_TRUE(first.IsRunning());
    EXPECT_EQ(scheduler().RunningCount(), 2u); // parent and its nested child
    // Stopping the parent takes the nested child with it, and the child's frame is destroyed
    // before Stop returns.
    scheduler().Stop(first);
    EXPECT_TRUE(nestedDestroyed);
    EXPECT_EQ(scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopByHandleEndsTheRoutineAndIgnoresStaleHandles) {
    bool destroyed = false;
    RoutineHandle handle = scheduler().Start(Child(&trace, 3, &destroyed));
    Frame();
    scheduler().Stop(handle);
    EXPECT_TRUE(destroyed); // the frame goes at once
    EXPECT_FALSE(handle.IsRunning());
    Frames(5);
    // Child writes to the trace only at its end, so an empty trace shows that it never got there.
    EXPECT_TRUE(trace.empty());

    scheduler().Stop(handle);          // ended
    scheduler().Stop(RoutineHandle{}); // never started
    // A later routine in the same slot is not reachable through the old handle.
    RoutineHandle later = scheduler().Start(Child(&trace, 1));
    // The old handle must not match the new routine: stopping through it leaves the new one
    // running.
    scheduler().Stop(handle);
    EXPECT_TRUE(later.IsRunning());
    EXPECT_FALSE(later == handle);
}

TEST_F(RoutineTest, RoutineStoppingItselfRunsToItsNextWaitOnly) {
    RoutineHandle self;
    auto body = [&]() -> Routine {
        // This first wait is needed because the first step runs inside Start, when the handle has
        // not yet been assigned and is still empty.
        co_yield nullptr;
        scheduler().Stop(self);
        // Stop does not destroy a routine in the middle of its own step. The code runs on to the
        // next yield, and the routine ends there.
        Mark("after-stop");
        co_yield nullptr;
        Mark("never");
    };
    self = scheduler().Start(body());
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"after-stop@1"}));
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, RoutineOfADestroyedOwnerIsDroppedWithoutResuming) {
    auto owner = std::make_unique<engine::Object>();
    bool destroyed = false;
    auto body = [&]() -> Routine {
        FrameProbe probe{&destroyed};
        Mark("start");
        co_yield nullptr;
        Mark("resumed");
    };
    RoutineHandle owned = scheduler().Start(body(), Ref<engine::Object>(owner.get()), "Hero");
    RoutineHandle process = scheduler().Start(Child(&trace, 2)); // null owner: never dropped
    EXPECT_EQ(scheduler().CountOwnedBy(owner.get()), 1u);
    // The next pass finds the owner gone and destroys the coroutine frame, which sets the probe's
    // flag, without resuming the body.
    owner.reset();
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"start@0", "child@2"}));
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(owned.IsRunning());
    EXPECT_FALSE(process.IsRunning());
}

TEST_F(RoutineTest, StopAllOwnedByStopsOnlyThatOwnersRoutines) {
    engine::Object a;
    engine::Object b;
    RoutineHandle ra1 = scheduler().Start(Child(&trace, 5), Ref<engine::Object>(&a), "A");
    RoutineHandle ra2 = scheduler().Start(Child(&trace, 5), Ref<engine::Object>(&a), "A");
    RoutineHandle rb = scheduler().Start(Child(&trace, 5), Ref<engine::Object>(&b), "B");
    // Has no owner, so neither the null pointer nor the id 0 passed below may match it.
    RoutineHandle rp = scheduler().Start(Child(&trace, 5));
    scheduler().StopAllOwnedBy(&a);
    scheduler().StopAllOwnedBy(nullptr); // never the process's routines
    scheduler().StopAllOwnedBy(0);
    EXPECT_FALSE(ra1.IsRunning());
    EXPECT_FALSE(ra2.IsRunning());
    EXPECT_TRUE(rb.IsRunning());
    EXPECT_TRUE(rp.IsRunning());
}

TEST_F(RoutineTest, OwnerDestroyedByItsOwnRoutineStopsItAtItsNextWait) {
    auto owner = std::make_unique<engine::Object>();
    auto body = [&]() -> Routine {
        co_yield nullptr;
        // Has to come before the reset: afterwards the pointer would be null, and a null owner
        // stops nothing.
        scheduler().StopAllOwnedBy(owner.get());
        owner.reset();
        Mark("same-step");
        co_yield nullptr;
        Mark("never");
    };
    scheduler().Start(body(), Ref<engine::Object>(owner.get()), "Self");
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"same-step@1"}));
    EXPECT_EQ(scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, FailingStepIsLoggedWithItsOwnerAndOthersGoOn) {
    ExpectErrorLog("Routine of Checker failed: bad predicate");
    ExpectErrorLog("Routine of Hero failed: boom");
    ExpectErrorLog("Routine of Loader failed: early");
    engine::LogCapture log;
    engine::Object hero;
    auto failing = [&]() -> Routine {
        co_yield nullptr;
        throw std::runtime_error("boom");
    };
    auto failingAtOnce = [&]() -> Routine {
        throw std::runtime_error("early");
        // Never reached, but it makes the lambda a coroutine. Without it the exception would leave
        // the plain call, before Start was entered.
        co_return;
    };
    RoutineHandle bad = scheduler().Start(failing(), Ref<engine::Object>(&hero), "Hero");
    // The throw happens in the step that runs inside Start. It is logged there and does not reach
    // the caller, who gets a handle that is not running.
    RoutineHandle early = scheduler().Start(failingAtOnce(), nullptr, "Loader");
    scheduler().Start(Child(&trace, 2));
    bool waiting = true;
    auto predicateThrows = [&]() -> Routine {
        co_await engine::WaitUntil([&]() -> bool {
            if (!waiting) throw std::runtime_error("bad predicate");
            return false;
        });
    };
    RoutineHandle pred = scheduler().Start(predicateThrows(), nullptr, "Checker");
    // The predicate is also checked inside Start, where it must still return false. Flipping the
    // flag afterwards moves the throw into a later pass.
    waiting = false;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Routine of Loader failed: early"));
    Frames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Routine of Hero failed: boom"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Routine of Checker failed: bad predicate"));
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_FALSE(early.IsRunning());
    EXPECT_FALSE(pred.IsRunning());
    // The routine that did not fail finishes on its usual frame despite the failures around it.
    EXPECT_EQ(trace, (std::vector<std::string>{"child@2"}));
}

TEST_F(RoutineTest, RoutineStartedDuringAPassWaitsFromThen) {
    auto inner = [&]() -> Routine {
        Mark("inner-start");
        co_yield nullptr;
        Mark("inner-next");
    };
    auto outer = [&]() -> Routine {
        co_yield nullptr;
        // The inner routine's first step runs within this call, so its entry comes before "outer".
        // Its wait begins during frame 1's pass and must not end in that pass.
        scheduler().Start(inner());
        Mark("outer");
    };
    scheduler().Start(outer());
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"inner-start@1", "outer@1", "inner-next@2"}));
}

TEST_F(RoutineTest, WaitsBegunDuringAFrameAreFirstCheckedOnTheNextOne) {
    // Started from Update, before the frame's resume pass.
    update = [&] {
        if (Time::frameCount() != 2) return;
        // Frame 2's resume pass is still to come, but neither wait may end in it: both count from
        // this frame and resume on frame 3.
        scheduler().Start(WaitThenMark(&trace, engine::NextFrame()));
        scheduler().Start(WaitThenMark(&trace, engine::WaitForSeconds(0.0f)));
    };
    Frames(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"before@2", "before@2", "after@3", "after@3"}));
}

TEST_F(RoutineTest, ParentWokenByAnEndingRoutineIsNotResumedTwiceInOnePass) {
    for (bool endOfFrame : {false, true}) {
        SCOPED_TRACE(endOfFrame);
        trace.clear();
        auto earlier = [&]() -> Routine {
            if (endOfFrame) {
                co_await engine::WaitForEndOfFrame();
            } else {
                co_yield nullptr;
            }
        };
        RoutineHandle first = scheduler().Start(earlier());
        auto waiter = [&]() -> Routine {
            // The awaited routine ends on the next frame and wakes this one in the same pass. The
            // wait begun right after that must hold until the following frame, even though the
            // pass is still going.
            co_await first;
            Mark("woken");
            if (endOfFrame) {
                co_await engine::WaitForEndOfFrame();
            } else {
                co_yield nullptr;
            }
            Mark("again");
        };
        scheduler().Start(waiter());
        // Time is not reset between the two rounds, so expected frames are relative. The first
        // round starts at 0 and expects 1 and 2; the second starts at 3 and expects 4 and 5.
        const int start = Time::frameCount();
        Frames(3);
        const std::string next = std::to_string(start + 1);
        const std::string after = std::to_string(start + 2);
        EXPECT_EQ(trace, (std::vector<std::string>{"woken@" + next, "again@" + after}));
    }
}

TEST_F(RoutineTest, NeverStartedRoutineIsDestroyedWithoutRunning) {
    bool destroyed = false;
    {
        // Calling a coroutine function only creates its frame here; the body waits for Start.
        // Destroying the Routine unstarted frees that frame.
        Routine unused = Child(&trace, 0, &destroyed);
        EXPECT_TRUE(unused.IsValid());
    }
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(destroyed); // the probe was never built: the body never ran
    // Starting an empty Routine is accepted and gives back an empty handle.
    EXPECT_TRUE(scheduler().Start(Routine{}).IsEmpty());
}

} // namespace
