// Share cards and screenshots in the data folder, the share bridge, and the store page
// and rating texts; and a pilot's run whose clip the menu's replay panel plays.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/NativeServices.h"
#include "engine/platform/ShareScreen.h"
#include "engine/render/ImageCodec.h"
#include "social/clips/MegacoolPreviewer.h"
#include "social/review/StoreReviewManager.h"
#include "social/share/ScreenshotCamera.h"
#include "social/share/ScreenshotManager.h"
#include "tests/social/SocialFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/RunPilot.h"
#include "tests/support/UiClicks.h"

namespace fs = std::filesystem;
using Quillrun::testing::PilotOptions;
using Quillrun::testing::RunPilot;
using Tolvane::ScreenshotCamera;
using Tolvane::ScreenshotManager;
using Tolvane::ShareManager;

namespace {

// The size matters to the tests: 480 by 800 is a ratio of 0.6, from which the card's height
// follows, and the full screenshot is expected in exactly these pixels.
PilotOptions Portrait() {
    PilotOptions o;
    o.software = true;
    o.draw = false;
    o.width = 480;
    o.height = 800;
    o.startFromMenu = true;
    return o;
}

// Text under a picture's name cannot be decoded, so a later successful read proves that the file
// was replaced.
void WriteJunk(const fs::path& file) { std::ofstream(file) << "not a picture"; }

} // namespace

TEST(ShareCards, TheCardViewportIsASquareNeverWiderThanTheScreen) {
    // The ratio is the screen's width over its height, and the rectangle is in fractions of the
    // screen.
    struct Case {
        float ratio;
        engine::Rect expected;
    } cases[] = {
        {16.0f / 9.0f, {0, 0, 9.0f / 16.0f, 1}},  // landscape: as high as the screen, at its left
        {1.0f, {0, 0, 1, 1}},
        {0.6f, {0, 0, 1, 0.6f}},                 // portrait: as wide as the screen, at its bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        const engine::Rect r = ScreenshotCamera::CardViewport(c.ratio);
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
        EXPECT_LE(r.width, 1.0f);
        // Width times ratio turns a fraction of the width into units of the screen's height, so a
        // square has both sides equal: 9/16 x 16/9 = 1 on the landscape screen, and 1 x 0.6 = 0.6
        // on the portrait one.
        EXPECT_NEAR(r.width * c.ratio, r.height, 1e-5f) << "square in screen pixels";
    }
}

TEST(ShareCards, ACardRenderedIntoTheDataFolderMatchesItsGolden) {
    RunPilot pilot(Portrait());
    while (pilot.frame() < 20) pilot.Frame();
    const fs::path card = pilot.dataDir() / "Screenshot.png";
    // Put in place before the request, so the test also covers a card left over from an earlier
    // share.
    WriteJunk(card);
    ASSERT_NE(engine::FindObjectOfType<ScreenshotCamera>(true), nullptr);
    int completed = 0;
    ScreenshotManager::TakeCameraScreenshot("Quillrun", "1234 m", "Ada", [&] { ++completed; });
    // The card takes several frames, so the pilot is run on until the callback comes, with a bound
    // that turns a lost callback into a failure.
    ASSERT_TRUE(pilot.RunUntil([&] { return completed > 0; }, 120));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(ScreenshotCamera::instance()->gameObject()->activeSelf()) << "hidden again";
    engine::PixelImage image;
    ASSERT_TRUE(engine::ImageCodec::ReadFile(card, image)) << "the old file was replaced by a picture";
    EXPECT_EQ(image.width, 512);
    // The viewport is 1 wide and 0.6 high, so the picture is 512 x 1 by 512 x 0.6 = 307.2, which
    // gives 307 whole pixels.
    EXPECT_EQ(image.height, 307) << "the portrait screen's square viewport of the 512 texture";
    engine::testing::ExpectImageMatchesGolden(image, fs::path(QUILLRUN_TESTS_DIR) / "social/golden/share_card.png");
}

