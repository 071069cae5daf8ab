/*
 * Measures stretches of unscaled play time and reports their whole seconds as an achievement
 * counter. Start and resume open a stretch; UpdateProgress reports it and opens the next.
 */
#include "progression/achievements/AchievementController.h"

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "progression/achievements/AchievementManager.h"

ENGINE_REGISTER_TYPE(Tolvane::AchievementController, "Tolvane.AchievementController", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::AchievementStayInGameController, "Tolvane.AchievementStayInGameController",
                     Tolvane::AchievementController)

namespace Tolvane {

void AchievementStayInGameController::Start() { _startTime = engine::Time::unscaledTime(); }

int AchievementStayInGameController::_stayInGameSeconds() const {
    // The cast drops the fraction: 59.9 seconds count as 59.
    return static_cast<int>(engine::Time::unscaledTime() - _startTime);
}

void AchievementStayInGameController::UpdateProgress() {
    AchievementManager::Report("StayInGame", _stayInGameSeconds());
    // Restarting here keeps the next report from counting the same seconds twice.
    _startTime = engine::Time::unscaledTime();
}

void AchievementStayInGameController::OnApplicationPause(bool paused) {
    if (paused) {
        UpdateProgress();
    } else {
        // Moves the start past the pause, so paused time is not counted.
        _startTime = engine::Time::unscaledTime();
    }
}

void AchievementStayInGameController::OnApplicationQuit() { UpdateProgress(); }

} // namespace Tolvane
