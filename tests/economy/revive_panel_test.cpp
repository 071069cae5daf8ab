// The framework's generic revive screen: which offer it makes, its countdown with the
// background press, the paid and video revives with their countdown, the owed video at
// the next showing, and the daily limit kept across a restart.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/ads/RevivePanel.h"
#include "engine/core/Time.h"
#include "engine/gui/Text.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/PreferenceStore.h"
#include "services/state/StateManager.h"
#include "tests/economy/AdsFixture.h"

namespace {

using Tolvane::UI::RevivePanel;

class RevivePanelTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        CreateStore();
        CurrencyManager::SetCoins(0);
        engine::AnalyticsService::ClearSent();
        tokens += RevivePanel::reviveSkipped.Subscribe([this] { events.push_back("skipped"); });
        tokens += RevivePanel::reviveCountdownStarted.Subscribe(
            [this](int n) { events.push_back("countdown " + std::to_string(n)); });
        tokens += RevivePanel::revived.Subscribe([this] { events.push_back("revived"); });
    }
    void TearDown() override {
        tokens.Clear();
        AdsTest::TearDown();
    }
    engine::Text* Label(const char* name) { return engine::GameObject::Create(name)->AddComponent<engine::Text>(); }
    RevivePanel* Screen(int cost, int videosPerDay = 5) {
        engine::GameObject* go = engine::GameObject::Create("RevivePanel");
        go->SetActive(false);
        auto* p = go->AddComponent<RevivePanel>();
        p->_reviveCost = cost;
        p->_rewardVideosPerDay = videosPerDay;
        p->_videoButtonGO = engine::GameObject::Create("Video");
        p->_paidButtonGO = engine::GameObject::Create("Paid");
        p->_costText = Label("Cost");
        p->_countdownText = Label("Countdown");
        p->_reviveCountdownPanelGO = engine::GameObject::Create("ReviveCountdown");
        p->_reviveCountdownPanelGO->SetActive(false);
        p->_reviveCountdownText = Label("ReviveNumber");
        go->SetActive(true);
        go->SetActive(false);
        return p;
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 60.0f))); }
    int Sent(const std::string& name) {
        int n = 0;
        for (const auto& e : engine::AnalyticsService::sent()) n += e.name == name ? 1 : 0;
        return n;
    }
    std::vector<std::string> events;
    engine::EventTokenList tokens;
};

TEST_F(RevivePanelTest, TheOfferFollowsTheVideoAndTheCoins) {
    struct Case {
        bool ads;
        int cost, coins;
        bool shown, video, paid;
    } cases[] = {
        {false, 0, 0, false, false, false},     // nothing possible: skips
        {false, 100, 50, false, false, false},  // too few coins
        {false, 100, 100, true, false, true},   // paid only
        {true, 0, 0, true, true, false},        // video only
        {true, 100, 500, true, true, true},     // both
    };
    for (const Case& c : cases) {
        Tolvane::AdsManager::ResetForTests();
        if (c.ads) CreateAds();
        CurrencyManager::SetCoins(c.coins);
        Tolvane::StateManagement::StateManager::ResetForTests();
        engine::AnalyticsService::ClearSent();
        events.clear();
        RevivePanel* p = Screen(c.cost);
        p->Show();
        SCOPED_TRACE(std::to_string(c.cost) + " coins " + std::to_string(c.coins));
        EXPECT_EQ(p->isShown(), c.shown);
        EXPECT_EQ(events, c.shown ? std::vector<std::string>{} : std::vector<std::string>{"skipped"});
        if (!c.shown) continue;
        EXPECT_TRUE(Tolvane::StateManagement::StateManager::Compare(Tolvane::StateManagement::State::Continue));
        EXPECT_EQ(p->_videoButtonGO->activeSelf(), c.video);
        EXPECT_EQ(p->_paidButtonGO->activeSelf(), c.paid);
        EXPECT_EQ(Sent("ad_offer"), c.video ? 1 : 0);
        EXPECT_EQ(p->_countdownText->text, "5");
        Step();
        if (c.cost > 0) EXPECT_EQ(p->_costText->text, "100");
        else EXPECT_EQ(p->_costText.Get(), nullptr) << "no paid revive: the cost text is destroyed";
        engine::Destroy(p->gameObject());
        Step();
    }
}