TEST(ShareCards, AFullScreenshotReplacesTheOldFileBeforeItCompletes) {
    RunPilot pilot(Portrait());
    while (pilot.frame() < 10) pilot.Frame();
    const fs::path full = pilot.dataDir() / "ScreenshotFull.png";
    WriteJunk(full);
    int completed = 0;
    ScreenshotManager::TakeFullScreenshot([&] { ++completed; });
    // The old file is gone when the call returns, before any frame has run, so nobody can take it
    // for the new picture while waiting.
    EXPECT_FALSE(fs::exists(full)) << "the old file goes first";
    EXPECT_EQ(completed, 0);
    ASSERT_TRUE(pilot.RunUntil([&] { return completed > 0; }, 60));
    engine::PixelImage image;
    // Read with no further frame after the callback: completion has to mean that the file is
    // finished and can be decoded.
    ASSERT_TRUE(engine::ImageCodec::ReadFile(full, image));
    // Unlike the card, the full screenshot has the screen's own size.
    EXPECT_EQ(image.width, 480);
    EXPECT_EQ(image.height, 800);
    // The extra frames would reveal a second completion.
    for (int i = 0; i < 30; ++i) pilot.Frame();
    EXPECT_EQ(completed, 1);
    // A name that would leave the data folder is refused.
    ScreenshotManager::TakeFullScreenshot("../outside.png", [&] { ++completed; });
    for (int i = 0; i < 30; ++i) pilot.Frame();
    EXPECT_FALSE(fs::exists(pilot.dataDir().parent_path() / "outside.png"));
    // Still 1 from the first screenshot: a refused name does not call its completion, so a caller
    // must not wait for it.
    EXPECT_EQ(completed, 1);
}

class ShareBridgeTest : public SocialTest {};

TEST_F(ShareBridgeTest, CardWaitsAreBoundedAndAHiddenCameraTakesNothing) {
    engine::GameObject* parent = engine::GameObject::Create("Rig");
    engine::GameObject* go = engine::GameObject::Create("ScreenshotCamera");
    // The object stays inactive while it is put together, so _textureSize is already 0 when
    // ScreenshotCamera first becomes active.
    go->SetActive(false);
    go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<engine::Camera>();
    go->AddComponent<ScreenshotCamera>()->_textureSize = 0;  // a camera without a render texture
    go->SetActive(true);
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({3, 4, 0});
    ScreenshotCamera::SetTarget(target->transform());
    Step();
    ASSERT_FALSE(go->activeSelf()) << "hidden at start";
    int completed = 0;
    ScreenshotManager::TakeCameraScreenshot("T", "C", "N", [&] { ++completed; });
    // One second past the limit, so the wait for the file has certainly run out.
    RunFor(ScreenshotCamera::FILE_WAIT_LIMIT + 1);
    EXPECT_TRUE(Logged("ScreenshotCamera:SaveRenderTextureAsPNG - _myCamera.targetTexture is null"));
    EXPECT_TRUE(Logged("ScreenshotCamera:TakeScreenshot - no card was written at"));
    // Hiding must not depend on success; otherwise a failed card would leave this camera active in
    // the scene.
    EXPECT_FALSE(go->activeSelf()) << "the camera is hidden after the wait";
    // Running out of time is logged but not reported to the caller: the completion means a written
    // card and nothing else.
    EXPECT_EQ(completed, 0);
    // The camera takes x and y from the target and sits at z -5, so a target at (3, 4, 0) gives
    // (3, 4, -5).
    EXPECT_EQ(go->transform()->position(), engine::Vector3(3, 4, -5));

    // Under an inactive parent: the camera moves, nothing is saved, no completion.
    parent->SetActive(false);
    // A new place for the target shows that the camera moves in this round as well.
    target->transform()->SetPosition({1, 1, 0});
    // The first round logged the very text that must be absent below, so the log has to be emptied
    // first.
    logs.Clear();
    ScreenshotManager::TakeCameraScreenshot([&] { ++completed; });
    RunFor(1);
    EXPECT_EQ(go->transform()->position(), engine::Vector3(1, 1, -5));
    EXPECT_FALSE(Logged("targetTexture is null"));
    EXPECT_EQ(completed, 0);
}

