// A dozen runs of one process, each started from the menu's play button and ended through
// the game-over view's way back to the menu: which presses first offer a one-run trial.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "progression/trials/EquippableTrialManager.h"
#include "run/GameController.h"
#include "tests/support/RunPilot.h"
#include "tests/support/UiClicks.h"

namespace {

using Quillrun::testing::ClickPath;
using Quillrun::testing::PilotOptions;
using Quillrun::testing::RunPilot;
using Quillrun::testing::ScreenCentreOf;

// Scene paths double as readiness checks: a press waits until ScreenCentreOf finds a position for
// its path, and ClickPath then runs frames through the callback it is given.
constexpr const char* PLAY = "MainCanvas/MainMenuPanel/PlayButton";
constexpr const char* NO_THANKS = "MainCanvas/EquippableTrialPanel/Card/CloseButton";
constexpr const char* REWARDS_CLOSE = "MainCanvas/RewardSubPanel/CloseButton";
constexpr const char* COLLECT = "MainCanvas/VideoAdMultiplierPanel/Card/CollectButton";

} // namespace

TEST(PilotTrialOffer, OverTheFirstDozenRunsThePressesAfterFiveEightAndElevenRunsAskFirst) {
    PilotOptions options;
    options.startFromMenu = true;
    options.draw = false;
    RunPilot pilot(options);
    auto frame = [&] { pilot.Frame(); };
    int offers = 0;
    engine::EventToken offered =
        EquippableTrialManager::uiEnabledEvent.Subscribe([&](const EquippableTrialManager::Completion&) { ++offers; });
    // Holds loop indices. Index 5 is the sixth press, made when five runs have ended.
    std::vector<int> asked;
    for (int press = 0; press < 12; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        ASSERT_TRUE(pilot.RunUntil([] { return ScreenCentreOf(PLAY).has_value(); }, 600)) << "the menu";
        // Five further frames let a panel that opens over the menu appear, because the rewards'
        // close button is looked for just once.
        for (int i = 0; i < 5; ++i) pilot.Frame();
        // The menu may open with the day's rewards over it: the player closes them first.
        if (ScreenCentreOf(REWARDS_CLOSE)) {
            ASSERT_TRUE(ClickPath(REWARDS_CLOSE, frame));
        }
        // Equality on each pass shows that a run counts once, also when its press had an offer
        // declined first.
        EXPECT_EQ(GameController::gamesThisSession, press);
        // The offer counter runs on over the whole test, so only a rise across this click marks
        // this press as one that asked.
        const int before = offers;
        ASSERT_TRUE(ClickPath(PLAY, frame));
        if (offers > before) {
            asked.push_back(press);
            for (int i = 0; i < 30; ++i) pilot.Frame();
            EXPECT_FALSE(pilot.runStarted()) << "no run while the offer is open";
            ASSERT_TRUE(pilot.RunUntil([] { return ScreenCentreOf(NO_THANKS).has_value(); }, 120));
            // Declining is enough: the run of the same press must then start without a second
            // click on play.
            ASSERT_TRUE(ClickPath(NO_THANKS, frame));
        }
        ASSERT_TRUE(pilot.RunUntil([&] { return pilot.runStarted(); }, 300)) << "the run starts";
        for (int i = 0; i < 10; ++i) pilot.Frame();
        // Nothing is drawn, so a post 2.5 ahead ends the run within 120 frames and twelve runs
        // stay short.
        RunPilot::PlacePostAhead(2.5f);
        ASSERT_TRUE(pilot.RunUntil([&] { return pilot.dead(); }, 120));
        ASSERT_TRUE(pilot.EndRunFromGameOver("MenuButton"));
        ASSERT_TRUE(pilot.RunUntil([] { return ScreenCentreOf(COLLECT).has_value(); }, 120));
        ASSERT_TRUE(ClickPath(COLLECT, frame));
        // The next pass looks for the play button, so this run must be closed first.
        ASSERT_TRUE(pilot.RunUntil([&] { return !pilot.runStarted(); }, 300));
    }
    offered.Release();
    EXPECT_EQ(asked, (std::vector<int>{5, 8, 11}));
}
