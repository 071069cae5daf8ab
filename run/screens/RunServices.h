#pragma once
// The run's calls into pieces that stand beside it (rewarded videos, interstitials
// and the banner, the end-of-run coin offer, the clip recorder, the trial offer,
// achievements and the tutorials), gathered in one place so the screens and the run
// controller name what they need and not how each piece is reached.
#include <functional>

namespace Quillrun {

class RunServices {
public:
    using CoinOfferDone = std::function<void(int coins, bool multiplied)>;
    static constexpr float GAME_END_MULTIPLIER = 3.0f;

    static bool IsReviveVideoReady();
    static void ShowReviveVideo(std::function<void()> onCompleted, std::function<void()> onCancelled);
    static void ShowInterstitial();
    static void HideBanner();
    // The end-of-run coin offer: the run's coins, three times for a video (raised to the
    // offer's threshold when that stays below it); `done` gets the amount chosen.
    static void ShowCoinOffer(int coins, CoinOfferDone done);

    static void StartClipRecording();
    static void StopClipRecording();
    static void DeleteClipRecording();
    static void CheckShowClipMessage();
    static bool HasClipPreview();

    static bool IsTutorialRunning();
    // Offers a one-run trial of a locked equippable; `onClosed` runs when the offer closes.
    static void ShowTrialPanel(std::function<void()> onClosed);
};

} // namespace Quillrun
