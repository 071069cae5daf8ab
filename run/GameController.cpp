#include "run/GameController.h"

#include "engine/core/Scene.h"
#include "engine/data/TypeRegistry.h"
#include "services/game/GameManager.h"
#include "services/state/StateManager.h"
#include "ui/Panel.h"

ENGINE_REGISTER_TYPE(GameController, "GameController", engine::Script)

void GameController::Start() { Tolvane::StateManagement::StateManager::Set(Tolvane::StateManagement::State::Menu); }

void GameController::LoadMainScene() {
    // The currency store does not exist yet: the run's cached amounts are dropped.
    cachedCoinCount = 0;
    cachedGemCount = 0;
    Tolvane::GameManager::CompleteGame();
    Tolvane::UI::Panel::Clear();
    if (engine::Scene* active = engine::SceneManager::GetActiveScene()) {
        engine::SceneManager::LoadScene(active->buildIndex(), engine::LoadSceneMode::Single);
    }
}
