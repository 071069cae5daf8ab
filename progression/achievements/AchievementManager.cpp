/*
 * Takes counter reports, finds the group at the achievement's index in the settings list, stores
 * the new counter and raises achievementChanged while that group has a tier to claim. Code in
 * lower layers reports by name through a hook set during static initialisation. Report and
 * ToggleUI run Init first, which makes the controllers; these feed their counters back through
 * Report.
 */
#include "progression/achievements/AchievementManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "progression/achievements/AchievementController.h"
#include "services/game/AchievementReports.h"

namespace Tolvane {

namespace {

// The layers below progression report through the services' hook.
[[maybe_unused]] const bool reporterSet = [] {
    // The name goes to the text overload, which turns it back into a member, so callers of the
    // hook need not know the enum.
    AchievementReports::reporter = [](std::string_view name, int value) { AchievementManager::Report(name, value); };
    return true;
}();

// Returned by reference: the group pointers handed out below point into this vector and hold only
// as long as it is not resized.
std::vector<AchievementGroupInfo>& groups() { return AchievementSettings::current().achievementGroupInfos; }

} // namespace

void AchievementManager::Init() {
    if (_initialized) return;
    // Set before any controller is made, because a controller that reports while it is being
    // created would enter Init again through Report.
    _initialized = true;
    _controllers.clear();
    for (AchievementGroupInfo* g : achievementGroupInfos()) {
        const engine::GameObject* templateGo = g->controller.Get();
        if (!templateGo) continue;
        engine::GameObject* made = engine::Instantiate(templateGo);
        // A template without a controller component adds nothing to the list.
        if (auto* controller = made ? made->GetComponent<AchievementController>() : nullptr) {
            _controllers.emplace_back(controller);
        }
    }
}

void AchievementManager::Report(Achievement achievement, int totalOrIncrement) {
    Init();
    if (AchievementSettings::current().debugMode) {
        engine::Log::Info("AchievementManager:Report({0},{1})", engine::EnumName(achievement), totalOrIncrement);
    }
    AchievementGroupInfo* g = GetGroupInfo(achievement);
    if (!g) return;
    // For a group that sets its counter, an unchanged value ends here, with no write and no event:
    // a report of 5 on a counter of 5 does nothing. Increment groups skip this test.
    if (!g->isIncrement && g->CounterAfter(totalOrIncrement) == g->currentCompleted()) return;
    g->AddOrSetCurrentCompleted(totalOrIncrement);
    // Asks whether a tier is claimable now, not whether this report completed it, so the event
    // repeats on later stored reports until the tier is claimed.
    if (g->hasReward()) achievementChanged.Raise();
}

void AchievementManager::Report(std::string_view achievementString, int totalOrIncrement) {
    if (auto member = engine::EnumParse<Achievement>(achievementString)) Report(*member, totalOrIncrement);
}

AchievementGroupInfo* AchievementManager::GetGroupInfo(Achievement achievement) {
    return GetGroupInfo(static_cast<int>(achievement));
}

AchievementGroupInfo* AchievementManager::GetGroupInfo(int index) {
    std::vector<AchievementGroupInfo>& all = groups();
    // Negative values are outside the list as well.
    if (index < 0 || index >= static_cast<int>(all.size())) {
        engine::Log::Info("AchievementManager:GetAchievementInfo - Invalid achievement={0}",
                          engine::EnumName(static_cast<Achievement>(index)));
        return nullptr;
    }
    AchievementGroupInfo& g = all[static_cast<std::size_t>(index)];
    // A differing id is logged but the group is still returned. Its progress is stored under its
    // own id, not under this index.
    if (static_cast<int>(g.id) != index) {
        engine::Log::Warning("AchievementManager:GetAchievementInfo - The {0}-th _achievementInfo.id != {1}", index,
                             engine::EnumName(static_cast<Achievement>(index)));
    }
    return &g;
}

std::vector<AchievementGroupInfo*> AchievementManager::achievementGroupInfos() {
    std::vector<AchievementGroupInfo*> claimable;
    std::vector<AchievementGroupInfo*> others;
    // With groups A, B, C, D, where B and D have a claimable tier, the result is B, D, A, C.
    for (AchievementGroupInfo& g : groups()) (g.hasReward() ? claimable : others).push_back(&g);
    claimable.insert(claimable.end(), others.begin(), others.end());
    return claimable;
}

std::vector<AchievementGroupInfo*> AchievementManager::GetGroupInfos() {
    std::vector<AchievementGroupInfo*> out;
    for (AchievementGroupInfo& g : groups()) out.push_back(&g);
    return out;
}

std::vector<AchievementInfo> AchievementManager::GetCurrentInfos() {
    std::vector<AchievementInfo> out;
    for (AchievementGroupInfo& g : groups()) out.push_back(g.currentInfo());
    return out;
}

bool AchievementManager::hasReward() {
    for (const AchievementGroupInfo& g : groups()) {
        if (g.hasReward()) return true;
    }
    return false;
}

void AchievementManager::ToggleUI(bool doShow) {
    Init();
    if (doShow) {
        // Done before the event below, so its listeners read fresh counters.
        for (const engine::Ref<AchievementController>& c : _controllers) {
            if (AchievementController* controller = c.Get()) controller->UpdateProgress();
        }
    }
    uiToggled.Raise(doShow);
}

// The platform game services are not built: the player is never signed in, and
// there is no sign-in to start.
void AchievementManager::ShowPlayGameCenterAchievements() {}

void AchievementManager::ResetForTests() {
    _initialized = false;
    _controllers.clear();
}

} // namespace Tolvane
