/*
 * Moves a hand-driven clock through frames and checks what Time reports afterwards: deltas,
 * running totals and the number of fixed steps. Frame advances the clock by the given seconds,
 * runs one frame and returns its step count, while tests that need the pieces apart call Advance
 * and BeginFrame themselves. Time is static state shared by the tests, so a test that repeats a
 * scenario has to reset it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Time.h"
#include "tests/engine/runtime_fixture.h"

namespace {

using engine::Time;
using runtime_test::RuntimeTest;

class TimeTest : public RuntimeTest {};

struct ScaleCase {
    float scale;
    int expectedSteps; // over 4 frames of 0.05 s
};

TEST_F(TimeTest, DeltasAndFixedStepsFollowTheTimeScale) {
    for (const ScaleCase& c : {ScaleCase{0.0f, 0}, ScaleCase{1.0f, 10}, ScaleCase{2.0f, 20}}) {
        SCOPED_TRACE(c.scale);
        // Without the reset the totals and frame count would carry over, and the second scale
        // would end at frame 8 instead of 4.
        Time::ResetForTests();
        Time::SetTimeScale(c.scale);
        int steps = 0;
        for (int i = 0; i < 4; ++i) {
            // A frame of 0.05 s is not a whole number of 0.02 s steps, so the remainder carries
            // over: at scale 1 the frames run 2, 3, 2 and 3 steps.
            steps += Frame(0.05);
            EXPECT_NEAR(Time::unscaledDeltaTime(), 0.05f, 1e-6f);
            EXPECT_NEAR(Time::deltaTime(), 0.05f * c.scale, 1e-6f);
        }
        EXPECT_EQ(steps, c.expectedSteps);
        EXPECT_NEAR(Time::time(), 0.2f * c.scale, 1e-5f);
        EXPECT_NEAR(Time::unscaledTime(), 0.2f, 1e-5f);
        EXPECT_NEAR(Time::realtimeSinceStartup(), 0.2f, 1e-5f);
        EXPECT_EQ(Time::frameCount(), 4);
    }
}

TEST_F(TimeTest, ExactMultiplesOfTheStepAreNotLostToRounding) {
    int steps = 0;
    for (int i = 0; i < 50; ++i) steps += Frame(0.02);
    EXPECT_EQ(steps, 50);
}

TEST_F(TimeTest, LongFrameIsCappedAndExcessStepsAreDropped) {
    Time::SetTimeScale(2.0f);
    // The real second is cut to 0.3333 s and then doubled to 0.6666 s, which has room for 33 steps
    // of 0.02 s, so the step limit must be no higher than that.
    EXPECT_EQ(Frame(1.0), Time::MAX_FIXED_STEPS_PER_FRAME);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.3333f, 1e-6f);
    EXPECT_NEAR(Time::deltaTime(), 0.6666f, 1e-5f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-6f); // real time is not capped
    // The dropped steps are not carried into the next frame.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(Frame(0.02), 1);
}

TEST_F(TimeTest, FixedStepSeesFixedDeltaAndFixedTime) {
    std::vector<float> times;
    fixedUpdate = [&] {
        EXPECT_TRUE(Time::inFixedTimeStep());
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
        times.push_back(Time::time());
    };
    Frame(0.05); // steps end at 0.02, 0.04
    Frame(0.05); // 0.06, 0.08, 0.10
    ASSERT_EQ(times.size(), 5u);
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 0.02f * static_cast<float>(i + 1), 1e-5f);
    // Once the steps are done, time and deltaTime go back to the frame's own values.
    EXPECT_FALSE(Time::inFixedTimeStep());
    EXPECT_NEAR(Time::time(), 0.1f, 1e-6f);
    EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6f);
}

TEST_F(TimeTest, ZeroFixedStepOrZeroScaleRunsNoSteps) {
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_EQ(Frame(0.3), 0);
    Time::SetFixedDeltaTime(-1.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.0f);
    EXPECT_EQ(Frame(0.3), 0);
    // Time spent at scale 0 does not pile up steps for later.
    Time::SetFixedDeltaTime(0.02f);
    Time::SetTimeScale(0.0f);
    // These are 3 real seconds, or 150 steps if they piled up.
    Frames(10, 0.3);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(Frame(0.02), 1);
}

TEST_F(TimeTest, FirstFrameCountsFromTheClockInstallAndDiscardSkipsElapsed) {
    clock->Advance(0.1);
    EXPECT_EQ(Time::frameCount(), 0);
    Time::BeginFrame();
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-6f);
    EXPECT_EQ(Time::frameCount(), 1);

    clock->Advance(5.0); // a long load
    // Only the next delta forgets the load; real time keeps it: 0.1 + 5.0 + 0.016 = 5.116.
    Time::DiscardElapsed();
    clock->Advance(0.016);
    Time::BeginFrame();
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.016f, 1e-6f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 5.116f, 1e-5f);
}

TEST_F(TimeTest, InvalidSettingsClampInsteadOfBreakingTime) {
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // NaN compares false with everything, so a plain "less than zero" clamp would let it through.
    Time::SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // A maximum frame time of 0 (a scale of 0 applied to it) must not freeze
    // unscaled time.
    Time::SetMaximumDeltaTime(0.0f);
    Frame(0.5);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.5f, 1e-6f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    // A clock that goes back gives a delta of 0, not a negative one.
    Time::SetTimeScale(1.0f);
    clock->Advance(-1.0);
    Time::BeginFrame();
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.0f);
}

TEST_F(TimeTest, FixedUnscaledStepUndoesTheScale) {
    Time::SetTimeScale(0.5f);
    Time::SetFixedDeltaTime(0.01f);
    // 0.01 s of game time at half speed takes 0.01 / 0.5 = 0.02 s of real time.
    EXPECT_FLOAT_EQ(Time::fixedUnscaledDeltaTime(), 0.02f);
}

TEST_F(TimeTest, TimeSinceLevelLoadCountsScaledTimeFromTheLoad) {
    Frames(4, 0.05);
    Time::MarkSceneLoaded();
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-6f);
    Time::SetTimeScale(2.0f);
    Frame(0.05);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.1f, 1e-6f);
}

TEST(SystemClockTest, NeverGoesBack) {
    engine::SystemClock clock;
    const double a = clock.Now();
    const double b = clock.Now();
    // Two quick reads may return the same value, so equality has to pass.
    EXPECT_LE(a, b);
}

} // namespace
