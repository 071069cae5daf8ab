// The first-ad reward's show rules and its one-time reward.
#include <gtest/gtest.h>

#include "engine/platform/PreferenceStore.h"
#include "run/GameController.h"
#include "run/ads/FirstAdRewardsPanel.h"
#include "run/level/LevelLandController.h"
#include "run/level/LevelManager.h"
#include "services/state/StateManager.h"
#include "tests/economy/AdsFixture.h"

namespace {

using Tolvane::StateManagement::State;
using Tolvane::StateManagement::StateManager;

class FirstAdRewardsTest : public AdsTest {
protected:
    // The base fixture comes up first, then the static state of the panel and the level manager is
    // cleared. isLevelPassed is static too and TearDown leaves it alone, so it is put back here; a
    // test that set it to true would otherwise pass it on to the next.
    void SetUp() override {
        AdsTest::SetUp();
        FirstAdRewardsPanel::ResetForTests();
        Quillrun::LevelManager::ResetForTests();
        Quillrun::LevelLandController::isLevelPassed = false;
        CreateStore();
        // Starting from 0 makes a later count of 500 exactly one reward.
        CurrencyManager::SetCoins(0);
    }
    void TearDown() override {
        FirstAdRewardsPanel::ResetForTests();
        Quillrun::LevelManager::ResetForTests();
        AdsTest::TearDown();
    }
    // The object is left inactive, so Init is called by hand, after the reward of 500 coins is in
    // place.
    FirstAdRewardsPanel* Panel() {
        engine::GameObject* go = engine::GameObject::Create("FirstAdRewardsPanel");
        go->SetActive(false);
        auto* p = go->AddComponent<FirstAdRewardsPanel>();
        p->_reward = Tolvane::Reward(Tolvane::SerializableItem(Tolvane::ItemType::Coin, 500));
        p->Init();
        return p;
    }
};

TEST_F(FirstAdRewardsTest, TheMenuShowsItOnlyFromLevelTwoAndAtMostEvery180Seconds) {
    FirstAdRewardsPanel* panel = Panel();
    // 181 s is past the 180 s interval, so the refusal that follows rests on the level.
    RunFor(181);
    StateManager::Set(State::Menu);
    EXPECT_FALSE(panel->isShown()) << "highest level 1";
    engine::PlayerPrefs::SetInt(Quillrun::LevelManager::PREFS_LEVEL_MODE_PROGRESS, 2);
    // Going through Game makes the next Set a real change of state back to Menu.
    StateManager::Set(State::Game);
    StateManager::Set(State::Menu);
    EXPECT_TRUE(panel->isShown());
    panel->OnCloseClick();
    RunFor(100);
    StateManager::Set(State::Game);
    StateManager::Set(State::Menu);
    EXPECT_FALSE(panel->isShown()) << "shown 100 s ago";
    // 100 + 81 = 181 s since the panel last showed. The refused try at 100 s must not restart the
    // count, or only 81 s would have passed.
    RunFor(81);
    StateManager::Set(State::Game);
    StateManager::Set(State::Menu);
    EXPECT_TRUE(panel->isShown());
}

TEST_F(FirstAdRewardsTest, PassingLevelTwoShowsItAndTheVideoPaysOnceForGood) {
    CreateAds();
    FirstAdRewardsPanel* panel = Panel();
    // A won run has moved the current level on by the time the run closes.
    Quillrun::LevelManager::SetCurrentLevel(2);
    GameController::gameEnded.Raise();
    EXPECT_FALSE(panel->isShown()) << "level 2 not passed";
    // The level passed is one below the current level: with 2 it is level 1, and with 3 further
    // down it is level 2.
    Quillrun::LevelLandController::isLevelPassed = true;
    GameController::gameEnded.Raise();
    EXPECT_FALSE(panel->isShown()) << "level 1 passed";
    Quillrun::LevelManager::SetCurrentLevel(3);
    GameController::gameEnded.Raise();
    ASSERT_TRUE(panel->isShown());
    panel->OnAdClick();
    engine::PublisherSdk::CompleteVideo();
    Drain();
    EXPECT_EQ(CurrencyManager::coinCount(), 500);
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(FirstAdRewardsPanel::PREFS_FIRST_AD_REWARD_OBTAINED), 1);
    // The current level and isLevelPassed are still the ones that showed the panel above.
    GameController::gameEnded.Raise();
    EXPECT_FALSE(panel->isShown()) << "never again once obtained";
}

} // namespace
