// The clip recorder's bounds, the previewer's frame schedule on the manual clock and
// its clean-up, and the share button's hint, thanks and share counting.
#include <gtest/gtest.h>

#include "engine/gui/Graphic.h"
#include "engine/render/Texture.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/achievements/AchievementSettings.h"
#include "social/clips/MegacoolPreviewer.h"
#include "social/clips/MegacoolShareButton.h"
#include "tests/social/SocialFixture.h"

using engine::ClipFrame;
using engine::ClipRecorder;
using Tolvane::MegacoolController;
using Tolvane::MegacoolPreviewer;
using Tolvane::MegacoolShareButton;

namespace {

// Recordings are either made by stepping the engine with the controller running or set by hand
// from small frames built here. A hand-made frame carries its tag in the red channel, and the
// fixture's Shown reads that channel back from the previewer's texture, which tells a test which
// frame is on screen. The share tests press the button, let the recorder report an outcome or
// raise its events directly, and then compare the dialogs caught by the base fixture with the
// share count kept by the achievements. Recorder settings are static, so tests that script
// failures switch them off again.
ClipFrame Frame(int ms, std::uint8_t tag) {
    ClipFrame f;
    f.displayTimeMs = ms;
    f.width = 2;
    f.height = 2;
    f.pixels.assign(4, engine::Color32(tag, 0, 0, 255));
    return f;
}

// Reads the count from the achievement group; -1 marks a missing group, so it can't be mistaken
// for zero shares.
int Shares() {
    auto* g = Tolvane::AchievementManager::GetGroupInfo(Achievement::Shares);
    return g ? g->currentCompleted() : -1;
}

} // namespace

class ClipsTest : public SocialTest {
protected:
    // The store is created before the controller, and one frame runs before a test uses either.
    void StartController() {
        CreateStore();
        Make<MegacoolController>("MegacoolController");
        Step();
    }
    // The object is returned inactive, with _playOnEnable already set, so the test picks the
    // moment the preview starts by activating it. The RawImage is added first because the
    // previewer shows its frames on the one beside it.
    MegacoolPreviewer* Previewer(bool playOnEnable = true) {
        static bool play;
        play = playOnEnable;
        engine::GameObject* go = engine::GameObject::Create("Preview");
        go->SetActive(false);
        go->AddComponent<engine::RawImage>();
        auto* p = go->AddComponent<MegacoolPreviewer>();
        p->_playOnEnable = play;
        return p;
    }
    // Gives the tag of the frame on screen, or -1 when there is no texture or its width is not the
    // 2 pixels that Frame uses.
    static int Shown(const MegacoolPreviewer& p) {
        const engine::Texture2D* t = p.previewTexture();
        return t && t->width() == 2 ? t->GetPixel32(0, 0).r : -1;
    }
};

TEST_F(ClipsTest, TheRecordingKeepsEveryThirdFrameBoundedAndStopsAsAsked) {
    StartController();
    // The recorder is stopped directly first, so the controller's own stop finds nothing being
    // recorded and has to log it.
    ClipRecorder::StopRecording();
    MegacoolController::StopRecording();
    EXPECT_TRUE(Logged("MegacoolController:StopRecording - No data is be recorded."));
    EXPECT_FALSE(MegacoolController::HasPreview());

    MegacoolController::StartRecording();
    Step(30);
    // 30 steps with one frame kept in three make 10.
    EXPECT_EQ(ClipRecorder::frameCount(), 10);
    MegacoolController::StopRecording();
    EXPECT_TRUE(Logged("MegacoolController:StopRecording - Record succeed with 10 frames."));
    Step(30);
    EXPECT_EQ(ClipRecorder::frameCount(), 10) << "nothing kept while stopped";
    // A revive goes on with the same recording; a long run keeps the newest frames only.
    MegacoolController::StartRecording();
    // These steps alone offer MAX_FRAMES + 20 frames, on top of the 10 already kept, so the limit
    // is certain to be passed.
    Step(3 * ClipRecorder::MAX_FRAMES + 60);
    EXPECT_EQ(ClipRecorder::frameCount(), ClipRecorder::MAX_FRAMES);
    EXPECT_LE(ClipRecorder::bytesKept(), ClipRecorder::MAX_BYTES);
    // Taken before the recording is deleted, so the last check can show that the preview holds its
    // own frames.
    auto preview = ClipRecorder::GetPreview();
    ASSERT_TRUE(preview);
    engine::Texture2D t;
    ASSERT_TRUE(preview->NextFrame()->LoadInto(t));
    EXPECT_LE(std::max(t.width(), t.height()), ClipRecorder::MAX_SIDE);
    EXPECT_EQ(preview->NextFrame()->displayTimeMs(), 50) << "three frames of 1/60 s";
    // The back-to-menu path: stop, then delete.
    MegacoolController::StopRecording();
    MegacoolController::DeleteRecording();
    EXPECT_EQ(ClipRecorder::frameCount(), 0);
    EXPECT_FALSE(MegacoolController::HasPreview());
    EXPECT_EQ(preview->numberOfFrames(), ClipRecorder::MAX_FRAMES) << "a preview handed out keeps its frames";
}

