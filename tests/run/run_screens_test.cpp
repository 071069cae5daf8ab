// The screens that frame a run, played in the shipped "Main" through pointer input and
// clicks by object path: the menu, pause and its countdown, the continue offer, the
// game-over view and the level end.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/CurrencyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/PreferenceStore.h"
#include "progression/trials/EquippableTrialManager.h"
#include "run/GameController.h"
#include "run/GameModeLoader.h"
#include "run/level/LevelLandController.h"
#include "run/level/LevelManager.h"
#include "run/player/PlayerController.h"
#include "run/screens/ContinuePanel.h"
#include "run/screens/InGamePanel.h"
#include "run/screens/MainMenuPanel.h"
#include "services/game/BalanceSettings.h"
#include "engine/platform/ClipRecorder.h"
#include "run/world/DistanceManager.h"
#include "services/game/GameManager.h"
#include "services/save/GameSave.h"
#include "services/state/StateManager.h"
#include "services/time/TimeScaleManager.h"
#include "ui/Message.h"
#include "ui/PanelManager.h"
#include "tests/support/RunPilot.h"
#include "tests/support/UiClicks.h"

namespace {

using Quillrun::BalanceSettings;
using Quillrun::ContinuePanel;
using Quillrun::LevelManager;
using Quillrun::MainMenuPanel;
using Quillrun::PlayerController;
using Quillrun::testing::ClickPath;
using Quillrun::testing::HoldPath;
using Quillrun::testing::PilotOptions;
using Quillrun::testing::RunPilot;
using Tolvane::GameManager;
using Tolvane::StateManagement::State;
using Tolvane::StateManagement::StateManager;

// Plays the screens around a run in the real scene: each test boots a RunPilot into the menu,
// steps it frame by frame, and clicks objects by path. It then checks which panels are active,
// along with the state, time scale, currency and stored counters. Many tests raise the player's
// died event directly, so the continue offer comes up without steering the character into a death.
// A reload is recognised by GameController::instance() changing to a new non-null object. Revive
// limits, session counts and injected input are static, so they outlast a pilot and tests must set
// or restore them.
constexpr const char* PLAY = "MainCanvas/MainMenuPanel/PlayButton";
constexpr const char* PAUSE = "MainCanvas/InGamePanel/PauseButton";
constexpr const char* COUNTDOWN = "MainCanvas/InGamePanel/Countdown";
constexpr const char* REVIVE_VIEW = "MainCanvas/ContinuePanel/Revive";
constexpr const char* GAME_OVER_VIEW = "MainCanvas/ContinuePanel/GameOver";

class RunScreensTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a test that lowers the revive limit or leaves a
    // pointer held down cannot affect the next one. The coin and gem revive test counts on the
    // limit of 2 restored here.
    void TearDown() override {
        BalanceSettings::current().MAX_REVIVE_COUNT = 2;
        engine::Input::Reset();
    }

    // Forces the start from the menu whatever the caller passes, then steps five frames so the
    // menu is up before the first click. The caller owns the pilot; one made inside a loop body is
    // gone before the next pass boots another.
    std::unique_ptr<RunPilot> Boot(PilotOptions options = {}) {
        options.startFromMenu = true;
        auto pilot = std::make_unique<RunPilot>(options);
        for (int i = 0; i < 5; ++i) pilot->Frame();
        return pilot;
    }
    // True only if the object and all its parents are active. A path that finds nothing also gives
    // false, so a negative check does not tell a hidden object from an absent one.
    static bool Shown(const char* path) {
        engine::GameObject* g = engine::GameObject::Find(path);
        return g && g->activeInHierarchy();
    }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* g = engine::GameObject::Find(path);
        auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : std::string("<none>");
    }
    static ContinuePanel* Continue() { return Tolvane::UI::PanelManager::Get<ContinuePanel>(); }
    // Press and release each get their own frame, so the press is seen as a new one and two calls
    // in a row count as two presses.
    static void BackKey(RunPilot& pilot) {
        engine::Input::InjectKeyDown(engine::KeyCode::Escape);
        pilot.Frame();
        engine::Input::InjectKeyUp(engine::KeyCode::Escape);
        pilot.Frame();
    }
    // The returned callable holds the pilot by reference, so it must not outlive it. The click
    // helpers call it to step frames during a click.
    static auto FrameOf(RunPilot& pilot) {
        return [&pilot] { pilot.Frame(); };
    }
};

