#pragma once
// A fresh process on an empty data folder for the social pieces, with the dialogs
// posted caught, and a relaunch that starts a new process on the same folder.
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/ClipRecorder.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Stores.h"
#include "social/clips/MegacoolController.h"
#include "social/gameservices/PlayGameCenterManager.h"
#include "social/leaderboards/LeaderboardManager.h"
#include "tests/economy/EconomyFixture.h"
#include "ui/Message.h"

class SocialTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        ResetStatics();
        Listen();
    }
    void TearDown() override {
        dialogToken_.Release();
        EconomyTest::TearDown();
    }

    static void ResetStatics() {
        Tolvane::PlayGameCenterManager::ResetForTests();
        Tolvane::LeaderboardManager::ResetForTests();
        Tolvane::MegacoolController::ResetForTests();
    }

    // The same data folder in a new process: the stores flushed and read afresh.
    void Relaunch() {
        dialogToken_.Release();
        engine::Stores::FlushAll();
        engine::Engine::Shutdown();
        engine::EngineOptions options;
        options.assetsDir = QUILLRUN_ASSETS_DIR;
        options.clock = clock;
        options.dataDir = temp->path() / "data";
        ASSERT_TRUE(engine::Engine::Init(options));
        Tolvane::GameSave::ResetForTests();
        engine::SaveFile::ClearCache();
        CurrencyManager::ResetForTests();
        Tolvane::UI::MessageManager::ResetForTests();
        ResetStatics();
        Listen();
        dialogs.clear();
        logs.Clear();
    }

    template <class T> T* Make(const std::string& name, void (*configure)(T&) = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        T* c = go->AddComponent<T>();
        if (configure) configure(*c);
        go->SetActive(true);
        return c;
    }

    // Whether a message holding `text` was logged (at any level).
    bool Logged(std::string_view text) const {
        for (const auto& e : logs.entries())
            if (e.message.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<Tolvane::UI::MessagePtr> dialogs;
    engine::LogCapture logs;

private:
    void Listen() {
        dialogToken_ = Tolvane::UI::MessageManager::messageShown.Subscribe(
            [this](Tolvane::UI::MessagePtr m) { dialogs.push_back(std::move(m)); });
    }
    engine::EventToken dialogToken_;
};
