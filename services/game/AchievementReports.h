#pragma once
// How the layers below progression (ads, shares, logins, rewards) report achievement
// progress, by the group's name ("WatchAds", "Shares", ...). The achievement manager
// fills the hook from a static initialiser; unset, a report goes nowhere.
#include <string_view>

namespace Tolvane {

class AchievementReports {
public:
    using Reporter = void (*)(std::string_view achievement, int totalOrIncrement);
    static inline Reporter reporter = nullptr;

    static void Report(std::string_view achievement, int totalOrIncrement) {
        if (reporter) reporter(achievement, totalOrIncrement);
    }
};

} // namespace Tolvane