TEST_F(RevivePanelTest, TheCountdownSkipsAtZeroAndABackgroundPressStartsItAgain) {
    CurrencyManager::SetCoins(100);
    RevivePanel* p = Screen(100);
    p->Show();
    StepSeconds(2.5f);
    EXPECT_EQ(p->_countdownText->text, "3");
    p->OnBackgroundClick(); // from 3 again: three more seconds
    StepSeconds(2.9f);
    EXPECT_TRUE(p->isShown());
    EXPECT_TRUE(events.empty());
    StepSeconds(0.3f);
    EXPECT_FALSE(p->isShown());
    EXPECT_EQ(events, std::vector<std::string>{"skipped"});
    EXPECT_EQ(CurrencyManager::coinCount(), 100);
}

TEST_F(RevivePanelTest, APaidReviveSpendsReportsAndRevivesAfterItsCountdown) {
    CurrencyManager::SetCoins(250);
    RevivePanel* p = Screen(100);
    p->Show();
    p->OnPaidReviveClick();
    EXPECT_FALSE(p->isShown());
    EXPECT_EQ(CurrencyManager::coinCount(), 150);
    EXPECT_EQ(Sent("coin_spent_revive"), 1);
    EXPECT_TRUE(p->_reviveCountdownPanelGO->activeSelf());
    EXPECT_EQ(p->_reviveCountdownText->text, "3");
    StepSeconds(2.9f);
    EXPECT_EQ(events, std::vector<std::string>{"countdown 3"});
    StepSeconds(0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"countdown 3", "revived"}));
    EXPECT_FALSE(p->_reviveCountdownPanelGO->activeSelf());
    // The one revive allowed is used: the next showing skips.
    p->Show();
    EXPECT_FALSE(p->isShown());
    EXPECT_EQ(events.back(), "skipped");
    EXPECT_EQ(p->_reviveCount, 0);
}

TEST_F(RevivePanelTest, AScreenGoneDuringTheReviveCountdownRevivesNothing) {
    CurrencyManager::SetCoins(100);
    RevivePanel* p = Screen(100);
    p->Show();
    p->OnPaidReviveClick();
    engine::Destroy(p->gameObject());
    StepSeconds(4.0f);
    EXPECT_EQ(events, std::vector<std::string>{"countdown 3"});
}

TEST_F(RevivePanelTest, AVideoReviveOwesItsVideoAndCountsTowardsTheDailyLimit) {
    CreateAds();
    RevivePanel* p = Screen(0, 1);
    p->Show();
    ASSERT_TRUE(p->_videoButtonGO->activeSelf());
    p->OnVideoReviveClick();
    EXPECT_FALSE(p->isShown());
    EXPECT_EQ(p->_countdownText->text, "");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(RevivePanel::PREFS_LAST_VIDEO_REVIVE_COUNT, 0), 1);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(RevivePanel::PREFS_LAST_VIDEO_REVIVE_DATE));
    StepSeconds(3.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"countdown 3", "revived"}));
    // The next showing plays the owed video and skips when it ends.
    p->Show();
    EXPECT_FALSE(p->isShown());
    Step();
    ASSERT_TRUE(engine::PublisherSdk::openVideo().has_value());
    ASSERT_TRUE(engine::PublisherSdk::CompleteVideo());
    Drain();
    EXPECT_EQ(events.back(), "skipped");
    // A screen made later the same day (a restart) reads today's count: the limit is met.
    RevivePanel* later = Screen(0, 1);
    EXPECT_EQ(later->_videoReviveTodayCount, 1);
    EXPECT_FALSE(later->canVideoRevive());
}

} // namespace
