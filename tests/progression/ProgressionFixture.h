#pragma once
// A fresh process with the equippable databases over records written by the test, and
// a relaunch that keeps the data folder (a second process on the same files).
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "economy/CurrencyManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SaveFile.h"
#include "progression/abilities/AbilityManager.h"
#include "progression/abilities/AbilityTargets.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/equippables/EquippableManager.h"
#include "progression/trials/EquippableTrialManager.h"
#include "services/analytics/GameAnalytics.h"
#include "services/data/SODatabase.h"
#include "services/game/BalanceSettings.h"
#include "services/save/GameSave.h"
#include "tests/support/EngineFixture.h"

class ProgressionTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseDefaultSettings<Quillrun::BalanceSettings>();
        ResetStatics();
        WriteResource("SODatabaseSettings.json", R"({"type": "Tolvane.SODatabaseSettings", "fields": {
            "databaseNames": ["CharacterDatabase", "PetDatabase", "InkPetDatabase", "MountDatabase"]}})");
        WriteResource("AchievementSettings.json", R"({"type": "Tolvane.AchievementSettings", "fields": {}})");
    }
    void TearDown() override {
        ResetStatics();
        Quillrun::Abilities::abilityTargets = {};
        EngineFixture::TearDown();
    }

    static void ResetStatics() {
        Tolvane::SODatabaseManager::ResetForTests();
        Tolvane::GameSave::ResetForTests();
        engine::SaveFile::ClearCache();
        EquippableManager::ResetForTests();
        Quillrun::Abilities::AbilityManager::ResetForTests();
        EquippableTrialManager::ResetForTests();
        Tolvane::AchievementManager::ResetForTests();
    }

    // A record asset of a kind ("CharacterData", ...) with extra fields in JSON.
    void Record(const std::string& kind, int id, const std::string& fields = "", int unlock = 1, int rank = 0) {
        WriteResource("Equippables/" + kind + "_" + std::to_string(id) + ".json",
                      R"({"type": ")" + kind + R"(", "fields": {"id": )" + std::to_string(id) +
                          R"(, "displayName": ")" + kind + std::to_string(id) +
                          R"(", "unlockRequirement": )" + std::to_string(id == 0 ? 0 : unlock) +
                          R"(, "rank": )" + std::to_string(rank) + (fields.empty() ? "" : ", " + fields) + "}}");
    }
    // One default record of every kind.
    void Defaults() {
        for (const char* kind : {"CharacterData", "PetData", "InkPetData", "MountData"}) Record(kind, 0);
    }

    // For the collection's screens: analytics and the balances start empty, and records
    // may show the one-sprite model "Models/Shape".
    void ScreenBasics() {
        UseDefaultSettings<Tolvane::AnalyticsSettings>();
        Tolvane::CurrencyManager::ResetForTests();
        Tolvane::GameAnalytics::ResetForTests();
        engine::AnalyticsService::ClearSent();
        WriteResource("Models/Shape.json", R"({"root": {"id": 1, "name": "Shape", "components": [
            {"id": 2, "type": "engine.SpriteRenderer", "fields": {}}]}})");
    }
    // A new object under `parent`.
    static engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        return go;
    }

    // A second process on the same data folder: everything read afresh from the files.
    void Relaunch() {
        engine::PlayerPrefs::Flush();
        engine::Engine::Shutdown();
        ResetStatics();
        engine::EngineOptions options;
        options.assetsDir = assetsDir();
        options.dataDir = dataDir();
        options.clock = clockShared();
        engine::Engine::Init(options);
    }

    // Runs body in a forked child process that exits after flushing its stores; fails the
    // test when the child does not exit cleanly.
    static void InChild(const std::function<void()>& body) {
        const pid_t child = ::fork();
        if (child == 0) {
            body();
            engine::PlayerPrefs::Flush();
            _exit(0);
        }
        int status = 0;
        ASSERT_GT(child, 0) << "no fork";
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child process failed";
    }

    std::string SaveText() const { return engine::testing::ReadFileText(dataDir() / "GameSave.data"); }
    std::string PrefsText() const { return engine::testing::ReadFileText(dataDir() / "prefs.json"); }
};
