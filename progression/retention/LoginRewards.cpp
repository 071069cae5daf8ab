/*
 * Hands out one reward per day through two separate schemes, a repeating daily cycle and a
 * one-pass login calendar. Each manager loads its claim date once into memory, keeps its claim
 * count in the game save, and derives from these which reward is due. A panel opens on its
 * manager's uiToggled event and rebuilds its slots around the current day. A tapped slot copies
 * the due reward, asks the manager to claim it, and may then offer a doubling by video as a second
 * step. Claims write both the memory and the stored date, since later checks read memory alone.
 */
#include "progression/retention/LoginRewards.h"

#include <algorithm>
#include <optional>

#include "engine/platform/SaveFile.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/RemoteSettings.h"
#include "foundation/time/DateTimeUtils.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/retention/RetentionCommon.h"
#include "services/analytics/GameAnalytics.h"
#include "services/localization/LocalizeUtils.h"
#include "services/save/GameSave.h"
#include "services/state/StateManager.h"

ENGINE_REGISTER_TYPE(Tolvane::DailyLoginSettings, "Tolvane.DailyLoginSettings", engine::DataAsset)
ENGINE_REGISTER_TYPE(Tolvane::MonthLoginSettings, "Tolvane.MonthLoginSettings", engine::DataAsset)
ENGINE_REGISTER_TYPE(Tolvane::UI::DailyLoginSlot, "Tolvane.UI.DailyLoginSlot", engine::Script, ENGINE_METHOD(OnClick))
ENGINE_REGISTER_TYPE(Tolvane::UI::MonthLoginSlot, "Tolvane.UI.MonthLoginSlot", engine::Script, ENGINE_METHOD(OnClick))
ENGINE_REGISTER_TYPE(Tolvane::UI::DailyLoginPanel, "Tolvane.UI.DailyLoginPanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(OnCollectClick), ENGINE_METHOD(OnDebugSetCanObtainClick),
                     ENGINE_METHOD(OnDebugSetCanObtainAClick), ENGINE_METHOD(OnDebugSetCanObtainBClick))
