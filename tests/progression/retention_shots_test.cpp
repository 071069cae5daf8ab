// Pictures of the retention screens for looking at: with QUILLRUN_RETENTION_SHOTS set to a
// folder, the booted game is drawn through the software backend and the screens are saved
// there as PNG files at the moments a player sees them. Without it the test is skipped.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/render/Graphics.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/retention/CoinLootbox.h"
#include "progression/retention/IdleLogin.h"
#include "progression/retention/IdleMissions.h"
#include "progression/retention/LoginRewards.h"
#include "services/time/TimeManager.h"
#include "tests/support/RunPilot.h"
#include "tests/support/UiClicks.h"

namespace {

// The pictures are compared with nothing. What can fail here is a click that does not land, so the
// run also tells whether the way through the screens still exists.
TEST(RetentionShots, TheScreensAsAPlayerSeesThem) {
    const char* folder = std::getenv("QUILLRUN_RETENTION_SHOTS");
    // Unset and empty both skip, and this comes before the clock and the game are set up, so a
    // skipped run leaves nothing to undo.
    if (!folder || !*folder) GTEST_SKIP() << "QUILLRUN_RETENTION_SHOTS is not set";
    std::filesystem::create_directories(folder);
    auto device = std::make_shared<engine::FakeDeviceClock>(engine::UtcTime(std::chrono::seconds(1'805'000'000)));
    engine::Clocks::SetDeviceClock(device);
    Quillrun::testing::PilotOptions options;
    options.startFromMenu = true;
    options.software = true;
    options.width = 480;
    options.height = 800;
    Quillrun::testing::RunPilot pilot(options);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) pilot.Frame();
    };
    // Two frames run after each request, before the next step of the walk can change the screen.
    auto shot = [&](const std::string& name) {
        engine::ScreenCapture::CaptureScreenshot(std::string(folder) + "/" + name + ".png");
        frames(2);
    };
    // An EXPECT and not an ASSERT: one missed click is reported with its path and the rest of the
    // pictures are still taken.
    auto click = [&](const std::string& path) {
        EXPECT_TRUE(Quillrun::testing::ClickPath(path, [&] { pilot.Frame(); })) << path;
        frames(20);
    };
    // Moves only the device clock. The game notices when frames run, which is why frames follow a
    // jump before the next picture.
    auto advance = [&](int seconds) { device->Advance(std::chrono::seconds(seconds)); };
    frames(120);
    // A few days of claims behind, so the lists show obtained, today's and later days.
    for (int day = 0; day < 3; ++day) {
        Tolvane::DailyLoginManager::ObtainTodayReward();
        Tolvane::MonthLoginManager::ObtainTodayReward();
        advance(86400);
    }
    frames(70);
    shot("menu");
    click("RetentionMenuCanvas/MonthLoginButton");
    click("MainCanvas/RewardSubPanel/Tabs/DailyTab");
    shot("daily_login");
    click("MainCanvas/RewardSubPanel/Tabs/CalendarTab");
    shot("calendar");
    Tolvane::AchievementManager::Report(Achievement::DailyLogin, 3);
    click("MainCanvas/RewardSubPanel/Tabs/AchievementTab");
    shot("achievements");
    click("MainCanvas/RewardSubPanel/CloseButton");

    click("RetentionMenuCanvas/CoinLootboxButton");
    shot("coin_offer");
    click("MainCanvas/VideoAdMultiplierPanel/Card/CollectButton");
    frames(40);
    // The question does not have to appear, so it is looked for first; a click on a missing button
    // would count as a failure.
    if (Quillrun::testing::ScreenCentreOf("MainCanvas/MessagePanel/Confirm/CancelButton"))
        click("MainCanvas/MessagePanel/Confirm/CancelButton");
    advance(190);
    frames(70);
    shot("coin_box_counting_down");

    click("RetentionMenuCanvas/FortuneWheelButton");
    frames(70);
    shot("wheel");
    click("MainCanvas/FortuneWheelPanel/Card/TurnButton");
    engine::PublisherSdk::CompleteVideo();
    // 90 frames after the video the wheel is still on its way. The 240 that follow make 330,
    // enough for it to stop and show the result and its close button.
    frames(90);
    shot("wheel_mid_spin");
    frames(240);
    shot("wheel_result");
    click("MainCanvas/FortuneWheelPanel/Card/CloseButton");

    click("RetentionMenuCanvas/IdleMissionButton");
    click("MainCanvas/IdleMissionPanel/Card/Rows/Content/IdleMissionSlot1/AcceptButton");
    click("MainCanvas/IdleMissionPanel/Card/Rows/Content/IdleMissionSlot2/AcceptButton");
    // Both missions were accepted before this jump. 150 seconds go by for the first picture and
    // 350 in all for the second, when one is meant to be done.
    advance(150);
    frames(70);
    shot("missions_in_progress");
    advance(200);
    frames(70);
    shot("missions_one_done");
    click("MainCanvas/IdleMissionPanel/Card/CloseButton");

    // Away for five hours: the morning's idle reward.
    Tolvane::TimeManager::instance()->applicationPaused.Raise(true);
    // The clock jumps between the pause and the resume, so the five hours count as time away and
    // not as play.
    advance(5 * 3600);
    Tolvane::TimeManager::instance()->applicationPaused.Raise(false);
    frames(30);
    shot("idle_reward");
    engine::Clocks::Reset();
}

} // namespace
