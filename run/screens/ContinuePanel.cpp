/*
 * Runs the choice between reviving and ending the run after the character's death. The `died`
 * event shows the panel, OnEnable picks the view and the single set of payment buttons, and Update
 * counts the offer down until the game-over view replaces it. A payment button pauses the
 * countdown and hands two callbacks to the payment service, which lead to OnReviveSucceed or
 * OnReviveFail. `_offer` numbers the offers so that an answer to an earlier one is dropped, and
 * the time scale is put back to 1 whenever the countdown ends or the panel is disabled.
 */
#include "run/screens/ContinuePanel.h"

#include <cmath>
#include <string>

#include "economy/CurrencyManager.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "run/GameModeLoader.h"
#include "run/analytics/AnalyticsManager.h"
#include "run/level/LevelManager.h"
#include "run/player/PlayerController.h"
#include "run/screens/RunServices.h"
#include "services/game/BalanceSettings.h"
#include "run/world/DistanceManager.h"
#include "services/analytics/GameAnalytics.h"
#include "services/time/TimeScaleManager.h"

ENGINE_REGISTER_TYPE(Quillrun::ContinuePanel, "Quillrun.ContinuePanel", Quillrun::GameEndPanel,
                     ENGINE_METHOD(OnAdReviveClick), ENGINE_METHOD(OnCoinReviveClick), ENGINE_METHOD(OnGemReviveClick),
                     ENGINE_METHOD(OnRestartClick), ENGINE_METHOD(OnBackClick))

