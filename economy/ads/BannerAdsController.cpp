/*
 * Maps the app state to a banner placement and applies it through AdsManager. Awake turns the
 * designer's list into a lookup table and subscribes to state changes, Start applies the state
 * already current, and OnStateChanged serves both.
 */
#include "economy/ads/BannerAdsController.h"

#include "economy/AdsManager.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "services/state/StateManager.h"

ENGINE_REGISTER_TYPE(Tolvane::BannerAdsController, "Tolvane.BannerAdsController", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::BannerAdsScaler, "Tolvane.BannerAdsScaler", engine::Script)

namespace Tolvane {

using StateManagement::State;
using StateManagement::StateManager;

void BannerAdsController::Awake() {
    PersistentSingleton<BannerAdsController>::Awake();
    // A duplicate instance stops here with no subscription and an empty table, so it can't hide
    // the banner the real instance shows.
    if (!isInstance()) return;
    _stateToken = StateManager::stateChanged.Subscribe([this](State s) { OnStateChanged(s); });
    for (const BannerAdsPlacement& p : _placements) {
        // The table is keyed by state: a state listed twice keeps its first placement.
        if (!_placementsDict.emplace(p.state, p.placementId).second)
            engine::Log::Warning("BannerAdsController - State {0} is listed twice; its first placement is kept",
                                 engine::EnumName(p.state));
    }
}

void BannerAdsController::Start() {
    // The subscription reports only changes, so the state entered earlier has to be applied by
    // hand.
    if (isInstance()) OnStateChanged(StateManager::currentState());
}

void BannerAdsController::OnDestroy() {
    PersistentSingleton<BannerAdsController>::OnDestroy();
    // The subscribed lambda holds `this`, so it must not outlive the object.
    _stateToken.Release();
}

void BannerAdsController::OnStateChanged(State state) {
    auto it = _placementsDict.find(state);
    if (it != _placementsDict.end())
        AdsManager::ShowBanner(it->second);
    else
        AdsManager::HideBanner();
}

} // namespace Tolvane
