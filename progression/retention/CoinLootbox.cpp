/*
 * Hands out free coins behind two gates, a count per calendar day and a cooldown, both read from
 * preferences on every check and tuned by the balance settings. The button polls the manager once
 * a second to choose its label, and a tap claims, reports that the day is used up, or offers a
 * video that opens the cooldown gate. A claim tests the gates, stores the times and the count,
 * then draws the coins, which the caller passes to the shared payout. While enabled, the button
 * also answers the notification scheduler with the time of the next box.
 */
#include "progression/retention/CoinLootbox.h"

#include <cmath>
#include <memory>

#include "economy/AdsManager.h"
#include "engine/platform/SaveFile.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/time/DateTimeUtils.h"
#include "progression/retention/RetentionCommon.h"
#include "services/analytics/GameAnalytics.h"
#include "services/game/BalanceSettings.h"
#include "services/localization/LocalizeUtils.h"
#include "services/notifications/NotificationsManager.h"
#include "ui/Message.h"

ENGINE_REGISTER_TYPE(Quillrun::CoinLootboxButton, "CoinLootboxButton", engine::Script, ENGINE_METHOD(OnButtonClick))

namespace Quillrun {

using Tolvane::DateTime;
using Tolvane::DateTimeUtils;
using Tolvane::TimeSpan;

// Counted in minutes: Claim passes it to AddMinutes.
float CoinLootboxManager::COOLDOWN_PERIOD() { return BalanceSettings::current().COIN_LOOTBOX_COOLDOWN_PERIOD; }
int CoinLootboxManager::DAILY_LIMIT() { return BalanceSettings::current().MAX_DAILY_COIN_LOOTBOXES; }
int CoinLootboxManager::COIN_REWARD_MIN() { return BalanceSettings::current().COIN_LOOTBOX_REWARDS.x; }
int CoinLootboxManager::COIN_REWARD_MAX() { return BalanceSettings::current().COIN_LOOTBOX_REWARDS.y; }

DateTime CoinLootboxManager::nextRewardTime() {
    // With nothing stored the earliest possible time is used, so the cooldown never holds back a
    // first box.
    return DateTimeUtils::GetPlayerPrefs(PREFS_NEXT_COIN_LOOTBOX_TIME, DateTime::MinValue());
}
void CoinLootboxManager::nextRewardTime(DateTime value) {
    DateTimeUtils::SetPlayerPrefs(PREFS_NEXT_COIN_LOOTBOX_TIME, value);
}
DateTime CoinLootboxManager::lastClaimTime() { return DateTimeUtils::GetPlayerPrefs(PREFS_LAST_COIN_LOOTBOX_TIME); }
void CoinLootboxManager::lastClaimTime(DateTime value) {
    DateTimeUtils::SetPlayerPrefs(PREFS_LAST_COIN_LOOTBOX_TIME, value);
}

int CoinLootboxManager::timesClaimedToday() {
    // This read can write: any difference in date stores 0 before the count is returned. The count
    // must be read before lastClaimTime moves to today, or an older day's count would pass as
    // today's.
    if (lastClaimTime().date() != DateTimeUtils::Now().date()) timesClaimedToday(0);
    return engine::PlayerPrefs::GetInt(PREFS_COIN_LOOTBOX_CLAIM_AMOUNT, 0);
}
void CoinLootboxManager::timesClaimedToday(int value) {
    engine::PlayerPrefs::SetInt(PREFS_COIN_LOOTBOX_CLAIM_AMOUNT, value);
}

bool CoinLootboxManager::hasDailyClaimToday() { return timesClaimedToday() < DAILY_LIMIT(); }
TimeSpan CoinLootboxManager::timeTillNextReward() { return DateTimeUtils::GetTimeSpanFromNow(nextRewardTime()); }
bool CoinLootboxManager::isRewardClaimable() {
    return hasDailyClaimToday() && DateTimeUtils::Now() > nextRewardTime();
}

int CoinLootboxManager::Claim() {
    if (!isRewardClaimable()) return 0;
    const int count = timesClaimedToday();
    const DateTime now = DateTimeUtils::Now();
    lastClaimTime(now);
    // Measured from this claim and not from the previous target, so time spent away does not pile
    // up boxes.
    nextRewardTime(now.AddMinutes(COOLDOWN_PERIOD()));
    timesClaimedToday(count + 1);
    const int r = Tolvane::Retention::Draws().Next(COIN_REWARD_MIN(), COIN_REWARD_MAX());
    // Rounds to the nearest 50. In the default rounding mode a tie goes to the even quotient: 130
    // gives 2.6, then 3, so 150 coins, while 125 gives 2.5, then 2, so 100 coins.
    return static_cast<int>(std::nearbyint(r / 50.0)) * 50;
}

// Opens the cooldown gate only. The daily count stays, so a Claim after it still returns 0 once
// the limit is reached.
void CoinLootboxManager::ForceBoxClaimable() { nextRewardTime(DateTime::MinValue()); }

DateTime CoinLootboxManager::nextTarget() {
    return hasDailyClaimToday() ? nextRewardTime() : DateTimeUtils::nextDay();
}

// --- the menu button ----------------------------------------------------------------------

void CoinLootboxButton::Awake() { _click = Tolvane::Retention::OnButtonClick(this, &CoinLootboxButton::OnButtonClick); }

void CoinLootboxButton::OnEnable() {
    StartRoutine(Tolvane::Retention::EverySecond(engine::Ref<CoinLootboxButton>(this), &CoinLootboxButton::UpdateButtonUI));
    engine::Ref<CoinLootboxButton> self(this);
    // The handler holds a Ref and tests it on each signal, so a button destroyed in the meantime
    // is skipped instead of being reached through a dangling pointer.
    _schedule = Tolvane::NotificationsManager::scheduleNotificationsStarted.Subscribe([self] {
        if (CoinLootboxButton* b = self.Get()) b->ScheduleNotification();
    });
}

// Ends what OnEnable began, the poll and the subscription; a disabled button schedules no
// reminder.
void CoinLootboxButton::OnDisable() {
    StopAllRoutines();
    _schedule.Release();
}

void CoinLootboxButton::UpdateButtonUI() {
    engine::Text* text = _timeRemainingText.Get();
    Tolvane::TweenScaleOnEnable* tween = _tween.Get();
    if (CoinLootboxManager::isRewardClaimable()) {
        if (text) text->text = Tolvane::LocalizeUtils::Get(Tolvane::TermCategory::Button, "Grab");
        if (tween) tween->SetEnabled(true);
        return;
    }
    // Counts to nextTarget and not to the cooldown, so with the daily limit used up the text runs
    // to the next day even if the cooldown ends sooner.
    if (text) text->text = Tolvane::Retention::CountdownText(DateTimeUtils::GetTimeSpanFromNow(CoinLootboxManager::nextTarget()));
    if (tween) tween->SetEnabled(false);
}

void CoinLootboxButton::ClaimAndOffer(bool withCompletion) {
    // What a claim grants and what it moves reach the save file in one write.
    const engine::SaveGroup together;
    const int coins = CoinLootboxManager::Claim();
    if (coins <= 0) return;
    Tolvane::Retention::OfferSettled settled;
    // Left empty on the video path, so no claim event or reminder prompt is requested from the
    // payout there.
    if (withCompletion) settled = [](int total, int, bool doubled) { OnBoxClaimed(total, doubled); };
    Tolvane::Retention::PayThenOffer(coins, 0, 2.0f, "lootbox", settled);
    // Switches the label to the countdown at once instead of at the next tick of the poll.
    UpdateButtonUI();
}

void CoinLootboxButton::OnBoxClaimed(int coins, bool doubled) {
    Tolvane::GameAnalytics::ClaimRewards("free_coin", coins, doubled);
    Tolvane::Retention::AskEnableNotificationOnce("Set reminder for free coins when it's available?");
}

void CoinLootboxButton::OnButtonClick() {
    using Tolvane::LocalizeUtils;
    using Tolvane::TermCategory;
    if (CoinLootboxManager::isRewardClaimable()) {
        ClaimAndOffer(true);
        return;
    }
    auto message = std::make_shared<Tolvane::UI::Message>();
    // With this case out of the way, claims remain and only the cooldown blocks, which is the one
    // obstacle a video can remove.
    if (!CoinLootboxManager::hasDailyClaimToday()) {
        message->content = LocalizeUtils::GetFormat(TermCategory::Menu, "Come back tomorrow for more coins!");
        message->Show();
        return;
    }
    message->format = Tolvane::UI::MessageFormat::Confirm;
    message->title = LocalizeUtils::Get(TermCategory::Menu, "Claim coins now?");
    message->content =
        LocalizeUtils::GetFormat(TermCategory::Menu, "TEXT_CLAIM_COINS_HINT",
                                 DateTimeUtils::ToDisplayString(CoinLootboxManager::timeTillNextReward(), false));
    engine::Ref<CoinLootboxButton> self(this);
    message->confirmCallback = [self] {
        Tolvane::AdsManager::ShowRewardedVideo(Tolvane::AdTag::FreeCoins, [self] {
            // Must come before either Claim below, which would otherwise find the cooldown still
            // running and return 0.
            CoinLootboxManager::ForceBoxClaimable();
            if (CoinLootboxButton* b = self.Get()) {
                b->ClaimAndOffer(false);
                return;
            }
            // The button is gone (the menu was left meanwhile): the box is still paid.
            const int coins = CoinLootboxManager::Claim();
            Tolvane::Retention::PayThenOffer(coins, 0, 2.0f, "lootbox");
        });
    };
    message->Show();
}

void CoinLootboxButton::ScheduleNotification() {
    const double delay = DateTimeUtils::GetSecondsFromNow(CoinLootboxManager::nextTarget());
    Tolvane::NotificationsManager::ScheduleLocalNotificationAfter("Free coins is available, come back to collect!",
                                                                  delay);
}

} // namespace Quillrun
