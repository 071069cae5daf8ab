/*
 * Decides when the offer appears and pays it out. Entering the menu and the end of a run are the
 * two triggers; both go through CheckShow, which refuses once the reward is obtained and otherwise
 * records the show time. That time and the obtained flag are statics shared by successive panels,
 * so Init has to load them before it looks at the current state.
 */
#include "run/ads/FirstAdRewardsPanel.h"

#include "economy/AdsManager.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "run/GameController.h"
#include "run/level/LevelLandController.h"
#include "run/level/LevelManager.h"
#include "services/state/StateManager.h"

ENGINE_REGISTER_TYPE(FirstAdRewardsPanel, "FirstAdRewardsPanel", Tolvane::UI::Panel, ENGINE_METHOD(OnAdClick),
                     ENGINE_METHOD(OnCloseClick))

using Tolvane::StateManagement::State;

void FirstAdRewardsPanel::VisitFields(engine::FieldVisitor& v) {
    Panel::VisitFields(v);
    v.Field("_reward", _reward);
}

void FirstAdRewardsPanel::Init() {
    Panel::Init();
    engine::Ref<FirstAdRewardsPanel> self(this);
    _gameEndedToken = GameController::gameEnded.Subscribe([self] {
        if (FirstAdRewardsPanel* p = self.Get()) p->CheckLevelShow();
    });
    _gameEndedToken.SetOwner(this);
    // Done once per process, so a panel set up again does not restart the interval.
    if (!_isInitialized) Initialize();
    OnStateChanged(Tolvane::StateManagement::StateManager::currentState());
}

void FirstAdRewardsPanel::Initialize() {
    _rewardObtained = engine::PlayerPrefs::GetInt(PREFS_FIRST_AD_REWARD_OBTAINED, 0) == 1;
    // Counts the launch as a show: after a set-up at 10 s the menu offer has to wait until past
    // 190 s.
    _lastShownTime = engine::Time::realtimeSinceStartup();
    _isInitialized = true;
}

void FirstAdRewardsPanel::OnStateChanged(State state) {
    if (state == State::Menu && Quillrun::LevelManager::highestLevel() >= 2 &&
        engine::Time::realtimeSinceStartup() - _lastShownTime > SHOW_INTERVAL)
        CheckShow();
}

// A won run has already moved the current level on, so the level just passed is the one before.
void FirstAdRewardsPanel::CheckLevelShow() {
    if (Quillrun::LevelLandController::isLevelPassed && Quillrun::LevelManager::currentLevel() - 1 == 2) CheckShow();
}

void FirstAdRewardsPanel::CheckShow() {
    if (_rewardObtained) return;
    Show();
    // Also runs for an end-of-run show, which pushes back the next menu offer.
    _lastShownTime = engine::Time::realtimeSinceStartup();
}

void FirstAdRewardsPanel::OnAdClick() {
    engine::Ref<FirstAdRewardsPanel> self(this);
    Tolvane::AdsManager::ShowRewardedVideo(Tolvane::AdTag::FirstReward, [self] {
        FirstAdRewardsPanel* p = self.Get();
        // If the panel is gone when the callback comes, nothing is granted and the flag stays
        // unset. The flag check keeps a second callback from paying twice.
        if (!p || _rewardObtained) return;
        p->_reward.Obtain();
        _rewardObtained = true;
        engine::PlayerPrefs::SetInt(PREFS_FIRST_AD_REWARD_OBTAINED, 1);
        p->Hide();
    });
}

void FirstAdRewardsPanel::Reset() {
    Panel::Reset();
    _gameEndedToken.Release();
}

void FirstAdRewardsPanel::ResetForTests() {
    _isInitialized = false;
    _lastShownTime = 0.0f;
    _rewardObtained = false;
}
