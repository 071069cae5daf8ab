/*
 * Pays free rewards one after another as their cooldowns end, and drives the menu button that
 * shows the wait. One PeriodState holds the claim time and count; state() loads it from the
 * preferences at first use, while raw() gives the start-up path the same data as it stands. A
 * claim settles which day it belongs to, grants the entry for the current count, then moves the
 * count and after it the time, because the new count picks the next cooldown. The button polls
 * once a second and stops recomputing once a claim is open, until a claim resets it.
 */
#include "progression/retention/PeriodRewards.h"

#include <memory>

#include "economy/AdsManager.h"
#include "engine/platform/SaveFile.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/time/DateTimeUtils.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/retention/RetentionCommon.h"
#include "services/analytics/GameAnalytics.h"
#include "services/localization/LocalizeUtils.h"
#include "services/time/TimeManager.h"
#include "ui/Message.h"

ENGINE_REGISTER_TYPE(Quillrun::PeriodRewardsSettings, "Quillrun.PeriodRewardsSettings", engine::DataAsset)
ENGINE_REGISTER_TYPE(Quillrun::PeriodRewardsButton, "PeriodRewardsButton", engine::Script, ENGINE_METHOD(OnClick))

namespace Quillrun {

using Tolvane::DateTime;
using Tolvane::DateTimeUtils;

namespace {
struct PeriodState {
    bool loaded = false;
    DateTime claimTime;
    int claimCount = 0;
    engine::EventToken paused, quitted;
};
// The statics as they stand, loaded or not.
PeriodState& raw() {
    static PeriodState s;
    return s;
}
// The statics, loaded at first use.
PeriodState& state() {
    // Load() and the helpers it calls read raw() instead, since they run while the data is still
    // being filled.
    if (!raw().loaded) PeriodRewardsManager::Load();
    return raw();
}
} // namespace

void PeriodRewardsManager::Load() {
    PeriodState& s = raw();
    // Set before the rest, so that a state() call reached from inside Load() cannot start the load
    // again.
    s.loaded = true;
    s.claimTime = DateTimeUtils::GetPlayerPrefs(PREFS_NEXT_REWARDS_CLAIM_TIME, DateTime::MinValue());
    // Judged on the stored time, before the branches below replace claimTime with one counted from
    // now.
    const bool earlierDay = s.claimTime.date() < Tolvane::Retention::Today();
    // Has to come before claimTime is rewritten, as it compares that date with today, and before
    // nextCooldownMinutes(), which reads the count it sets.
    UpdateRewardsClaimCount();
    if (settings().countLaunchingPeriodOnly) {
        if (earlierDay) {
            // A new day starts with a full first cooldown. With nothing stored, claimTime is
            // MinValue and also lands here: the count is 0, the default list gives 0 minutes, and
            // the first reward is open at once.
            s.claimTime = DateTimeUtils::Now().AddMinutes(nextCooldownMinutes());
        } else {
            // Time spent outside the game does not count: with 120 seconds stored at the last
            // pause or quit, the claim opens two minutes from now, however long the game was
            // closed. Without a stored value it opens immediately.
            s.claimTime =
                DateTimeUtils::Now().AddSeconds(engine::PlayerPrefs::GetInt(PREFS_NEXT_REWARDS_REMAINING_SECONDS, 0));
        }
    }
    if (Tolvane::TimeManager* host = Tolvane::TimeManager::instance()) {
        // A resume on a later day starts that day's ladder; the count would otherwise wait for
        // the next start-up, and a game kept in the background would never pay again.
        s.paused = host->applicationPaused.Subscribe([](bool paused) {
            if (paused) {
                SetRemainingSeconds();
            } else {
                UpdateRewardsClaimCount();
            }
        });
        s.quitted = host->applicationQuitted.Subscribe([] { SetRemainingSeconds(); });
    }
}

// The setters below change only the value in memory; whoever moves the count or the time also has
// to write the preference, as ClaimRewards() and UpdateRewardsDateTime() do.
DateTime PeriodRewardsManager::rewardsClaimTime() { return state().claimTime; }
void PeriodRewardsManager::rewardsClaimTime(DateTime value) { state().claimTime = value; }
int PeriodRewardsManager::rewardsClaimCount() { return state().claimCount; }
void PeriodRewardsManager::rewardsClaimCount(int value) { state().claimCount = value; }

// Tests the count alone, not the cooldown, so callers compare rewardsClaimTime() with now
// themselves. An empty reward list never allows a claim, even with repeating on, which lets
// ClaimRewards() use list.back().
bool PeriodRewardsManager::canClaimRewards() {
    const int count = static_cast<int>(settings().rewards.size());
    if (count == 0) return false;
    return settings().allowRepeatingLastReward || rewardsClaimCount() < count;
}

int PeriodRewardsManager::nextCooldownMinutes() {
    const auto& list = settings().cooldownMinutes;
    if (list.empty()) return 0;
    const int count = raw().claimCount;
    // Entry n is the wait before claim n, counted from 0. With the default 0, 5, 5, 10, 10, a
    // count of 1 gives 5 minutes, and a count of 5 or more keeps giving the last entry, 10.
    return count >= 0 && count < static_cast<int>(list.size()) ? list[std::size_t(count)] : list.back();
}

void PeriodRewardsManager::UpdateRewardsDateTime() {
    PeriodState& s = state();
    s.claimTime = DateTimeUtils::Now().AddMinutes(nextCooldownMinutes());
    DateTimeUtils::SetPlayerPrefs(PREFS_NEXT_REWARDS_CLAIM_TIME, s.claimTime);
}

void PeriodRewardsManager::UpdateRewardsClaimCount() {
    PeriodState& s = raw();
    // The day is that of the cooldown's end, not of the claim itself. A claim at 14:00 with a 5
    // minute wait leaves 14:05; from the next midnight that date is before today and the count
    // restarts at 0.
    if (s.claimTime.date() < Tolvane::Retention::Today()) {
        s.claimCount = 0;
        engine::PlayerPrefs::SetInt(PREFS_REWARDS_CLAIM_COUNT, 0);
    } else {
        s.claimCount = engine::PlayerPrefs::GetInt(PREFS_REWARDS_CLAIM_COUNT, 0);
    }
}

void PeriodRewardsManager::SetRemainingSeconds() {
    if (!settings().countLaunchingPeriodOnly) return;
    const double seconds = DateTimeUtils::GetSecondsFromNow(state().claimTime);
    // The cast drops the fraction, so 90.7 seconds are stored as 90. Load() adds this number to
    // the current time.
    engine::PlayerPrefs::SetInt(PREFS_NEXT_REWARDS_REMAINING_SECONDS, static_cast<int>(seconds));
}

bool PeriodRewardsManager::ClaimRewards() {
    // Called only for its loading: UpdateRewardsClaimCount() works on raw() and would otherwise
    // judge the day by an unloaded time and could reset the stored count.
    state();
    UpdateRewardsClaimCount();
    if (!canClaimRewards()) return false;
    // What a claim grants and what it moves reach the save file in one write.
    const engine::SaveGroup together;
    const auto& list = settings().rewards;
    const int count = rewardsClaimCount();
    // A copy, so granting works on this claim's own reward and not on the settings. Counts past
    // the end occur with allowRepeatingLastReward and take the last entry.
    Tolvane::Reward reward = count < static_cast<int>(list.size()) ? list[std::size_t(count)] : list.back();
    // Without a multiplier there is no video offer and the whole reward is granted in one call;
    // otherwise coins and gems are set aside for PayThenOffer().
    if (settings().adMultiplier <= 0) {
        reward.Obtain("ad_rewards");
    } else {
        int coins = 0, gems = 0;
        for (auto& item : reward.items()) {
            if (item.type() == Tolvane::ItemType::Coin) {
                coins = item.amount();
            } else if (item.type() == Tolvane::ItemType::Gem) {
                gems = item.amount();
            } else {
                // Items the offer cannot multiply are granted as they are.
                Tolvane::SerializableItem other = item;
                other.Obtain("ad_rewards");
            }
        }
        Tolvane::Retention::PayThenOffer(coins, gems, static_cast<float>(settings().adMultiplier), "ad_rewards");
    }
    rewardsClaimCount(count + 1);
    engine::PlayerPrefs::SetInt(PREFS_REWARDS_CLAIM_COUNT, count + 1);
    // Must follow the new count: after the first claim the count is 1, so the wait comes from
    // entry 1 and not from entry 0 again.
    UpdateRewardsDateTime();
    Tolvane::AchievementManager::Report("FreeCoins", 1);
    Tolvane::GameAnalytics::ClaimPeriodRewards(count + 1);
    return true;
}

void PeriodRewardsManager::ResetForTests() {
    PeriodState& s = raw();
    s.paused.Release();
    s.quitted.Release();
    // Clears the loaded flag too, so the next state() call runs Load() again from the preferences,
    // which are left untouched.
    s = PeriodState{};
}

// --- the menu button ----------------------------------------------------------------------

void PeriodRewardsButton::Awake() { _click = Tolvane::Retention::OnButtonClick(this, &PeriodRewardsButton::OnClick); }

void PeriodRewardsButton::Start() {
    _started = true;
    StartRoutine(Tolvane::Retention::EverySecond(engine::Ref<PeriodRewardsButton>(this),
                                                 &PeriodRewardsButton::UpdateRewardsButton));
}

// OnDisable() stops the routine, so each later enable has to start it again. An enable before
// Start() does nothing, or two routines would tick side by side.
void PeriodRewardsButton::OnEnable() {
    if (_started)
        StartRoutine(Tolvane::Retention::EverySecond(engine::Ref<PeriodRewardsButton>(this),
                                                     &PeriodRewardsButton::UpdateRewardsButton));
}

void PeriodRewardsButton::UpdateRewardsButton() {
    using Tolvane::LocalizeUtils;
    using Tolvane::TermCategory;
    // "No More Claims" lasts until a new day's ladder (after a resume) allows claims again.
    if (_canClaimRewards && !(_noMoreClaims && PeriodRewardsManager::canClaimRewards())) return;
    _noMoreClaims = false;
    engine::Text* text = _rewardsText.Get();
    Tolvane::TweenScaleOnEnable* tween = _rewardsTween.Get();
    _canClaimRewards = DateTimeUtils::IsPast(PeriodRewardsManager::rewardsClaimTime());
    if (_canClaimRewards) {
        if (text) text->text = LocalizeUtils::Get(TermCategory::Menu, "Free Rewards");
        if (tween) tween->SetEnabled(true);
        return;
    }
    if (!PeriodRewardsManager::canClaimRewards()) {
        if (text) text->text = LocalizeUtils::Get(TermCategory::Shop, "No More Claims");
        // Set although nothing can be claimed: it stops the per-second updates and lets OnClick()
        // pass its cooldown check and reach the "No More Claims" notice. _noMoreClaims tells this
        // case from a real open claim.
        _canClaimRewards = true;
        _noMoreClaims = true;
        return;
    }
    if (text)
        text->text = Tolvane::Retention::CountdownText(
            DateTimeUtils::GetTimeSpanFromNow(PeriodRewardsManager::rewardsClaimTime()));
    if (tween) tween->SetEnabled(false);
}

void PeriodRewardsButton::OnClick() {
    using Tolvane::LocalizeUtils;
    using Tolvane::TermCategory;
    auto notice = [](TermCategory category, std::string_view title, std::string_view content) {
        auto message = std::make_shared<Tolvane::UI::Message>();
        message->title = LocalizeUtils::Get(category, title);
        message->content = LocalizeUtils::Get(category, content);
        message->Show();
    };
    if (!_canClaimRewards) {
        notice(TermCategory::Menu, "Sorry!", "Come back later for free rewards!");
        return;
    }
    if (!PeriodRewardsManager::canClaimRewards()) {
        notice(TermCategory::Shop, "No More Claims", "Come back tomorrow to claim again.");
        return;
    }
    if (PeriodRewardsManager::settings().requireAdToClaim) {
        // The button may be destroyed while the video plays. The Ref then yields null and the
        // manager is called directly, so the watched video still pays.
        engine::Ref<PeriodRewardsButton> self(this);
        Tolvane::AdsManager::ShowRewardedVideo(Tolvane::AdTag::OnlineReward, [self] {
            if (PeriodRewardsButton* b = self.Get()) {
                b->OnRewardsSucceed();
            } else {
                PeriodRewardsManager::ClaimRewards();
            }
        });
        return;
    }
    OnRewardsSucceed();
}

void PeriodRewardsButton::OnRewardsSucceed() {
    PeriodRewardsManager::ClaimRewards();
    // Reopens the early return in UpdateRewardsButton(), so the text changes to the next countdown
    // now and not at a later tick.
    _canClaimRewards = false;
    UpdateRewardsButton();
}

} // namespace Quillrun
