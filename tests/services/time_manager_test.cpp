/*
 * Tests delayed and repeated calls, and timers, which run on a host object that is created on
 * demand. The tests hand callbacks to TimeManager or build managed Timer objects, then advance the
 * clock with Step and RunFor and count what fired. Managed timers are kept in a list on the host,
 * so several tests check that a timer leaves this list before more frames run. Callbacks capture
 * locals by reference, so they must fire or be stopped while the test is still running.
 */
#include <memory>
#include <vector>

#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "services/time/TimeManager.h"
#include "services/time/Timer.h"

using Tolvane::TimeManager;
using Tolvane::Timer;

namespace {

class TimeManagerTest : public ServicesTest {};

TEST_F(TimeManagerTest, InvokeCreatesOneHostThatSurvivesSceneLoads) {
    ASSERT_EQ(engine::CountObjectsOfType<TimeManager>(), 0);
    int fired = 0;
    TimeManager::Invoke([&] { ++fired; }, 1.0f);
    // The second call must reuse the host made by the first.
    TimeManager::Invoke([&] { ++fired; }, 1.0f);
    ASSERT_EQ(engine::CountObjectsOfType<TimeManager>(), 1);
    EXPECT_EQ(TimeManager::instance()->gameObject()->name, "TimeManager");
    EXPECT_EQ(TimeManager::instance()->gameObject()->scene(), engine::SceneManager::persistentScene());

    // The load happens while both calls are pending. They still fire afterwards because their host
    // lives in the persistent scene.
    engine::SceneManager::LoadScene("Main");
    Step(2);
    EXPECT_EQ(fired, 0);
    RunFor(1.0);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(engine::CountObjectsOfType<TimeManager>(), 1);
}

TEST_F(TimeManagerTest, StopBeforeItFiresAndIgnoresEmptyHandles) {
    int fired = 0;
    auto handle = TimeManager::Invoke([&] { ++fired; }, 0.5f);
    Step();
    TimeManager::Stop(handle);
    // An empty handle is accepted and must not disturb anything.
    TimeManager::Stop({});
    RunFor(1.0);
    EXPECT_EQ(fired, 0);
    TimeManager::Stop(handle); // already ended: ignored
}

TEST_F(TimeManagerTest, InvokeRepeatingRunsInRealTimeWhileFrozen) {
    engine::Time::SetTimeScale(0.0f);
    std::vector<int> at;
    // First call after 2 s, then one per second: 2, 3 and 4 fit into the 4.5 s run. Adding 0.5
    // before the cast rounds to the nearest second, so a call at 2.05 s is noted as 2.
    auto handle = TimeManager::InvokeRepeating(
        [&] { at.push_back(static_cast<int>(engine::Time::realtimeSinceStartup() + 0.5f)); }, 2.0f, 1.0f);
    RunFor(4.5, 0.05);
    EXPECT_EQ(at, (std::vector<int>{2, 3, 4}));
    TimeManager::Stop(handle);
    RunFor(2.0, 0.05);
    EXPECT_EQ(at.size(), 3u);
}

TEST_F(TimeManagerTest, WaitForFramesZeroRunsAtOnceOneRunsNextFrame) {
    int zero = 0, one = 0;
    // Zero frames means the callback runs inside this call, before any Step.
    TimeManager::WaitForFrames(0, [&] { ++zero; });
    EXPECT_EQ(zero, 1);
    TimeManager::WaitForFrames(1, [&] { ++one; });
    EXPECT_EQ(one, 0);
    Step();
    EXPECT_EQ(one, 1);
}

TEST_F(TimeManagerTest, ManagedTimerFollowsTheTimeScale) {
    for (float scale : {0.0f, 1.0f, 2.0f}) {
        int completed = 0;
        // The last argument makes the timer managed, so the host advances it and the test never
        // samples it by hand.
        Timer timer(
            1.0f, [&] { ++completed; }, true);
        timer.Start();
        engine::Time::SetTimeScale(scale);
        // After 0.6 s of real time, scale 2 has counted 1.2 s and completes the 1 s timer, while
        // scale 1 has counted 0.6 s. The second run brings scale 1 to 1.2 s; scale 0 never moves,
        // so that timer is not paused either.
        RunFor(0.6, 0.02);
        EXPECT_EQ(completed, scale >= 2.0f ? 1 : 0) << scale;
        RunFor(0.6, 0.02);
        EXPECT_EQ(completed, scale >= 1.0f ? 1 : 0) << scale;
        EXPECT_EQ(timer.isPaused(), scale >= 1.0f);
    }
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(TimeManagerTest, TimerSampleDisposeAndCallbackRestart) {
    int completed = 0;
    Timer timer(2.0f, [&] { ++completed; });
    timer.Start();
    timer.Sample(1.0f);
    EXPECT_FLOAT_EQ(timer.timeLeft(), 0.0f);
    EXPECT_EQ(completed, 0) << "a timer at 0 is not advanced";

    Timer managed(0.1f, nullptr, true);
    EXPECT_EQ(TimeManager::instance()->timers().size(), 1u);
    managed.Dispose();
    // A second Dispose has nothing left to remove and is harmless.
    managed.Dispose();
    EXPECT_TRUE(TimeManager::instance()->timers().empty());

    // A restart from inside the callback is paused again when it returns.
    Timer self(0.05f, nullptr, true);
    // The callback refers to the timer itself, so it is set after construction.
    self.SetOnCompleteCallback([&] { self.Start(); });
    self.Start();
    Step(5);
    EXPECT_TRUE(self.isPaused());
}

TEST_F(TimeManagerTest, DestroyedTimerLeavesTheManagedList) {
    {
        Timer scoped(1.0f, nullptr, true);
        // No Dispose follows: leaving the scope must remove the timer from the list. The frames
        // stepped at the end would otherwise reach a destroyed object.
        scoped.Start();
    }
    EXPECT_TRUE(TimeManager::instance()->timers().empty());
    Step(3);
}

TEST_F(TimeManagerTest, TimerDestroyedFromItsOwnCallbackIsNotTouchedAgain) {
    auto owned = std::make_unique<Timer>(0.05f, nullptr, true);
    auto calls = std::make_shared<int>(0);
    owned->SetOnCompleteCallback([&owned, calls] {
        owned.reset();
        ++*calls; // the callback's own captures must outlive the timer
    });
    owned->Start();
    Step(5);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(*calls, 1);
    EXPECT_TRUE(TimeManager::instance()->timers().empty());
    // More frames after the timer is gone show that the host does not go back to it.
    Step(2);
}

TEST_F(TimeManagerTest, PauseEventAndLaunchedSeconds) {
    std::vector<bool> seen;
    auto token = TimeManager::instance()->applicationPaused.Subscribe([&](bool p) { seen.push_back(p); });
    RunFor(3.0, 0.1);
    EXPECT_EQ(TimeManager::instance()->launchedSeconds(), 3);
    engine::Engine::Pause(true);
    engine::Engine::Pause(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // The count of whole seconds starts over around a pause and resume, so the following 1.5 s
    // give 1 and not 4.
    EXPECT_EQ(TimeManager::instance()->launchedSeconds(), 0);
    RunFor(1.5, 0.1);
    EXPECT_EQ(TimeManager::instance()->launchedSeconds(), 1);
}

} // namespace
