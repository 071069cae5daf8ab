/*
 * Clears the process-wide state that one game run leaves behind, so that several tests can share a
 * process. C++ initialises statics once per process, so without this their last values would carry
 * over from test to test. Classes that offer a ResetForTests are asked to reset themselves, while
 * plain static values are assigned their starting values directly.
 */
#include "tests/support/RunState.h"

#include "economy/AdsManager.h"
#include "economy/VetriskManager.h"
#include "economy/billing/BillingManager.h"
#include "economy/sdk/OrlambPelluxPack.h"
#include "engine/input/Input.h"
#include "engine/platform/SaveFile.h"
#include "foundation/singletons/SingletonMonoBehaviour.h"
#include "progression/abilities/AbilityManager.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/equippables/EquippableManager.h"
#include "progression/retention/FortuneWheel.h"
#include "progression/retention/IdleLogin.h"
#include "progression/retention/IdleMissions.h"
#include "progression/retention/LoginRewards.h"
#include "progression/retention/PeriodRewards.h"
#include "progression/trials/EquippableTrialManager.h"
#include "services/boot/BootComponents.h"
#include "services/data/SODatabase.h"
#include "run/ads/FirstAdRewardsPanel.h"
#include "run/GameController.h"
#include "run/checkpoints/AgeStageManager.h"
#include "run/checkpoints/CheckpointManager.h"
#include "run/drawing/BrushController.h"
#include "run/pickups/Coin.h"
#include "run/player/PlayerController.h"
#include "run/player/PlayerLandInteraction.h"
#include "run/level/LevelLandController.h"
#include "run/level/LevelManager.h"
#include "run/screens/MainMenuPanel.h"
#include "social/clips/MegacoolController.h"
#include "run/standins/RunInput.h"
#include "run/world/DistanceManager.h"
#include "run/world/EndlessModeManager.h"
#include "run/world/LandLoader.h"
#include "services/game/GameManager.h"
#include "services/state/StateManager.h"
#include "services/time/TimeScaleManager.h"

namespace Quillrun::testing {

// Call it between runs, with no game frame in progress: the values change one after another, so
// code running midway would see old and new state mixed. A new static that a run changes needs a
// line here too, or its last value reaches the next run.
void ResetRunState() {
    // The permanent objects (the currency store among them) are made again by the next
    // boot's first scene, and the time scale is the engine's own.
    Tolvane::TimeScaleManager::ResetForTests();
    // Left true, the flag would still say that the permanent objects are there, although the next
    // boot has to make them again.
    Tolvane::PermanentLoader::isAdded = false;
    SingletonMonoBehaviour::Initializer::ResetForTests();
    RunInput::ResetForTests();
    engine::Input::Reset();
    Tolvane::SODatabaseManager::ResetForTests();
    EquippableManager::ResetForTests();
    Quillrun::Abilities::AbilityManager::ResetForTests();
    EquippableTrialManager::ResetForTests();
    LevelManager::ResetForTests();
    GameController::ResetForTests();
    Tolvane::AchievementManager::ResetForTests();
    Tolvane::StateManagement::StateManager::ResetForTests();
    Tolvane::GameManager::isGameStarted = false;
    Tolvane::GameManager::isGamePaused = false;
    // These four values describe one position in a run, so they go back together; a zero distance
    // beside an old level would not match a fresh start.
    CheckpointManager::level = 0;
    CheckpointManager::totalDistance = 0;
    CheckpointManager::progressPerc = 0;
    CheckpointManager::lastCheckpointReached = false;
    AgeStageManager::currentAgeStage = AgeStage::Baby;
    DistanceManager::inGameDistance = 0;
    // This distance and the speed limit below are literals, so they must stay equal to the values
    // their classes begin with.
    EndlessModeManager::nextSpawnDist = 150;
    LandLoader::speedLimit = 70;
    LevelWorldLoader::officialLandCount = 0;
    BrushController::_currentInk = 0;
    // Factors go back to 1, which leaves a product unchanged; 0 would wipe out whatever is
    // multiplied by it.
    BrushController::inkRegenMultiplier = 1;
    BrushController::maxInkMultiplier = 1;
    Coin::isDoubleValuePowerup = false;
    Coin::coinMultiplier = 1;
    PlayerController::playerDead = false;
    PlayerController::invincible = false;
    PlayerLandInteraction::bonusClimbSpeed = 1;
    LevelLandController::isLevelPassed = false;
    MainMenuPanel::_isStarted = false;
    Tolvane::MegacoolController::ResetForTests();
    VetriskManager::ResetForTests();
    Tolvane::AdsManager::ResetForTests();
    OrlambPelluxPack::ResetForTests();
    Tolvane::BillingManager::ResetForTests();
    FirstAdRewardsPanel::ResetForTests();
    Tolvane::DailyLoginManager::ResetForTests();
    Tolvane::MonthLoginManager::ResetForTests();
    PeriodRewardsManager::ResetForTests();
    Tolvane::FortuneWheelManager::ResetForTests();
    IdleLoginManager::ResetForTests();
    IdleMissions::IdleMissionManager::ResetForTests();
}

} // namespace Quillrun::testing
