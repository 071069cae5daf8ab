/*
 * Keeps the graphics, frame-rate, music and sound settings in one static State, applies them to
 * the engine and stores them in PlayerPrefs. The first access through SetUp loads the stored
 * values and applies them with the same public setters the game calls later. Graphics quality and
 * the frame-rate cap are saved by delayed TimeManager callbacks, while the music and sound toggles
 * write at once. Methods that read S() directly don't trigger set-up, so they rely on it having
 * started.
 */
#include "services/settings/SettingManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/platform/NativeServices.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"
#include "services/localization/LocalizeUtils.h"
#include "services/time/FPSMonitor.h"
#include "services/time/TimeManager.h"

ENGINE_REGISTER_TYPE(Tolvane::SettingSettings, "Tolvane.SettingSettings", engine::DataAsset)

namespace Tolvane {

namespace {

using GraphicsSetting = SettingManager::GraphicsSetting;
using engine::PlayerPrefs;
// Clamped and Stepped treat the levels as 0 to 3, so this has to follow the number of levels in
// GraphicsSetting.
constexpr int GRAPHICS_COUNT = 4;

struct State {
    bool setUp = false;
    GraphicsSetting graphics = GraphicsSetting::Best;
    // -1 means no cap here, and no particular target in the field below; SetFramerate tests for
    // both.
    int maxTargetFramerate = -1;
    int targetFramerate = -1;
    bool music = false;
    bool sound = false;
    float screenRatio = 0.0f;
};

// Raw access without set-up, for SetUp itself and for methods that run during or after it.
State& S() {
    static State s;
    return s;
}

const SettingSettings& Defaults() { return ScriptableObjectSingleton<SettingSettings>::current(); }

// Keeps a stored or cast number inside the known levels: 7 becomes 3 and -2 becomes 0.
GraphicsSetting Clamped(int value) { return static_cast<GraphicsSetting>(std::clamp(value, 0, GRAPHICS_COUNT - 1)); }

int Stepped(GraphicsSetting g, int by) {
    // The remainder of a negative number is negative in C++, hence the second addition. From level
    // 0 with by = -1: -1 % 4 is -1, plus 4 is 3, so it wraps to the top; from 3 with by = 1 it
    // wraps to 0.
    return ((static_cast<int>(g) + by) % GRAPHICS_COUNT + GRAPHICS_COUNT) % GRAPHICS_COUNT;
}

State& SetUp();

} // namespace

// --- set-up ---------------------------------------------------------------------------

namespace {

State& SetUp() {
    State& s = S();
    if (s.setUp) return s;
    s = State{};
    // Must be set before the calls below: setters such as SetFramerate and ToggleMusic call SetUp
    // again and would otherwise recurse without end.
    s.setUp = true;
    // Graphics.
    engine::Screen::SetFullScreenMode(engine::FullScreenMode::FullScreenWindow);
    SettingManager::LoadFullscreenMode();
    s.graphics = Clamped(PlayerPrefs::GetInt(SettingManager::PREFS_GRAPHICS_SETTING,
                                             static_cast<int>(Defaults().desultGraphicsSetting)));
    // Measured before SetGraphicsQuality below, which may change the resolution. A zero height
    // gives a ratio of 0 instead of a division by zero.
    const int w = engine::Screen::width(), h = engine::Screen::height();
    s.screenRatio = h != 0 ? static_cast<float>(w) / static_cast<float>(h) : 0.0f;
    // The cap has to be loaded first, because SetFramerate clamps against it. The target is still
    // -1 at this point.
    SettingManager::LoadMaxFramerate();
    SettingManager::SetFramerate(s.targetFramerate);
    engine::Log::Info("SettingManager:InitGraphics - Screen.width={0}, Screen.height={1}, screenRatio={2}", w, h,
                      s.screenRatio);
    SettingManager::SetGraphicsQuality(s.graphics);
    // Music and sound.
    SettingManager::ToggleMusic(PlayerPrefs::GetInt(SettingManager::PREFS_MUSIC_ENABLED, 1) == 1);
    // A missing key reads as 1, so sound starts enabled, as music does. The toggles write the
    // value back, so both keys exist after the first set-up.
    s.sound = PlayerPrefs::GetInt(SettingManager::PREFS_SOUND_ENABLED, 1) == 1;
    SettingManager::ToggleSound(s.sound);
    return s;
}

} // namespace

void SettingManager::Init() { SetUp(); }

// These getters go through SetUp, so the first read of one may load and apply all the settings and
// raise their events.
SettingManager::GraphicsSetting SettingManager::currentGraphicsSetting() { return SetUp().graphics; }
int SettingManager::currentMaxTargetFramerate() { return SetUp().maxTargetFramerate; }
int SettingManager::currentTargetFramerate() { return SetUp().targetFramerate; }
bool SettingManager::isMusicEnabled() { return SetUp().music; }
bool SettingManager::isSoundEnabled() { return SetUp().sound; }
float SettingManager::screenRatio() { return SetUp().screenRatio; }

// --- UI, music, sound -------------------------------------------------------------------

void SettingManager::ToggleUI() { ToggleUI(!(isSettingPanelShown && isSettingPanelShown())); }
void SettingManager::ToggleUI(bool doShow) { uiToggled.Raise(doShow); }

void SettingManager::ToggleMusic(bool enabled) {
    // If this is the first access, SetUp applies the stored choice and raises its event before the
    // new value replaces it.
    SetUp().music = enabled;
    PlayerPrefs::SetInt(PREFS_MUSIC_ENABLED, enabled ? 1 : 0);
    musicToggled.Raise(enabled);
    // Reads the state set above, so it must come after the assignment.
    SetMusic();
}

void SettingManager::ToggleMusic() { ToggleMusic(!isMusicEnabled()); }
void SettingManager::SetMusic() { engine::SoundManager::SetMusicMute(!S().music); }
// Changes neither the state nor the preference, so a later SetMusic brings back the player's
// choice.
void SettingManager::MuteMusic() { engine::SoundManager::SetMusicMute(true); }

void SettingManager::ToggleSound(bool enabled) {
    SetUp().sound = enabled;
    PlayerPrefs::SetInt(PREFS_SOUND_ENABLED, enabled ? 1 : 0);
    soundToggled.Raise(enabled);
    SetSound();
}

void SettingManager::ToggleSound() { ToggleSound(!isSoundEnabled()); }
void SettingManager::SetSound() { engine::SoundManager::SetSfxMute(!S().sound); }

// --- graphics quality ---------------------------------------------------------------------

void SettingManager::SetGraphicsQuality(GraphicsSetting setting) {
    SetUp().graphics = Clamped(static_cast<int>(setting));
    ApplyGraphicsQuality();
}

void SettingManager::SetLowerGraphicsQuality() {
    SetGraphicsQuality(static_cast<GraphicsSetting>(Stepped(currentGraphicsSetting(), -1)));
}
void SettingManager::SetHigherGraphicsQuality() {
    SetGraphicsQuality(static_cast<GraphicsSetting>(Stepped(currentGraphicsSetting(), 1)));
}
// One button can cycle through all levels, since stepping up from the highest returns to the
// lowest.
void SettingManager::ToggleGraphicsQuality() { SetHigherGraphicsQuality(); }

void SettingManager::SetDefaultGraphicsQuality() {
    SetGraphicsQuality(Defaults().desultGraphicsSetting);
    // Saves immediately rather than waiting for the delayed save that SetGraphicsQuality leads to.
    SaveGraphicsSetting();
}

void SettingManager::SaveGraphicsSetting() {
    PlayerPrefs::SetInt(PREFS_GRAPHICS_SETTING, static_cast<int>(S().graphics));
}

void SettingManager::ApplyGraphicsQuality() {
    // The resolution cap: the long side of the screen's orientation at most 1280 pixels.
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const auto o = engine::Screen::orientation();
    const bool landscape =
        o == engine::ScreenOrientation::LandscapeLeft || o == engine::ScreenOrientation::LandscapeRight;
    // Any orientation other than the two landscape ones is treated as portrait, so the height is
    // measured.
    const int side = landscape ? w : h;
    int newW = w, newH = h;
    if (side > MAX_RESOLUTION_SIDE) {
        // One factor for both sides keeps the aspect ratio. With a cap of 1280, a 2340x1080
        // landscape screen gets a factor of about 0.547 and becomes 1280x591. Running again at
        // that size changes nothing, as 1280 is not above the cap.
        const double factor = static_cast<double>(MAX_RESOLUTION_SIDE) / side;
        newW = static_cast<int>(std::nearbyint(w * factor));
        newH = static_cast<int>(std::nearbyint(h * factor));
    }
    engine::DisplaySettings::SetResolution(newW, newH, true);
    TimeManager::Invoke([] { SetQualitySettings(); }, 1.0f);
}

void SettingManager::SetQualitySettings() {
    // Read when the delayed call fires, not when it was scheduled, so after several quick changes
    // each pending call applies the latest level.
    const GraphicsSetting g = S().graphics;
    engine::DisplaySettings::SetQualityLevel(static_cast<int>(g), true);
    graphicsQualityChanged.Raise(g);
    // The save comes three seconds after the level is applied, which itself waits one second after
    // the change.
    TimeManager::Invoke([] { SaveGraphicsSetting(); }, 3.0f);
}

void SettingManager::AutoCalibrateGraphicsSetting() {
    if (isAutoCalibrationCompleted()) return;
    // Calibration starts at Best, and the confirm step may then lower the level according to the
    // measured rate.
    SetGraphicsQuality(GraphicsSetting::Best);
    FPSMonitor::Start();
    TimeManager::Invoke([] { ConfirmAutoCalibrateGraphicsSetting(); }, FPSMonitor::sampleDuration);
    autoCalibrateStarted.Raise();
}

void SettingManager::ConfirmAutoCalibrateGraphicsSetting() {
    const int fps = FPSMonitor::medianFramesPerSec();
    engine::Log::Info("SettingManager:AutoCalibrateGraphicsSetting - fps={0}", fps);
    // A rate equal to a threshold gets the lower level. The Fast test has to come first, since
    // rates that low pass the Good test as well.
    S().graphics = fps <= FALLBACK_FPS_FAST   ? GraphicsSetting::Fast
                   : fps <= FALLBACK_FPS_GOOD ? GraphicsSetting::Good
                                              : GraphicsSetting::Best;
    ApplyGraphicsQuality();
    PlayerPrefs::SetInt(PREFS_AUTO_CALIBRATION_COMPLETED, 1);
    autoCalibrateCompleted.Raise();
}

// Only the key's presence counts, not its value; deleting the key allows calibration to run again.
bool SettingManager::isAutoCalibrationCompleted() { return PlayerPrefs::HasKey(PREFS_AUTO_CALIBRATION_COMPLETED); }

// --- frame rate -------------------------------------------------------------------------------

void SettingManager::SetFramerate(int framerate) {
    State& s = SetUp();
    int effective = framerate;
    // With no cap, -1 goes to the engine as it is. Under a cap, 5000 serves as a number high
    // enough for the clamp to bring down: with a cap of 60, and MIN_FRAMERATE no higher, the
    // result is 60.
    if (framerate == -1) effective = s.maxTargetFramerate == -1 ? -1 : 5000;
    if (effective != -1 && s.maxTargetFramerate != -1) {
        // std::clamp needs its upper bound not to be below the lower one, so a cap under
        // MIN_FRAMERATE is raised to it.
        effective = std::clamp(effective, MIN_FRAMERATE, std::max(MIN_FRAMERATE, s.maxTargetFramerate));
    }
    // An unchanged request alone is not enough to skip: after a cap change the same request may
    // have a new effective rate, and the engine's value may differ too.
    if (framerate == s.targetFramerate && engine::DisplaySettings::targetFrameRate() == framerate &&
        effective == s.targetFramerate) {
        return;
    }
    // The request is stored, not the clamped rate. A target of 60 under a cap of 30 runs at 30,
    // and returns to 60 once the cap is raised to 60. Listeners are also given the request.
    s.targetFramerate = framerate;
    engine::DisplaySettings::SetTargetFrameRate(effective);
    targetFramerateChanged.Raise(framerate);
}

void SettingManager::SetMaxFramerate(int maxFramerate) {
    State& s = SetUp();
    if (maxFramerate == s.maxTargetFramerate) return;
    s.maxTargetFramerate = maxFramerate;
    // Applies the new cap to the existing request, so the cap must already be in the state.
    SetFramerate(s.targetFramerate);
    maxTargetFramerateChanged.Raise(maxFramerate);
    TimeManager::Invoke([] { SaveCurrentMaxFramerate(); }, 3.0f);
}

void SettingManager::LoadMaxFramerate() {
    S().maxTargetFramerate = PlayerPrefs::GetInt(PREFS_MAX_FRAMERATE, Defaults().defaultMaxFramerate);
}

void SettingManager::SaveCurrentMaxFramerate() { PlayerPrefs::SetInt(PREFS_MAX_FRAMERATE, S().maxTargetFramerate); }

// --- video ads and links -----------------------------------------------------------------------

void SettingManager::ToggleVideoAds() {
    // Without a hook to ask, the videos count as off.
    auto enabled = [] { return isRewardedVideoEnabled && isRewardedVideoEnabled(); };
    auto toggle = [](bool on) {
        if (toggleRewardedVideo) toggleRewardedVideo(on);
    };
    if (!enabled()) {
        toggle(true);
        // Asks the hook again instead of assuming true, so listeners hear the actual state even if
        // the toggle had no effect.
        videoAdsToggledEvent.Raise(enabled());
        return;
    }
    engine::NativeAlert alert;
    alert.title = LocalizeUtils::Get(TermCategory::Setting, "Disable Video Ads?");
    alert.message =
        LocalizeUtils::Get(TermCategory::Setting, "We make money from ads. Please leave them on if you can.");
    alert.firstButton = LocalizeUtils::Get(TermCategory::Setting, "Disable");
    alert.secondButton = LocalizeUtils::Get(TermCategory::Setting, "Keep");
    alert.defaultButton = 1; // with no dialog to ask, the videos stay on
    // Captured by value, because the dialog may close after this function has returned.
    alert.onClosed = [enabled, toggle](int button) {
        // Button 0 is the first one, "Disable"; any other answer leaves the videos as they are and
        // raises no event.
        if (button != 0) return;
        toggle(false);
        videoAdsToggledEvent.Raise(enabled());
    };
    engine::NativeServices::ShowAlert(std::move(alert));
}

void SettingManager::OpenFacebookPage() {
    engine::NativeServices::OpenUrl(Defaults().socialPageUrl);
    SetHasOpenedFacebookPage(true);
}

bool SettingManager::hasOpenedFacebookPage() { return PlayerPrefs::GetInt(PREFS_FACEBOOK_PAGE_PAGE_OPENED, 0) == 1; }
void SettingManager::SetHasOpenedFacebookPage(bool opened) {
    PlayerPrefs::SetInt(PREFS_FACEBOOK_PAGE_PAGE_OPENED, opened ? 1 : 0);
}
void SettingManager::OpenStoreStudioPage() { engine::NativeServices::OpenUrl(Defaults().storeStudioPageUrl); }

// --- desktop display settings: read and stored only ----------------------------------------------

void SettingManager::LoadFullscreenMode() {
    (void)PlayerPrefs::GetInt(PREFS_FULLSCREEN_MODE, static_cast<int>(Defaults().defaultFullscreenMode));
}
void SettingManager::LoadVSyncMode() { (void)PlayerPrefs::GetString(PREFS_VSYNC_MODE, "0"); }
void SettingManager::SaveFullscreenModeSetting() {
    PlayerPrefs::SetInt(PREFS_FULLSCREEN_MODE, static_cast<int>(engine::Screen::fullScreenMode()));
}
// Stored as text, the form LoadVSyncMode reads, so this key belongs with GetString and not GetInt.
void SettingManager::SaveCurrentVSyncMode() { PlayerPrefs::SetString(PREFS_VSYNC_MODE, currentVsyncOn() ? "1" : "0"); }
engine::FullScreenMode SettingManager::currentFullscreenMode() { return engine::Screen::fullScreenMode(); }
bool SettingManager::currentVsyncOn() { return engine::DisplaySettings::vSyncCount() != 0; }
int SettingManager::currentTargetDisplay() { return PlayerPrefs::GetInt(PREFS_TARGET_DISPLAY, 0); }

// Also clears the setUp flag, so the next access through SetUp loads and applies the stored
// preferences again.
void SettingManager::ResetForTests() { S() = State{}; }

void SettingSettings::VisitFields(engine::FieldVisitor& v) {
    v.Field("defaultMaxFramerate", defaultMaxFramerate);
    v.Field("desultGraphicsSetting", desultGraphicsSetting);
    v.Field("defaultFullscreenMode", defaultFullscreenMode);
    v.Field("manualScreenWidthWin", manualScreenWidthWin);
    v.Field("manualScreenWidthOsx", manualScreenWidthOsx);
    v.Field("socialPageUrl", socialPageUrl);
    v.Field("storeStudioPageUrl", storeStudioPageUrl);
}

} // namespace Tolvane
