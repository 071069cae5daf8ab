// The settings service: resolution cap, frame-rate rules, quality steps and their
// delayed storing, calibration by measured frame rate, switches and the video opt-out.
#include "engine/audio/SoundManager.h"
#include "engine/core/Scene.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/platform/NativeServices.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "services/analytics/GameAnalytics.h"
#include "services/settings/SettingManager.h"
#include "services/time/FPSMonitor.h"
#include "tests/services/ServicesFixture.h"

namespace {

using engine::DisplaySettings;
using engine::PlayerPrefs;
using Tolvane::FPSMonitor;
using Tolvane::SettingManager;
using G = SettingManager::GraphicsSetting;

// The services under test keep static state, so each test starts by resetting them and installing
// a small portrait screen.
class SettingsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        DisplaySettings::ResetForTests();
        SettingManager::ResetForTests();
        FPSMonitor::ResetForTests();
        engine::NativeServices::ResetForTests();
        // 480 / 800 gives the screen ratio of 0.6 that the fresh-install test expects.
        UseScreen(480, 800, engine::ScreenOrientation::Portrait);
    }
    void TearDown() override {
        // Both hooks are static and may hold lambdas that refer to a test's local variables, so
        // they must not outlive that test.
        SettingManager::isRewardedVideoEnabled = nullptr;
        SettingManager::toggleRewardedVideo = nullptr;
        engine::Graphics::SetBackend(nullptr);
        ServicesTest::TearDown();
    }
    void UseScreen(int w, int h, engine::ScreenOrientation o) {
        engine::Graphics::SetBackend(std::make_unique<engine::NullBackend>(w, h));
        engine::Screen::SetOrientation(o);
    }
};

TEST_F(SettingsTest, AFreshInstallHasMusicSoundAndTheDefaultQuality) {
    SettingManager::Init();
    EXPECT_TRUE(SettingManager::isMusicEnabled());
    EXPECT_TRUE(SettingManager::isSoundEnabled());
    EXPECT_FALSE(engine::SoundManager::musicMute());
    EXPECT_EQ(SettingManager::currentGraphicsSetting(), G::Best);
    EXPECT_FLOAT_EQ(SettingManager::screenRatio(), 0.6f);
    EXPECT_EQ(PlayerPrefs::GetInt(SettingManager::PREFS_MUSIC_ENABLED), 1);
    // One toggle has to reach both places: the sound manager is muted and the stored switch goes
    // from 1 to 0.
    SettingManager::ToggleMusic();
    EXPECT_TRUE(engine::SoundManager::musicMute());
    EXPECT_EQ(PlayerPrefs::GetInt(SettingManager::PREFS_MUSIC_ENABLED), 1 - 1);
}

// The long side is limited to 1280 and the short side scaled with it. For 1080 x 2340 that is 1080
// * 1280 / 2340 = 590.8, rounded to 591; 720 x 1280 already fits and stays as it is.
TEST_F(SettingsTest, TheResolutionIsCappedAtTheLongSideOfItsOrientation) {
    struct Case {
        int w, h;
        engine::ScreenOrientation o;
        int expectedW, expectedH;
    };
    const Case cases[] = {
        {1920, 1080, engine::ScreenOrientation::LandscapeLeft, 1280, 720},
        {1080, 2340, engine::ScreenOrientation::Portrait, 591, 1280},
        {720, 1280, engine::ScreenOrientation::Portrait, 720, 1280},
    };
    for (const auto& c : cases) {
        UseScreen(c.w, c.h, c.o);
        // Clears the result of the previous case, so that Init works from the new screen.
        SettingManager::ResetForTests();
        SettingManager::Init();
        EXPECT_EQ(DisplaySettings::requestedWidth(), c.expectedW) << c.w << "x" << c.h;
        EXPECT_EQ(DisplaySettings::requestedHeight(), c.expectedH) << c.w << "x" << c.h;
    }
}

