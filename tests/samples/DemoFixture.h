#pragma once
// Opens a shipped demo scene headless on the game's assets, as `quillrun --scene NAME`
// does, with a manual clock and a fresh data folder per test; clicks buttons by object
// path and reads the log. An error logged during the test fails it unless the test
// declared it with ExpectErrorLog.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gui/Button.h"
#include "engine/gui/UISystem.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "services/save/GameSave.h"
#include "tests/support/EngineFixture.h"

class DemoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        clock = std::make_shared<engine::ManualClock>();
        temp = std::make_unique<engine::testing::TempDir>();
        Boot();
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        for (const auto& e : whole.entries()) {
            if (e.level != engine::LogLevel::Error) continue;
            bool declared = false;
            for (const auto& expected : expectedErrors) declared = declared || e.message.find(expected) != std::string::npos;
            if (!declared) ADD_FAILURE() << "error logged that the test did not declare: " << e.message;
        }
    }
    // Errors containing `substring` are the point of the test.
    void ExpectErrorLog(std::string substring) { expectedErrors.push_back(std::move(substring)); }

    void Boot() {
        engine::EngineOptions options;
        options.assetsDir = QUILLRUN_ASSETS_DIR;
        options.clock = clock;
        options.dataDir = playerDir();
        ASSERT_TRUE(engine::Engine::Init(options));
        Tolvane::GameSave::ResetForTests();
        engine::UISystem::SetScreenSize({480, 800});
        engine::Random::InitState(20261229);
    }

    // Opens the scene as the program does and runs its first frame.
    void Open(const std::string& scene) {
        ASSERT_TRUE(engine::Engine::OpenScene(scene)) << scene;
        Step();
    }
    void Step(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            clock->Advance(dt);
            engine::Engine::Step();
        }
    }
    // Clicks the button at an object path ("Canvas/LoginButton/Face").
    void Click(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        auto* button = go->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Click();
    }
    // Info lines logged since the capture began.
    std::vector<std::string> Lines(engine::LogLevel level = engine::LogLevel::Info) const {
        std::vector<std::string> out;
        for (const auto& e : log.entries()) {
            if (e.level == level) out.push_back(e.message);
        }
        return out;
    }

    std::filesystem::path playerDir() const { return temp->path() / "data"; }
    std::filesystem::path demoDir() const { return playerDir() / engine::Engine::DEMO_DATA_FOLDER; }

    std::shared_ptr<engine::ManualClock> clock;
    std::unique_ptr<engine::testing::TempDir> temp;
    engine::LogCapture log;   // cleared by tests as they go
    engine::LogCapture whole; // everything, for the undeclared-error check

private:
    std::vector<std::string> expectedErrors;
};