TEST_F(ClipsTest, ThePreviewShowsEachFrameForItsDisplayTimeOnTheScaledClock) {
    ClipRecorder::SetRecordingForTests("", {Frame(125, 1), Frame(250, 2), Frame(47, 3)});
    MegacoolPreviewer* p = Previewer();
    // A power of two adds up without rounding, so the step numbers expected below are exact.
    const double dt = 1.0 / 64;  // 15.625 ms, exact in floats
    Step(1, dt);
    p->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(*p), 1) << "the first frame shows in the step that starts it";
    EXPECT_TRUE(p->GetComponent<engine::RawImage>()->enabled());
    EXPECT_EQ(p->GetNumberOfFrames(), 3);
    std::vector<std::pair<int, int>> changes;  // (step, frame)
    int last = 1;
    for (int step = 1; step <= 40; ++step) {
        Step(1, dt);
        if (Shown(*p) != last) changes.emplace_back(step, last = Shown(*p));
    }
    // 125 ms is 8 steps and 250 ms is 16 more, which gives 24. 47 ms needs a fourth step because
    // three reach only 46.875, which gives 28. The preview then starts over with frame 1, and 8
    // steps later, at 36, frame 2 is back.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{8, 2}, {24, 3}, {28, 1}, {36, 2}}));

    // Half speed: the next frame takes twice the steps.
    engine::Time::SetTimeScale(0.5f);
    // The step count starts again at 1, but last still holds frame 2, so the first entry is the
    // change away from it.
    changes.clear();
    for (int step = 1; step <= 40; ++step) {
        Step(1, dt);
        if (Shown(*p) != last) changes.emplace_back(step, last = Shown(*p));
    }
    // Put back before the ASSERT, which would leave the test on failure with the clock still at
    // half speed.
    engine::Time::SetTimeScale(1.0f);
    ASSERT_FALSE(changes.empty());
    // A frame's time counts from the step that shows it, and the overshoot of the frame before is
    // not taken off. If the 15.5 ms that frame 3 ran over were carried on, the change would come
    // at step 23.
    EXPECT_EQ(changes[0].first, 24) << "62.5 ms of frame 2 ran at full speed, the other 187.5 take 24 half steps";
}

TEST_F(ClipsTest, EveryStopFreesTheTextureAndTheData) {
    ClipRecorder::SetRecordingForTests("", {Frame(50, 1), Frame(50, 2)});
    // Later checks compare with this number, so textures that exist for other reasons do not
    // matter.
    const int textures = engine::Texture::liveCount();
    MegacoolPreviewer* p = Previewer();
    p->gameObject()->SetActive(true);
    Step(3);
    // Two frames are recorded but one texture is added; the frames take turns in it.
    EXPECT_EQ(engine::Texture::liveCount(), textures + 1);
    // Disabled.
    p->gameObject()->SetActive(false);
    // There is no Step before this check: the texture must be freed by the deactivation itself.
    EXPECT_EQ(engine::Texture::liveCount(), textures);
    EXPECT_EQ(p->GetNumberOfFrames(), 0);
    EXPECT_FALSE(p->GetComponent<engine::RawImage>()->enabled());
    EXPECT_EQ(p->GetComponent<engine::RawImage>()->texture.Get(), nullptr);
    // Started again, then destroyed mid-preview.
    p->gameObject()->SetActive(true);
    Step(2);
    EXPECT_EQ(engine::Texture::liveCount(), textures + 1);
    engine::Destroy(p->gameObject());
    // Destroy is deferred, so a frame has to run before the count drops. DestroyImmediate further
    // down needs none.
    Step();
    EXPECT_EQ(engine::Texture::liveCount(), textures);
    // Started, then a scene change tears it down.
    MegacoolPreviewer* q = Previewer();
    q->gameObject()->SetActive(true);
    Step(2);
    EXPECT_EQ(engine::Texture::liveCount(), textures + 1);
    engine::DestroyImmediate(q->gameObject());
    EXPECT_EQ(engine::Texture::liveCount(), textures);
}

