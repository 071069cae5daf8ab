// Whole runs of the shipped game on a fresh data folder, played through pointer input
// and clicks by object path only: a failed level from the menu back to the menu (with a
// revive by video and one by gems), a won level with its reward, and endless runs with
// the interstitial request the run's end makes.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/CurrencyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/PublisherSdk.h"
#include "run/GameController.h"
#include "run/GameModeLoader.h"
#include "run/level/LevelLandController.h"
#include "run/level/LevelManager.h"
#include "run/world/DistanceManager.h"
#include "services/game/BalanceSettings.h"
#include "services/save/GameSave.h"
#include "services/state/StateManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RunPilot.h"
#include "tests/support/UiClicks.h"

namespace {

using Quillrun::BalanceSettings;
using Quillrun::testing::ClickPath;
using Quillrun::testing::PilotOptions;
using Quillrun::testing::RunPilot;
using Quillrun::testing::ScreenCentreOf;
using Tolvane::StateManagement::State;
using Tolvane::StateManagement::StateManager;

bool Visible(const std::string& path) { return ScreenCentreOf(path).has_value(); }

int SentCount(const std::string& name) {
    const auto& sent = engine::AnalyticsService::sent();
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [&](const auto& e) { return e.name == name; }));
}

int InterstitialShows() {
    int n = 0;
    for (const engine::SdkCall& c : engine::PublisherSdk::calls())
        if (c.method == "OBADShow" && c.argument == "quillrun-android-interstitial-gameover") ++n;
    return n;
}

std::vector<std::string> RunEvents() {
    std::vector<std::string> out;
    for (const auto& e : engine::AnalyticsService::sent())
        if (e.name.rfind("level_", 0) == 0 || e.name == "game_start" || e.name == "revive") out.push_back(e.name);
    return out;
}

// The run's HUD: its ink meter, distance, age stage and power-up bar.
bool HudShown() {
    const char* const parts[] = {"HUD/InkMeter", "HUD/RunDistance", "HUD/AgeStage", "HUD/PowerUpBar"};
    int shown = 0;
    for (const char* p : parts) shown += Visible(p) ? 1 : 0;
    EXPECT_TRUE(shown == 0 || shown == 4) << shown << " of the HUD's parts shown";
    return shown == 4;
}

// Presses play on the menu and waits for the run.
void Play(RunPilot& pilot) {
    for (int i = 0; i < 5; ++i) pilot.Frame();
    ASSERT_TRUE(StateManager::Compare(State::Menu));
    ASSERT_TRUE(ClickPath("MainCanvas/MainMenuPanel/PlayButton", [&] { pilot.Frame(); }));
    ASSERT_TRUE(pilot.RunUntil([&] { return pilot.runStarted(); }, 120));
}

// Takes the end-of-run coin offer as it stands, as a player's tap on Collect does.
void CollectCoinOffer(RunPilot& pilot) {
    const std::string collect = "MainCanvas/VideoAdMultiplierPanel/Card/CollectButton";
    ASSERT_TRUE(pilot.RunUntil([&] { return Visible(collect); }, 60));
    ASSERT_TRUE(ClickPath(collect, [&] { pilot.Frame(); }));
}

TEST(RunLoop, AFailedLevelFromTheMenuBackToTheMenu) {
    PilotOptions options;
    options.startFromMenu = true;
    options.endless = false;
    options.draw = false;
    RunPilot pilot(options);
    engine::AnalyticsService::ClearSent();
    Play(pilot);
    const int startCoins = Tolvane::CurrencyManager::coinCount();
    ASSERT_TRUE(pilot.RunUntil([&] { return Visible("MainCanvas/ContinuePanel/Revive"); }, 60 * 60));
    // Too few coins for the revive: the spend fails and the offer runs on to game over.
    ASSERT_TRUE(ClickPath("MainCanvas/ContinuePanel/Revive/CoinButton", [&] { pilot.Frame(); }));
    EXPECT_EQ(Tolvane::CurrencyManager::coinCount(), startCoins);
    ASSERT_TRUE(pilot.RunUntil([&] { return Visible("MainCanvas/ContinuePanel/GameOver"); }, 6 * 60));
    const int runCoins = GameController::instance()->cachedCoinCount;
    const int best = Quillrun::DistanceManager::inGameDistance;
    GameController* first = GameController::instance();
    ASSERT_TRUE(ClickPath("MainCanvas/ContinuePanel/GameOver/MenuButton", [&] { pilot.Frame(); }));
    CollectCoinOffer(pilot);
    ASSERT_TRUE(pilot.RunUntil([&] { return GameController::instance() && GameController::instance() != first; }, 120));
    for (int i = 0; i < 10; ++i) pilot.Frame();
    EXPECT_TRUE(StateManager::Compare(State::Menu));
    EXPECT_TRUE(Visible("MainCanvas/MainMenuPanel/PlayButton"));
    EXPECT_EQ(Tolvane::CurrencyManager::coinCount(), startCoins + runCoins);
    EXPECT_EQ(Tolvane::GameSave::GetInt("GameCount", 0), 1);
    EXPECT_NEAR(Tolvane::GameSave::GetInt("Highscore", 0), best, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelFailedCount", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LVMPROGRESS", 1), 1);
    EXPECT_EQ(RunEvents(), (std::vector<std::string>{"level_start", "level_fail", "level_fail_1"}));
}

