#pragma once
// The one-time first-ad reward: a panel that offers a fixed reward for one
// watched video. It pops up in the menu at most once every 180 s of real time
// once the second level was reached, and at the end of a run that passed level
// 2; never again once the reward was obtained.
#include "economy/SerializableItem.h"
#include "engine/core/Event.h"
#include "ui/Panel.h"

class FirstAdRewardsPanel : public Tolvane::UI::Panel {
public:
    static constexpr std::string_view PREFS_FIRST_AD_REWARD_OBTAINED = "FirstAdRewardsObtaned";
    static constexpr float SHOW_INTERVAL = 180.0f;

    Tolvane::Reward _reward;

    void VisitFields(engine::FieldVisitor& v);

    void Init() override;
    void Reset() override;
    void OnStateChanged(Tolvane::StateManagement::State state) override;

    void CheckLevelShow();
    void CheckShow();
    void OnAdClick();
    void OnCloseClick() { Hide(); }

    static bool rewardObtained() { return _rewardObtained; }
    // Forgets the statics (tests: a new process).
    static void ResetForTests();

private:
    static void Initialize();

    static inline bool _isInitialized = false;
    static inline float _lastShownTime = 0.0f;
    static inline bool _rewardObtained = false;
    engine::EventToken _gameEndedToken;
};
