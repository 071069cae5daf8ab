#pragma once
// What the layers below progression ask of it. Progression sits above the
// economy, so it fills these from a static initialiser; unset, a call does
// nothing.
#include <string_view>

#include "services/state/State.h"

namespace Tolvane {

class ProgressionHooks {
public:
    // Opens the idle-reward prompt when the state and the reward allow it
    // (IdleLoginManager.CheckToggleUI).
    static inline void (*checkIdleLoginToggleUI)(StateManagement::State state) = nullptr;

    // Reports progress of the achievement named by the text (AchievementManager.Report).
    static inline void (*reportAchievement)(std::string_view achievement, int totalOrIncrement) = nullptr;

    static void ReportAchievement(std::string_view achievement, int totalOrIncrement) {
        if (reportAchievement) reportAchievement(achievement, totalOrIncrement);
    }
    static void CheckIdleLoginToggleUI(StateManagement::State state) {
        if (checkIdleLoginToggleUI) checkIdleLoginToggleUI(state);
    }
};

} // namespace Tolvane