TEST_F(SettingsTest, FrameRateRequestsFollowTheCap) {
    SettingManager::Init();
    int raised = 0;
    auto token = SettingManager::targetFramerateChanged.Subscribe([&](int) { ++raised; });
    SettingManager::SetFramerate(-1);
    EXPECT_EQ(raised, 0) << "no cap, -1 asked and -1 in force: nothing changes";

    struct Case {
        int cap, request, applied;
    };
    // With a cap of 60, both -1 (no limit) and 120 come out as 60, while a request of 3 is raised
    // to 5. Without a cap the 120 passes unchanged.
    for (const Case& c : {Case{60, -1, 60}, Case{60, 120, 60}, Case{60, 3, 5}, Case{-1, 120, 120}}) {
        SettingManager::SetMaxFramerate(c.cap);
        SettingManager::SetFramerate(c.request);
        EXPECT_EQ(DisplaySettings::targetFrameRate(), c.applied) << c.cap << " " << c.request;
    }
    // The cap is stored with a delay, so time has to pass before the -1 of the last case can be
    // read back.
    RunFor(3.1);
    EXPECT_EQ(PlayerPrefs::GetInt(SettingManager::PREFS_MAX_FRAMERATE), -1);
}

TEST_F(SettingsTest, QualityStepsWrapAndAreStoredAboutFourSecondsLater) {
    SettingManager::Init();
    RunFor(4.2); // the start-up apply stores the quality too
    SettingManager::SetGraphicsQuality(G::Fastest);
    // Stepping down from the lowest level wraps round to Best, and stepping up from there returns
    // to Fastest.
    SettingManager::SetLowerGraphicsQuality();
    EXPECT_EQ(SettingManager::currentGraphicsSetting(), G::Best);
    SettingManager::SetHigherGraphicsQuality();
    EXPECT_EQ(SettingManager::currentGraphicsSetting(), G::Fastest);
    // Stepping wraps but setting a level directly clamps, so 9 ends at the highest level.
    SettingManager::SetGraphicsQuality(static_cast<G>(9));
    EXPECT_EQ(SettingManager::currentGraphicsSetting(), G::Best) << "clamped to the four levels";
    SettingManager::SetGraphicsQuality(G::Fast);

    std::vector<G> announced;
    auto token = SettingManager::graphicsQualityChanged.Subscribe([&](G g) { announced.push_back(g); });
    RunFor(1.1);
    EXPECT_EQ(DisplaySettings::qualityLevel(), 1);
    // About a second after the change the display already runs at level 1, while the preference
    // still holds the 3 stored after start-up.
    EXPECT_EQ(PlayerPrefs::GetInt(SettingManager::PREFS_GRAPHICS_SETTING), 3);
    RunFor(3.1);
    EXPECT_EQ(PlayerPrefs::GetInt(SettingManager::PREFS_GRAPHICS_SETTING), 1);
    // Compares against a list of the same length, so the number of announcements is left open and
    // only their value is fixed.
    EXPECT_EQ(announced, std::vector<G>(announced.size(), G::Fast)) << "each delayed step applies the latest value";
}

TEST_F(SettingsTest, CalibrationChoosesByMeasuredFrameRateOnce) {
    struct Case {
        double dt;
        G expected;
    };
    // The frame times stand for 4, 12 and 20 frames per second, which lead to Fast, Good and Best.
    for (const Case& c : {Case{0.25, G::Fast}, Case{1.0 / 12, G::Good}, Case{1.0 / 20, G::Best}}) {
        // Finished calibration is remembered, so preferences and static state are both cleared or
        // the next case would measure nothing.
        PlayerPrefs::DeleteAll();
        SettingManager::ResetForTests();
        FPSMonitor::ResetForTests();
        SettingManager::AutoCalibrateGraphicsSetting();
        RunFor(6.6, c.dt); // 3 s to settle, then ten windows
        EXPECT_EQ(SettingManager::currentGraphicsSetting(), c.expected) << c.dt;
        EXPECT_TRUE(SettingManager::isAutoCalibrationCompleted());
    }
    // Fastest is not the outcome of any case above, so a second calibration that did run would
    // show.
    SettingManager::SetGraphicsQuality(G::Fastest);
    SettingManager::AutoCalibrateGraphicsSetting();
    EXPECT_EQ(SettingManager::currentGraphicsSetting(), G::Fastest) << "a second calibration does nothing";
}