TEST_F(ShareBridgeTest, ImagesOfTheDataFolderGoToTheShareScreen) {
    const fs::path file = temp->path() / "data" / "Screenshot.png";
    // The content is no picture, and the share still goes out: the file is needed, not a valid
    // image.
    std::ofstream(file) << "png";
    int done = 0, cancelled = 0;
    ShareManager::ShareImage("Screenshot.png", "Quillrun", "1234 m", "https://example.invalid/q", "#quillrun",
                             [&] { ++done; }, [&] { ++cancelled; });
    // The request is recorded during the call itself; the callbacks are looked at only after two
    // steps.
    ASSERT_EQ(engine::ShareScreen::requests().size(), 1u);
    // The caller gives a bare file name and the share screen receives the full path, with the four
    // texts in the order title, content, link, tag.
    EXPECT_EQ(engine::ShareScreen::requests()[0],
              (engine::ShareScreenRequest{file.string(), "Quillrun", "1234 m", "https://example.invalid/q", "#quillrun"}));
    Step(2);
    EXPECT_EQ(done, 1);
    // Scripted for the next share only; the first one ran without a script and ended as done.
    engine::ShareScreen::ScriptNextOutcome(engine::ShareScreen::Outcome::Cancelled);
    ShareManager::ShareImage("Screenshot.png", "", "", "", "", [&] { ++done; }, [&] { ++cancelled; });
    Step(2);
    EXPECT_EQ(cancelled, 1);
    // Missing, or outside the data folder: logged, not shared.
    ShareManager::ShareImage("Missing.png", "", "", "", "", {}, {});
    ShareManager::ShareImage("../Screenshot.png", "", "", "", "", {}, {});
    // The two requests are those above. Neither refused call added one, and both were given empty
    // callbacks, which has to be allowed.
    EXPECT_EQ(engine::ShareScreen::requests().size(), 2u);
    EXPECT_TRUE(Logged("ShareManager:Share - There is no screenshot available at:"));
    ShareManager::ShareText("t", "c", "l", "h");
    // A text share travels as the same kind of request, with an empty image path.
    EXPECT_EQ(engine::ShareScreen::requests().back().imagePath, "");
}

TEST_F(ShareBridgeTest, TheStorePageOnAndroidOnlyAndTheNineRatingTexts) {
    using engine::AppInfo;
    using engine::PlatformKind;
    // The platform is shared state, so it is kept here and put back before the rating part.
    const PlatformKind built = AppInfo::platform();
    AppInfo::SetPlatformForTests(PlatformKind::LinuxDesktop);
    Tolvane::StoreReviewManager::OpenStore();
    EXPECT_TRUE(engine::NativeServices::openedUrls().empty());
    AppInfo::SetPlatformForTests(PlatformKind::Android);
    engine::GameObject* go = engine::GameObject::Create("Rate");
    auto* button = go->AddComponent<engine::Button>();
    go->AddComponent<Tolvane::StoreReviewButton>();
    // Raising the event runs the button's own handler, so the Android half goes through
    // StoreReviewButton and not through a direct OpenStore call.
    button->onClick.Raise();
    // Comparing the whole list shows one opened page and nothing left by the desktop call.
    EXPECT_EQ(engine::NativeServices::openedUrls(), (std::vector<std::string>{"market://details?id=com.tolvane.quillrun"}));
    AppInfo::SetPlatformForTests(built);

    Tolvane::StoreReviewManager::RequestRating();
    ASSERT_EQ(engine::StoreRating::requests().size(), 1u);
    // The texts are told apart by position alone, so a swapped pair fails here as surely as a
    // wrong word.
    EXPECT_EQ(engine::StoreRating::requests()[0],
              (std::vector<std::string>{"Loving Quillrun?", "How would you rate Quillrun?",
                                        "That was bad. Would you like to give us some feedback instead?",
                                        "Awesome! Let's do it!", "Not Now", "Don't Ask Again", "Rate Now!", "Cancel",
                                        "Send Feedback"}));
    // The texts follow the language at the time of the call; English is set again afterwards
    // because the language is shared as well.
    Tolvane::LocalizeUtils::SetLanguage(Tolvane::Language::German);
    EXPECT_EQ(Tolvane::StoreReviewManager::RatingTexts()[0], "Gefällt dir Quillrun?");
    Tolvane::LocalizeUtils::SetLanguage(Tolvane::Language::English);
    const auto& settings = Tolvane::EtceteraComboSettings::current();
    // The setting keeps {0} as it is, while the rating texts above already carry the game's name.
    EXPECT_EQ(settings.askReviewTitle, "Enjoying {0}?");
    EXPECT_EQ(settings.launchesUntilAskReview, 10);
    EXPECT_EQ(settings.hoursBetweenAskReview, 72);
}

