/*
 * Closes a run in two stages: EndRun shows the coin offer and ends the game, and the offer's
 * answer calls Restart, which stores the chosen coins, finishes the close and starts the reload.
 * Restart and back share this path and differ only in `startGameOnStart`.
 */
#include "run/screens/GameEndPanel.h"

#include <string>

#include "engine/data/TypeRegistry.h"
#include "run/GameController.h"
#include "run/player/PlayerController.h"
#include "run/screens/RunServices.h"
#include "run/world/DistanceManager.h"

ENGINE_REGISTER_TYPE(Quillrun::GameEndPanel, "Quillrun.GameEndPanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(OnRestartClick), ENGINE_METHOD(OnBackClick))
ENGINE_REGISTER_TYPE(Quillrun::CurrentScoreText, "Quillrun.CurrentScoreText", engine::Script)

namespace Quillrun {

void GameEndPanel::OnRestartClick() { EndRun(true); }

void GameEndPanel::OnBackClick() { EndRun(false); }

void GameEndPanel::EndRun(bool restart) {
    if (_ending) return;
    // Set before the offer opens, so a second press cannot open another.
    _ending = true;
    GameController* controller = GameController::instance();
    const int coins = controller ? controller->cachedCoinCount : 0;
    RunServices::ShowCoinOffer(coins, [self = engine::Ref<GameEndPanel>(this), restart](int chosen, bool) {
        // Set outside the panel check, so the wish to restart survives even if the panel is gone.
        if (restart) GameController::startGameOnStart = true;
        if (GameEndPanel* p = self.Get()) p->Restart(chosen);
    });
    // Restart calls this as well, so EndGame has to tolerate a repeated call.
    GameController::EndGame();
}

void GameEndPanel::Restart(int coins) {
    // The offer may settle before the close above has run: the run is counted first.
    GameController::EndGame();
    if (GameController* controller = GameController::instance()) controller->cachedCoinCount = coins;
    GameController::PostEndGame();
    if (PlayerController* player = PlayerController::instance.Get()) {
        player->Restart();
    } else if (GameController* controller = GameController::instance()) {
        controller->PlayFadeInAnim();
    }
    Hide();
}

void CurrentScoreText::OnEnable() {
    // Written once per enabling; the text does not follow later changes.
    if (engine::Text* t = text.Get()) t->text = std::to_string(DistanceManager::inGameDistance) + "m";
}

} // namespace Quillrun
