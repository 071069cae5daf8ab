/*
 * Runs the revive offer from the request to one of two events. Toggle(true) either offers or, once
 * the allowed revives are used up, skips; a click on an offered button starts the short revive
 * countdown that ends in `revived`, while a refusal or a timeout goes through Skip and ends in
 * `reviveSkipped`. The count of revives lasts until the next Skip, whereas the count of video
 * revives is also kept in the preferences.
 */
#include "economy/ads/RevivePanel.h"

#include "economy/AdsManager.h"
#include "economy/CurrencyManager.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/time/DateTimeUtils.h"
#include "services/analytics/GameAnalytics.h"
#include "services/state/StateManager.h"
#include "services/time/TimeManager.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::RevivePanel, "Tolvane.UI.RevivePanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(OnVideoReviveClick), ENGINE_METHOD(OnPaidReviveClick), ENGINE_METHOD(OnSkipClick),
                     ENGINE_METHOD(OnBackgroundClick), ENGINE_METHOD(OnBackClick))

namespace Tolvane::UI {

using StateManagement::State;
using StateManagement::StateManager;

void RevivePanel::VisitFields(engine::FieldVisitor& v) {
    Panel::VisitFields(v);
    v.Field("_reviveCost", _reviveCost);
    v.Field("_reviveAllowedCount", _reviveAllowedCount);
    v.Field("_rewardVideosPerDay", _rewardVideosPerDay);
    v.Field("_secondsCountdown", _secondsCountdown);
    v.Field("_reviveSecondsCountdown", _reviveSecondsCountdown);
    v.Field("_videoButtonGO", _videoButtonGO);
    v.Field("_paidButtonGO", _paidButtonGO);
    v.Field("_costText", _costText);
    v.Field("_countdownText", _countdownText);
    v.Field("_reviveCountdownPanelGO", _reviveCountdownPanelGO);
    v.Field("_reviveCountdownText", _reviveCountdownText);
}

void RevivePanel::Awake() {
    if (_reviveCost <= 0) {
        // With no paid revive there is no price to show; Offer checks the reference again before
        // it writes the cost.
        if (engine::Text* t = _costText.Get()) engine::Destroy(t->gameObject());
    }
    // Today's video revives carry over a restart; another day starts from none.
    if (engine::PlayerPrefs::HasKey(PREFS_LAST_VIDEO_REVIVE_DATE)) {
        const DateTime last = DateTimeUtils::GetPlayerPrefs(PREFS_LAST_VIDEO_REVIVE_DATE);
        const DateTime now = DateTimeUtils::Now();
        if (last.month() == now.month() && last.day() == now.day()) {
            _videoReviveTodayCount = engine::PlayerPrefs::GetInt(PREFS_LAST_VIDEO_REVIVE_COUNT, 0);
        }
    }
}

bool RevivePanel::canVideoRevive() const {
    // With a limit of 5, a count of 4 still allows a video and a count of 5 refuses it.
    const bool underLimit = _rewardVideosPerDay <= 0 || _videoReviveTodayCount < _rewardVideosPerDay;
    return underLimit && AdsManager::IsRewardedVideoAvailable(AdTag::Revive);
}

bool RevivePanel::canPaidRevive() const { return _reviveCost > 0 && CurrencyManager::coinCount() >= _reviveCost; }

void RevivePanel::Toggle(bool show) {
    if (!show) {
        Panel::Toggle(false);
        return;
    }
    // With one revive allowed, the first Toggle(true) makes an offer and the next one, after a
    // revive was taken, lands here.
    if (_reviveCount >= _reviveAllowedCount) {
        if (_rewardedVideoCountToShow > 0) {
            // The video of the last video revive is owed: the screen skips once it ends.
            _rewardedVideoCountToShow = 0;
            // The panel may be destroyed while the video plays, so the callback holds a Ref and
            // does nothing if it is gone.
            const engine::Ref<RevivePanel> self(this);
            auto skip = [self] {
                if (RevivePanel* p = self.Get()) p->Skip();
            };
            AdsManager::ShowRewardedVideo(AdTag::Revive, skip, skip);
        } else {
            Skip();
        }
        return;
    }
    Offer();
}

void RevivePanel::Offer() {
    const bool video = canVideoRevive();
    const bool paid = canPaidRevive();
    // With neither a video nor enough coins the panel is never shown and the request ends as a
    // skip.
    if (!video && !paid) {
        Skip();
        return;
    }
    StateManager::Set(State::Continue);
    Panel::Toggle(true);
    if (engine::GameObject* g = _videoButtonGO.Get()) g->SetActive(video);
    if (video) GameAnalytics::OfferRewardedVideoAd(AdTagName(AdTag::Revive));
    if (engine::GameObject* g = _paidButtonGO.Get()) g->SetActive(paid);
    if (engine::Text* t = _costText.Get()) t->text = std::to_string(_reviveCost);
    StartCountdown(_secondsCountdown);
}

void RevivePanel::ShowNumber(engine::Text* text, int number) {
    if (!text) return;
    text->text = std::to_string(number);
    engine::GameObject* g = text->gameObject();
    // Each number starts again from the small scale, so the pop looks the same whatever the
    // previous tween left behind.
    g->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
    engine::Tweens::Scale(g, {1.5f, 1.5f, 1.5f}, 0.3f).SetEase(engine::Ease::EaseOutElastic);
}

void RevivePanel::StartCountdown(int from) {
    // The old routine has to stop first; two of them would both count down `_secondsCounter` and
    // skip early.
    StopRoutine(_countdown);
    _countdown = StartRoutine(Countdown(from));
}

void RevivePanel::StopCountdown() {
    StopRoutine(_countdown);
    _countdown = {};
}

engine::Routine RevivePanel::Countdown(int from) {
    // The counter is a member so that OnBackgroundClick can resume from it. From 5 the panel shows
    // 5 to 1 for a second each and then skips; a press during 3 gives 3 a full second again.
    for (_secondsCounter = from; _secondsCounter > 0; --_secondsCounter) {
        ShowNumber(_countdownText.Get(), _secondsCounter);
        co_await engine::WaitForSeconds(1.0f);
    }
    Skip();
}

void RevivePanel::OnBackgroundClick() {
    // Once a choice or a skip has stopped the countdown, a late press must not start it again.
    if (!_countdown.IsRunning()) return;
    StartCountdown(_secondsCounter);
}

void RevivePanel::OnVideoReviveClick() {
    // Checked again at the click, because the video's availability may have changed since the
    // offer was made.
    if (!canVideoRevive()) return;
    StopCountdown();
    if (engine::Text* t = _countdownText.Get()) t->text.clear();
    ++_reviveCount;
    ++_videoReviveTodayCount;
    // Awake uses the stored date to decide whether the stored count still applies, so the two are
    // written together.
    DateTimeUtils::SetPlayerPrefsToNow(PREFS_LAST_VIDEO_REVIVE_DATE);
    engine::PlayerPrefs::SetInt(PREFS_LAST_VIDEO_REVIVE_COUNT, _videoReviveTodayCount);
    // No video plays here: the player revives first, and the debt is collected by Toggle when the
    // allowed revives are used up.
    ++_rewardedVideoCountToShow;
    Panel::Toggle(false);
    StartReviveCountdown();
}

void RevivePanel::OnPaidReviveClick() {
    if (!canPaidRevive()) return;
    StopCountdown();
    ++_reviveCount;
    // Copied so that the callback needs neither the panel nor a cost that may change later.
    const int cost = _reviveCost;
    CurrencyManager::SpendCoins(cost, [cost] { GameAnalytics::SpendCoins(cost, "revive"); });
    Panel::Toggle(false);
    StartReviveCountdown();
}

void RevivePanel::StartReviveCountdown() {
    // Ends a revive countdown still running, so that two of them can't both raise `revived`.
    TimeManager::Stop(_reviveCountdown);
    reviveCountdownStarted.Raise(_reviveSecondsCountdown);
    if (engine::GameObject* g = _reviveCountdownPanelGO.Get()) g->SetActive(true);
    _reviveCountdown = TimeManager::Start(ReviveCountdown(engine::Ref<RevivePanel>(this), _reviveSecondsCountdown));
}

engine::Routine RevivePanel::ReviveCountdown(engine::Ref<RevivePanel> panel, int from) {
    for (int n = from; n > 0; --n) {
        // Looked up again on each pass, since the panel can be destroyed during the wait.
        RevivePanel* p = panel.Get();
        if (!p) co_return;
        ShowNumber(p->_reviveCountdownText.Get(), n);
        co_await engine::WaitForSeconds(1.0f);
    }
    RevivePanel* p = panel.Get();
    if (!p) co_return;
    if (engine::GameObject* g = p->_reviveCountdownPanelGO.Get()) g->SetActive(false);
    revived.Raise();
}

// Stopping and hiding cannot fail here (a screen being destroyed hides as a no-op), so
// the skip event is always raised.
void RevivePanel::Skip() {
    StopCountdown();
    Panel::Toggle(false);
    // Gives the next Toggle(true) its full allowance of revives; the daily video count stays as it
    // is.
    _reviveCount = 0;
    reviveSkipped.Raise();
}

} // namespace Tolvane::UI
