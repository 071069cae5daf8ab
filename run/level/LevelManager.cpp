#include "run/level/LevelManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace Quillrun {

namespace {
constexpr int STEP = 5;

int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
// The first multiple of 5 at or above the level.
int Ceil5(int level) { return -FloorDiv(-level, STEP) * STEP; }
// The last multiple of 5 strictly below the level.
int Below5(int level) { return FloorDiv(level - 1, STEP) * STEP; }

bool IsEquippableType(int itemType) { return itemType == 7 || itemType == 14 || itemType == 24 || itemType == 25; }
} // namespace

int LevelManager::highestLevel() {
    _highestLevel = engine::PlayerPrefs::GetInt(PREFS_LEVEL_MODE_PROGRESS, 1);
    return _highestLevel;
}

void LevelManager::SetHighestLevel(int level) {
    _highestLevel = level;
    engine::PlayerPrefs::SetInt(PREFS_LEVEL_MODE_PROGRESS, level);
}

int LevelManager::currentLevel() {
    if (_currentLevel < 0) _currentLevel = highestLevel();
    return _currentLevel;
}

void LevelManager::IncreaseCurrentLevel(bool setHighestLevel) {
    _currentLevel = currentLevel() + 1;
    if (setHighestLevel && highestLevel() < _currentLevel) SetHighestLevel(_currentLevel);
    currentLevelChanged.Raise();
}

void LevelManager::DecreaseCurrentLevel() {
    _currentLevel = currentLevel() - 1;
    currentLevelChanged.Raise();
}

void LevelManager::ResetCurrentLevel() {
    _currentLevel = highestLevel();
    currentLevelChanged.Raise();
}

void LevelManager::ResetForTests() {
    _currentLevel = -1;
    _highestLevel = -1;
    _missingRowLogged = false;
}

bool LevelManager::IsOwnedEquippable(const LevelModeReward& row) {
    if (row.reward.empty()) return false;
    const LevelRewardItem& first = row.reward.front();
    return IsEquippableType(first.itemType) && isEquippableOwned && isEquippableOwned(first.itemType, first.id);
}

std::optional<LevelModeReward> LevelManager::GetLevelRewards() {
    const int level = currentLevel();
    if (level < highestLevel()) return std::nullopt;
    return GetLevelRewards(level);
}

std::optional<LevelModeReward> LevelManager::GetLevelRewards(int level) {
    const BalanceSettings& s = BalanceSettings::current();
    for (const LevelModeReward& row : s.ONE_OFF_LEVEL_MODE_REWARDS) {
        if (row.level != level) continue;
        if (IsOwnedEquippable(row)) break; // falls back to the recurring rows
        return row;
    }
    if (level == 0) return std::nullopt;
    std::vector<const LevelModeReward*> recurring;
    for (const LevelModeReward& row : s.RECURRING_LEVEL_MODE_REWARDS)
        if (row.level > 0) recurring.push_back(&row); // a row of level 0 or below divides nothing
    std::stable_sort(recurring.begin(), recurring.end(),
                     [](const LevelModeReward* a, const LevelModeReward* b) { return a->level > b->level; });
    for (const LevelModeReward* row : recurring)
        if (level % row->level == 0) return *row;
    return std::nullopt;
}

std::optional<LevelModeReward> LevelManager::RecurringAt(int level) {
    const int rowLevel = level % 10 == 0 ? 10 : STEP;
    for (const LevelModeReward& row : BalanceSettings::current().RECURRING_LEVEL_MODE_REWARDS) {
        if (row.level != rowLevel) continue;
        LevelModeReward copy = row;
        copy.level = level;
        return copy;
    }
    if (!_missingRowLogged) {
        _missingRowLogged = true;
        engine::Log::Warning("LevelManager: no recurring level reward at level {0}; the billboard shows none.",
                             rowLevel);
    }
    return std::nullopt;
}

// The billboard walks the levels that are multiples of 5; each shows what that level
// pays: its one-off row when there is one, else the recurring row's copy. (Taking the
// first one-off row of the table at or after a level instead would skip the recurring
// rewards before it whenever the one-off rows are sparse.)
std::optional<LevelModeReward> LevelManager::RewardShownAt(int level) {
    for (const LevelModeReward& row : BalanceSettings::current().ONE_OFF_LEVEL_MODE_REWARDS)
        if (row.level == level) return row;
    return RecurringAt(level);
}

std::optional<LevelModeReward> LevelManager::GetNextOneOffRewards() { return RewardShownAt(Ceil5(currentLevel())); }

std::optional<LevelModeReward> LevelManager::GetNextOneOffRewards(int level) { return RewardShownAt(Ceil5(level + 1)); }

std::optional<LevelModeReward> LevelManager::GetPrevOneOffRewards(int level) {
    if (level < 6) return std::nullopt;
    return RewardShownAt(Below5(level));
}

} // namespace Quillrun
