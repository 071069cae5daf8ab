#pragma once
// Boots the engine headless on the game's assets with a manual clock and
// resets the services' process-wide state, so each test starts like a fresh
// process.
#include <gtest/gtest.h>

#include <memory>

#include "economy/AdsManager.h"
#include "economy/VetriskManager.h"
#include "economy/billing/BillingManager.h"
#include "economy/sdk/OrlambPelluxPack.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/singletons/SingletonMonoBehaviour.h"
#include "services/boot/BootComponents.h"
#include "services/state/GameStateManager.h"
#include "services/state/StateManager.h"
#include "services/time/TimeScaleManager.h"
#include "tests/support/EngineFixture.h"
#include "ui/Panel.h"

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        clock = std::make_shared<engine::ManualClock>();
        temp = std::make_unique<engine::testing::TempDir>();
        engine::EngineOptions options;
        options.assetsDir = QUILLRUN_ASSETS_DIR;
        options.clock = clock;
        options.dataDir = temp->path() / "data";
        ASSERT_TRUE(engine::Engine::Init(options));
        Tolvane::StateManagement::StateManager::ResetForTests();
        Tolvane::StateManagement::GameStateManager::ResetForTests();
        Tolvane::TimeScaleManager::ResetForTests();
        Tolvane::PermanentLoader::isAdded = false;
        SingletonMonoBehaviour::Initializer::ResetForTests();
        VetriskManager::ResetForTests();
        Tolvane::AdsManager::ResetForTests();
        OrlambPelluxPack::ResetForTests();
        Tolvane::BillingManager::ResetForTests();
        // Panels an earlier test showed stay on the stack, dead, after its engine went.
        Tolvane::UI::Panel::Clear();
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    // Runs frames of `dt` real seconds each.
    void Step(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            clock->Advance(dt);
            engine::Engine::Step();
        }
    }
    // Runs frames until `seconds` of real time have passed.
    void RunFor(double seconds, double dt = 1.0 / 60.0) { Step(static_cast<int>(seconds / dt + 0.5), dt); }

    std::shared_ptr<engine::ManualClock> clock;
    std::unique_ptr<engine::testing::TempDir> temp;
};