TEST(TrialRule, AsksAtTheFifthRunAndEveryThirdAfter) {
    std::vector<int> asked;
    // With threshold 5 and interval 3 the due runs are 5, 5 + 3 = 8 and 8 + 3 = 11; the next, 14,
    // lies past the loop. Runs 0 to 4 check that nothing is asked below the threshold.
    for (int n = 0; n <= 12; ++n)
        if (MainMenuPanel::IsTrialDue(n, 5, 3)) asked.push_back(n);
    EXPECT_EQ(asked, (std::vector<int>{5, 8, 11}));
    EXPECT_TRUE(MainMenuPanel::IsTrialDue(5, 5, 0)) << "an occurrence of 0 asks at the threshold only";
    EXPECT_FALSE(MainMenuPanel::IsTrialDue(6, 5, 0));
}

TEST_F(RunScreensTest, PlayAtATrialRunStartsOnlyWhenTheOfferCloses) {
    // 5 and 8 are due; 4 and 6 are their undue neighbours, where play must start the run with no
    // offer in between.
    for (int closed : {4, 5, 6, 8}) {
        SCOPED_TRACE(closed);
        auto pilot = Boot();
        // Set after the boot and right before the press, so the press decides on exactly this
        // count.
        GameController::gamesThisSession = closed;
        std::vector<EquippableTrialManager::Completion> offers;
        // The handler keeps the completion instead of calling it, which holds the offer open for
        // as long as the test likes. It writes to offers by reference; token is declared later and
        // so is destroyed first.
        auto token = EquippableTrialManager::uiEnabledEvent.Subscribe(
            [&](EquippableTrialManager::Completion done) { offers.push_back(std::move(done)); });
        ASSERT_TRUE(ClickPath(PLAY, FrameOf(*pilot)));
        const bool trial = closed == 5 || closed == 8;
        ASSERT_EQ(offers.size(), trial ? 1u : 0u);
        if (trial) {
            // Sixty frames, about a second, would be ample for a run that wrongly started on the
            // press alone.
            for (int i = 0; i < 60; ++i) pilot->Frame();
            EXPECT_TRUE(StateManager::Compare(State::Menu)) << "no run before the offer closes";
            EXPECT_TRUE(Shown("MainCanvas/MainMenuPanel"));
            // Calling the stored completion stands for the player closing the offer; only now may
            // the run begin.
            offers[0]();
        }
        EXPECT_TRUE(pilot->RunUntil([&] { return pilot->runStarted(); }, 120));
        EXPECT_FALSE(Shown("MainCanvas/MainMenuPanel"));
    }
}

TEST_F(RunScreensTest, AFreshStartWaitsInTheMenuAndPlayStartsTheRun) {
    auto pilot = Boot();
    // Five seconds of untouched frames: neither the state nor the distance may move without a
    // press.
    for (int i = 0; i < 300; ++i) pilot->Frame();
    EXPECT_TRUE(StateManager::Compare(State::Menu));
    EXPECT_EQ(pilot->distance(), 0);
    EXPECT_TRUE(Shown("MainCanvas/MainMenuPanel"));
    EXPECT_TRUE(Shown("MainCanvas/SettingButton")) << "the gear belongs to the menu";
    ASSERT_TRUE(ClickPath(PLAY, FrameOf(*pilot)));
    ASSERT_TRUE(pilot->RunUntil([&] { return pilot->runStarted(); }, 120));
    EXPECT_FALSE(Shown("MainCanvas/MainMenuPanel"));
    EXPECT_TRUE(Shown(PAUSE));
    EXPECT_FALSE(Shown("MainCanvas/SettingButton")) << "no settings under a running run";
    ASSERT_TRUE(pilot->RunUntil([&] { return pilot->distance() > 30; }, 600));
    EXPECT_EQ(TextAt("HUD/RunDistance").back(), 'm');
}