namespace Quillrun {

using Tolvane::TimeScaleManager;

// Without a player the count is zero, so the prices and the offer are those of a first revive.
int ContinuePanel::usedReviveCount() {
    PlayerController* player = PlayerController::instance.Get();
    return player ? player->revivesUsed : 0;
}

// The price grows linearly with the revives already used: with COIN_REVIVE_COST at 100, the first
// costs 100 and the third, with two used, costs 300.
int ContinuePanel::currentCoinReviveCost() {
    return BalanceSettings::current().COIN_REVIVE_COST * (usedReviveCount() + 1);
}

int ContinuePanel::currentGemReviveCost() { return BalanceSettings::current().GEM_REVIVE_COST; }

void ContinuePanel::Init() {
    // Shown by a death only; the app state is not followed.
    _died = PlayerController::died.Subscribe([self = engine::Ref<ContinuePanel>(this)] {
        if (ContinuePanel* p = self.Get()) p->Show();
    });
}

void ContinuePanel::Reset() { _died.Release(); }

// Both checks are needed: activeSelf tells only the view's own switch, which can stay on while the
// panel around it is hidden.
bool ContinuePanel::isReviveViewShown() const {
    const engine::GameObject* g = _revivePanelGO.Get();
    return isShown() && g && g->activeSelf();
}

bool ContinuePanel::isGameOverViewShown() const {
    const engine::GameObject* g = _gameOverPanelGO.Get();
    return isShown() && g && g->activeSelf();
}

// Chooses the view from the revives used. With MAX_REVIVE_COUNT at 3, a death with 0 or 1 used
// offers coins and perhaps a video, one with 2 used offers gems only, and one with 3 used goes
// straight to the game-over view.
void ContinuePanel::OnEnable() {
    ++_offer;
    const int used = usedReviveCount();
    const int allowed = BalanceSettings::current().MAX_REVIVE_COUNT;
    const bool offer = used < allowed;
    if (engine::GameObject* g = _revivePanelGO.Get()) g->SetActive(offer);
    if (engine::GameObject* g = _gameOverPanelGO.Get()) g->SetActive(!offer);
    // The countdown needs no setting up here, since Update returns at once while the revive view
    // is hidden.
    if (!offer) return;
    _countdownPaused = false;
    _countdownTimeLeft = CONTINUE_TIMEOUT_DURATION;
    if (engine::Text* t = _coinReviveCostText.Get()) t->text = std::to_string(currentCoinReviveCost());
    if (engine::Text* t = _gemReviveCostText.Get()) t->text = std::to_string(currentGemReviveCost());
    const bool last = used + 1 == allowed;
    const bool coins = !last;
    // Readiness is asked once per offer; a video that becomes ready during the countdown does not
    // bring its button up.
    const bool video = !last && RunServices::IsReviveVideoReady();
    if (engine::GameObject* g = _gemReviveButtonGO.Get()) g->SetActive(last);
    if (engine::GameObject* g = _coinReviveButtonGO.Get()) g->SetActive(coins);
    if (engine::GameObject* g = _videoReviveButtonGO.Get()) g->SetActive(video);
    if (engine::GameObject* g = _currentCoinAmntGO.Get()) g->SetActive(coins);
    if (engine::GameObject* g = _currentGemAmntGO.Get()) g->SetActive(last);
    // The cast to int makes the label read "4" instead of a float with decimals.
    if (engine::Text* t = _countdownText.Get()) t->text = std::to_string(static_cast<int>(CONTINUE_TIMEOUT_DURATION));
    if (engine::Image* fill = _countownFill.Get()) fill->SetFillAmount(1);
}

// A panel hidden while the screen is held would otherwise leave the game at HELD_TIME_SCALE. The
// new offer number also cuts off answers still on their way.
void ContinuePanel::OnDisable() {
    ++_offer;
    TimeScaleManager::SetTimescale(1.0f);
}

void ContinuePanel::Update() {
    if (!isReviveViewShown()) return;
    const bool pressed = engine::Input::GetMouseButtonDown(0);
    const bool held = engine::Input::GetMouseButton(0);
    // While paused, no time is taken off, and holding the screen speeds nothing up. A new press
    // lets the countdown go on from the next frame.
    if (_countdownPaused) {
        if (pressed) _countdownPaused = false;
        TimeScaleManager::SetTimescale(1.0f);
        return;
    }
    if (_countdownTimeLeft > 0) {
        // The countdown is measured in scaled time, so holding the screen shortens it: the full 4
        // seconds pass in about 1.3 real ones.
        TimeScaleManager::SetTimescale(held ? HELD_TIME_SCALE : 1.0f);
        _countdownTimeLeft -= engine::Time::deltaTime();
        // The last step can overshoot zero, so the displayed value is clamped. Rounding up keeps
        // "1" on screen until the time is gone: 0.8 left shows "1" with the fill at 0.2.
        const float left = std::max(0.0f, _countdownTimeLeft);
        if (engine::Text* t = _countdownText.Get()) t->text = std::to_string(static_cast<int>(std::ceil(left)));
        if (engine::Image* fill = _countownFill.Get()) fill->SetFillAmount(left / CONTINUE_TIMEOUT_DURATION);
    }
    // Tested apart from the block above, so the frame that uses up the time also ends the offer.
    // The scale is restored here because Update no longer gets this far once the view has changed.
    if (_countdownTimeLeft <= 0) {
        TimeScaleManager::SetTimescale(1.0f);
        ShowGameOverView();
    }
}

void ContinuePanel::ShowGameOverView() {
    ++_offer;
    if (engine::GameObject* g = _revivePanelGO.Get()) g->SetActive(false);
    if (engine::GameObject* g = _gameOverPanelGO.Get()) g->SetActive(true);
}

// The first back only declines the revive and shows the game-over view; the next one goes to the
// base class and ends the run.
void ContinuePanel::OnBackClick() {
    if (isReviveViewShown()) {
        TimeScaleManager::SetTimescale(1.0f);
        ShowGameOverView();
        return;
    }
    GameEndPanel::OnBackClick();
}

// Copies the offer number at the moment of asking. A payment asked under offer 5 is ignored once
// ShowGameOverView has raised the number to 6. The return type is deduced, so this definition has
// to stay above the handlers that use it.
template <class F> auto ContinuePanel::ForThisOffer(F f) {
    return [self = engine::Ref<ContinuePanel>(this), offer = _offer, f] {
        ContinuePanel* p = self.Get();
        if (!p || p->_offer != offer || !p->isReviveViewShown()) return;
        f(*p);
    };
}

void ContinuePanel::OnAdReviveClick() {
    if (!isReviveViewShown() || _countdownPaused) return;
    // Set before the request, so that an answer given during the call itself can clear it again.
    // Until it is cleared, the three payment buttons ignore clicks.
    _countdownPaused = true;
    RunServices::ShowReviveVideo(ForThisOffer([](ContinuePanel& p) { p.OnReviveSucceed(ReviveKind::Video, 0); }),
                                 ForThisOffer([](ContinuePanel& p) { p.OnReviveFail(); }));
}

void ContinuePanel::OnCoinReviveClick() {
    if (!isReviveViewShown() || _countdownPaused) return;
    _countdownPaused = true;
    // The price is fixed before the spend and carried into the callback, so the amount reported is
    // the amount charged even if the revive count has changed since.
    const int price = currentCoinReviveCost();
    Tolvane::CurrencyManager::SpendCoins(
        price, ForThisOffer([price](ContinuePanel& p) { p.OnReviveSucceed(ReviveKind::Coins, price); }),
        ForThisOffer([](ContinuePanel& p) { p.OnReviveFail(); }));
}

void ContinuePanel::OnGemReviveClick() {
    if (!isReviveViewShown() || _countdownPaused) return;
    _countdownPaused = true;
    Tolvane::CurrencyManager::SpendGems(currentGemReviveCost(),
                                        ForThisOffer([](ContinuePanel& p) { p.OnReviveSucceed(ReviveKind::Gems, 0); }),
                                        ForThisOffer([](ContinuePanel& p) { p.OnReviveFail(); }));
}

// Common end of the three payments. `coinsPaid` matters for ReviveKind::Coins alone; the video and
// gem callers pass 0.
void ContinuePanel::OnReviveSucceed(ReviveKind kind, int coinsPaid) {
    _countdownPaused = false;
    if (PlayerController* player = PlayerController::instance.Get()) player->Revive();
    Hide();
    AnalyticsManager::Revive(GameModeLoader::isEndless(), DistanceManager::inGameDistance, LevelManager::currentLevel());
    // Only a coin revive spends coins: it is reported with the price paid.
    if (kind == ReviveKind::Coins) Tolvane::GameAnalytics::SpendCoins(coinsPaid, "revive");
}

// The time left is untouched, so the countdown goes on from where it stopped and the payment
// buttons respond again.
void ContinuePanel::OnReviveFail() { _countdownPaused = false; }

// Countdown state and `_offer` are left out: OnEnable sets the countdown anew for each offer.
void ContinuePanel::VisitFields(engine::FieldVisitor& v) {
    GameEndPanel::VisitFields(v);
    v.Field("_revivePanelGO", _revivePanelGO);
    v.Field("_gameOverPanelGO", _gameOverPanelGO);
    v.Field("_videoReviveButtonGO", _videoReviveButtonGO);
    v.Field("_coinReviveButtonGO", _coinReviveButtonGO);
    v.Field("_gemReviveButtonGO", _gemReviveButtonGO);
    v.Field("_currentCoinAmntGO", _currentCoinAmntGO);
    v.Field("_currentGemAmntGO", _currentGemAmntGO);
    v.Field("_coinReviveCostText", _coinReviveCostText);
    v.Field("_gemReviveCostText", _gemReviveCostText);
    v.Field("_countdownText", _countdownText);
    v.Field("_countownFill", _countownFill);
}

} // namespace Quillrun