TEST_F(ClipsTest, FramesThatFailToLoadShowNothingAndAreRetriedFrameByFrame) {
    ClipRecorder::SetRecordingForTests("", {Frame(50, 1), Frame(50, 2)});
    // The second flag lets frames come out but makes loading them fail; the first, used further
    // down, stops them from coming out.
    ClipRecorder::SetPreviewFailures(false, true);
    MegacoolPreviewer* p = Previewer();
    p->gameObject()->SetActive(true);
    Step(10);
    EXPECT_FALSE(p->GetComponent<engine::RawImage>()->enabled());
    // Failed loads do not end the preview, which is why it can recover once the failures are
    // switched off.
    EXPECT_TRUE(p->isPlaying());
    ClipRecorder::SetPreviewFailures(false, false);
    Step(2);
    EXPECT_TRUE(p->GetComponent<engine::RawImage>()->enabled()) << "the first frame that loads shows";
    // Frames that do not come out at all: logged per attempt, and the preview gives up.
    p->StopPreview();
    ClipRecorder::SetPreviewFailures(true, false);
    // Cleared so that the messages checked next can come only from the StartPreview below.
    logs.Clear();
    p->StartPreview();
    EXPECT_TRUE(Logged("Skipping preview frame that failed to load"));
    EXPECT_TRUE(Logged("Could not load any frames in preview"));
    EXPECT_FALSE(p->isPlaying());
    ClipRecorder::SetPreviewFailures(false, false);
    // Nothing recorded at all.
    ClipRecorder::DeleteRecording();
    p->StartPreview();
    EXPECT_TRUE(Logged("MegacoolPreviewer:StartPreview - No data can be obtained."));
}

TEST_F(ClipsTest, TheShareButtonExplainsOnceThanksOnceAndCountsCompletedShares) {
    StartController();
    engine::GameObject* go = engine::GameObject::Create("Share");
    auto* button = go->AddComponent<MegacoolShareButton>();
    // The first press takes the hint path only while this is on, and the steps below count on
    // that.
    ASSERT_TRUE(button->_showShareHints);

    button->OnShareClick();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->title, "Refer A Friend");
    EXPECT_NE(dialogs[0]->content.find("1000"), std::string::npos);
    EXPECT_NE(dialogs[0]->content.find("Quillrun"), std::string::npos);
    EXPECT_TRUE(ClipRecorder::shares().empty());
    EXPECT_EQ(Shares(), 0) << "neither the click nor the hint is a share";

    // Confirming the hint starts the share, but the count waits until the service reports the
    // result.
    dialogs[0]->confirmCallback();  // shares
    EXPECT_EQ(ClipRecorder::shares().size(), 1u);
    EXPECT_EQ(Shares(), 0);
    Step(2);  // the service reports it completed
    EXPECT_EQ(Shares(), 1);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1]->title, "Share Succeed");
    EXPECT_EQ(dialogs[1]->content, "Awesome! Now make sure your friends who never installed Quillrun open the game, "
                                   "so you both get 1000 coins.");
    // A possible completion is counted like a certain one, but the thanks for this press have
    // already been given.
    ClipRecorder::sharePossiblyCompleted.Raise();
    EXPECT_EQ(dialogs.size(), 2u) << "one share thanks once";
    EXPECT_EQ(Shares(), 2) << "each reported completion counts";

    // Later presses share at once; the thanks come only within a minute of the press.
    ClipRecorder::ScriptNextShare(engine::ShareOutcome::None);
    // With the outcome None the service reports nothing by itself, so the test can raise the
    // completion at a time of its choosing.
    button->OnShareClick();
    EXPECT_EQ(ClipRecorder::shares().size(), 2u);
    RunFor(59);
    // 59 s after the press is still within the minute, so a third dialog appears; the next round
    // waits 60.1 s and gets none.
    ClipRecorder::shareCompleted.Raise();
    EXPECT_EQ(dialogs.size(), 3u);
    ClipRecorder::ScriptNextShare(engine::ShareOutcome::None);
    button->OnShareClick();
    RunFor(60.1);
    ClipRecorder::shareCompleted.Raise();
    EXPECT_EQ(dialogs.size(), 3u);
    // A cancelled share counts nothing.
    ClipRecorder::ScriptNextShare(engine::ShareOutcome::Cancelled);
    // Completions raised above have moved the count, so the check is against the value just before
    // the press.
    const int before = Shares();
    button->OnShareClick();
    Step(2);
    EXPECT_EQ(Shares(), before);
    // The hint button only explains.
    button->OnHintClick();
    ASSERT_EQ(dialogs.size(), 4u);
    // Without a confirm callback, closing this dialog cannot start a share.
    EXPECT_FALSE(dialogs[3]->confirmCallback);
}

TEST_F(ClipsTest, ShareAIFactorsGrowAndAreKept) {
    Tolvane::ShareAI::ResetForTests();
    EXPECT_EQ(Tolvane::ShareAI::gifShareFactor(), 6);
    EXPECT_EQ(Tolvane::ShareAI::pngShareFactor(), 4);
    // Each call adds one to its factor and stores it: 6 becomes 7 after one GIF share, 4 becomes 6
    // after two PNG shares.
    Tolvane::ShareAI::SetGifShared();
    Tolvane::ShareAI::SetPngShared();
    Tolvane::ShareAI::SetPngShared();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ShareAIGIFFactor"), 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ShareAIPNGFactor"), 6);
    int gif = 0;
    for (int i = 0; i < 2000; ++i) gif += Tolvane::ShareAI::shouldShowGifShare();
    EXPECT_NEAR(gif / 2000.0, 6.0 / 13.0, 0.05);
}
