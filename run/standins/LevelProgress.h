#pragma once
// STAND-IN for level mode's counters as far as the run controller and the
// level floor source read them: the level played, the highest level reached
// ("LVMPROGRESS", default 1) and whether this run passed the goal. Level mode
// proper replaces it.
#include "engine/platform/PreferenceStore.h"

namespace Quillrun {

class LevelManager {
public:
    static constexpr const char* PREFS_LEVEL_MODE_PROGRESS = "LVMPROGRESS";
    static int highestLevel() { return engine::PlayerPrefs::GetInt(PREFS_LEVEL_MODE_PROGRESS, 1); }
    static int currentLevel() {
        if (_currentLevel < 0) _currentLevel = highestLevel();
        return _currentLevel;
    }
    static void SetCurrentLevel(int level) { _currentLevel = level; }
    static void ResetForTests() { _currentLevel = -1; }

private:
    static inline int _currentLevel = -1;
};

class LevelLandController {
public:
    static inline bool isLevelPassed = false;
};

} // namespace Quillrun
