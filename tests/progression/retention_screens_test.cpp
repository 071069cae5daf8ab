// The retention screens in the booted game: every screen of the main canvas has its own
// type, the reward tab holder's rules, the achievement rows' looks and claim, and the
// wheel's video spin through the SDK stand-in, all clicked as a player would.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "economy/CurrencyManager.h"
#include "economy/shop/FirstPurchaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/PublisherSdk.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/retention/AchievementScreen.h"
#include "progression/retention/FortuneWheel.h"
#include "progression/retention/LoginRewards.h"
#include "services/save/GameSave.h"
#include "tests/support/RunPilot.h"
#include "tests/support/UiClicks.h"
#include "ui/Panel.h"

namespace {

using Quillrun::testing::ClickPath;
using Quillrun::testing::ObjectAt;
using Quillrun::testing::ShownAt;
using Quillrun::testing::ScreenCentreOf;

// Boots the game to its menu on a clock the test holds, and runs a frame only when a test asks for
// it, so every wait here is a number of frames.
class RetentionScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = std::make_shared<engine::FakeDeviceClock>(engine::UtcTime(std::chrono::seconds(1'805'000'000)));
        // Set before the pilot is made, so the game already boots on the fake clock and the date
        // is the same in every run.
        engine::Clocks::SetDeviceClock(device);
        Quillrun::testing::PilotOptions options;
        options.startFromMenu = true;
        options.width = 480;
        options.height = 800;
        pilot = std::make_unique<Quillrun::testing::RunPilot>(options);
        pilot->RunUntil([] { return ShownAt("MainCanvas/MainMenuPanel/PlayButton"); }, 600);
        Frames(30);
    }
    void TearDown() override {
        // The game goes first, while the fake clock is still in place; only then is the clock
        // given back for the tests that follow.
        pilot.reset();
        engine::Clocks::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) pilot->Frame();
    }
    // ClickPath gets the frames it needs through the callback. The two frames after it let the
    // click take effect before the caller looks at the screen, and the result tells whether the
    // click was made.
    bool Click(const std::string& path) {
        const bool clicked = ClickPath(path, [this] { pilot->Frame(); });
        Frames(2);
        return clicked;
    }
    std::shared_ptr<engine::FakeDeviceClock> device;
    std::unique_ptr<Quillrun::testing::RunPilot> pilot;
};

TEST_F(RetentionScreensTest, EveryScreenOfTheMainCanvasHasItsOwnPanelType) {
    engine::GameObject* canvas = engine::GameObject::Find("MainCanvas");
    ASSERT_TRUE(canvas);
    // Collects names rather than a count, so a failure prints which screens are at fault.
    std::set<std::string> plain;
    for (int i = 0; i < canvas->transform()->childCount(); ++i) {
        engine::GameObject* child = canvas->transform()->GetChild(i)->gameObject();
        // typeid compares the exact type of the object, so a class derived from Panel does not
        // match here. A dynamic_cast would match every panel.
        for (auto* p : child->GetComponentsInChildren<Tolvane::UI::Panel>(true))
            if (typeid(*p) == typeid(Tolvane::UI::Panel)) plain.insert(p->gameObject()->name);
    }
    EXPECT_EQ(plain, std::set<std::string>{}) << "every screen has its own panel type";
}

TEST_F(RetentionScreensTest, TheTabHolderShowsOneRewardScreenAtATime) {
    int achievementShows = 0;
    // A bool adds 1 when the screen is shown and 0 when it is hidden, so hiding it later leaves
    // the count alone.
    auto token = Tolvane::AchievementManager::uiToggled.Subscribe([&](bool show) { achievementShows += show; });
    ASSERT_TRUE(Click("RetentionMenuCanvas/MonthLoginButton"));
    EXPECT_TRUE(ShownAt("MainCanvas/RewardSubPanel/MonthLoginPanel"));
    EXPECT_TRUE(ObjectAt("MainCanvas/RewardSubPanel/Tabs/CalendarTab")->GetComponent<engine::Toggle>()->isOn());
    ASSERT_TRUE(Click("MainCanvas/RewardSubPanel/Tabs/DailyTab"));
    EXPECT_TRUE(ShownAt("MainCanvas/RewardSubPanel/DailyLoginPanel"));
    EXPECT_FALSE(ShownAt("MainCanvas/RewardSubPanel/MonthLoginPanel"));
    // The achievements asked for while the daily panel shows: its tab turns on without its handler.
    Tolvane::AchievementManager::ToggleUI(true);
    Frames(2);
    // Exactly one show: a tab whose handler ran as well could ask for the screen a second time and
    // make this 2.
    EXPECT_EQ(achievementShows, 1);
    EXPECT_TRUE(ShownAt("MainCanvas/RewardSubPanel/AchievementPanel"));
    EXPECT_FALSE(ShownAt("MainCanvas/RewardSubPanel/DailyLoginPanel"));
    EXPECT_TRUE(ObjectAt("MainCanvas/RewardSubPanel/Tabs/AchievementTab")->GetComponent<engine::Toggle>()->isOn());
    EXPECT_FALSE(ObjectAt("MainCanvas/RewardSubPanel/Tabs/DailyTab")->GetComponent<engine::Toggle>()->isOn());
    ASSERT_TRUE(Click("MainCanvas/RewardSubPanel/CloseButton"));
    EXPECT_FALSE(ShownAt("MainCanvas/RewardSubPanel"));
    // Once the first-purchase reward is taken its tab stays hidden.
    Tolvane::GameSave::SetBool(Tolvane::FirstPurchaseManager::GS_FIRST_PURCHASE_OBTAINED, true);
    // Twice, because the tab has to stay hidden when the holder is closed and opened again, not
    // just on the first opening.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Click("RetentionMenuCanvas/MonthLoginButton"));
        EXPECT_FALSE(ShownAt("MainCanvas/RewardSubPanel/Tabs/BonusTab"));
        ASSERT_TRUE(Click("MainCanvas/RewardSubPanel/CloseButton"));
    }
}

