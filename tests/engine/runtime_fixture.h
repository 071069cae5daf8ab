#pragma once
// The runtime tests (time, routines, delayed calls) on the real frame loop: each
// Frame is one Engine::Step over the manual clock, with the test's own FixedUpdate
// and Update bodies run by a script on a driver object.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Invoke.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace runtime_test {

// Runs the test's bodies where a script's FixedUpdate and Update run.
class Driver : public engine::Script {
public:
    std::function<void()>* fixedUpdate = nullptr;
    std::function<void()>* update = nullptr;
    void FixedUpdate() override {
        if (*fixedUpdate) (*fixedUpdate)();
    }
    void Update() override {
        if (*update) (*update)();
    }
};

class RuntimeTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        clock = &EngineFixture::clock();
        auto* driver = engine::GameObject::Create("Driver")->AddComponent<Driver>();
        driver->fixedUpdate = &fixedUpdate;
        driver->update = &update;
        stepToken = engine::Engine::hooks().physicsStep.Subscribe([this] { ++fixedSteps; });
    }

    // One frame of `dt` real seconds. Returns the number of fixed steps it ran.
    int Frame(double dt = 0.05) {
        fixedSteps = 0;
        Step(1, dt);
        return fixedSteps;
    }
    void Frames(int n, double dt = 0.05) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }

    engine::RoutineScheduler& scheduler() { return engine::RoutineScheduler::Main(); }

    engine::ManualClock* clock = nullptr;
    std::function<void()> fixedUpdate;
    std::function<void()> update;

private:
    engine::EventToken stepToken;
    int fixedSteps = 0;
};

} // namespace runtime_test
