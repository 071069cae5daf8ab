#pragma once
// The framework's generic revive screen: after a death it offers a revive for a
// rewarded video (a few a day) or for coins behind a countdown, then runs a short
// countdown before the revive. Nothing in the game opens it; a game wires its events.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/gui/Text.h"
#include "ui/Panel.h"

namespace Tolvane::UI {

class RevivePanel : public Panel {
public:
    static constexpr const char* PREFS_LAST_VIDEO_REVIVE_DATE = "LastRewardVideoReviveDateTime";
    static constexpr const char* PREFS_LAST_VIDEO_REVIVE_COUNT = "LastRewardVideoReviveCount";
    static constexpr const char* PREFS_SURVIVAL_SECONDS_ENABLE_CONTINUE = "SurvivalSecondsEnableContinue";

    static inline engine::Event<> reviveSkipped;
    static inline engine::Event<int> reviveCountdownStarted;
    static inline engine::Event<> revived;

    // Coins of a paid revive; 0 or less: no paid revive.
    int _reviveCost = 0;
    int _reviveAllowedCount = 1;
    // 0 or less: unlimited.
    int _rewardVideosPerDay = 5;
    int _secondsCountdown = 5;
    int _reviveSecondsCountdown = 3;

    engine::Ref<engine::GameObject> _videoButtonGO;
    engine::Ref<engine::GameObject> _paidButtonGO;
    engine::Ref<engine::Text> _costText;
    engine::Ref<engine::Text> _countdownText;
    engine::Ref<engine::GameObject> _reviveCountdownPanelGO;
    engine::Ref<engine::Text> _reviveCountdownText;

    int _reviveCount = 0;
    int _videoReviveTodayCount = 0;
    int _secondsCounter = 0;
    int _rewardedVideoCountToShow = 0;

    void Toggle(bool show) override;
    void OnBackClick() override { Skip(); }
    void OnVideoReviveClick();
    void OnPaidReviveClick();
    void OnSkipClick() { Skip(); }
    // A press on the background: the countdown starts again from the current number.
    void OnBackgroundClick();
    void Skip();

    bool canVideoRevive() const;
    bool canPaidRevive() const;

    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;

private:
    void Offer();
    void StartCountdown(int from);
    void StopCountdown();
    void StartReviveCountdown();
    engine::Routine Countdown(int from);
    // Hosted by the time manager (this screen is hidden meanwhile); ends without acting
    // when the screen is gone.
    static engine::Routine ReviveCountdown(engine::Ref<RevivePanel> panel, int from);
    static void ShowNumber(engine::Text* text, int number);

    engine::RoutineHandle _countdown;
    engine::RoutineHandle _reviveCountdown;
};

} // namespace Tolvane::UI