// The loop of a failed level: from play to level 1, deaths to game over with one revive
// by a completed (simulated) video and one by gems, the coin offer collected without
// video, the reload and the menu; then the stored counters and the analytics in order.
TEST(RunLoop, RevivedByAVideoAndByGemsThenTheOfferCollectedBackToTheMenu) {
    PilotOptions options;
    options.startFromMenu = true;
    options.endless = false;
    options.draw = false;
    RunPilot pilot(options);
    // A revive dashes the character ahead; a short dash keeps level 1's goal (1600) out
    // of reach, so the undrawn run dies three times.
    BalanceSettings::current().DEFAULT_SUPERDASH_DISTANCE = 100;
    engine::AnalyticsService::ClearSent();
    for (int i = 0; i < 5; ++i) pilot.Frame();
    EXPECT_FALSE(HudShown()) << "the menu shows no run counters";
    Play(pilot);
    EXPECT_TRUE(HudShown());
    const int startCoins = Tolvane::CurrencyManager::coinCount();
    const int startGems = Tolvane::CurrencyManager::gemCount();
    const int gemCost = BalanceSettings::current().GEM_REVIVE_COST;
    auto frame = [&] { pilot.Frame(); };

    ASSERT_TRUE(pilot.RunUntil([&] { return Visible("MainCanvas/ContinuePanel/Revive/VideoButton"); }, 60 * 60));
    EXPECT_TRUE(Visible("MainCanvas/ContinuePanel/Revive/CoinButton"));
    EXPECT_FALSE(Visible("MainCanvas/ContinuePanel/Revive/GemButton"));
    ASSERT_TRUE(ClickPath("MainCanvas/ContinuePanel/Revive/VideoButton", frame));
    ASSERT_TRUE(pilot.RunUntil([] { return engine::PublisherSdk::openVideo().has_value(); }, 60));
    ASSERT_TRUE(engine::PublisherSdk::CompleteVideo());
    ASSERT_TRUE(pilot.RunUntil([&] { return !pilot.dead(); }, 10 * 60)) << "the video completes and revives";
    EXPECT_FALSE(Visible("MainCanvas/ContinuePanel"));

    // The last revive allowed is offered for gems only.
    ASSERT_TRUE(pilot.RunUntil([&] { return Visible("MainCanvas/ContinuePanel/Revive/GemButton"); }, 60 * 60));
    EXPECT_FALSE(Visible("MainCanvas/ContinuePanel/Revive/VideoButton"));
    EXPECT_FALSE(Visible("MainCanvas/ContinuePanel/Revive/CoinButton"));
    ASSERT_TRUE(ClickPath("MainCanvas/ContinuePanel/Revive/GemButton", frame));
    EXPECT_EQ(Tolvane::CurrencyManager::gemCount(), startGems - gemCost);
    ASSERT_TRUE(pilot.RunUntil([&] { return !pilot.dead(); }, 10 * 60));

    // The third death goes straight to the game-over view.
    ASSERT_TRUE(pilot.RunUntil([&] { return Visible("MainCanvas/ContinuePanel/GameOver/MenuButton"); }, 60 * 60));
    EXPECT_FALSE(Visible("MainCanvas/ContinuePanel/Revive"));
    const int runCoins = GameController::instance()->cachedCoinCount;
    const int runGems = GameController::instance()->cachedGemCount;
    const int best = std::max(Quillrun::DistanceManager::inGameDistance, Quillrun::DistanceManager::maxDistance());
    GameController* first = GameController::instance();
    ASSERT_TRUE(ClickPath("MainCanvas/ContinuePanel/GameOver/MenuButton", frame));
    CollectCoinOffer(pilot);
    ASSERT_TRUE(pilot.RunUntil([&] { return GameController::instance() && GameController::instance() != first; }, 240));
    for (int i = 0; i < 10; ++i) pilot.Frame();
    EXPECT_TRUE(StateManager::Compare(State::Menu));
    EXPECT_TRUE(Visible("MainCanvas/MainMenuPanel/PlayButton"));
    EXPECT_FALSE(HudShown());
    EXPECT_EQ(Tolvane::CurrencyManager::coinCount(), startCoins + runCoins);
    EXPECT_EQ(Tolvane::CurrencyManager::gemCount(), startGems - gemCost + runGems);
    EXPECT_EQ(Tolvane::GameSave::GetInt("GameCount", 0), 1);
    EXPECT_NEAR(Tolvane::GameSave::GetInt("Highscore", 0), best, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelFailedCount", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LVMPROGRESS", 1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ReviveUsed", 0), 2);
    EXPECT_EQ(Tolvane::GameSave::GetInt("RewardVideoWatchedCount", 0), 1);
    EXPECT_EQ(RunEvents(), (std::vector<std::string>{"level_start", "revive", "revive", "level_fail", "level_fail_1"}));
    EXPECT_EQ(SentCount("coin_spent"), 0) << "neither a video nor a gem revive spends coins";
}

// A press of the screen while the revive video plays lets the offer's countdown go on; the
// video that completes once the offer has become the game-over view revives nothing.
TEST(RunLoop, ARevivesVideoEndingAfterTheOfferRanOutRevivesNothing) {
    PilotOptions options;
    options.startFromMenu = true;
    options.endless = false;
    options.draw = false;
    RunPilot pilot(options);
    Play(pilot);
    auto frame = [&] { pilot.Frame(); };
    ASSERT_TRUE(pilot.RunUntil([&] { return Visible("MainCanvas/ContinuePanel/Revive/VideoButton"); }, 60 * 60));
    ASSERT_TRUE(ClickPath("MainCanvas/ContinuePanel/Revive/VideoButton", frame));
    ASSERT_TRUE(pilot.RunUntil([] { return engine::PublisherSdk::openVideo().has_value(); }, 60));
    engine::Input::InjectPointerDown({5, 5}); // on the screen's shade, beside every button
    pilot.Frame();
    engine::Input::InjectPointerUp({5, 5});
    ASSERT_TRUE(pilot.RunUntil([&] { return Visible("MainCanvas/ContinuePanel/GameOver"); }, 6 * 60));
    ASSERT_TRUE(engine::PublisherSdk::CompleteVideo());
    for (int i = 0; i < 30; ++i) pilot.Frame();
    EXPECT_TRUE(pilot.dead());
    EXPECT_TRUE(Visible("MainCanvas/ContinuePanel/GameOver/MenuButton"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ReviveUsed", 0), 0);
}

TEST(RunLoop, AWonLevelPaysItsRewardOnceAndOpensTheNext) {
    PilotOptions options;
    options.startFromMenu = true;
    options.endless = false;
    RunPilot pilot(options);
    Play(pilot);
    const int startCoins = Tolvane::CurrencyManager::coinCount();
    ASSERT_TRUE(pilot.RunUntil([&] { return pilot.dead() || Quillrun::LevelLandController::isLevelPassed; }, 3 * 60 * 60));
    ASSERT_TRUE(Quillrun::LevelLandController::isLevelPassed) << "died at " << pilot.distance();
    ASSERT_TRUE(pilot.RunUntil([&] { return Visible("MainCanvas/LevelEndPanel/Card/NextButton"); }, 3 * 60));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LVMPROGRESS", 1), 2);
    EXPECT_EQ(Tolvane::CurrencyManager::coinCount(), startCoins + 200) << "the first level's reward";
    // The reward's lines come up one by one; the gem line, of a kind not in the reward, never.
    EXPECT_TRUE(pilot.RunUntil([&] {
        EXPECT_FALSE(Visible("MainCanvas/LevelEndPanel/Card/Reward/GemLine"));
        return Visible("MainCanvas/LevelEndPanel/Card/Reward/CoinLine");
    }, 60));
    const int runCoins = GameController::instance()->cachedCoinCount;
    GameController* first = GameController::instance();
    ASSERT_TRUE(ClickPath("MainCanvas/LevelEndPanel/Card/NextButton", [&] { pilot.Frame(); }));
    CollectCoinOffer(pilot);
    ASSERT_TRUE(pilot.RunUntil([&] { return GameController::instance() && GameController::instance() != first; }, 120));
    EXPECT_EQ(Tolvane::CurrencyManager::coinCount(), startCoins + 200 + runCoins) << "paid once";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelFailedCount", 0), 0);
    // The next level starts by itself.
    ASSERT_TRUE(pilot.RunUntil([&] { return pilot.runStarted(); }, 5 * 60));
    EXPECT_EQ(Quillrun::LevelManager::currentLevel(), 2);
    EXPECT_TRUE(HudShown()) << "a restart skips the menu and keeps the HUD";
}

// Endless mode once level 20 is reached: the run's end asks for an interstitial after
// every second endless run of the session, starting with the first, and the ads manager
// shows one only when its pacing allows (180 s after start, then every 180 s).
TEST(RunLoop, EndlessRunsAskForAnInterstitialThatTheAdsManagerPaces) {
    PilotOptions options;
    options.startFromMenu = true;
    options.endless = true;
    options.draw = false;
    const engine::testing::TempDir data;
    options.dataDir = data.path() / "endless";
    {
        // The highest level is a stored preference: write it before "Main" reads it.
        RunPilot setup(options);
        engine::PlayerPrefs::SetInt("LVMPROGRESS", 20);
        // A player this far has had the endless-mode lesson, which would otherwise hold the menu.
        engine::PlayerPrefs::SetInt("Tutorial2", 1);
        engine::PlayerPrefs::Save();
    }
    RunPilot pilot(options);
    for (int i = 0; i < 5; ++i) pilot.Frame();
    EXPECT_FALSE(Visible("MainCanvas/MainMenuPanel/ModeButton/Lock")) << "level 20 unlocks endless mode";
    engine::PublisherSdk::ClearCalls();
    engine::AnalyticsService::ClearSent();

    auto playAndDie = [&] {
        Play(pilot);
        ASSERT_TRUE(GameModeLoader::isEndless());
        ASSERT_TRUE(pilot.RunUntil([&] { return Visible("MainCanvas/ContinuePanel/Revive"); }, 60 * 60));
        // Declined: the offer runs out.
        ASSERT_TRUE(pilot.RunUntil([&] { return Visible("MainCanvas/ContinuePanel/GameOver/MenuButton"); }, 6 * 60));
    };
    auto backToMenu = [&] {
        GameController* before = GameController::instance();
        ASSERT_TRUE(ClickPath("MainCanvas/ContinuePanel/GameOver/MenuButton", [&] { pilot.Frame(); }));
        CollectCoinOffer(pilot);
        ASSERT_TRUE(pilot.RunUntil([&] { return GameController::instance() && GameController::instance() != before; }, 240));
        for (int i = 0; i < 10; ++i) pilot.Frame();
        ASSERT_TRUE(StateManager::Compare(State::Menu));
    };

    // First endless run, ended before the manager's first 180 s: asked, but paced.
    playAndDie();
    ASSERT_LT(engine::Time::realtimeSinceStartup(), 170.0f);
    backToMenu();
    EXPECT_EQ(InterstitialShows(), 0);
    EXPECT_EQ(SentCount("ad_insterstitial_start"), 0);

    // Second endless run: not due, however long the game-over view waits.
    playAndDie();
    ASSERT_TRUE(pilot.RunUntil([] { return engine::Time::realtimeSinceStartup() > 200.0f; }, 200 * 60));
    backToMenu();
    EXPECT_EQ(InterstitialShows(), 0);
    // Past 180 s in the menu with level 2 reached, the first-ad reward comes up: later.
    ASSERT_TRUE(Visible("MainCanvas/FirstAdRewardsPanel/Card/LaterButton"));
    ASSERT_TRUE(ClickPath("MainCanvas/FirstAdRewardsPanel/Card/LaterButton", [&] { pilot.Frame(); }));

    // Third: due, and past the pacing: the manager shows it.
    playAndDie();
    backToMenu();
    EXPECT_EQ(InterstitialShows(), 1);
    EXPECT_EQ(SentCount("ad_insterstitial_start"), 1);
    EXPECT_EQ(GameController::gamesThisSession, 3);
}

} // namespace
