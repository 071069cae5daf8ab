#pragma once
// The fortune wheel: sectors drawn by weight, spun for a currency cost or by a video
// (a few a day, spaced by a cooldown). The drawn sector is kept in the save with the
// spend or the video's count, and granted once: when the wheel stops, or when the
// panel closes or the game quits before it does.
#include <functional>
#include <string_view>
#include <vector>

#include "economy/SerializableItem.h"
#include "engine/core/Event.h"
#include "engine/gui/Text.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"
#include "foundation/time/DateTime.h"
#include "progression/retention/BadgeButton.h"
#include "ui/Panel.h"

namespace Tolvane {

class FortuneWheelSettings : public ScriptableObjectSingleton<FortuneWheelSettings> {
public:
    std::vector<SerializableItem> rewards;
    std::vector<int> weights;
    // A currency amount (coins, gems or the extra currency).
    SerializableItem cost{ItemType::Coin, 100};
    int adsCooldownSeconds = 300;
    int adsDailyLimit = 5;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("rewards", rewards);
        v.Field("weights", weights);
        v.Field("cost", cost);
        v.Field("adsCooldownSeconds", adsCooldownSeconds);
        v.Field("adsDailyLimit", adsDailyLimit);
    }
};

class FortuneWheelManager {
public:
    static constexpr std::string_view PREFS_LAST_TURN_DATE_TIME = "FortuneWheelLastTurnDate";
    static constexpr std::string_view PREFS_TODAY_TURN_COUNT = "FortuneWheelTodayTurnCount";
    // Game save: the sector drawn and not yet granted (-1: none).
    static constexpr std::string_view GS_PENDING_REWARD_INDEX = "FortuneWheelPendingRewardIndex";

    static inline engine::Event<bool> uiToggled;
    static inline engine::Event<> availabilityChanged;

    static const FortuneWheelSettings& settings() { return FortuneWheelSettings::current(); }
    static const std::vector<SerializableItem>& rewards() { return settings().rewards; }
    // One weight per sector, none negative, a sum above 0: otherwise no spin is offered.
    static bool hasValidWeights();
    static int rewardingIndex();
    static bool canWatchAdToPlayToday();
    static TimeSpan watchAdToPlayCooldown();
    static bool canWatchAdToPlayNow();
    static int todayTurnCount();
    static DateTime lastTurnDateTime();
    static bool hasPendingReward();

    static void ToggleUI(bool doShow);
    static void PayToPlay(std::function<void()> onSucceed);
    static void WatchAdToPlay(std::function<void()> onSucceed);
    static void SetRewardingIndex();
    // Grants the drawn sector once; false when none waits.
    static bool ObtainReward();
    static void SetTurnDateAndCount();

    static void ResetForTests();
};

} // namespace Tolvane

namespace Tolvane::UI {

class FortuneWheelPanel : public Panel {
public:
    static constexpr float SPIN_SECONDS = 4.0f;

    engine::Ref<engine::GameObject> _turnButtonGO;
    engine::Ref<engine::GameObject> _cooldownGO;
    engine::Ref<engine::GameObject> _closeButtonGO;
    engine::Ref<engine::GameObject> _payButtonGO;
    engine::Ref<engine::Text> _cooldownText;
    engine::Ref<engine::Transform> _wheelTF;
    std::vector<engine::Ref<engine::Transform>> _rewardTFs;
    bool _isTurning = false;
    std::vector<float> _sectorAngles;
    float _finalAngle = 0.0f;
    float _startAngle = 0.0f;
    float _currentLerpRotationTime = 0.0f;

    void Init() override;
    void Reset() override;
    void OnPayToPlayClick();
    void OnWatchAdToPlayClick();
    void OnCloseClick() { FortuneWheelManager::ToggleUI(false); }
    void CheckCooldown();
    void StartTurn();
    void Reward();
    float currentAngle() const;

    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::EventToken _toggled;
};

class FortuneWheelButton : public Retention::BadgeButton {
protected:
    bool HasBadge() const override;
    void Open() override { FortuneWheelManager::ToggleUI(true); }
    engine::Event<>* BadgeChanged() const override { return &FortuneWheelManager::availabilityChanged; }
    // The cooldown ends with the clock, not with an event.
    bool RefreshesEverySecond() const override { return true; }
};

} // namespace Tolvane::UI
