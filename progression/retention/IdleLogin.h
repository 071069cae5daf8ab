#pragma once
// Idle rewards: a session that starts at least `minIdleMinutes` after the previous one
// ended is offered a share of the full reward in proportion to the time away, the whole
// of it from `maxIdleMinutes` on; collected once per session, or doubled by a video.
#include <optional>
#include <string_view>

#include "economy/SerializableItem.h"
#include "engine/core/Event.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"
#include "foundation/time/DateTime.h"
#include "services/state/State.h"
#include "ui/SlotPanel.h"

namespace Quillrun {

class IdleLoginSettings : public Tolvane::ScriptableObjectSingleton<IdleLoginSettings> {
public:
    bool autoEnable = true;
    int minIdleMinutes = 10;
    int maxIdleMinutes = 1440;
    Tolvane::Reward maxIdleReward;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("autoEnable", autoEnable);
        v.Field("minIdleMinutes", minIdleMinutes);
        v.Field("maxIdleMinutes", maxIdleMinutes);
        v.Field("maxIdleReward", maxIdleReward);
    }
};

class IdleLoginManager {
public:
    static constexpr std::string_view PREFS_LAST_APP_OPEN_TIME = "last_app_open_time";

    static inline engine::Event<bool> uiToggled;
    static inline engine::Event<> rewardObtained;

    static const IdleLoginSettings& settings() { return IdleLoginSettings::current(); }
    // The share due for this session's idle time, or none.
    static std::optional<Tolvane::Reward> GetCurrentReward();
    static bool _hasReward() { return GetCurrentReward().has_value(); }
    static void CheckToggleUI(Tolvane::StateManagement::State state);
    static void ToggleUI(bool show);
    // Grants `shown` (the reward a panel showed) or else the current one; once per session.
    static bool ClaimSessionReward(bool doubleReward, const Tolvane::Reward* shown = nullptr);

    static Tolvane::DateTime _sessionStartTime();
    static Tolvane::DateTime _lastSessionEndTime();
    static bool _hasClaimedThisSession();
    static Tolvane::TimeSpan idleTime();

    // The app's pause (true), resume (false) and quit, as the time host raises them.
    static void OnApplicationPause(bool paused);
    static void OnApplicationQuit();
    static void ScheduleNotification();

    static void ResetForTests();
};

class IdleLoginPanel : public Tolvane::UI::ScrollSlotPanel<Tolvane::SerializableItem> {
public:
    void Init() override;
    void Reset() override;
    void OnStateChanged(Tolvane::StateManagement::State state) override;
    void Toggle(bool show) override;
    void OnCollectClick();
    void OnCollectDoubleClick();
    void AskEnableNotification();
    const std::optional<Tolvane::Reward>& shownReward() const { return _shownReward; }

    void VisitFields(engine::FieldVisitor& v) { ScrollSlotPanel::VisitFields(v); }

protected:
    void OnEnable() override;

private:
    void Fill();
    std::optional<Tolvane::Reward> _shownReward;
    engine::EventToken _toggled;
};

} // namespace Quillrun