TEST_F(RunScreensTest, ModeButtonLockDialogAndPulse) {
    // The highest level reached decides the lock and the switch count the pulse. Level 19 with 5
    // switches stays locked and still, so the lock wins over the count; at level 20 the pulse is
    // off after 3 switches and on after 4.
    struct Case {
        int highest;
        int switches;
        bool locked;
        bool pulse;
    } cases[] = {{1, 0, true, false}, {19, 5, true, false}, {20, 3, false, false}, {20, 4, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highest * 100 + c.switches);
        PilotOptions options;
        options.endless = false;
        options.startFromMenu = true;
        // Boot is not used here because it steps frames itself: the preferences have to be written
        // after the pilot exists but before the first frame in which the menu can read them.
        RunPilot pilot(options);
        engine::PlayerPrefs::SetInt("LVMPROGRESS", c.highest);
        engine::PlayerPrefs::SetInt(MainMenuPanel::PREFS_SWITCH_MODE_CLICK_COUNT, c.switches);
        for (int i = 0; i < 5; ++i) pilot.Frame();
        EXPECT_EQ(Shown("MainCanvas/MainMenuPanel/ModeButton/Lock"), c.locked);
        auto* menu = Tolvane::UI::PanelManager::Get<MainMenuPanel>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->_switchModeButtonTween->enabled(), c.pulse);
        EXPECT_EQ(TextAt("MainCanvas/MainMenuPanel/ModeButton/ModeName"), "Level Mode");
        std::vector<Tolvane::UI::MessagePtr> dialogs;
        auto token = Tolvane::UI::MessageManager::messageShown.Subscribe(
            [&](Tolvane::UI::MessagePtr m) { dialogs.push_back(m); });
        ASSERT_TRUE(ClickPath("MainCanvas/MainMenuPanel/ModeButton", [&] { pilot.Frame(); }));
        // Mode 1 is level mode and 0 endless. A locked press leaves the mode alone and only
        // explains itself; an unlocked one switches at once and adds one to the stored count. The
        // dialog names level 19 because reaching 20 means 19 is completed.
        if (c.locked) {
            ASSERT_EQ(dialogs.size(), 1u);
            EXPECT_EQ(dialogs[0]->title, "Endless Mode");
            EXPECT_EQ(dialogs[0]->content, "Unlock after completing level 19.");
            EXPECT_EQ(GameModeLoader::currentMode(), 1);
        } else {
            EXPECT_TRUE(dialogs.empty());
            EXPECT_EQ(GameModeLoader::currentMode(), 0);
            EXPECT_EQ(engine::PlayerPrefs::GetInt(MainMenuPanel::PREFS_SWITCH_MODE_CLICK_COUNT, 0), c.switches + 1);
        }
    }
}

TEST_F(RunScreensTest, PauseStopsTimeAndTheBackKeyResumesThroughACountdown) {
    auto pilot = Boot();
    ASSERT_TRUE(ClickPath(PLAY, FrameOf(*pilot)));
    ASSERT_TRUE(pilot->RunUntil([&] { return pilot->distance() > 20; }, 600));
    ASSERT_TRUE(ClickPath(PAUSE, FrameOf(*pilot)));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(GameManager::isGamePaused);
    EXPECT_TRUE(Shown("MainCanvas/PausePanel"));
    // Distance at the pause: it must be the same after sixty frames, and larger once the countdown
    // has ended.
    const int at = pilot->distance();
    // A slow motion ending while paused does not set the run going.
    Tolvane::TimeScaleManager::SetTimescale(1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    for (int i = 0; i < 60; ++i) pilot->Frame();
    EXPECT_EQ(pilot->distance(), at);

    BackKey(*pilot); // the pause button does not flip the back key's state: this pauses again
    BackKey(*pilot);
    EXPECT_FALSE(Shown("MainCanvas/PausePanel"));
    struct Seen {
        std::string text;
        float at;
    };
    std::vector<Seen> seen;
    // Measured on real time, since scaled time stands still until the countdown is over.
    const float start = engine::Time::realtimeSinceStartup();
    // The limit of 3 s, twice the expected length, ends the loop if the countdown never goes away.
    while (Shown(COUNTDOWN) && engine::Time::realtimeSinceStartup() - start < 3) {
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        const std::string t = TextAt(std::string(COUNTDOWN) + "/Number");
        // Stores a number only when it differs from the last one, with the time it was first seen.
        // The three entries thus give both the order and the length of each step.
        if (seen.empty() || seen.back().text != t) seen.push_back({t, engine::Time::realtimeSinceStartup() - start});
        pilot->Frame();
    }
    const float total = engine::Time::realtimeSinceStartup() - start;
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].text, "3");
    EXPECT_EQ(seen[1].text, "2");
    EXPECT_EQ(seen[2].text, "1");
    // Each number stands for half a second, so three make 1.5 s. BackKey steps frames after its
    // press, so the countdown may already be a frame or so old at start; the tolerances absorb
    // that.
    EXPECT_NEAR(seen[1].at - seen[0].at, 0.5f, 0.05f);
    EXPECT_NEAR(total, 1.5f, 0.1f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(GameManager::isGamePaused);
    for (int i = 0; i < 30; ++i) pilot->Frame();
    EXPECT_GT(pilot->distance(), at);
}