TEST_F(RetentionScreensTest, AnAchievementRowShowsItsTierAndItsClaimMovesItOn) {
    using Tolvane::UI::AchievementSlot;
    // The bar never looks quite empty: 0 of 50 is lifted to 0.1. In between it is the plain share,
    // 25 / 50 = 0.5, and 80 / 50 = 1.6 is held at 1.
    EXPECT_FLOAT_EQ(AchievementSlot::ProgressValue(0, 50), 0.1f);
    EXPECT_FLOAT_EQ(AchievementSlot::ProgressValue(25, 50), 0.5f);
    EXPECT_FLOAT_EQ(AchievementSlot::ProgressValue(80, 50), 1.0f);
    // Reported before the screen is opened, so its first tier is complete and waiting to be
    // claimed when the rows are looked up.
    Tolvane::AchievementManager::Report(Achievement::DailyLogin, 1);
    ASSERT_TRUE(Click("RetentionMenuCanvas/AchievementButton"));
    // Kept for the end of the test, where the same badge must be off once nothing is left to
    // claim.
    engine::GameObject* badge = ObjectAt("RetentionMenuCanvas/AchievementButton/Badge");
    EXPECT_TRUE(badge->activeSelf());
    auto rows = ObjectAt("MainCanvas/RewardSubPanel/AchievementPanel")->GetComponentsInChildren<AchievementSlot>(false);
    ASSERT_FALSE(rows.empty());
    AchievementSlot* row = rows.front();
    EXPECT_EQ(row->_nameText->text, "Regular") << "the claimable group comes first";
    EXPECT_FLOAT_EQ(row->_progressSlider->value(), 1.0f);
    EXPECT_TRUE(row->_rewardCollectButtonGO->activeSelf());
    EXPECT_TRUE(row->_rewardHolderTF->Find("Coin")->gameObject()->activeSelf());
    EXPECT_EQ(row->_rewardHolderTF->Find("Coin/Amount")->gameObject()->GetComponent<engine::Text>()->text, "100");
    EXPECT_FALSE(row->_rewardHolderTF->Find("Gem")->gameObject()->activeSelf());
    const int coins = CurrencyManager::coinCount();
    // Called directly and checked with no frame in between, so the coins have to be paid and the
    // button hidden inside the call itself.
    row->OnCollectClick();
    EXPECT_EQ(CurrencyManager::coinCount(), coins + 100);
    EXPECT_FALSE(row->_rewardCollectButtonGO->activeSelf());
    Frames(130);
    // The rows are fetched afresh and searched by name, since after the claim the row need not be
    // the first any more and the old pointers are not relied on.
    rows = ObjectAt("MainCanvas/RewardSubPanel/AchievementPanel")->GetComponentsInChildren<AchievementSlot>(false);
    AchievementSlot* regular = nullptr;
    for (AchievementSlot* r : rows)
        if (r->_nameText->text == "Regular") regular = r;
    ASSERT_TRUE(regular);
    // The reported day is kept when the tier moves on: 1 of 7 is about 0.143, which lies above the
    // 0.1 the bar starts from.
    EXPECT_NEAR(regular->_progressSlider->value(), 1.0f / 7.0f, 1e-4) << "the next tier: 1 of 7 days";
    EXPECT_TRUE(regular->_rewardHolderTF->Find("Gem")->gameObject()->activeSelf());
    EXPECT_FALSE(regular->_rewardCollectButtonGO->activeSelf());
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(RetentionScreensTest, TheWheelsVideoSpinRunsThroughTheSdkAndPaysItsSector) {
    ASSERT_TRUE(Click("RetentionMenuCanvas/FortuneWheelButton"));
    ASSERT_TRUE(ShownAt("MainCanvas/FortuneWheelPanel"));
    Frames(70);
    ASSERT_TRUE(ShownAt("MainCanvas/FortuneWheelPanel/Card/TurnButton"));
    // Drops the calls made so far, so the loop at the end looks only at those made from the spin
    // on.
    engine::PublisherSdk::ClearCalls();
    const int coins = CurrencyManager::coinCount(), gems = CurrencyManager::gemCount();
    ASSERT_TRUE(Click("MainCanvas/FortuneWheelPanel/Card/TurnButton"));
    // The click must have left a video open, or the completion below would have nothing to answer.
    ASSERT_TRUE(engine::PublisherSdk::openVideo().has_value());
    EXPECT_FALSE(engine::PublisherSdk::openVideo()->empty()) << "the spin's video names its ad unit";
    engine::PublisherSdk::CompleteVideo();
    Frames(10);
    auto* panel = ObjectAt("MainCanvas/FortuneWheelPanel")->GetComponent<Tolvane::UI::FortuneWheelPanel>();
    ASSERT_TRUE(panel->_isTurning);
    // There is no way out of the panel while the wheel turns, so the spin cannot be left before it
    // pays.
    EXPECT_FALSE(ShownAt("MainCanvas/FortuneWheelPanel/Card/CloseButton"));
    Frames(260);
    EXPECT_FALSE(panel->_isTurning);
    // No seed is set in this test, so any sector may come up. Sector 4 is accepted by its index
    // because it need not change either balance.
    EXPECT_TRUE(CurrencyManager::coinCount() > coins || CurrencyManager::gemCount() > gems ||
                Tolvane::FortuneWheelManager::rewardingIndex() == 4)
        << "the sector's coins, gems or dash";
    EXPECT_EQ(Tolvane::FortuneWheelManager::todayTurnCount(), 1);
    // Every show call made since the list was cleared must carry an argument; calls of other
    // methods are passed over.
    for (const auto& call : engine::PublisherSdk::calls()) {
        if (call.method == "OBADShow") {
            EXPECT_FALSE(call.argument.empty());
        }
    }
}

} // namespace
