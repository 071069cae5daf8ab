#pragma once
// What the layers below progression ask of its retention features (achievement
// reports have their own hook, services/game/AchievementReports.h). Progression
// sits above the economy, so it fills these from a static initialiser; unset, a
// call does nothing.
#include "services/state/State.h"

namespace Tolvane {

class ProgressionHooks {
public:
    // Opens the idle-reward prompt when the state and the reward allow it
    // (IdleLoginManager.CheckToggleUI).
    static inline void (*checkIdleLoginToggleUI)(StateManagement::State state) = nullptr;

    static void CheckIdleLoginToggleUI(StateManagement::State state) {
        if (checkIdleLoginToggleUI) checkIdleLoginToggleUI(state);
    }
};

} // namespace Tolvane
