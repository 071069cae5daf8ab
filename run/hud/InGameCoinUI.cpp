/*
 * Shows the run's coin count by polling the game controller: OnEnable paints it at once, then
 * Update compares the count with the cached one and rewrites the text only when they differ.
 */
#include "run/hud/InGameCoinUI.h"

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "run/GameController.h"

ENGINE_REGISTER_TYPE(InGameCoinUI, "InGameCoinUI", engine::Script)

int InGameCoinUI::RunCoins() {
    GameController* controller = GameController::instance();
    // With no controller the counter reads 0.
    return controller ? controller->cachedCoinCount : 0;
}

void InGameCoinUI::UpdateCoinUI() {
    if (engine::Text* text = _coinAmountText.Get()) text->text = std::to_string(RunCoins());
}

void InGameCoinUI::OnEnable() {
    _sincePoll = 0.0f;
    _cachedCoinAmount = RunCoins();
    UpdateCoinUI();
}

void InGameCoinUI::Update() {
    _sincePoll += engine::Time::unscaledDeltaTime();
    if (_sincePoll < POLL_SECONDS) return;
    _sincePoll = 0.0f;
    if (RunCoins() != _cachedCoinAmount) UpdateCoinUI();
    _cachedCoinAmount = RunCoins();
}
