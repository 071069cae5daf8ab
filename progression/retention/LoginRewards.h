#pragma once
// The two login rewards. The daily login pays one reward per calendar day in a
// repeating cycle (the first cycle has its own list) and opens itself once per launch
// on the menu once the player has come back a few times; the login calendar pays
// entry n on the n-th day the player claims, without repeating. Both show every day as
// a slot; a claim grants the whole day's reward and a video grants its currencies and
// consumables once more.
#include <string_view>
#include <vector>

#include "economy/AdsManager.h"
#include "economy/SerializableItem.h"
#include "engine/core/Event.h"
#include "engine/gui/Text.h"
#include "engine/render/Sprite.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"
#include "foundation/time/DateTime.h"
#include "progression/retention/BadgeButton.h"
#include "services/state/State.h"
#include "ui/SlotPanel.h"

namespace Tolvane {

class DailyLoginSettings : public ScriptableObjectSingleton<DailyLoginSettings> {
public:
    bool promptOnMenuAutomatically = true;
    int promptAfterSceneLoadCount = 3;
    int cycleDays = 7;
    bool oneCycleOnly = false;
    bool differentFirstCycle = true;
    bool missRewardIfNotLogin = false;
    bool disableDoubling = false;
    std::vector<Reward> firstCycleRewards;
    std::vector<Reward> rewards;
    // The panel's hidden gesture that clears today's claim answers only with this set.
    bool debugMode = false;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("promptOnMenuAutomatically", promptOnMenuAutomatically);
        v.Field("promptAfterSceneLoadCount", promptAfterSceneLoadCount);
        v.Field("cycleDays", cycleDays);
        v.Field("oneCycleOnly", oneCycleOnly);
        v.Field("differentFirstCycle", differentFirstCycle);
        v.Field("missRewardIfNotLogin", missRewardIfNotLogin);
        v.Field("disableDoubling", disableDoubling);
        v.Field("firstCycleRewards", firstCycleRewards);
        v.Field("rewards", rewards);
        v.Field("debugMode", debugMode);
    }
};

class DailyLoginManager {
public:
    static constexpr std::string_view GS_DAILY_LOGIN_START_DATE = "DailyLoginStartDate";
    static constexpr std::string_view GS_DAILY_LOGIN_COUNT = "DailyLoginCount";
    static constexpr std::string_view PREFS_LAST_DAILY_LOGIN_DATE = "LastDailyLoginDate";
    static constexpr std::string_view PREFS_DAILY_LOGIN_ENABLED = "DailyLoginEnabled";
    static constexpr std::string_view PREFS_DAILY_LOGIN_SCENE_LOADED_COUNT = "DailyLoginSceneLoadedCount";

    static inline engine::Event<bool> uiToggled;
    static inline engine::Event<> rewardObtained;

    static const DailyLoginSettings& _settings() { return DailyLoginSettings::current(); }
    static void ToggleUI(bool doShow);
    static void Enable();
    static void CheckToggleUI(StateManagement::State state);
    // Grants the whole of today's reward; false when today is claimed or there is no reward for the day.
    static bool ObtainTodayReward();
    static void DebugSetCanCollectToday();

    static int _dailyLoginCount();
    static bool isTodayRewardObtained();
    // Never below 0 (a clock set before the start date reads as the start day).
    static int totalDays();
    static bool _isInFirstCycle();
    static int cycleDay();
    static const std::vector<Reward>& rewards();
    // Null when the list has no entry for the cycle day.
    static const Reward* currentReward();
    static bool isEnabled();
    static bool hasPromptedThisLaunch();
    static DateTime _startDateTime();
    static DateTime _lastDailyLoginDate();

    // Forgets the statics (tests: a new process).
    static void ResetForTests();
};

class MonthLoginSettings : public ScriptableObjectSingleton<MonthLoginSettings> {
public:
    std::vector<Reward> rewards = std::vector<Reward>(30);
    void VisitFields(engine::FieldVisitor& v) { v.Field("rewards", rewards); }
};

class MonthLoginManager {
public:
    static constexpr std::string_view GS_MONTH_LOGIN_COUNT = "MonthLoginCount";
    static constexpr std::string_view PREFS_LAST_MONTH_LOGIN_DATE = "LastMonthLoginDate";

    static inline engine::Event<bool> uiToggled;
    static inline engine::Event<> rewardObtained;

    static void ToggleUI(bool doShow);
    // Grants the whole next entry; false when today is claimed or every entry is.
    static bool ObtainTodayReward();

    static int monthLoginCount();
    static const std::vector<Reward>& rewards();
    static const Reward* currentReward();
    static bool isTodayRewardObtained();
    // Every entry is claimed: nothing more to claim or to flag.
    static bool isCompleted();
    // The menu badge: today's entry waits.
    static bool hasRewardToday() { return !isTodayRewardObtained() && !isCompleted(); }
    static DateTime _lastMonthLoginDate();

    static void ResetForTests();
};

} // namespace Tolvane

