#pragma once
// Level mode's counters: the level being played (for the process) and the highest
// level reached ("LVMPROGRESS", default 1), and the lookup of the reward rows of the
// tuning asset by level (one-off rows for single levels, recurring rows for every
// multiple of their level).
#include <functional>
#include <optional>

#include "engine/core/Event.h"
#include "services/game/BalanceSettings.h"

namespace Quillrun {

class LevelManager {
public:
    static constexpr const char* PREFS_LEVEL_MODE_PROGRESS = "LVMPROGRESS";

    static inline engine::Event<> currentLevelChanged;
    // Whether the player owns the equippable an item grants; the equippables fill it.
    // Unset, nothing is owned.
    static inline std::function<bool(int itemType, int id)> isEquippableOwned;

    static int highestLevel();
    static void SetHighestLevel(int level);
    static int currentLevel();
    static void SetCurrentLevel(int level) { _currentLevel = level; }

    static void IncreaseCurrentLevel(bool setHighestLevel);
    static void DecreaseCurrentLevel();
    static void ResetCurrentLevel();

    // The reward of the current level when it is played for the first time, else none.
    static std::optional<LevelModeReward> GetLevelRewards();
    static std::optional<LevelModeReward> GetLevelRewards(int level);
    // The billboard's browsing: the first reward at or after the current level, the next
    // one after a shown level and the one before it (levels that are multiples of 5).
    static std::optional<LevelModeReward> GetNextOneOffRewards();
    static std::optional<LevelModeReward> GetNextOneOffRewards(int level);
    static std::optional<LevelModeReward> GetPrevOneOffRewards(int level);

    static void ResetForTests();

private:
    // A copy of the recurring row at 10 (L a multiple of 10) or at 5, at level L; none
    // when that row is missing (logged once).
    static std::optional<LevelModeReward> RecurringAt(int level);
    static std::optional<LevelModeReward> RewardShownAt(int level);
    static bool IsOwnedEquippable(const LevelModeReward& row);

    static inline int _currentLevel = -1;
    static inline int _highestLevel = -1;
    static inline bool _missingRowLogged = false;
};

} // namespace Quillrun