TEST_F(RunScreensTest, BackToTheMenuFromPauseCreditsTheRunWithoutClosingIt) {
    auto pilot = Boot();
    ASSERT_TRUE(ClickPath(PLAY, FrameOf(*pilot)));
    ASSERT_TRUE(pilot->RunUntil([&] { return pilot->distance() > 20; }, 600));
    const int coins = Tolvane::CurrencyManager::coinCount();
    // Fixed amounts in the run's own counters, which are not yet part of the balance. Leaving
    // through the pause menu must add exactly these 7 coins and 2 gems.
    GameController::instance()->cachedCoinCount = 7;
    GameController::instance()->cachedGemCount = 2;
    const int gems = Tolvane::CurrencyManager::gemCount();
    ASSERT_TRUE(ClickPath(PAUSE, FrameOf(*pilot)));
    // Kept only to compare addresses after the reload; the old controller is not used through it
    // again. The non-null check in the wait covers the frames between the two controllers.
    GameController* first = GameController::instance();
    ASSERT_TRUE(ClickPath("MainCanvas/PausePanel/Card/MenuButton", FrameOf(*pilot)));
    ASSERT_TRUE(pilot->RunUntil([&] { return GameController::instance() && GameController::instance() != first; }, 120));
    for (int i = 0; i < 5; ++i) pilot->Frame();
    EXPECT_TRUE(StateManager::Compare(State::Menu));
    EXPECT_TRUE(Shown("MainCanvas/MainMenuPanel"));
    // Leaving from pause pays out the run but does not count it, unlike the way through game over,
    // after which the count is 1.
    EXPECT_EQ(GameController::gameCount, 0) << "no run was closed";
    EXPECT_EQ(Tolvane::CurrencyManager::coinCount(), coins + 7);
    EXPECT_EQ(Tolvane::CurrencyManager::gemCount(), gems + 2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::ClipRecorder::isRecording()) << "the run's recording stopped";
    EXPECT_EQ(engine::ClipRecorder::frameCount(), 0) << "and was deleted";
}

TEST_F(RunScreensTest, TheOfferOfEachDeathByAllowedRevives) {
    // An offer appears while used is below allowed. The last revive left costs gems only, the
    // earlier ones a video or coins: with 3 allowed, used 0 and 1 show video and coins, used 2
    // shows gems, and used 3 goes straight to game over. With 1 allowed, the first is also the
    // last.
    struct Case {
        int allowed, used;
        bool offer, video, coins, gems;
    } cases[] = {
        {0, 0, false, false, false, false}, {1, 0, true, false, false, true},  {2, 0, true, true, true, false},
        {2, 1, true, false, false, true},   {2, 2, false, false, false, false}, {3, 0, true, true, true, false},
        {3, 1, true, true, true, false},    {3, 2, true, false, false, true},   {3, 3, false, false, false, false},
    };
    auto pilot = Boot();
    PlayerController* player = PlayerController::instance.Get();
    ASSERT_NE(player, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allowed * 10 + c.used);
        // Limit and count are both set before the event, because the panel picks its view when the
        // death is raised.
        BalanceSettings::current().MAX_REVIVE_COUNT = c.allowed;
        player->revivesUsed = c.used;
        PlayerController::died.Raise();
        pilot->Frame();
        EXPECT_EQ(Shown(REVIVE_VIEW), c.offer);
        EXPECT_EQ(Shown(GAME_OVER_VIEW), !c.offer);
        if (c.offer) {
            EXPECT_EQ(Shown("MainCanvas/ContinuePanel/Revive/VideoButton"), c.video) << "a video is ready";
            EXPECT_EQ(Shown("MainCanvas/ContinuePanel/Revive/CoinButton"), c.coins);
            EXPECT_EQ(Shown("MainCanvas/ContinuePanel/Revive/CoinBalance"), c.coins);
            EXPECT_EQ(Shown("MainCanvas/ContinuePanel/Revive/GemButton"), c.gems);
            EXPECT_EQ(Shown("MainCanvas/ContinuePanel/Revive/GemBalance"), c.gems);
            // The coin price grows by 1500 with each revive used: 1500 at 0 used, 3000 at 1 used.
            const int price = 1500 * (c.used + 1);
            if (c.coins) {
                EXPECT_EQ(TextAt("MainCanvas/ContinuePanel/Revive/CoinButton/Price"), std::to_string(price));
            }
        }
        // All cases share one pilot, so the panel is closed here and the next death has to open it
        // anew; otherwise a view left from the last case could pass for the new one.
        Continue()->Hide();
    }
}

