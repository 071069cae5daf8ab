#include "tests/support/RunState.h"

#include "engine/input/Input.h"
#include "progression/achievements/AchievementManager.h"
#include "run/GameController.h"
#include "run/checkpoints/AgeStageManager.h"
#include "run/checkpoints/CheckpointManager.h"
#include "run/drawing/BrushController.h"
#include "run/player/PlayerController.h"
#include "run/player/PlayerLandInteraction.h"
#include "run/standins/CharacterSelection.h"
#include "run/standins/EquipmentAbilities.h"
#include "run/standins/LevelProgress.h"
#include "run/standins/RunInput.h"
#include "run/world/DistanceManager.h"
#include "run/world/EndlessModeManager.h"
#include "run/world/LandLoader.h"
#include "services/game/GameManager.h"
#include "services/state/StateManager.h"

namespace Quillrun::testing {

void ResetRunState() {
    RunInput::ResetForTests();
    engine::Input::Reset();
    CharacterSelection::ResetForTests();
    EquipmentAbilities::ResetForTests();
    LevelManager::ResetForTests();
    GameController::ResetForTests();
    Tolvane::AchievementManager::ResetForTests();
    Tolvane::StateManagement::StateManager::ResetForTests();
    Tolvane::GameManager::isGameStarted = false;
    Tolvane::GameManager::isGamePaused = false;
    CheckpointManager::level = 0;
    CheckpointManager::totalDistance = 0;
    CheckpointManager::progressPerc = 0;
    CheckpointManager::lastCheckpointReached = false;
    AgeStageManager::currentAgeStage = AgeStage::Baby;
    DistanceManager::inGameDistance = 0;
    EndlessModeManager::nextSpawnDist = 150;
    LandLoader::speedLimit = 70;
    LevelWorldLoader::officialLandCount = 0;
    BrushController::_currentInk = 0;
    BrushController::inkRegenMultiplier = 1;
    BrushController::maxInkMultiplier = 1;
    PlayerController::playerDead = false;
    PlayerController::invincible = false;
    PlayerLandInteraction::bonusClimbSpeed = 1;
    LevelLandController::isLevelPassed = false;
}

} // namespace Quillrun::testing
