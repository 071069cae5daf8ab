#pragma once
// What the SDK stand-in shows in a window: a video is the ad simulator, a
// payment a store dialog that says nothing is charged, an interstitial a short
// overlay. Headless runs and tests leave them out and script the stand-in.
namespace Tolvane {

class SdkPresenters {
public:
    // Seconds the simulated interstitial stays up.
    static constexpr float INTERSTITIAL_SECONDS = 2.0f;
    static void InstallForWindow();
};

} // namespace Tolvane
