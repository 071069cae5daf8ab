/*
 * Derives the state of achievement tiers from two stored numbers per group, the counter and the
 * index of the last claimed tier, and pays out rewards. A tier keeps just its group's id and its
 * own index, both filled in by GetInfo, and looks the group up again whenever it is asked for
 * progress. A claim starts at the tier, passes to the group's Claim for the checks and the payout,
 * and comes back to be sent to analytics.
 */
#include "progression/achievements/AchievementSettings.h"

#include <algorithm>
#include <map>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "progression/achievements/AchievementManager.h"
#include "services/analytics/GameAnalytics.h"
#include "services/localization/LocalizeUtils.h"
#include "services/save/GameSave.h"

ENGINE_REGISTER_TYPE(Tolvane::AchievementSettings, "Tolvane.AchievementSettings", engine::DataAsset)

namespace Tolvane {

// --- AchievementInfo -------------------------------------------------------

AchievementGroupInfo* AchievementInfo::groupInfo() const {
    // A tier that GetInfo has not filled in has no group: its counter reads as 0 and it cannot be
    // claimed.
    return _groupInfo ? AchievementManager::GetGroupInfo(*_groupInfo) : nullptr;
}

int AchievementInfo::currentCompleted() const {
    const AchievementGroupInfo* g = groupInfo();
    return g ? g->currentCompleted() : 0;
}

// A requirement of 0 or less counts as completed, even without a group.
bool AchievementInfo::isCompleted() const { return requirement <= 0 || currentCompleted() >= requirement; }

float AchievementInfo::progress() const {
    if (requirement <= 0) return 1.0f;
    // Not capped at 1: a counter of 150 against a requirement of 100 gives 1.5.
    return static_cast<float>(currentCompleted()) / static_cast<float>(requirement);
}

bool AchievementInfo::isRewarded() const {
    const AchievementGroupInfo* g = groupInfo();
    // Tiers are claimed in order, so one index covers all the earlier ones: a stored 2 means tiers
    // 0, 1 and 2 are claimed.
    return g && g->rewardedIndex() >= _index;
}

const std::string& AchievementInfo::displayName() const {
    if (!name.empty()) return name;
    // Static, because the method returns a reference that must outlive the call.
    static const std::string none;
    const AchievementGroupInfo* g = groupInfo();
    return g ? g->name : none;
}

const std::string& AchievementInfo::displayDescription() const {
    if (!description.empty()) return description;
    static const std::string none;
    const AchievementGroupInfo* g = groupInfo();
    return g ? g->description : none;
}

std::string AchievementInfo::localizedName() const {
    return LocalizeUtils::Get(TermCategory::Achievement, displayName());
}

std::string AchievementInfo::localizedDescription() const {
    const std::string& text = displayDescription();
    // Text without the placeholder takes the plain lookup; otherwise the requirement fills {0}.
    if (text.find("{0}") == std::string::npos) return LocalizeUtils::Get(TermCategory::Achievement, text);
    return LocalizeUtils::GetFormat(TermCategory::Achievement, text, requirement);
}

bool AchievementInfo::Reward() {
    AchievementGroupInfo* g = groupInfo();
    // The group checks and pays first, so a refused claim sends nothing to analytics.
    if (!g || !g->Reward(_index)) return false;
    const auto items = reward.ToAnalytics();
    GameAnalytics::ClaimAchievement(name + " " + std::to_string(_index), items, false);
    return true;
}

bool AchievementInfo::DoubleReward() {
    AchievementGroupInfo* g = groupInfo();
    if (!g || !g->RewardDouble(_index)) return false;
    const auto items = reward.ToAnalytics();
    // The items are built as for a single claim; the last argument is what marks the doubling.
    GameAnalytics::ClaimAchievement(name + " " + std::to_string(_index), items, true);
    return true;
}

std::string AchievementInfo::ToString() const {
    return engine::Format("[AchievementInfo: name={0}, description={1}, requirement={2}, iOSid={3}, androidId={4}, "
                          "reward={5}]",
                          name, description, requirement, iOSId, androidId, reward.ToString());
}

// --- AchievementGroupInfo --------------------------------------------------

std::string AchievementGroupInfo::prefsKey() const {
    // The key holds the member's name while the game save uses its number, so renaming a member
    // loses the counters kept in preferences, and renumbering one loses those in the save.
    return std::string(PREFS_ACHIEVEMENT_PROGRESSES) + engine::EnumName(id);
}

int AchievementGroupInfo::currentCompleted() const {
    if (!isInGame) return engine::PlayerPrefs::GetInt(prefsKey(), 0);
    const std::map<int, int> all = GameSave::GetIntDictionary(GS_ACHIEVEMENT_PROGRESSES);
    const auto it = all.find(static_cast<int>(id));
    return it == all.end() ? 0 : it->second;
}

void AchievementGroupInfo::currentCompleted(int value) {
    if (!isInGame) {
        engine::PlayerPrefs::SetInt(prefsKey(), value);
        return;
    }
    GameSave::SetIntDictionary(GS_ACHIEVEMENT_PROGRESSES, static_cast<int>(id), value, SyncPolicy::AutoSync);
}

int AchievementGroupInfo::CounterAfter(int totalOrIncrement) const {
    const int current = currentCompleted();
    if (isIncrement) {
        // Added in 64 bits and then clamped, so a large counter stops at the limit instead of
        // overflowing: 2147483000 + 1000 is stored as 2147483647.
        const long long sum = static_cast<long long>(current) + totalOrIncrement;
        return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
    }
    // A completed tier waiting for its claim stays completed.
    int floor = INT32_MIN;
    const int claimed = rewardedIndex();
    // Looks at the unclaimed tiers. With requirements 10, 20 and 50, tier 0 claimed and the
    // counter at 25, tier 1 sets the floor to 20: a report of 5 stores 20, a report of 30 stores
    // 30. With no tier waiting, the floor stays at the minimum and the counter may fall freely.
    for (int i = claimed + 1; i < tierCount(); ++i) {
        if (IsCompleted(i)) floor = std::max(floor, achievementInfos[static_cast<std::size_t>(i)].requirement);
    }
    return std::max(totalOrIncrement, floor);
}

void AchievementGroupInfo::AddOrSetCurrentCompleted(int totalOrIncrement) {
    currentCompleted(CounterAfter(totalOrIncrement));
}

bool AchievementGroupInfo::IsCompleted(int index) const {
    if (index < 0 || index >= tierCount()) return false;
    const int requirement = achievementInfos[static_cast<std::size_t>(index)].requirement;
    return requirement <= 0 || currentCompleted() >= requirement;
}

int AchievementGroupInfo::rewardedIndex() const {
    const std::map<int, int> all = GameSave::GetIntDictionary(GS_ACHIEVEMENT_REWARDED_INDEXES);
    const auto it = all.find(static_cast<int>(id));
    // -1 means nothing is claimed yet, which makes tier 0 the next one in Claim's order test.
    return it == all.end() ? -1 : it->second;
}

void AchievementGroupInfo::rewardedIndex(int value) {
    GameSave::SetIntDictionary(GS_ACHIEVEMENT_REWARDED_INDEXES, static_cast<int>(id), value, SyncPolicy::AutoSync);
}

AchievementInfo AchievementGroupInfo::GetInfo(int index) {
    if (index < 0 || index >= tierCount()) {
        // A tier outside the list belongs to no group, so nothing can claim it.
        engine::Log::Error("AchievementGroupInfo:GetInfo - Invalid index={0}.", index);
        AchievementInfo none;
        none._index = index;
        return none;
    }
    AchievementInfo& stored = achievementInfos[static_cast<std::size_t>(index)];
    // Marks the stored tier before copying it. The caller's copy keeps the id and not a pointer,
    // so it still reads live progress later.
    stored._groupInfo = id;
    stored._index = index;
    return stored;
}

AchievementInfo AchievementGroupInfo::currentInfo() {
    const int claimed = rewardedIndex();
    for (int i = 0; i < tierCount(); ++i) {
        // Picks the first tier still to be reached or claimed. With requirements 10, 20 and 50, a
        // counter of 25 and tier 0 claimed, that is tier 1; once tier 1 is claimed, it is tier 2.
        if (!IsCompleted(i) || i > claimed) return GetInfo(i);
    }
    if (tierCount() == 0) return AchievementInfo{};
    // With all tiers completed and claimed, the last one stays on show.
    return GetInfo(tierCount() - 1);
}

bool AchievementGroupInfo::hasReward() const {
    const int claimed = rewardedIndex();
    // Stops at the first uncompleted tier, since Claim would refuse the ones after it until that
    // tier is claimed.
    for (int i = 0; i < tierCount() && IsCompleted(i); ++i) {
        if (i > claimed) return true;
    }
    return false;
}

const Tolvane::Reward* AchievementGroupInfo::GetReward(int index) const {
    if (index < 0 || index >= tierCount()) return nullptr;
    return &achievementInfos[static_cast<std::size_t>(index)].reward;
}

bool AchievementGroupInfo::Reward(int index) { return Claim(index, false); }
bool AchievementGroupInfo::RewardDouble(int index) { return Claim(index, true); }

bool AchievementGroupInfo::Claim(int index, bool doubled) {
    // Nothing is paid or stored until all the checks below have passed; a refusal logs an error
    // and returns false.
    const int claimed = rewardedIndex();
    if (claimed >= index) {
        engine::Log::Error("AchievementGroupInfo:Reward - Already rewarded for index={0}.", index);
        return false;
    }
    if (index < 0 || index >= tierCount()) {
        engine::Log::Error("AchievementGroupInfo:Reward - Invalid index={0}.", index);
        return false;
    }
    // Tiers are claimed one after another, each once it is completed.
    if (index != claimed + 1) {
        engine::Log::Error("AchievementGroupInfo:Reward - Earlier tier not rewarded for index={0}.", index);
        return false;
    }
    if (!IsCompleted(index)) {
        engine::Log::Error("AchievementGroupInfo:Reward - Not completed for index={0}.", index);
        return false;
    }
    const Tolvane::Reward& reward = achievementInfos[static_cast<std::size_t>(index)].reward;
    if (reward.count() == 0) {
        engine::Log::Error("AchievementGroupInfo:Reward - Reward not set for index={0}.", index);
        return false;
    }
    if (!reward.isObtainable()) {
        engine::Log::Error("AchievementGroupInfo:Reward - Reward not obtainable for index={0}.", index);
        return false;
    }
    if (doubled) {
        reward.ObtainDouble("achievement");
    } else {
        // Obtain runs on a copy, so whatever it changes in the reward does not reach the settings.
        Tolvane::Reward copy = reward;
        copy.Obtain("achievement");
    }
    // Stored before the event is raised, so listeners that ask hasReward() already see this tier
    // as claimed.
    rewardedIndex(index);
    AchievementManager::achievementChanged.Raise();
    return true;
}

std::string AchievementGroupInfo::ToString() const {
    std::string tiers;
    for (std::size_t i = 0; i < achievementInfos.size(); ++i) {
        if (i) tiers += ",";
        tiers += achievementInfos[i].ToString();
    }
    return engine::Format("[AchievementGroupInfo: id={0}, name={1}, isIncrement={2}, isInGame={3}, "
                          "requirementArray={4}, currentCompleted={5}, rewardedIndex={6}]",
                          engine::EnumName(id), name, isIncrement, isInGame, tiers, currentCompleted(),
                          rewardedIndex());
}

} // namespace Tolvane
