#pragma once
// A fresh process on an empty data folder with the currency store of the
// permanent objects in place.
#include <string>
#include <vector>

#include "economy/Consumables.h"
#include "economy/CurrencyManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AnalyticsService.h"
#include "services/analytics/GameAnalytics.h"
#include "services/save/GameSave.h"
#include "tests/services/ServicesFixture.h"
#include "ui/Message.h"

class EconomyTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Tolvane::GameSave::ResetForTests();
        Tolvane::GameAnalytics::ResetForTests();
        CurrencyManager::ResetForTests();
        Tolvane::ConsumableManager::ResetForTests();
        engine::AnalyticsService::ClearSent();
        Tolvane::UI::MessageManager::ResetForTests();
    }

    Tolvane::CurrencyGameSaveManager* CreateStore() {
        engine::GameObject* go = engine::GameObject::Create("CurrencyManager");
        return go->AddComponent<Tolvane::CurrencyGameSaveManager>();
    }

    // A new process on the same data folder: the save is read afresh.
    void Relaunch(engine::GameObject* store) {
        if (store) engine::Destroy(store);
        Step();
        Tolvane::GameSave::ResetForTests();
        engine::SaveFile::ClearCache();
        CurrencyManager::ResetForTests();
        Tolvane::ConsumableManager::ResetForTests();
        Tolvane::GameSave::EnsureSetUp();
    }

    // Names of the analytics events sent so far, but the once-a-day "launch".
    static std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const auto& e : engine::AnalyticsService::sent()) {
            if (e.name != "launch") out.push_back(e.name);
        }
        return out;
    }
};
