// The first-run tutorial's three levels walked as a new player walks them: a fresh data
// folder, the menu's play button and strokes drawn by injected pointer input only.
#include <string>

#include <gtest/gtest.h>

#include "economy/CurrencyManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PreferenceStore.h"
#include "run/GameController.h"
#include "run/GameModeLoader.h"
#include "run/pickups/Coin.h"
#include "run/player/PlayerController.h"
#include "tests/support/RunPilot.h"
#include "tests/support/UiClicks.h"

namespace {

using Quillrun::testing::ClickPath;
using Quillrun::testing::PilotOptions;
using Quillrun::testing::RunPilot;
using Quillrun::testing::ScreenCentreOf;

// 60 frames times 60 seconds; the upper limit for walking one level.
constexpr int FRAMES_PER_MINUTE = 3600;

// A path that is not found and an object hidden by itself or by a parent both give false.
bool Shown(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go && go->activeInHierarchy();
}

// Each level goes through the same round: wait for the reloaded scene, compare the coins, press
// play, walk until the stored count rises. The third level is first lost on purpose and then
// walked again.
TEST(TutorialWalk, ANewPlayerPassesTheThreeLevelsAndOneDeathRestartsALevel) {
    PilotOptions options;
    options.tutorial = true;
    options.startFromMenu = true;
    RunPilot pilot(options);
    // One count spans the whole walk, the other is set back to 0 at each reload to match what that
    // reload credits.
    int touched = 0, touchedThisScene = 0;
    engine::EventToken counting = Quillrun::Coin::collected.Subscribe([&](int) { ++touched, ++touchedThisScene; });
    Quillrun::PlayerController* scenePlayer = nullptr;
    // The wallet as it stood at the last reload; the difference to the current wallet is what one
    // scene brought in.
    int credited = Tolvane::CurrencyManager::coinCount();
    // The scene's character changes at each reload; the run's coins are credited then.
    auto reloaded = [&] {
        // True once per new character, since the new one is remembered at once. The first call in
        // a scene that has a player also counts as a reload.
        Quillrun::PlayerController* now = Quillrun::PlayerController::instance.Get();
        if (!now || now == scenePlayer) return false;
        scenePlayer = now;
        return true;
    };
    // A failed ASSERT leaves only this lambda; the test body carries on after the call.
    auto play = [&](int level) {
        ASSERT_TRUE(pilot.RunUntil(reloaded, 10 * 60)) << "level " << level;
        // Before the first level both sides are 0; later the wallet must have grown by exactly the
        // coins touched since the previous reload.
        const int wallet = Tolvane::CurrencyManager::coinCount();
        EXPECT_EQ(wallet - credited, touchedThisScene) << "coins credited at the reload before level " << level;
        credited = wallet;
        touchedThisScene = 0;
        ASSERT_TRUE(pilot.RunUntil([&] { return ScreenCentreOf("MainCanvas/MainMenuPanel/PlayButton").has_value(); },
                                   5 * 60));
        for (int i = 0; i < 30; ++i) pilot.Frame(); // a player looks before tapping
        ASSERT_TRUE(ClickPath("MainCanvas/MainMenuPanel/PlayButton", [&] { pilot.Frame(); })) << "level " << level;
        ASSERT_TRUE(pilot.RunUntil([&] { return pilot.runStarted(); }, 5 * 60)) << "level " << level;
        for (int i = 0; i < 3; ++i) pilot.Frame();
        // Hints are numbered from 1, so level 0 shows Hint1.
        EXPECT_TRUE(Shown("TutorialWorld/Floors/TutorialCanvas/Hint" + std::to_string(level + 1))) << level;
        EXPECT_FALSE(Shown("EndlessWorld"));
        EXPECT_FALSE(Shown("LevelWorld"));
    };
    auto passedStored = [] { return engine::PlayerPrefs::GetInt(GameModeLoader::PREFS_TUTORIAL_PASSED, 0); };

    for (int level = 0; level < 3; ++level) {
        play(level);
        if (level == 2) {
            // Undrawn, the spikes kill: the level starts again, and the continue offer that
            // the death shows does not stay.
            pilot.SetDrawing(false);
            ASSERT_TRUE(pilot.RunUntil([&] { return pilot.dead(); }, FRAMES_PER_MINUTE)) << "the spikes kill";
            for (int i = 0; i < 3; ++i) pilot.Frame();
            EXPECT_FALSE(Shown("MainCanvas/ContinuePanel")) << "no continue screen stays";
            // The death must not count as a pass: two levels are stored before and after it.
            EXPECT_EQ(passedStored(), 2);
            pilot.SetDrawing(true);
            play(level);
        }
        // Waiting also stops at a death, so a failed walk is reported at once with its position
        // and not after the full minute.
        ASSERT_TRUE(pilot.RunUntil([&] { return passedStored() == level + 1 || pilot.dead(); }, FRAMES_PER_MINUTE))
            << "level " << level << " not passed; the character is at " << pilot.playerPosition().x;
        EXPECT_FALSE(pilot.dead()) << "level " << level;
        EXPECT_EQ(passedStored(), level + 1);
    }
    // The last level ends in a reload as well, which credits its coins.
    ASSERT_TRUE(pilot.RunUntil(reloaded, 10 * 60));
    EXPECT_EQ(Tolvane::CurrencyManager::coinCount() - credited, touchedThisScene);
    // Without a single coin touched, the wallet comparisons would hold as 0 equals 0.
    EXPECT_GT(touched, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameModeLoader::PREFS_TOTAL_TUTORIAL_LEVELS, 0), 3);
    EXPECT_EQ(passedStored(), 3);
    for (int i = 0; i < 3; ++i) pilot.Frame();
    EXPECT_FALSE(Shown("TutorialWorld")) << "the tutorial is done: the chosen mode's world";
    EXPECT_TRUE(Shown("LevelWorld"));
}

} // namespace