ENGINE_REGISTER_TYPE(Tolvane::UI::MonthLoginPanel, "Tolvane.UI.MonthLoginPanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(OnCollectClick))
ENGINE_REGISTER_TYPE(Tolvane::UI::MonthLoginButton, "Tolvane.UI.MonthLoginButton", engine::Script,
                     ENGINE_METHOD(OnClick))

namespace Tolvane {

namespace {
using Retention::Today;

// A stored claim date, or a day ago when absent; a date later than now reads as now.
DateTime StoredClaimDate(std::string_view key) {
    // With nothing stored, a call at 15:00 on 10 May returns 15:00 on 9 May, which is before
    // today, so a new player can claim at once.
    const DateTime now = DateTimeUtils::Now();
    return DateTimeUtils::ValidateIsPast(DateTimeUtils::GetPlayerPrefs(key, now.AddHours(-24)));
}

struct DailyState {
    bool loaded = false;
    DateTime lastDailyLoginDate;
    bool isEnabled = false;
    DateTime startDateTime;
    bool hasPromptedThisLaunch = false;
};
// Returns the state without loading it, which lets ResetForTests replace it and leave the next
// daily() call to load afresh.
DailyState& dailyStorage() {
    static DailyState s;
    return s;
}
DailyState& daily() {
    DailyState& s = dailyStorage();
    if (!s.loaded) {
        s.loaded = true;
        // The start date is written once, on the first load ever, and then kept. totalDays counts
        // from it when missed days are lost, so overwriting it would send the player back to day
        // 0.
        if (!GameSave::HasKey(DailyLoginManager::GS_DAILY_LOGIN_START_DATE))
            GameSave::SetDateTime(DailyLoginManager::GS_DAILY_LOGIN_START_DATE, Today(), SyncPolicy::AutoSync);
        s.startDateTime = GameSave::GetDateTime(DailyLoginManager::GS_DAILY_LOGIN_START_DATE, Today());
        s.lastDailyLoginDate = StoredClaimDate(DailyLoginManager::PREFS_LAST_DAILY_LOGIN_DATE);
        s.isEnabled = engine::PlayerPrefs::GetInt(DailyLoginManager::PREFS_DAILY_LOGIN_ENABLED) == 1;
    }
    return s;
}

struct MonthState {
    bool loaded = false;
    DateTime lastMonthLoginDate;
};
MonthState& monthStorage() {
    static MonthState s;
    return s;
}
MonthState& month() {
    MonthState& s = monthStorage();
    if (!s.loaded) {
        s.loaded = true;
        s.lastMonthLoginDate = StoredClaimDate(MonthLoginManager::PREFS_LAST_MONTH_LOGIN_DATE);
    }
    return s;
}
} // namespace

// --- daily login --------------------------------------------------------------------------

void DailyLoginManager::ToggleUI(bool doShow) {
    if (uiToggled.HasSubscribers()) uiToggled.Raise(doShow);
}

// The remote switch only blocks new enabling. A player whose enabled flag is already stored stays
// enabled when it is turned off.
void DailyLoginManager::Enable() {
    if (!engine::RemoteSettings::GetBool("daily_login_enabled", true)) return;
    daily().isEnabled = true;
    engine::PlayerPrefs::SetInt(PREFS_DAILY_LOGIN_ENABLED, 1);
}

void DailyLoginManager::CheckToggleUI(StateManagement::State state) {
    if (state != StateManagement::State::Menu) return;
    DailyState& s = daily();
    // A negative promptAfterSceneLoadCount turns the counting off, so the feature then stays
    // disabled until something else calls Enable.
    const int after = _settings().promptAfterSceneLoadCount;
    if (after >= 0 && !s.isEnabled) {
        const int n = engine::PlayerPrefs::GetInt(PREFS_DAILY_LOGIN_SCENE_LOADED_COUNT, 0);
        // Compares the count before this visit is added. With a setting of 2 the visits read 0, 1,
        // 2 and 3, so the fourth one enables the feature, and the check below can prompt in that
        // same call.
        if (after < n) Enable();
        engine::PlayerPrefs::SetInt(PREFS_DAILY_LOGIN_SCENE_LOADED_COUNT, n + 1);
    }
    // Prompts at most once per launch, even if the player closes the panel without claiming. With
    // oneCycleOnly set, prompts end with the first cycle.
    if (s.isEnabled && !isTodayRewardObtained() && (!_settings().oneCycleOnly || _isInFirstCycle()) &&
        !s.hasPromptedThisLaunch) {
        ToggleUI(true);
        s.hasPromptedThisLaunch = true;
    }
}

// Returns false and changes nothing when today is already claimed or when the list has no reward
// for this day.
bool DailyLoginManager::ObtainTodayReward() {
    if (isTodayRewardObtained()) return false;
    const Reward* reward = currentReward();
    if (!reward) return false;
    // What a claim grants and what it moves reach the save file in one write.
    const engine::SaveGroup together;
    // The pointer leads into the settings' list, so a copy is granted and the configured reward
    // stays as it is.
    Reward granted = *reward;
    granted.Obtain("daily_login");
    GameSave::SetInt(GS_DAILY_LOGIN_COUNT, _dailyLoginCount() + 1, SyncPolicy::AutoSync);
    // Memory and preferences are both updated: isTodayRewardObtained reads the first, the next
    // launch the second. The event comes last, so listeners already see today as claimed.
    daily().lastDailyLoginDate = Today();
    DateTimeUtils::SetPlayerPrefs(PREFS_LAST_DAILY_LOGIN_DATE, Today());
    rewardObtained.Raise();
    return true;
}

void DailyLoginManager::DebugSetCanCollectToday() {
    engine::PlayerPrefs::DeleteKey(PREFS_LAST_DAILY_LOGIN_DATE);
    // Deleting the key is not enough, because daily() does not load again in this run. The claim
    // count is left alone, so when days are counted by claims the next day's reward comes up.
    daily().lastDailyLoginDate = DateTimeUtils::Now().AddHours(-24);
    ToggleUI(true);
}

int DailyLoginManager::_dailyLoginCount() { return GameSave::GetInt(GS_DAILY_LOGIN_COUNT, 0); }
// Uses <= so that a claim date later than today also counts as claimed.
bool DailyLoginManager::isTodayRewardObtained() { return Today() <= daily().lastDailyLoginDate; }

// Gives the zero-based day the player is on, under one of two rules chosen by
// missRewardIfNotLogin.
int DailyLoginManager::totalDays() {
    int days = 0;
    if (_settings().missRewardIfNotLogin) {
        // Calendar days since the start, claimed or not: a start on 1 May gives 3 on 4 May, and
        // rewards of skipped days are passed over.
        days = static_cast<int>((Today() - daily().startDateTime.date()).days());
    } else {
        // Days advance by claims. Today's own claim is taken off again so that the day does not
        // move on until tomorrow: three earlier claims give 3 before claiming and 4 - 1 = 3 after
        // it.
        days = _dailyLoginCount() - (isTodayRewardObtained() ? 1 : 0);
    }
    // A clock set to before the start date gives a negative difference. Holding it at 0 keeps
    // cycleDay from producing a negative index.
    return std::max(days, 0);
}

// With a 7-day cycle, days 0 to 6 are the first cycle and day 7 starts the second. A cycle length
// of zero or less counts as first cycle for good, which also avoids dividing by zero; cycleDay
// then stays at 0.
bool DailyLoginManager::_isInFirstCycle() {
    const int cycle = _settings().cycleDays;
    return cycle <= 0 || totalDays() / cycle == 0;
}

int DailyLoginManager::cycleDay() {
    const int cycle = _settings().cycleDays;
    return cycle <= 0 ? 0 : totalDays() % cycle;
}

const std::vector<Reward>& DailyLoginManager::rewards() {
    return _isInFirstCycle() ? _settings().firstCycleRewards : _settings().rewards;
}

// Null when the list is shorter than the cycle: with five rewards and a 7-day cycle, days 5 and 6
// have nothing to claim. Otherwise it points into the settings' own list.
const Reward* DailyLoginManager::currentReward() {
    const auto& list = rewards();
    const int day = cycleDay();
    return day < static_cast<int>(list.size()) ? &list[std::size_t(day)] : nullptr;
}

bool DailyLoginManager::isEnabled() { return daily().isEnabled; }
bool DailyLoginManager::hasPromptedThisLaunch() { return daily().hasPromptedThisLaunch; }
DateTime DailyLoginManager::_startDateTime() { return daily().startDateTime; }
DateTime DailyLoginManager::_lastDailyLoginDate() { return daily().lastDailyLoginDate; }

void DailyLoginManager::ResetForTests() {
    // Clears memory only; saved counts, dates and the enabled flag stay and are read back on the
    // next use.
    dailyStorage() = DailyState{};
    UI::DailyLoginPanel::_isSceneLoaded = false;
}

// --- login calendar -------------------------------------------------------------------------

void MonthLoginManager::ToggleUI(bool doShow) {
    if (uiToggled.HasSubscribers()) uiToggled.Raise(doShow);
}

// Follows the same steps as the daily claim, but raising the count moves currentReward to the next
// entry at once. Callers that need the reward afterwards must copy it before claiming.
bool MonthLoginManager::ObtainTodayReward() {
    if (isTodayRewardObtained()) return false;
    const Reward* reward = currentReward();
    if (!reward) return false;
    // What a claim grants and what it moves reach the save file in one write.
    const engine::SaveGroup together;
    Reward granted = *reward;
    granted.Obtain("month_login");
    GameSave::SetInt(GS_MONTH_LOGIN_COUNT, monthLoginCount() + 1, SyncPolicy::AutoSync);
    month().lastMonthLoginDate = Today();
    DateTimeUtils::SetPlayerPrefs(PREFS_LAST_MONTH_LOGIN_DATE, Today());
    rewardObtained.Raise();
    return true;
}

int MonthLoginManager::monthLoginCount() { return GameSave::GetInt(GS_MONTH_LOGIN_COUNT, 0); }
const std::vector<Reward>& MonthLoginManager::rewards() { return MonthLoginSettings::current().rewards; }

// The claim count is itself the index, so a skipped day costs no reward. Once the count reaches
// the list size the result is null and the calendar gives nothing more.
const Reward* MonthLoginManager::currentReward() {
    const auto& list = rewards();
    const int count = monthLoginCount();
    return count >= 0 && count < static_cast<int>(list.size()) ? &list[std::size_t(count)] : nullptr;
}

bool MonthLoginManager::isTodayRewardObtained() { return Today() <= month().lastMonthLoginDate; }
bool MonthLoginManager::isCompleted() { return monthLoginCount() >= static_cast<int>(rewards().size()); }
DateTime MonthLoginManager::_lastMonthLoginDate() { return month().lastMonthLoginDate; }
void MonthLoginManager::ResetForTests() { monthStorage() = MonthState{}; }

} // namespace Tolvane

namespace Tolvane::UI {

using Retention::IsActive;
using Retention::SetActive;

// --- a day's slot ----------------------------------------------------------------------------

void LoginRewardSlot::VisitFields(engine::FieldVisitor& v) {
    v.Field("_rewardHolderTF", _rewardHolderTF);
    v.Field("_bonusRewardHolderTF", _bonusRewardHolderTF);
    v.Field("_rewardReadyAnim", _rewardReadyAnim);
    v.Field("_rewardEffectGO", _rewardEffectGO);
    v.Field("_obtainedGO", _obtainedGO);
    v.Field("_maskGO", _maskGO);
    v.Field("_doubleRewardGO", _doubleRewardGO);
    v.Field("_dayText", _dayText);
    v.Field("_closePanelOnClaim", _closePanelOnClaim);
}

void LoginRewardSlot::Set(Reward reward) {
    // Slots can be filled again, so the sprites from the previous fill are released before the
    // views load new ones into the same cache.
    Retention::FreeSprites(_cachedSprites);
    Retention::FillRewardViews(_rewardHolderTF.Get(), reward.items(), _cachedSprites);
    Retention::FillRewardViews(_bonusRewardHolderTF.Get(), reward.items(), _cachedSprites);
    SetActive(_obtainedGO, false);
    SetActive(_maskGO, false);
    SetActive(_rewardEffectGO, false);
    SetActive(_doubleRewardGO, false);
}

namespace {
void SetHolderActive(const engine::Ref<engine::Transform>& t, bool on) {
    if (engine::Transform* holder = t.Get()) holder->gameObject()->SetActive(on);
}
void SetMarkImage(const engine::Ref<engine::GameObject>& mark, bool on) {
    if (engine::GameObject* g = mark.Get())
        if (auto* image = g->GetComponent<engine::Image>()) image->SetEnabled(on);
}
} // namespace

void LoginRewardSlot::SetObtained() {
    SetActive(_obtainedGO, true);
    SetMarkImage(_obtainedGO, true);
    SetHolderActive(_bonusRewardHolderTF, true);
    SetActive(_rewardReadyAnim, false);
}

void LoginRewardSlot::SetMask() { SetActive(_maskGO, true); }

void LoginRewardSlot::SetObtainable() {
    SetActive(_rewardReadyAnim, true);
    SetHolderActive(_bonusRewardHolderTF, false);
}

void LoginRewardSlot::SetDoubleRewardEnabled() {
    SetActive(_doubleRewardGO, true);
    SetHolderActive(_bonusRewardHolderTF, true);
}

void LoginRewardSlot::SetDay(int day, bool isToday) {
    if (engine::Text* text = _dayText.Get())
        text->text = isToday ? LocalizeUtils::Get(TermCategory::Menu, "Today")
                             : LocalizeUtils::GetFormat(TermCategory::Menu, "Day {0}", day);
}

void LoginRewardSlot::OnClick() {
    SetActive(_rewardReadyAnim, false);
    engine::SoundManager::PlaySfx("Ding2");
    SetActive(_rewardEffectGO, true);
    // The doubling offer is tested first because it follows a claim made from this same slot: the
    // first tap claims, the second plays the video. Slots marked as obtained or masked go no
    // further than the next check.
    if (IsActive(_doubleRewardGO)) {
        ObtainRewardDouble();
        return;
    }
    if (IsActive(_obtainedGO) || IsActive(_maskGO)) return;
    ObtainRewardDefault();
}

void LoginRewardSlot::ObtainRewardDefault() {
    const Reward* current = ManagerCurrentReward();
    if (!current) return;
    // Copied before the claim, because claiming can move the manager on to the next reward. The
    // doubling and the reports below must refer to the one just granted.
    _cachedReward = *current;
    if (!ManagerClaim()) return;
    OnDefaultClaimed();
    // The plain reward is already granted here. If a video is ready the slot stays open for
    // doubling; otherwise it is marked as obtained right away.
    if (!doublingDisabled() && _cachedReward.canBeDoubled() && AdsManager::IsRewardedVideoAvailable(adTag())) {
        SetDoubleRewardEnabled();
    } else {
        SetObtained();
    }
    if (_closePanelOnClaim) ManagerHidePanel();
    ReportClaim(_cachedReward, false);
}

void LoginRewardSlot::ObtainRewardDouble() {
    // The slot may be gone by the time the video ends, so the callback looks it up again through
    // the reference and does not capture this.
    engine::Ref<LoginRewardSlot> self(this);
    // The doubling belongs to the claim just made; a stale slot after the panel closed grants nothing.
    AdsManager::ShowRewardedVideo(adTag(), [self] {
        LoginRewardSlot* slot = self.Get();
        if (!slot || !IsActive(slot->_doubleRewardGO)) return;
        // Switched off before granting, so a second run of the callback finds no open offer and
        // stops.
        SetActive(slot->_doubleRewardGO, false);
        {
            const engine::SaveGroup together;
            slot->_cachedReward.ObtainCanBeDouble(slot->sourceName());
        }
        if (slot->_closePanelOnClaim) slot->ManagerHidePanel();
        // Hiding the panel may destroy the slot, so the pointer is fetched again before it is
        // used.
        if ((slot = self.Get())) {
            slot->SetObtained();
            slot->ReportClaim(slot->_cachedReward, true);
        }
    });
}

void LoginRewardSlot::OnEnable() { SetActive(_rewardReadyAnim, false); }

void LoginRewardSlot::OnDisable() {
    // Closing the panel withdraws an unused doubling offer, and the video callback checks this
    // same object before it grants anything.
    SetActive(_doubleRewardGO, false);
    if (IsActive(_obtainedGO)) SetMarkImage(_obtainedGO, true);
    Retention::FreeSprites(_cachedSprites);
}

void LoginRewardSlot::OnDestroy() { Retention::FreeSprites(_cachedSprites); }

// Runs after the claim, yet the very first one counted by claims reports day 0, since totalDays
// takes today's claim off. A doubled claim is reported twice, first with doubled false and then
// with true.
void DailyLoginSlot::ReportClaim(const Reward& reward, bool doubled) {
    GameAnalytics::ClaimDailyLogin(DailyLoginManager::totalDays(), reward.ToAnalytics(), doubled);
}

void DailyLoginSlot::OnDefaultClaimed() { AchievementManager::Report("DailyLogin", 1); }

// Reports the count with this claim included, so the first claim is 1, unlike the zero-based daily
// figure.
void MonthLoginSlot::ReportClaim(const Reward& reward, bool doubled) {
    GameAnalytics::ClaimMonthLogin(MonthLoginManager::monthLoginCount(), reward.ToAnalytics(), doubled);
}

// --- the lists -------------------------------------------------------------------------------

void LoginRewardPanel::InitSlotsAt(const std::vector<Reward>& rewards, int claimIndex, bool claimedToday) {
    // Fills the slots first, as that clears their marks, and then marks each by its place. With
    // claimIndex 2, slots 0 and 1 show as obtained, slot 2 is today's and is centred, and the rest
    // are masked. An index past the end, as in a finished calendar, leaves every slot obtained and
    // none centred.
    ScrollSlotPanel<Reward>::InitSlots(rewards);
    for (int i = 0; i < static_cast<int>(_slotList.size()); ++i) {
        auto* slot = dynamic_cast<LoginRewardSlot*>(_slotList[std::size_t(i)].Get());
        if (!slot) continue;
        if (i == claimIndex) {
            if (claimedToday) {
                slot->SetObtained();
            } else {
                slot->SetObtainable();
            }
            CenterSlot(slot);
        } else if (i < claimIndex) {
            slot->SetObtained();
        } else {
            slot->SetMask();
        }
        // The index counts from 0 but the player's days from 1, so slot 4 reads as day 5.
        slot->SetDay(i + 1, i == claimIndex);
    }
}

void DailyLoginPanel::Init() {
    Panel::Init();
    // Subscribe before the state check below. That check may raise the event at once, and ToggleUI
    // drops it when nobody listens, while the prompt would still be marked as used for this
    // launch.
    _toggled = Retention::ToggleWith(this, DailyLoginManager::uiToggled);
    // The menu may already be the current state when the panel is set up, so the state is handled
    // here without waiting for the next change.
    OnStateChanged(StateManagement::StateManager::currentState());
}

void DailyLoginPanel::Reset() {
    Panel::Reset();
    _toggled.Release();
}

void DailyLoginPanel::OnStateChanged(StateManagement::State state) {
    if (state != StateManagement::State::Menu) return;
    // Skips the first menu entry. The flag is shared by the class, so a panel created again later
    // does not skip another one.
    if (_showOnSecondSceneLoad && !_isSceneLoaded) {
        _isSceneLoaded = true;
        return;
    }
    DailyLoginManager::CheckToggleUI(StateManagement::State::Menu);
}

void DailyLoginPanel::Toggle(bool show) {
    Panel::Toggle(show);
    // Slots are rebuilt on each opening, because the day, the claim or the whole reward list may
    // have changed since the last one.
    if (show) InitSlots(DailyLoginManager::rewards());
}

void DailyLoginPanel::InitSlots(const std::vector<Reward>& rewards) {
    InitSlotsAt(rewards, DailyLoginManager::cycleDay(), DailyLoginManager::isTodayRewardObtained());
}

void DailyLoginPanel::OnCollectClick() { DailyLoginManager::ObtainTodayReward(); }
void DailyLoginPanel::OnDebugSetCanObtainClick() { DailyLoginManager::ObtainTodayReward(); }

void DailyLoginPanel::OnDebugSetCanObtainAClick() {
    // Buttons A and B must be tapped in turn, starting with A. Tapping the same one twice running
    // sets the count back to 0.
    if (!_debugSetCanObtainAClicked) {
        DebugCheck();
    } else {
        _debugSetCanObtainClickCount = 0;
    }
    _debugSetCanObtainAClicked = true;
}

void DailyLoginPanel::OnDebugSetCanObtainBClick() {
    if (_debugSetCanObtainAClicked) {
        DebugCheck();
    } else {
        _debugSetCanObtainClickCount = 0;
    }
    _debugSetCanObtainAClicked = false;
}

void DailyLoginPanel::DebugCheck() {
    // A player's taps on the hidden buttons never clear a claim: only a debug setting arms them.
    if (!DailyLoginManager::_settings().debugMode) return;
    const float now = engine::Time::unscaledTime();
    // The two seconds run from the first counted tap, not from the latest, so the whole sequence
    // has to fit inside them. A later tap starts a new count at 1.
    if (now - _lastDebugSetCanObtainClickTime > 2.0f) {
        _lastDebugSetCanObtainClickTime = now;
        _debugSetCanObtainClickCount = 1;
        return;
    }
    // The old count is compared and then raised: the first tap sets 1, the second compares 1, and
    // the seventh compares 6 and reopens today's claim.
    if (_debugSetCanObtainClickCount++ >= 6) DailyLoginManager::DebugSetCanCollectToday();
}

void MonthLoginPanel::Init() {
    _toggled = Retention::ToggleWith(this, MonthLoginManager::uiToggled);
}

void MonthLoginPanel::Reset() { _toggled.Release(); }

void MonthLoginPanel::Toggle(bool show) {
    Panel::Toggle(show);
    if (show) InitSlots(MonthLoginManager::rewards());
}

void MonthLoginPanel::InitSlots(const std::vector<Reward>& rewards) {
    const bool claimed = MonthLoginManager::isTodayRewardObtained();
    // After a claim the count already points at tomorrow's entry, so one is taken off to stay on
    // today: a count of 5 marks slot 4 as obtained if claimed today, or slot 5 as ready if not.
    InitSlotsAt(rewards, MonthLoginManager::monthLoginCount() - (claimed ? 1 : 0), claimed);
}

void MonthLoginPanel::OnCollectClick() { MonthLoginManager::ObtainTodayReward(); }

} // namespace Tolvane::UI