// The spans tell the possible starting points apart. At the first check 3.9 s have passed since
// the test began, so counting from there would already give samples; at the second only 1.9 s have
// passed since Start(), so counting from there would give none.
TEST_F(SettingsTest, FrameRateMonitorSettlesFromTheScenesLoadNotFromItsFirstUse) {
    RunFor(1.0);
    engine::SceneManager::sceneLoaded().Raise(engine::SceneManager::GetActiveScene(), engine::LoadSceneMode::Single);
    RunFor(2.0);
    FPSMonitor::Start();
    RunFor(0.9); // 2.9 s after the load
    EXPECT_TRUE(FPSMonitor::samples().empty());
    RunFor(1.0);
    EXPECT_FALSE(FPSMonitor::samples().empty()) << "3 s after the load, not after the start";
}

TEST_F(SettingsTest, FrameRateMonitorSettlesInRealTime) {
    engine::Time::SetTimeScale(0.0f);
    FPSMonitor::Start();
    RunFor(3.2);
    // The current rate is already measured during the settling time; only the samples are held
    // back.
    EXPECT_EQ(FPSMonitor::framesPerSec(), 60);
    EXPECT_TRUE(FPSMonitor::samples().empty()) << "the first 3 s after a scene load are not kept";
    // Brings the total to 6.6 s, the same span the calibration test allows for settling and ten
    // windows.
    RunFor(3.4);
    EXPECT_EQ(FPSMonitor::samples().size(), 10u);
    EXPECT_EQ(FPSMonitor::medianFramesPerSec(), 60);
}

TEST_F(SettingsTest, VideoAdsAreSwitchedOnAtOnceAndOffOnlyWhenTheAlertAgrees) {
    bool videos = false;
    SettingManager::isRewardedVideoEnabled = [&] { return videos; };
    SettingManager::toggleRewardedVideo = [&](bool on) { videos = on; };
    std::vector<bool> announced;
    auto token = SettingManager::videoAdsToggledEvent.Subscribe([&](bool on) { announced.push_back(on); });

    SettingManager::ToggleVideoAds();
    EXPECT_TRUE(videos);
    SettingManager::ToggleVideoAds(); // no dialog: answered "Keep"
    EXPECT_TRUE(videos);
    engine::NativeAlert asked;
    // Answers at once with button 0, the first one, which here is "Disable". The copy in asked
    // lets the texts be checked afterwards.
    engine::NativeServices::SetAlertPresenter([&](engine::NativeAlert a) {
        asked = a;
        a.onClosed(0);
    });
    SettingManager::ToggleVideoAds();
    EXPECT_FALSE(videos);
    EXPECT_EQ(asked.title, "Disable Video Ads?");
    EXPECT_EQ(asked.firstButton, "Disable");
    // Three toggles give two announcements, because the one answered with "Keep" changed nothing.
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
}

TEST_F(SettingsTest, LinksAreOpenedAndTheSocialPageRemembered) {
    EXPECT_FALSE(SettingManager::hasOpenedFacebookPage());
    SettingManager::OpenFacebookPage();
    SettingManager::OpenStoreStudioPage();
    EXPECT_TRUE(SettingManager::hasOpenedFacebookPage());
    // Counts the opened links without comparing them, so an address can change without touching
    // this test.
    EXPECT_EQ(engine::NativeServices::openedUrls().size(), 2u);
}

} // namespace

namespace {

TEST_F(SettingsTest, TheShippedSettingsAssetsLoadWithoutErrors) {
    // Opened before both Init calls, since errors would be logged while they load their assets.
    // Only the error level is counted, so a warning does not fail the test.
    engine::LogCapture capture;
    SettingManager::Init();
    Tolvane::GameAnalytics::Init();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

} // namespace
