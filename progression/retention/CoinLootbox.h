#pragma once
// The free coin box: a few random coin amounts a day, a cooldown between claims that a
// video can skip, and a menu button that reads "Grab" or counts down. Its state is three
// preference keys; the manager keeps nothing in memory between reads.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/gui/Text.h"
#include "foundation/time/DateTime.h"
#include "ui/motion/TweenOnEnable.h"

namespace Quillrun {

class CoinLootboxManager {
public:
    static constexpr std::string_view PREFS_NEXT_COIN_LOOTBOX_TIME = "next_coin_lootbox_time";
    static constexpr std::string_view PREFS_LAST_COIN_LOOTBOX_TIME = "last_coin_lootbox_time";
    static constexpr std::string_view PREFS_COIN_LOOTBOX_CLAIM_AMOUNT = "coin_lootbox_claim_amount";

    static float COOLDOWN_PERIOD();
    static int DAILY_LIMIT();
    static int COIN_REWARD_MIN();
    static int COIN_REWARD_MAX();

    static bool isRewardClaimable();
    static bool hasDailyClaimToday();
    static Tolvane::TimeSpan timeTillNextReward();
    // Claims on the day of the last claim; a later day first stores 0.
    static int timesClaimedToday();
    static void timesClaimedToday(int value);
    static Tolvane::DateTime nextRewardTime();
    static void nextRewardTime(Tolvane::DateTime value);
    static Tolvane::DateTime lastClaimTime();
    static void lastClaimTime(Tolvane::DateTime value);

    // Moves the timer and the count and returns the coins (multiples of 50), or 0 when no
    // claim is possible. The caller pays them in the same frame.
    static int Claim();
    static void ForceBoxClaimable();
    // What the button waits for: the next box while claims remain today, else midnight.
    static Tolvane::DateTime nextTarget();
};

class CoinLootboxButton : public engine::Script {
public:
    engine::Ref<engine::Text> _timeRemainingText;
    engine::Ref<Tolvane::TweenScaleOnEnable> _tween;

    void OnButtonClick();
    void UpdateButtonUI();
    // The completion of a box claimed from the button (the plain coins were paid at the claim).
    static void OnBoxClaimed(int coins, bool doubled);

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_timeRemainingText", _timeRemainingText);
        v.Field("_tween", _tween);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ScheduleNotification();
    void ClaimAndOffer(bool withCompletion);

    engine::EventToken _click;
    engine::EventToken _schedule;
};

} // namespace Quillrun
