#pragma once
// The authored achievement groups: one group per Achievement member, in member
// order, each with its tiers (requirement and reward) and where its counter is kept.
#include <optional>
#include <string>
#include <vector>

#include "economy/SerializableItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/FieldVisitor.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"
#include "progression/achievements/Achievement.h"

namespace Tolvane {

class AchievementGroupInfo;

// One tier of a group. The group and index are set whenever the tier is read
// through its group; the group is named by its member, so a kept copy never
// points into a list that may move.
class AchievementInfo {
public:
    std::string name;
    std::string description;
    int requirement = 0;
    std::string iOSId;
    std::string androidId;
    ::Tolvane::Reward reward;

    std::optional<Achievement> _groupInfo;
    int _index = 0;

    // The owning group, or null for a tier read outside a group.
    AchievementGroupInfo* groupInfo() const;
    int currentCompleted() const;
    // A requirement of 0 or less is met by any counter.
    bool isCompleted() const;
    // Counter over requirement; 1 for a requirement of 0 or less.
    float progress() const;
    bool isRewarded() const;

    const std::string& displayName() const;
    const std::string& displayDescription() const;
    std::string localizedName() const;
    std::string localizedDescription() const;

    // Claims the tier through its group; the analytics event goes out only for an accepted claim.
    bool Reward();
    bool DoubleReward();
    std::string ToString() const;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("description", description);
        v.Field("requirement", requirement);
        v.Field("iOSId", iOSId);
        v.Field("androidId", androidId);
        v.Field("reward", reward);
    }
};

// One group: a counter of the game and its tiers in claim order.
class AchievementGroupInfo {
public:
    static constexpr std::string_view GS_ACHIEVEMENT_PROGRESSES = "AchievementGroupProgresses";
    static constexpr std::string_view GS_ACHIEVEMENT_REWARDED_INDEXES = "AchievementGroupRewardedIndexes";
    static constexpr std::string_view PREFS_ACHIEVEMENT_PROGRESSES = "AchievementGroupProgresses";

    Achievement id = Achievement::TotalDistance;
    std::string name;
    std::string description;
    bool isIncrement = true;
    bool isInGame = true;
    engine::Ref<engine::GameObject> controller;
    std::vector<AchievementInfo> achievementInfos;

    int currentCompleted() const;
    void currentCompleted(int value);
    // Adds to the counter or sets it. A set counter falls no lower than the requirement
    // of the highest tier that is completed and not yet claimed.
    void AddOrSetCurrentCompleted(int totalOrIncrement);
    // The value a report would leave in the counter.
    int CounterAfter(int totalOrIncrement) const;

    bool IsCompleted(int index) const;
    bool IsRewarded(int index) const { return rewardedIndex() >= index; }
    int rewardedIndex() const;
    void rewardedIndex(int value);

    int tierCount() const { return static_cast<int>(achievementInfos.size()); }
    // The first tier not completed or not yet claimed; the last when all are claimed.
    AchievementInfo currentInfo();
    bool hasReward() const;
    AchievementInfo GetInfo(int index);
    const ::Tolvane::Reward* GetReward(int index) const;

    // Claims a tier: only the next one (rewarded index + 1), only once completed.
    bool Reward(int index);
    bool RewardDouble(int index);
    std::string ToString() const;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("name", name);
        v.Field("description", description);
        v.Field("isIncrement", isIncrement);
        v.Field("isInGame", isInGame);
        v.Field("controller", controller);
        v.Field("achievementInfos", achievementInfos);
    }

private:
    std::string prefsKey() const;
    bool Claim(int index, bool doubled);
};

class AchievementSettings : public ScriptableObjectSingleton<AchievementSettings> {
public:
    std::vector<AchievementGroupInfo> achievementGroupInfos;
    bool loadAchievementsOnStart = true;
    bool debugMode = false;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("achievementGroupInfos", achievementGroupInfos);
        v.Field("loadAchievementsOnStart", loadAchievementsOnStart);
        v.Field("debugMode", debugMode);
    }
};

} // namespace Tolvane
