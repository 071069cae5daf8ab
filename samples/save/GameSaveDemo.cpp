/*
 * Exercises the game save from a scene's buttons. The handlers write random values, log the save
 * or reset it, while a subscription made in Awake refreshes the coin and gem texts on each save
 * event. The texts are read back from the save, so they show what it holds and not what a handler
 * has just generated.
 */
#include "samples/save/GameSaveDemo.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeRegistry.h"
#include "foundation/debug/DebugUtils.h"
#include "foundation/random/RandomUtils.h"
#include "services/save/GameSave.h"

ENGINE_REGISTER_TYPE(GameSaveDemo, "GameSaveDemo", engine::Script, ENGINE_METHOD(UpdateUI),
                     ENGINE_METHOD(ChangeCoinGem), ENGINE_METHOD(SaveRandomList), ENGINE_METHOD(SaveRandomDictionary),
                     ENGINE_METHOD(PrintGameSave), ENGINE_METHOD(PrintBytes), ENGINE_METHOD(DeleteGameSave),
                     ENGINE_METHOD(GoToPlayGameCenterDemo))

using Tolvane::GameSave;
using Tolvane::SyncPolicy;

// The callback holds a bare this pointer, so the token must not outlive the demo; OnDestroy
// releases it.
void GameSaveDemo::Awake() {
    // Every write refreshes the texts, whatever its policy; released when the demo goes, so
    // a demo opened again answers each write once.
    saved_ = GameSave::gameSaveSaved.Subscribe([this](SyncPolicy) { UpdateUI(); });
}

void GameSaveDemo::UpdateUI() {
    // A key not yet stored shows as 0.
    if (engine::Text* t = coinText.Get()) t->text = std::to_string(GameSave::GetInt("Coins", 0));
    if (engine::Text* t = gemText.Get()) t->text = std::to_string(GameSave::GetInt("Gems", 0));
}

void GameSaveDemo::ChangeCoinGem() {
    // Only the second write carries AutoSync, so the pair asks for one sync, made after both
    // values are set.
    GameSave::SetInt("Coins", Tolvane::RandomUtils::Range(1, 99999), SyncPolicy::NoSync);
    GameSave::SetInt("Gems", Tolvane::RandomUtils::Range(1, 99999), SyncPolicy::AutoSync);
    UpdateUI();
}

void GameSaveDemo::SaveRandomList() {
    GameSave::SetIntList("RandomList", Tolvane::RandomUtils::GetRandomIntListRandomLength(1, 10, 0, 100),
                         SyncPolicy::AutoSync);
    // Logs the list as the save returns it, not the one generated, so the printout shows the round
    // trip.
    Tolvane::DebugUtils::Log(GameSave::GetIntList("RandomList"), "", ",");
}

void GameSaveDemo::SaveRandomDictionary() {
    GameSave::SetIntDictionary("RandomDictionary",
                               Tolvane::RandomUtils::GetRandomIntDictionaryRandomLength(1, 10, 0, 100, 0, 100),
                               SyncPolicy::AutoSync);
    Tolvane::DebugUtils::Log(GameSave::GetIntDictionary("RandomDictionary"), "");
}

void GameSaveDemo::PrintGameSave() { GameSave::Log(); }

void GameSaveDemo::PrintBytes() { GameSave::LogBytes(); }

void GameSaveDemo::DeleteGameSave() {
    GameSave::ResetSave();
    // A direct refresh, so the texts do not depend on the reset raising the saved event.
    UpdateUI();
}

void GameSaveDemo::GoToPlayGameCenterDemo() {
    // The game-services demo is not part of this program: say so and keep this demo up.
    if (engine::SceneManager::BuildIndexOf(PLAY_GAME_CENTER_DEMO_SCENE) < 0) {
        engine::Log::Error("GameSaveDemo: there is no scene \"{0}\" in this program; the demo stays open.",
                           PLAY_GAME_CENTER_DEMO_SCENE);
        return;
    }
    // Reached only when a scene of that name has a build index.
    engine::SceneManager::LoadScene(PLAY_GAME_CENTER_DEMO_SCENE);
}