TEST(ClipOfARun, APilotsRunIsRecordedAndTheMenuPlaysIt) {
    RunPilot pilot(Portrait());
    for (int i = 0; i < 10; ++i) pilot.Frame();
    ASSERT_TRUE(Quillrun::testing::ClickPath("MainCanvas/MainMenuPanel/PlayButton", [&] { pilot.Frame(); }));
    ASSERT_TRUE(pilot.RunUntil([&] { return pilot.runStarted(); }, 600));
    EXPECT_TRUE(engine::ClipRecorder::isStarted());
    EXPECT_NE(Tolvane::MegacoolController::instanceExists(), false);
    // Recording is waited for separately, as it need not have begun when the run has.
    ASSERT_TRUE(pilot.RunUntil([&] { return engine::ClipRecorder::isRecording(); }, 120));
    ASSERT_TRUE(pilot.RunUntil([&] { return pilot.dead(); }, 60 * 60));
    ASSERT_TRUE(pilot.RunUntil([&] { return !engine::ClipRecorder::isRecording(); }, 300)) << "stopped at death";
    // Taken once recording has stopped, so the number is final and can be compared with what the
    // menu plays.
    const int frames = engine::ClipRecorder::frameCount();
    EXPECT_GT(frames, 10);
    ASSERT_TRUE(pilot.EndRunFromGameOver("MenuButton"));
    const std::string collect = "MainCanvas/VideoAdMultiplierPanel/Card/CollectButton";
    // The collect button has to be clicked away first; it is awaited because the panel does not
    // appear at once.
    ASSERT_TRUE(pilot.RunUntil([&] { return engine::GameObject::Find(collect) != nullptr; }, 120));
    ASSERT_TRUE(Quillrun::testing::ClickPath(collect, [&] { pilot.Frame(); }));
    engine::GameObject* replay = nullptr;
    ASSERT_TRUE(pilot.RunUntil([&] {
        // Looked up again at each check, since the panel may not exist yet, or may exist while it
        // or a parent is inactive.
        replay = engine::GameObject::Find("MainCanvas/MainMenuPanel/ReplayPanel");
        return replay && replay->activeInHierarchy();
    }, 600));
    auto* previewer = replay->GetComponentInChildren<Tolvane::MegacoolPreviewer>();
    ASSERT_NE(previewer, nullptr);
    for (int i = 0; i < 10; ++i) pilot.Frame();
    EXPECT_TRUE(previewer->isPlaying());
    // Equal counts show that the clip reached the menu whole.
    EXPECT_EQ(previewer->GetNumberOfFrames(), frames);
    auto* image = previewer->GetComponent<engine::RawImage>();
    EXPECT_TRUE(image->enabled());
    // The image has to show the previewer's own texture, or playback would run without being seen.
    EXPECT_EQ(image->texture.Get(), previewer->previewTexture());
    EXPECT_GT(previewer->previewTexture()->width(), 2) << "a recorded frame is shown";
}
