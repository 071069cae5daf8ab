#pragma once
// The achievement model's entry point: reports by member or by name, the groups in
// settings order or claimable first, and the controllers that feed counters themselves.
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "progression/achievements/AchievementSettings.h"

namespace Tolvane {

class AchievementController;

class AchievementManager {
public:
    static inline engine::Event<bool> uiToggled;
    // A group gained a claimable tier, or a tier was claimed.
    static inline engine::Event<> achievementChanged;

    static void Report(Achievement achievement, int totalOrIncrement);
    // The exact (case-sensitive) name of a member; any other text is ignored.
    static void Report(std::string_view achievementString, int totalOrIncrement);

    // The group at the member's index (warned when its id differs), or null.
    static AchievementGroupInfo* GetGroupInfo(Achievement achievement);
    static AchievementGroupInfo* GetGroupInfo(int index);

    // Groups with a claimable tier first, then the others, each part in settings order.
    static std::vector<AchievementGroupInfo*> achievementGroupInfos();
    static std::vector<AchievementGroupInfo*> GetGroupInfos();
    static std::vector<AchievementInfo> GetCurrentInfos();
    static bool hasReward();

    // Showing first brings every controller's counter up to date.
    static void ToggleUI(bool doShow);
    static void ShowPlayGameCenterAchievements();
    static void LoadAchievement() {}

    // Creates the controllers of the groups that have one (once per process).
    static void Init();
    static void ResetForTests();

private:
    static inline bool _initialized = false;
    static inline std::vector<engine::Ref<AchievementController>> _controllers;
};

} // namespace Tolvane
