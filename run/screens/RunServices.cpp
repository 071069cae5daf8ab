/*
 * Forwards the run's requests to the classes that carry them out and keeps no state of its own.
 * Callbacks are moved on to the receiver, which decides when they run. ShowCoinOffer does more
 * than forward: it fills in an offer object and shows it.
 */
#include "run/screens/RunServices.h"

#include <memory>

#include "economy/AdsManager.h"
#include "economy/ads/VideoAdMultiplier.h"
#include "progression/trials/EquippableTrialManager.h"
#include "social/clips/MegacoolController.h"
#include "ui/tutorial/TutorialManager.h"

namespace Quillrun {

using Tolvane::AdsManager;
using Tolvane::AdTag;

bool RunServices::IsReviveVideoReady() { return AdsManager::IsRewardedVideoAvailable(AdTag::Revive); }

void RunServices::ShowReviveVideo(std::function<void()> onCompleted, std::function<void()> onCancelled) {
    AdsManager::ShowRewardedVideo(AdTag::Revive, std::move(onCompleted), std::move(onCancelled));
}

void RunServices::ShowInterstitial() { AdsManager::ShowInterstitial(); }

void RunServices::HideBanner() { AdsManager::HideBanner(); }

// Builds a new offer on each call. For 40 coins it gets the plain 40 and the multiplier 3, and the
// multiplying is left to it.
void RunServices::ShowCoinOffer(int coins, CoinOfferDone done) {
    auto offer = std::make_shared<Tolvane::VideoAdMultiplier>();
    offer->coinAmount = coins;
    offer->adMultiplier = GAME_END_MULTIPLIER;
    offer->raiseIfBelowThreshold = true;
    offer->eventName = "game_end";
    // Set before Show, so the callback is in place however soon the offer ends.
    offer->onComplete = std::move(done);
    offer->Show();
}

void RunServices::StartClipRecording() { Tolvane::MegacoolController::StartRecording(); }
void RunServices::StopClipRecording() { Tolvane::MegacoolController::StopRecording(); }
void RunServices::DeleteClipRecording() { Tolvane::MegacoolController::DeleteRecording(); }
void RunServices::CheckShowClipMessage() { Tolvane::MegacoolController::CheckShowMessage(); }
bool RunServices::HasClipPreview() { return Tolvane::MegacoolController::HasPreview(); }

bool RunServices::IsTutorialRunning() { return Tolvane::TutorialManager::isTutorialRunning(); }

void RunServices::ShowTrialPanel(std::function<void()> onClosed) { EquippableTrialManager::ShowTrialPanel(std::move(onClosed)); }

} // namespace Quillrun
