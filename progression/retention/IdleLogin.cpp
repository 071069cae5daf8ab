/*
 * Pays for the time between the end of one session and the start of the next. Pause and quit store
 * the end time and open a new claim; resume, or the first load of the state, sets the start, and
 * the difference scales the full reward. The settled state asks the manager whether to show the
 * panel, which keeps a copy of the reward it displays and passes that copy back when the player
 * collects. The claimed flag lives in memory only, so the stored end time is what carries over
 * between processes.
 */
#include "progression/retention/IdleLogin.h"

#include <climits>
#include <cmath>

#include "economy/AdsManager.h"
#include "economy/VetriskManager.h"
#include "engine/platform/SaveFile.h"
#include "engine/data/TypeRegistry.h"
#include "foundation/time/DateTimeUtils.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/retention/RetentionCommon.h"
#include "services/analytics/GameAnalytics.h"
#include "services/game/ProgressionHooks.h"
#include "services/notifications/NotificationsManager.h"
#include "services/state/StateManager.h"
#include "services/time/TimeManager.h"

ENGINE_REGISTER_TYPE(Quillrun::IdleLoginSettings, "Quillrun.IdleLoginSettings", engine::DataAsset)
ENGINE_REGISTER_TYPE(Quillrun::IdleLoginPanel, "Quillrun.IdleLoginPanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(OnCollectClick), ENGINE_METHOD(OnCollectDoubleClick),
                     ENGINE_METHOD(AskEnableNotification))

namespace {
// The SDK's start-up sits below progression and asks through the services' hook.
[[maybe_unused]] const bool hookFilled = [] {
    // Runs during static initialisation, before main or at the latest when this code is loaded.
    // The bool exists only to give the assignment an initialiser to run in.
    Tolvane::ProgressionHooks::checkIdleLoginToggleUI = Quillrun::IdleLoginManager::CheckToggleUI;
    return true;
}();
} // namespace