TEST_F(RunScreensTest, TheCountdownRunsInRealTimeAndThreeTimesFasterWhileHeld) {
    for (bool hold : {false, true}) {
        SCOPED_TRACE(hold);
        auto pilot = Boot();
        PlayerController::died.Raise();
        pilot->Frame();
        ASSERT_TRUE(Shown(REVIVE_VIEW));
        const float start = engine::Time::realtimeSinceStartup();
        if (hold) {
            // The shade lies beside the buttons, so holding it speeds up the countdown without
            // choosing a revive.
            const auto at = Quillrun::testing::ScreenCentreOf("MainCanvas/ContinuePanel/Shade");
            ASSERT_TRUE(at);
            engine::Input::InjectPointerDown(*at);
        }
        ASSERT_TRUE(pilot->RunUntil([&] { return Shown(GAME_OVER_VIEW); }, 6 * 60));
        const float took = engine::Time::realtimeSinceStartup() - start;
        // The offer lasts 4 s untouched and 4 / 3, about 1.33 s, at triple speed. The wait above
        // allows 6 s, so a slow countdown fails here with its measured time.
        EXPECT_NEAR(took, hold ? 4.0f / 3.0f : 4.0f, 0.1f);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        if (hold) engine::Input::InjectPointerUp({0, 0});
        pilot.reset();
    }
}

TEST_F(RunScreensTest, BackOnTheOfferShowsGameOverAndASecondBackEndsTheRunOnce) {
    auto pilot = Boot();
    ASSERT_TRUE(ClickPath(PLAY, FrameOf(*pilot)));
    ASSERT_TRUE(pilot->RunUntil([&] { return pilot->runStarted(); }, 120));
    // Counts the event itself, which shows that the second back ends the run at once, before any
    // reload can be seen.
    int ended = 0;
    auto token = GameController::gameEnded.Subscribe([&] { ++ended; });
    PlayerController::died.Raise();
    pilot->Frame();
    BackKey(*pilot);
    EXPECT_TRUE(Shown(GAME_OVER_VIEW));
    EXPECT_EQ(ended, 0) << "the run is not ended by the first back";
    GameController* first = GameController::instance();
    BackKey(*pilot);
    EXPECT_EQ(ended, 1);
    BackKey(*pilot); // once the run has ended the key neither pauses nor ends it again
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    int reloads = 0;
    GameController* seen = first;
    // Watches the full 120 frames instead of stopping at the first new controller, so a second
    // reload would be counted too. Moving seen along keeps one controller from being counted
    // twice.
    for (int i = 0; i < 120; ++i) {
        pilot->Frame();
        if (GameController::instance() && GameController::instance() != seen) {
            seen = GameController::instance();
            ++reloads;
        }
    }
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(GameController::gameCount, 1);
    EXPECT_TRUE(StateManager::Compare(State::Menu)) << "back leads to the menu";
    EXPECT_TRUE(Shown("MainCanvas/MainMenuPanel"));
}

