#pragma once
// A tiny frame loop over the manual clock for the runtime tests: time, fixed
// steps, routine passes and delayed calls in the engine's frame order.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Invoke.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace runtime_test {

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::ManualClock>();
        engine::Time::SetClock(clock);
        engine::Time::ResetForTests();
        engine::RoutineScheduler::Main().ResetForTests();
        engine::DelayedCalls::Main().Clear();
    }
    void TearDown() override {
        engine::RoutineScheduler::Main().ResetForTests();
        engine::DelayedCalls::Main().Clear();
        engine::Time::ResetForTests();
    }

    // One frame of `dt` real seconds; `update` runs where the components'
    // Update would. Returns the number of fixed steps run.
    int Frame(double dt = 0.05) {
        clock->Advance(dt);
        const int steps = engine::Time::BeginFrame();
        for (int i = 0; i < steps; ++i) {
            engine::Time::BeginFixedStep();
            if (fixedUpdate) fixedUpdate();
            engine::Time::EndFixedStep();
        }
        if (update) update();
        engine::RoutineScheduler::Main().ResumeAfterUpdate();
        engine::DelayedCalls::Main().Advance();
        engine::RoutineScheduler::Main().ResumeEndOfFrame();
        engine::Time::EndFrame();
        return steps;
    }
    void Frames(int n, double dt = 0.05) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }

    engine::RoutineScheduler& scheduler() { return engine::RoutineScheduler::Main(); }

    std::shared_ptr<engine::ManualClock> clock;
    std::function<void()> fixedUpdate;
    std::function<void()> update;
};

} // namespace runtime_test
