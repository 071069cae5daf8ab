#include "run/screens/RunServices.h"

#include "economy/AdsManager.h"
#include "progression/trials/EquippableTrialManager.h"
#include "run/standins/MegacoolController.h"

namespace Quillrun {

bool RunServices::IsReviveVideoReady() { return false; }

void RunServices::ShowReviveVideo(std::function<void()>, std::function<void()> onCancelled) {
    if (onCancelled) onCancelled();
}

void RunServices::ShowInterstitial() {}

void RunServices::HideBanner() {}

void RunServices::ShowCoinOffer(int coins, CoinOfferDone done) {
    if (done) done(coins, false);
}

void RunServices::StartClipRecording() { Tolvane::MegacoolController::StartRecording(); }
void RunServices::StopClipRecording() { Tolvane::MegacoolController::StopRecording(); }
void RunServices::DeleteClipRecording() { Tolvane::MegacoolController::DeleteRecording(); }
void RunServices::CheckShowClipMessage() { Tolvane::MegacoolController::CheckShowMessage(); }
bool RunServices::HasClipPreview() { return Tolvane::MegacoolController::HasPreview(); }

bool RunServices::IsTutorialRunning() { return false; }

void RunServices::ShowTrialPanel(std::function<void()> onClosed) { EquippableTrialManager::ShowTrialPanel(std::move(onClosed)); }

} // namespace Quillrun
