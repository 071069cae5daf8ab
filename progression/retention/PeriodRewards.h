#pragma once
// Period rewards: a day's ladder of free rewards, each claimable once the cooldown after
// the previous claim has run; by default the cooldown runs only while the game runs
// (its remaining seconds are stored at each pause and quit and restored at start-up).
#include <string_view>
#include <vector>

#include "economy/SerializableItem.h"
#include "engine/gui/Text.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"
#include "foundation/time/DateTime.h"
#include "ui/motion/TweenOnEnable.h"

namespace Quillrun {

class PeriodRewardsSettings : public Tolvane::ScriptableObjectSingleton<PeriodRewardsSettings> {
public:
    std::vector<int> cooldownMinutes{0, 5, 5, 10, 10};
    std::vector<Tolvane::Reward> rewards = std::vector<Tolvane::Reward>(5);
    bool allowRepeatingLastReward = false;
    bool countLaunchingPeriodOnly = true;
    bool requireAdToClaim = false;
    int adMultiplier = 5;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("cooldownMinutes", cooldownMinutes);
        v.Field("rewards", rewards);
        v.Field("allowRepeatingLastReward", allowRepeatingLastReward);
        v.Field("countLaunchingPeriodOnly", countLaunchingPeriodOnly);
        v.Field("requireAdToClaim", requireAdToClaim);
        v.Field("adMultiplier", adMultiplier);
    }
};

class PeriodRewardsManager {
public:
    static constexpr std::string_view PREFS_NEXT_REWARDS_CLAIM_TIME = "NextRewardsClaimTime";
    static constexpr std::string_view PREFS_NEXT_REWARDS_REMAINING_SECONDS = "NextRewardsRemainingSeconds";
    static constexpr std::string_view PREFS_REWARDS_CLAIM_COUNT = "RewardsClaimCount";

    static const PeriodRewardsSettings& settings() { return PeriodRewardsSettings::current(); }
    static Tolvane::DateTime rewardsClaimTime();
    static void rewardsClaimTime(Tolvane::DateTime value);
    static int rewardsClaimCount();
    static void rewardsClaimCount(int value);
    static bool canClaimRewards();
    // 0 for an empty list.
    static int nextCooldownMinutes();

    // Pays the reward of the current count (its coins and gems through the video offer,
    // credited at once), moves the count and the time. False when no claim is left.
    static bool ClaimRewards();
    static void UpdateRewardsDateTime();
    static void UpdateRewardsClaimCount();
    static void SetRemainingSeconds();

    // Runs the start-up now (also done on first use).
    static void Load();
    static void ResetForTests();
};

class PeriodRewardsButton : public engine::Script {
public:
    engine::Ref<engine::Text> _rewardsText;
    engine::Ref<Tolvane::TweenScaleOnEnable> _rewardsTween;
    bool _canClaimRewards = false;

    void UpdateRewardsButton();
    void OnClick();
    void OnRewardsSucceed();

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_rewardsText", _rewardsText);
        v.Field("_rewardsTween", _rewardsTween);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }

private:
    bool _started = false;
    bool _noMoreClaims = false;
    engine::EventToken _click;
};

} // namespace Quillrun
