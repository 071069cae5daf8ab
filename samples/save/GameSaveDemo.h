#pragma once
// GameSaveDemo: a scene component for trying the game save by hand. Its buttons write
// sample values, print the save file and reset it; the two texts show the stored coins
// and gems and follow every save write, whoever made it.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/Text.h"

class GameSaveDemo : public engine::Script {
public:
    // The scene the last button would open; this program has none of that name.
    static constexpr std::string_view PLAY_GAME_CENTER_DEMO_SCENE = "PlayGameServicesDemoScene";

    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> gemText;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("coinText", coinText);
        v.Field("gemText", gemText);
    }

    // The stored "Coins" and "Gems" into the texts.
    void UpdateUI();
    // Random coins (written without sync) and gems (with the throttled sync).
    void ChangeCoinGem();
    void SaveRandomList();
    void SaveRandomDictionary();
    void PrintGameSave();
    void PrintBytes();
    void DeleteGameSave();
    void GoToPlayGameCenterDemo();

protected:
    void Awake() override;
    void Start() override { UpdateUI(); }
    void OnDestroy() override { saved_.Release(); }

private:
    engine::EventToken saved_;
};