namespace Tolvane::UI {

// One day of a login reward: the day's items (and the same as the bonus), the looks of a
// claimed, claimable and later day, and the claim with its optional doubling video.
class LoginRewardSlot : public Slot<Reward> {
public:
    engine::Ref<engine::Transform> _rewardHolderTF;
    engine::Ref<engine::Transform> _bonusRewardHolderTF;
    engine::Ref<engine::GameObject> _rewardReadyAnim;
    engine::Ref<engine::GameObject> _rewardEffectGO;
    engine::Ref<engine::GameObject> _obtainedGO;
    engine::Ref<engine::GameObject> _maskGO;
    engine::Ref<engine::GameObject> _doubleRewardGO;
    engine::Ref<engine::Text> _dayText;
    bool _closePanelOnClaim = true;
    Reward _cachedReward;

    void Set(Reward reward) override;
    virtual void SetObtained();
    virtual void SetMask();
    virtual void SetObtainable();
    virtual void SetDoubleRewardEnabled();
    virtual void SetDay(int day, bool isToday);
    virtual void OnClick();
    virtual void ObtainRewardDefault();
    virtual void ObtainRewardDouble();

    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // What differs between the two login rewards.
    virtual const Reward* ManagerCurrentReward() const = 0;
    virtual bool ManagerClaim() = 0;
    virtual void ManagerHidePanel() = 0;
    virtual AdTag adTag() const = 0;
    virtual std::string_view sourceName() const = 0;
    virtual bool doublingDisabled() const { return false; }
    virtual void ReportClaim(const Reward& reward, bool doubled) = 0;
    virtual void OnDefaultClaimed() {}

private:
    std::vector<std::unique_ptr<engine::Sprite>> _cachedSprites;
};

class DailyLoginSlot : public LoginRewardSlot {
public:
    void VisitFields(engine::FieldVisitor& v) { LoginRewardSlot::VisitFields(v); }

protected:
    const Reward* ManagerCurrentReward() const override { return DailyLoginManager::currentReward(); }
    bool ManagerClaim() override { return DailyLoginManager::ObtainTodayReward(); }
    void ManagerHidePanel() override { DailyLoginManager::ToggleUI(false); }
    AdTag adTag() const override { return AdTag::DailyLogin; }
    std::string_view sourceName() const override { return "daily_login"; }
    bool doublingDisabled() const override { return DailyLoginManager::_settings().disableDoubling; }
    void ReportClaim(const Reward& reward, bool doubled) override;
    void OnDefaultClaimed() override;
};

class MonthLoginSlot : public LoginRewardSlot {
public:
    void VisitFields(engine::FieldVisitor& v) { LoginRewardSlot::VisitFields(v); }

protected:
    const Reward* ManagerCurrentReward() const override { return MonthLoginManager::currentReward(); }
    bool ManagerClaim() override { return MonthLoginManager::ObtainTodayReward(); }
    void ManagerHidePanel() override { MonthLoginManager::ToggleUI(false); }
    AdTag adTag() const override { return AdTag::MonthLogin; }
    std::string_view sourceName() const override { return "month_login"; }
    void ReportClaim(const Reward& reward, bool doubled) override;
};

// The list of a login reward's days; `claimIndex` is the day claimed today or claimable now.
class LoginRewardPanel : public ScrollSlotPanel<Reward> {
protected:
    void InitSlotsAt(const std::vector<Reward>& rewards, int claimIndex, bool claimedToday);
};

class DailyLoginPanel : public LoginRewardPanel {
public:
    static inline bool _isSceneLoaded = false;
    bool _showOnSecondSceneLoad = false;
    float _lastDebugSetCanObtainClickTime = 0.0f;
    int _debugSetCanObtainClickCount = 0;
    bool _debugSetCanObtainAClicked = false;

    void Init() override;
    void Reset() override;
    void OnStateChanged(StateManagement::State state) override;
    void Toggle(bool show) override;
    void InitSlots(const std::vector<Reward>& rewards) override;
    void OnCollectClick();
    void OnDebugSetCanObtainClick();
    void OnDebugSetCanObtainAClick();
    void OnDebugSetCanObtainBClick();

    void VisitFields(engine::FieldVisitor& v) {
        LoginRewardPanel::VisitFields(v);
        v.Field("_showOnSecondSceneLoad", _showOnSecondSceneLoad);
    }

private:
    void DebugCheck();
    engine::EventToken _toggled;
};

class MonthLoginPanel : public LoginRewardPanel {
public:
    void Init() override;
    void Reset() override;
    void Toggle(bool show) override;
    void InitSlots(const std::vector<Reward>& rewards) override;
    void OnCollectClick();

    void VisitFields(engine::FieldVisitor& v) { LoginRewardPanel::VisitFields(v); }

private:
    engine::EventToken _toggled;
};

class MonthLoginButton : public Retention::BadgeButton {
protected:
    bool HasBadge() const override { return MonthLoginManager::hasRewardToday(); }
    void Open() override { MonthLoginManager::ToggleUI(true); }
    engine::Event<>* BadgeChanged() const override { return &MonthLoginManager::rewardObtained; }
};

} // namespace Tolvane::UI