namespace Quillrun {

using Tolvane::DateTime;
using Tolvane::DateTimeUtils;
using Tolvane::Reward;
using Tolvane::SerializableItem;

namespace {
struct IdleState {
    bool loaded = false;
    DateTime sessionStartTime;
    DateTime lastSessionEndTime;
    bool hasClaimedThisSession = false;
    engine::EventToken paused, quitted, scheduling;
};
IdleState& raw() {
    static IdleState s;
    return s;
}
IdleState& state() {
    IdleState& s = raw();
    if (!s.loaded) {
        s.loaded = true;
        // Taken once and then also used as the default end time, so a first run with nothing
        // stored starts from an idle span of zero.
        s.sessionStartTime = DateTimeUtils::Now();
        s.lastSessionEndTime = DateTimeUtils::ValidateIsPast(
            DateTimeUtils::GetPlayerPrefs(IdleLoginManager::PREFS_LAST_APP_OPEN_TIME, s.sessionStartTime));
        if (Tolvane::TimeManager* host = Tolvane::TimeManager::instance()) {
            s.paused = host->applicationPaused.Subscribe([](bool p) { IdleLoginManager::OnApplicationPause(p); });
            s.quitted = host->applicationQuitted.Subscribe([] { IdleLoginManager::OnApplicationQuit(); });
        }
        s.scheduling = Tolvane::NotificationsManager::scheduleNotificationsStarted.Subscribe(
            [] { IdleLoginManager::ScheduleNotification(); });
    }
    return s;
}
} // namespace

// Between a pause and the resume the end is later than the start, so the span is negative until
// OnApplicationPause sets a new start.
Tolvane::TimeSpan IdleLoginManager::idleTime() { return state().sessionStartTime - state().lastSessionEndTime; }

std::optional<Reward> IdleLoginManager::GetCurrentReward() {
    const double minutes = idleTime().totalMinutes();
    const auto& s = settings();
    if (minutes < s.minIdleMinutes) return std::nullopt;
    if (minutes >= s.maxIdleMinutes) return s.maxIdleReward;
    // Scales the full reward by the share of the span. With a maximum of 480 minutes, 120 minutes
    // give 0.25, so 100 becomes 25 while an amount of 3 gives 0.75, rounds down to 0 and is left
    // out. The test for a positive maximum guards the division.
    const double share = s.maxIdleMinutes > 0 ? minutes / s.maxIdleMinutes : 1.0;
    std::vector<SerializableItem> items;
    for (const SerializableItem& item : s.maxIdleReward.items()) {
        const int amount = static_cast<int>(std::floor(share * item.amount()));
        if (amount > 0) items.emplace_back(item.id(), item.type(), amount);
    }
    if (items.empty()) return std::nullopt;
    return Reward(std::move(items));
}

void IdleLoginManager::CheckToggleUI(Tolvane::StateManagement::State state) {
    // The panel asks at its set-up: the session starts then, with the process.
    IdleState& s = raw();
    // Loads ahead of the early exits, so the session start is fixed even when the state is not
    // Menu yet. The parameter hides the function of the same name, hence the qualified call.
    if (!s.loaded) Quillrun::state();
    if (state != Tolvane::StateManagement::State::Menu || !VetriskManager::isInitialized) return;
    if (_hasClaimedThisSession() || !_hasReward()) return;
    ToggleUI(true);
}

void IdleLoginManager::ToggleUI(bool show) {
    if (uiToggled.HasSubscribers()) uiToggled.Raise(show);
}

bool IdleLoginManager::ClaimSessionReward(bool doubleReward, const Reward* shown) {
    IdleState& s = state();
    if (s.hasClaimedThisSession) return false;
    // The reward on display wins over a fresh calculation, so the player gets the amounts that
    // were shown even if the session times have moved since.
    std::optional<Reward> reward = shown ? std::optional<Reward>(*shown) : GetCurrentReward();
    if (!reward) return false;
    Reward granted;
    granted.count(0);
    for (const SerializableItem& item : reward->items()) {
        SerializableItem copy = item;
        // Doubling stops at the largest int instead of overflowing: 1073741823 still doubles to
        // 2147483646, while 1073741824 is set to 2147483647.
        if (doubleReward) copy.SetAmount(item.amount() > INT32_MAX / 2 ? INT32_MAX : 2 * item.amount());
        granted.AddItem(copy);
    }
    {
        const engine::SaveGroup together;
        granted.Obtain();
    }
    // Reached only after a grant, so a call that finds no reward leaves the session's claim open.
    s.hasClaimedThisSession = true;
    rewardObtained.Raise();
    Tolvane::AchievementManager::Report(Achievement::IdleRewards, 1);
    Tolvane::GameAnalytics::ClaimRewards("idle_login", granted.ToAnalytics(), doubleReward);
    return true;
}

DateTime IdleLoginManager::_sessionStartTime() { return state().sessionStartTime; }
DateTime IdleLoginManager::_lastSessionEndTime() { return state().lastSessionEndTime; }
bool IdleLoginManager::_hasClaimedThisSession() { return state().hasClaimedThisSession; }

void IdleLoginManager::OnApplicationPause(bool paused) {
    IdleState& s = state();
    if (paused) {
        s.lastSessionEndTime = DateTimeUtils::SetPlayerPrefsToNow(PREFS_LAST_APP_OPEN_TIME);
        s.hasClaimedThisSession = false;
        return;
    }
    // The start must move before the check below, which needs the new idle span to decide whether
    // a reward is due.
    s.sessionStartTime = DateTimeUtils::Now();
    CheckToggleUI(Tolvane::StateManagement::StateManager::currentState());
}

// Stores the same end time as a pause, so a process that quits without pausing first still leaves
// a starting point for the next idle span.
void IdleLoginManager::OnApplicationQuit() {
    state().lastSessionEndTime = DateTimeUtils::SetPlayerPrefsToNow(PREFS_LAST_APP_OPEN_TIME);
    state().hasClaimedThisSession = false;
}

// The settings hold minutes and the delay is in seconds: 480 minutes become 28800.
void IdleLoginManager::ScheduleNotification() {
    // The reward is full a whole span after the pause or quit that is scheduling now,
    // whichever of the two listeners hears that moment first.
    Tolvane::NotificationsManager::ScheduleLocalNotificationAfter("Idle rewards are full, come back to collect them!",
                                                                  settings().maxIdleMinutes * 60.0);
}

void IdleLoginManager::ResetForTests() {
    IdleState& s = raw();
    s.paused.Release();
    s.quitted.Release();
    s.scheduling.Release();
    s = IdleState{};
}

// --- the panel ------------------------------------------------------------------------------

void IdleLoginPanel::Init() {
    Panel::Init();
    // Subscribes before the state check below, because ToggleUI does nothing without a subscriber
    // and the first offer would be missed.
    _toggled = Tolvane::Retention::ToggleWith(this, IdleLoginManager::uiToggled);
    OnStateChanged(Tolvane::StateManagement::StateManager::currentState());
}

void IdleLoginPanel::Reset() {
    Panel::Reset();
    _toggled.Release();
}

void IdleLoginPanel::OnStateChanged(Tolvane::StateManagement::State state) { IdleLoginManager::CheckToggleUI(state); }

void IdleLoginPanel::Toggle(bool show) {
    // A new show takes the reward due now; the panel then grants exactly what it shows.
    if (show) _shownReward.reset();
    Panel::Toggle(show);
    if (show && !_shownReward) Fill();
}

void IdleLoginPanel::OnEnable() {
    if (!_shownReward) Fill();
}

void IdleLoginPanel::Fill() {
    // With no reward due the slots are emptied, and the next show or enable tries again.
    _shownReward = IdleLoginManager::GetCurrentReward();
    InitSlots(_shownReward ? _shownReward->items() : std::vector<SerializableItem>{});
}

void IdleLoginPanel::OnCollectClick() {
    // Without a shown reward the null makes ClaimSessionReward work it out itself. The panel hides
    // whether or not anything was granted.
    IdleLoginManager::ClaimSessionReward(false, _shownReward ? &*_shownReward : nullptr);
    Hide();
    AskEnableNotification();
}

void IdleLoginPanel::OnCollectDoubleClick() {
    engine::Ref<IdleLoginPanel> self(this);
    // Copied into the callback so that the grant does not depend on the panel, which may be
    // destroyed or refilled during the video. If the video pauses the app, the idle span restarts,
    // and a reward worked out afterwards would be smaller or none.
    std::optional<Reward> shown = _shownReward;
    Tolvane::AdsManager::ShowRewardedVideo(Tolvane::AdTag::OfflineReward, [self, shown] {
        IdleLoginManager::ClaimSessionReward(true, shown ? &*shown : nullptr);
        if (IdleLoginPanel* p = self.Get()) {
            p->Hide();
            p->AskEnableNotification();
        }
    });
}

void IdleLoginPanel::AskEnableNotification() {
    Tolvane::Retention::AskEnableNotificationOnce("Set reminder for idle rewards when it's available?");
}

} // namespace Quillrun
