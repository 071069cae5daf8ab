/*
 * Runs a level from its setup to the win. Enabling sets the goal, the progress range and the
 * world; then each fixed step copies the run's distance to the bar and text and compares the
 * character's x with the goal's. The first crossing sets isLevelPassed, advances the level
 * counters and, after a delay, raises levelCompleted. The world comes from LevelModeDesign's row
 * lookup, also defined here, and is replaced only when the row changes.
 */
#include "run/level/LevelLandController.h"

#include <cmath>

#include "engine/audio/SoundManager.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "run/level/LevelManager.h"
#include "run/level/LevelModeDesign.h"
#include "run/player/PlayerController.h"
#include "run/world/DistanceManager.h"
#include "run/world/LandLoader.h"
#include "services/game/GameManager.h"

ENGINE_REGISTER_TYPE(Quillrun::LevelModeDesign, "Quillrun.LevelModeDesign", engine::DataAsset)
ENGINE_REGISTER_TYPE(Quillrun::LevelLandController, "Quillrun.LevelLandController", engine::Script,
                     ENGINE_METHOD(OnPrevRewardClick), ENGINE_METHOD(OnNextRewardClick), ENGINE_METHOD(ShowEnding))

namespace Quillrun {

// A row's level is an exclusive upper bound, so the rows must be in ascending order, and levels
// repeat every 100. With rows at 10, 20 and 30, level 9 gives index 0, level 10 gives 1, and 125
// wraps to 25 and gives 2. A level past the bounds, such as 45, takes the last row; an empty table
// gives -1.
int LevelModeDesign::RowIndexFor(int level) const {
    const int count = static_cast<int>(levelBalances.size());
    if (count == 0) return -1;
    const int c = level % 100;
    for (int i = 0; i < count - 1; ++i)
        if (levelBalances[static_cast<std::size_t>(i)].level > c) return i;
    return count - 1;
}

void LevelLandController::Awake() {
    Singleton::Awake();
    // The progress bar belongs to the run: shown once it starts.
    Track(Tolvane::GameManager::gameStarted.Subscribe([self = engine::Ref<LevelLandController>(this)] {
        LevelLandController* c = self.Get();
        if (engine::Slider* s = c ? c->slider.Get() : nullptr) s->gameObject()->SetActive(true);
    }));
}

void LevelLandController::OnEnable() {
    const float distance = LevelWorldLoader::levelDistance();
    if (engine::Transform* goal = endGoalTF.Get()) goal->SetPosition({distance, 0, 0});
    if (engine::Slider* s = slider.Get()) s->maxValue = distance;
    // The flag is static and outlives the controller, so each enabling clears it; left set,
    // FixedUpdate would skip the goal test in the next level.
    isLevelPassed = false;
    LoadWorldLoader();
}

// worldIndex starts at -1, so the first call with a valid row loads its world; a later call that
// maps to the same row keeps the one standing. The result is the row's bound, not the current
// level.
int LevelLandController::LoadWorldLoader() {
    const LevelModeDesign& design = LevelModeDesign::current();
    const int index = design.RowIndexFor(LevelManager::currentLevel());
    if (index < 0) return 0;
    const LevelWorldLoaderReference& row = design.levelBalances[static_cast<std::size_t>(index)];
    if (index != worldIndex) {
        if (LandLoader* old = LandLoader::instance.Get()) engine::Destroy(old->gameObject());
        if (engine::GameObject* world = row.worldLoaderObj.Get()) {
            engine::GameObject* made = engine::Instantiate(world, transform());
            made->transform()->SetLocalPosition({0, 0, 0});
        }
        worldIndex = index;
    }
    return row.level;
}

std::string LevelLandController::ProgressText(int distance, float levelDistance) {
    // Truncated, not rounded: 250 of 400 is 62.5 and reads 62%. A level distance of zero or below
    // gives 0% instead of dividing by it.
    const int perc = levelDistance > 0 ? static_cast<int>(static_cast<float>(distance) / levelDistance * 100.0f) : 0;
    return std::to_string(perc) + "%";
}

void LevelLandController::FixedUpdate() {
    if (Tolvane::GameManager::isGamePaused) return;
    const int distance = DistanceManager::inGameDistance;
    // Set without notifying, so the slider's change callbacks don't run at each step. The display
    // is updated ahead of the isLevelPassed return and so keeps following the run during the
    // ending delay.
    if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(static_cast<float>(distance));
    if (engine::Text* t = percText.Get()) t->text = ProgressText(distance, LevelWorldLoader::levelDistance());
    if (isLevelPassed) return;
    PlayerController* player = PlayerController::instance.Get();
    engine::Transform* goal = endGoalTF.Get();
    // A dead character can't complete the level, even if it is carried past the goal.
    if (!player || !goal || PlayerController::playerDead) return;
    if (player->transform()->position().x > goal->position().x) {
        // Set before the call, so later steps can't complete the level again and advance the
        // counters twice.
        isLevelPassed = true;
        CompleteLevel();
    }
}

void LevelLandController::CompleteLevel() {
    // The counters move first, so by the time levelCompleted is raised the current level is
    // already the next one. Winning 7 with a highest of 7 makes both 8; replaying 3 makes the
    // current level 4 and leaves the highest at 7.
    LevelManager::IncreaseCurrentLevel(true);
    if (PlayerController* player = PlayerController::instance.Get()) player->DoWinning();
    if (engine::AudioClip* clip = winSound.Get()) engine::SoundManager::PlaySfx(clip);
    if (engine::GameObject* fx = winVFX.Get()) fx->SetActive(true);
    StartRoutine(EndingRoutine());
}

engine::Routine LevelLandController::EndingRoutine() {
    co_await engine::WaitForSeconds(endingDelay);
    ShowEnding();
}

void LevelLandController::ShowEnding() { levelCompleted.Raise(); }

// Clicks after the run has started are dropped here, so the billboard needs no check of its own.
void LevelLandController::OnPrevRewardClick() {
    if (!Tolvane::GameManager::isGameStarted) prevRewardClicked.Raise();
}

void LevelLandController::OnNextRewardClick() {
    if (!Tolvane::GameManager::isGameStarted) nextRewardClicked.Raise();
}

// worldIndex follows the world made at run time and is not visited.
void LevelLandController::VisitFields(engine::FieldVisitor& v) {
    v.Field("winSound", winSound);
    v.Field("endGoalTF", endGoalTF);
    v.Field("winVFX", winVFX);
    v.Field("percText", percText);
    v.Field("slider", slider);
    v.Field("endingDelay", endingDelay);
}

} // namespace Quillrun