TEST_F(RunScreensTest, RestartFromGameOverStartsTheNextRunByItself) {
    auto pilot = Boot();
    ASSERT_TRUE(ClickPath(PLAY, FrameOf(*pilot)));
    ASSERT_TRUE(pilot->RunUntil([&] { return pilot->runStarted(); }, 120));
    // With no revives allowed, the death skips the offer and opens the game-over view directly.
    BalanceSettings::current().MAX_REVIVE_COUNT = 0;
    PlayerController::died.Raise();
    pilot->Frame();
    ASSERT_TRUE(Shown(GAME_OVER_VIEW));
    GameController* first = GameController::instance();
    const std::string restart = GAME_OVER_VIEW + std::string("/RestartButton");
    ASSERT_TRUE(ClickPath(restart, FrameOf(*pilot)));
    // The result is left unchecked, as the click may no longer reach the button. What matters is
    // the count of 1 closed run after the reload.
    ClickPath(restart, FrameOf(*pilot)); // a second press while the offer is up changes nothing
    const std::string collect = "MainCanvas/VideoAdMultiplierPanel/Card/CollectButton";
    ASSERT_TRUE(pilot->RunUntil([&] { return Shown(collect.c_str()); }, 60));
    ASSERT_TRUE(ClickPath(collect, FrameOf(*pilot)));
    ASSERT_TRUE(pilot->RunUntil([&] { return GameController::instance() && GameController::instance() != first; }, 120));
    EXPECT_EQ(GameController::gameCount, 1);
    EXPECT_FALSE(Shown("MainCanvas/MainMenuPanel")) << "a restart skips the menu";
    EXPECT_FALSE(StateManager::Compare(State::Menu));
    EXPECT_TRUE(pilot->RunUntil([&] { return pilot->runStarted(); }, 120));
}

TEST_F(RunScreensTest, ACoinReviveIsReportedWithItsPriceAndAGemReviveReportsNoSpend) {
    auto pilot = Boot();
    ASSERT_TRUE(ClickPath(PLAY, FrameOf(*pilot)));
    ASSERT_TRUE(pilot->RunUntil([&] { return pilot->runStarted(); }, 120));
    // A known balance that covers the first revive's 1500 coins and leaves 3500.
    ASSERT_TRUE(Tolvane::CurrencyManager::SetCoins(5000));
    const int gems = Tolvane::CurrencyManager::gemCount();
    engine::AnalyticsService::ClearSent();
    // Filters the sent events down to revives and spends, in the order they were sent, so one
    // comparison checks order, number and the absence of a gem spend.
    auto spends = [] {
        std::vector<std::string> out;
        for (const auto& e : engine::AnalyticsService::sent())
            if (e.name == "coin_spent" || e.name == "gem_spent" || e.name == "revive") out.push_back(e.name);
        return out;
    };
    PlayerController::died.Raise();
    pilot->Frame();
    ASSERT_TRUE(ClickPath("MainCanvas/ContinuePanel/Revive/CoinButton", FrameOf(*pilot)));
    EXPECT_FALSE(Continue()->isShown());
    EXPECT_EQ(Tolvane::CurrencyManager::coinCount(), 3500);
    EXPECT_EQ(PlayerController::instance->revivesUsed, 1);
    EXPECT_EQ(spends(), (std::vector<std::string>{"revive", "coin_spent"}));
    // One of two revives is used by now, so this death offers the last one, for 5 gems. The list
    // of events must grow by a single "revive".
    PlayerController::died.Raise();
    pilot->Frame();
    EXPECT_FALSE(Shown("MainCanvas/ContinuePanel/Revive/CoinButton")) << "the last revive is for gems";
    ASSERT_TRUE(ClickPath("MainCanvas/ContinuePanel/Revive/GemButton", FrameOf(*pilot)));
    EXPECT_EQ(Tolvane::CurrencyManager::gemCount(), gems - 5);
    EXPECT_EQ(spends(), (std::vector<std::string>{"revive", "coin_spent", "revive"}));
    // The stored counter takes in both kinds of revive.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ReviveUsed", 0), 2);
    PlayerController::died.Raise();
    pilot->Frame();
    EXPECT_TRUE(Shown(GAME_OVER_VIEW)) << "no third revive";
}

} // namespace
