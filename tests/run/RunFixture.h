#pragma once
// Engine harness for the run's tests: a fresh engine per test with the run's
// process-wide values put back to their start, and small builders for the
// objects the rules need.
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "run/GameController.h"
#include "run/checkpoints/AgeStageManager.h"
#include "run/checkpoints/CheckpointManager.h"
#include "run/drawing/BrushController.h"
#include "run/player/PlayerController.h"
#include "run/level/LevelLandController.h"
#include "run/level/LevelManager.h"
#include "run/standins/RunInput.h"
#include "run/world/DistanceManager.h"
#include "run/world/EndlessModeManager.h"
#include "run/world/LandLoader.h"
#include "services/game/GameManager.h"
#include "services/state/StateManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RunState.h"

class RunFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Quillrun::testing::ResetRunState();
        // A closed run reports to the achievements.
        CopyResource("AchievementSettings.json");
        CopyResource("Prefabs/Achievements/StayInGameController.json");
        // The equippable databases, with the free record of each kind.
        WriteResource("SODatabaseSettings.json", R"({"type": "Tolvane.SODatabaseSettings", "fields": {
            "databaseNames": ["CharacterDatabase", "PetDatabase", "InkPetDatabase", "MountDatabase"]}})");
        for (const char* kind : {"CharacterData", "PetData", "InkPetData", "MountData"}) EquippableRecord(kind, 0);
    }

    // An equippable record asset (Equippables/<kind>_<id> unless named), free for id 0.
    void EquippableRecord(const std::string& kind, int id, const std::string& fields = "", std::string file = "") {
        if (file.empty()) file = kind + "_" + std::to_string(id);
        WriteResource("Equippables/" + file + ".json",
                      R"({"type": ")" + kind + R"(", "fields": {"id": )" + std::to_string(id) +
                          R"(, "unlockRequirement": )" + (id == 0 ? "0" : "1") + (fields.empty() ? "" : ", " + fields) +
                          "}}");
    }

    // Copies an authored file from the game's assets/Resources into this test's resources,
    // so rules are checked against the content the game ships; false when it is missing.
    bool CopyResource(const std::string& relativePath) {
        std::ifstream in(std::string(QUILLRUN_ASSETS_DIR) + "/Resources/" + relativePath);
        if (!in) return false;
        std::stringstream text;
        text << in.rdbuf();
        WriteResource(relativePath, text.str());
        return true;
    }

    // A live object with one component of T.
    template <class T> T* Make(const char* name, engine::Vector3 position = {}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go->AddComponent<T>();
    }
};
