/*
 * Shows one multiplier offer at a time and settles it through the player's choice. Init subscribes
 * to the shown event, whose offers arrive in Show, which fills the texts and buttons. A watched
 * video sets _isMultiplied and then goes through OnCollectClick, the same path as a plain collect,
 * so the payout always uses that flag. The offer stays in _multiplier after it is settled, which
 * is why the video handlers test isSettled as well as null.
 */
#include "economy/ads/VideoAdMultiplierPanel.h"

#include <cmath>

#include "economy/AdsManager.h"
#include "engine/core/Format.h"
#include "engine/data/TypeRegistry.h"
#include "services/localization/LocalizeUtils.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::VideoAdMultiplierPanel, "Tolvane.UI.VideoAdMultiplierPanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(OnAdMultiplyClick), ENGINE_METHOD(OnCollectClick))

namespace Tolvane::UI {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& text, int value) {
    if (engine::Text* t = text.Get()) t->text = std::to_string(value);
}
} // namespace

void VideoAdMultiplierPanel::VisitFields(engine::FieldVisitor& v) {
    Panel::VisitFields(v);
    v.Field("_coinAmountText", _coinAmountText);
    v.Field("_gemAmountText", _gemAmountText);
    v.Field("_rewardMultiplierText", _rewardMultiplierText);
    v.Field("_adMultiplyButton", _adMultiplyButton);
    v.Field("_collectButton", _collectButton);
    v.Field("_multiplierAnimTime", _multiplierAnimTime);
}

// The panel follows the offers, not the app state.
void VideoAdMultiplierPanel::Init() {
    // The callback holds a Ref and looks it up on each offer, so an offer shown after the panel is
    // gone does not reach a dead object.
    engine::Ref<VideoAdMultiplierPanel> self(this);
    _shownToken = VideoAdMultiplier::shown.Subscribe([self](std::shared_ptr<VideoAdMultiplier> offer) {
        if (VideoAdMultiplierPanel* p = self.Get()) p->Show(std::move(offer));
    });
    _shownToken.SetOwner(this);
}

// Once released, the panel no longer counts as a subscriber; with no other one left, new offers
// settle at once with their plain amounts.
void VideoAdMultiplierPanel::Reset() { _shownToken.Release(); }

void VideoAdMultiplierPanel::Show(std::shared_ptr<VideoAdMultiplier> multiplier) {
    if (!multiplier) return;
    // A new offer replaces the one on screen; that one is paid out as it stands.
    if (_multiplier && _multiplier != multiplier) _multiplier->Settle(false);
    // Cleared for each offer, or a video watched for the previous one would multiply this one too.
    _isMultiplied = false;
    _multiplier = std::move(multiplier);
    // Counters still running from the previous offer would overwrite the amounts set below.
    CancelCounters();
    SetText(_coinAmountText, _multiplier->coinAmount);
    if (engine::Text* gems = _gemAmountText.Get()) {
        // The gem text's parent is switched rather than the text alone, so whatever else sits
        // under that parent disappears too when there are no gems.
        if (engine::Transform* line = gems->transform()->parent())
            line->gameObject()->SetActive(_multiplier->gemAmount > 0);
        gems->text = std::to_string(_multiplier->gemAmount);
    }
    if (engine::Text* label = _rewardMultiplierText.Get()) {
        // A raised offer names the coins it will pay, because the factor would understate it: 200
        // coins at factor 2 with threshold 500 pay 500, not 400.
        label->text = _multiplier->needsToRaise()
                          ? LocalizeUtils::GetFormat(TermCategory::Menu, REWARD_RAISE_FORMAT,
                                                     _multiplier->multipliedCoinAmount())
                          : LocalizeUtils::GetFormat(TermCategory::Menu, REWARD_MULTIPLIER_FORMAT,
                                                     engine::Format("{0:0.#}", _multiplier->adMultiplier));
    }
    SetActive(_collectButton, true);
    // Availability is read once, as the offer is shown; the button does not follow later changes.
    SetActive(_adMultiplyButton,
              _multiplier->showMultiplierButton && AdsManager::IsRewardedVideoAvailable(AdTag::DoubleReward));
    Panel::Show();
}

void VideoAdMultiplierPanel::OnAdMultiplyClick() {
    if (!_multiplier || _multiplier->isSettled()) return;
    engine::Ref<VideoAdMultiplierPanel> self(this);
    // Both callbacks share ownership of the offer, so it outlives the video and can be compared by
    // pointer with the one then on screen.
    std::shared_ptr<VideoAdMultiplier> offer = _multiplier;
    AdsManager::ShowRewardedVideo(
        AdTag::DoubleReward,
        [self, offer] {
            if (VideoAdMultiplierPanel* p = self.Get()) p->OnAdMultiplySucceed(offer);
        },
        [self, offer] {
            if (VideoAdMultiplierPanel* p = self.Get()) p->OnAdMultiplyFailed(offer);
        });
}

// A video that ends after its offer was collected or replaced changes nothing.
void VideoAdMultiplierPanel::OnAdMultiplySucceed(const std::shared_ptr<VideoAdMultiplier>& offer) {
    if (offer != _multiplier || offer->isSettled()) return;
    // The counters only animate the texts. The payout uses the offer's own amounts and does not
    // wait for them.
    CountUp(_coinAmountText, offer->coinAmount, offer->multipliedCoinAmount(), _tweenCoinAmountId);
    if (offer->gemAmount > 0)
        CountUp(_gemAmountText, offer->gemAmount, offer->multipliedGemAmount(), _tweenGemAmountId);
    SetActive(_adMultiplyButton, false);
    // Must be set before OnCollectClick, which hands the flag to Settle.
    _isMultiplied = true;
    OnCollectClick();
}

// A failed or cancelled video only takes away the video button; the offer stays open and can still
// be collected plainly.
void VideoAdMultiplierPanel::OnAdMultiplyFailed(const std::shared_ptr<VideoAdMultiplier>& offer) {
    if (offer == _multiplier) SetActive(_adMultiplyButton, false);
}

void VideoAdMultiplierPanel::OnCollectClick() {
    SetActive(_collectButton, false);
    SetActive(_adMultiplyButton, false);
    // Settle ignores repeated calls, so a second click or back key pays nothing more.
    if (_multiplier) _multiplier->Settle(_isMultiplied);
    Hide();
}

void VideoAdMultiplierPanel::CountUp(engine::Ref<engine::Text> text, int from, int to, engine::TweenId& id) {
    // The tween id goes back through the reference so that CancelCounters can stop this counter
    // later. The text is held as a Ref because it may be gone before the animation ends, and the
    // tween ignores the time scale so it also runs while the game is paused.
    id = engine::Tweens::Value(gameObject(), static_cast<float>(from), static_cast<float>(to), _multiplierAnimTime,
                               [text](float value) {
                                   if (engine::Text* t = text.Get())
                                       t->text = std::to_string(static_cast<long long>(std::lround(value)));
                               })
             .SetEase(engine::Ease::EaseOutQuad)
             .SetIgnoreTimeScale();
}

void VideoAdMultiplierPanel::CancelCounters() {
    engine::Tweens::Cancel(_tweenCoinAmountId);
    engine::Tweens::Cancel(_tweenGemAmountId);
    _tweenCoinAmountId = _tweenGemAmountId = engine::NO_TWEEN;
}

void VideoAdMultiplierPanel::OnDisable() { CancelCounters(); }

} // namespace Tolvane::UI
