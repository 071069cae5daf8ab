#pragma once
// The player's device settings: graphics quality (with an automatic calibration by
// measured frame rate), the resolution cap, the frame-rate target and cap, music and
// sound, the rewarded-video opt-out and two outbound links. Each setting is applied
// to the engine, kept in the preference store and announced on a static event.
// Delayed steps run in real time on the time service.
#include <functional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Resources.h"
#include "engine/render/Screen.h"

namespace Tolvane {

class SettingManager {
public:
    enum class GraphicsSetting { Fastest = 0, Fast = 1, Good = 2, Best = 3 };

    static constexpr int FALLBACK_FPS_GOOD = 15;
    static constexpr int FALLBACK_FPS_FAST = 5;
    static constexpr int MIN_FRAMERATE = 5;
    static constexpr int MAX_RESOLUTION_SIDE = 1280;

    static constexpr std::string_view PREFS_MUSIC_ENABLED = "MusicEnabled";
    static constexpr std::string_view PREFS_SOUND_ENABLED = "SoundEnabled";
    static constexpr std::string_view PREFS_GRAPHICS_SETTING = "GraphicsSetting";
    static constexpr std::string_view PREFS_AUTO_CALIBRATION_COMPLETED = "AutoCalibrationCompleted";
    static constexpr std::string_view PREFS_MAX_FRAMERATE = "maxFramerate";
    static constexpr std::string_view PREFS_FULLSCREEN_MODE = "FullscreenMode";
    static constexpr std::string_view PREFS_VSYNC_MODE = "VsyncMode";
    static constexpr std::string_view PREFS_FACEBOOK_PAGE_PAGE_OPENED = "FacebookPageOpened";
    static constexpr std::string_view PREFS_TARGET_DISPLAY = "TargetDisplay";

    // --- what the layers above provide (the UI's settings panel, the ads manager) ---
    static inline std::function<bool()> isSettingPanelShown;
    static inline std::function<bool()> isRewardedVideoEnabled;
    static inline std::function<void(bool)> toggleRewardedVideo;

    // --- events ---
    static inline engine::Event<bool> uiToggled;
    static inline engine::Event<bool> musicToggled;
    static inline engine::Event<bool> soundToggled;
    static inline engine::Event<GraphicsSetting> graphicsQualityChanged;
    static inline engine::Event<> autoCalibrateStarted;
    static inline engine::Event<> autoCalibrateCompleted;
    static inline engine::Event<int> maxTargetFramerateChanged;
    static inline engine::Event<int> targetFramerateChanged;
    static inline engine::Event<bool> videoAdsToggledEvent;
    static inline engine::Event<engine::FullScreenMode> fullScreenModeChanged;
    static inline engine::Event<int> targetDisplayChanged;
    static inline engine::Event<bool> vsyncChanged;
    static inline engine::Event<> facebookLinkToggledEvent;

    // Makes sure the static set-up has run.
    static void Init();

    static GraphicsSetting currentGraphicsSetting();
    static int currentMaxTargetFramerate();
    static int currentTargetFramerate();
    static bool isMusicEnabled();
    static bool isSoundEnabled();
    static float screenRatio();

    static void ToggleUI();
    static void ToggleUI(bool doShow);

    static void ToggleMusic(bool enabled);
    static void ToggleMusic();
    static void SetMusic();
    static void MuteMusic();
    static void ToggleSound(bool enabled);
    static void ToggleSound();
    static void SetSound();

    // Out-of-range settings are clamped to the four levels.
    static void SetGraphicsQuality(GraphicsSetting setting);
    static void SetLowerGraphicsQuality();
    static void SetHigherGraphicsQuality();
    static void ToggleGraphicsQuality();
    static void SetDefaultGraphicsQuality();
    static void SaveGraphicsSetting();
    // The delayed step: applies the quality level, announces it, stores it 3 s later.
    static void SetQualitySettings();
    static void AutoCalibrateGraphicsSetting();
    static bool isAutoCalibrationCompleted();

    static void SetFramerate(int framerate);
    static void SetMaxFramerate(int maxFramerate);
    static void LoadMaxFramerate();
    static void SaveCurrentMaxFramerate();

    static void ToggleVideoAds();

    static void OpenFacebookPage();
    static bool hasOpenedFacebookPage();
    static void SetHasOpenedFacebookPage(bool opened);
    static void OpenStoreStudioPage();

    // Display settings of a desktop: the phone's rules keep them inert, and they are read
    // and stored only.
    static void SetFullscreenMode(engine::FullScreenMode) {}
    static void SetTargetDisplay(int) {}
    static void SetVSyncMode(bool) {}
    static void ToggleFacebookLink() {}
    static void LoadFullscreenMode();
    static void LoadVSyncMode();
    static void SaveFullscreenModeSetting();
    static void SaveCurrentVSyncMode();
    static engine::FullScreenMode currentFullscreenMode();
    static bool currentVsyncOn();
    static int currentTargetDisplay();

    // Forgets the static set-up (tests: a new process).
    static void ResetForTests();

private:
    // The argument-less apply: cap the resolution now, the quality level 1 s later.
    static void ApplyGraphicsQuality();
    static void ConfirmAutoCalibrateGraphicsSetting();
};

// Defaults of the settings service.
class SettingSettings : public engine::DataAsset {
public:
    int defaultMaxFramerate = -1;
    SettingManager::GraphicsSetting desultGraphicsSetting = SettingManager::GraphicsSetting::Best;
    engine::FullScreenMode defaultFullscreenMode = engine::FullScreenMode::FullScreenWindow;
    int manualScreenWidthWin = 0;
    int manualScreenWidthOsx = 1920;
    // The maker's pages, opened by the settings screen.
    std::string socialPageUrl = "https://quillrun.example/community";
    std::string storeStudioPageUrl = "market://search?q=pub:Quillrun";

    int manualScreenWidth() const { return 0; }
    void VisitFields(engine::FieldVisitor& v);
};

} // namespace Tolvane
