#pragma once
// The screen of the video multiplier offer: the coins (and gems) on offer, the
// offer's label, a "watch a video" and a "collect" button. Watching counts the
// amounts up to the multiplied ones and collects them; collecting, or the back
// key, takes the amounts as they are.
#include <memory>

#include "economy/ads/VideoAdMultiplier.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Text.h"
#include "engine/motion/Tweens.h"
#include "ui/Panel.h"

namespace Tolvane::UI {

class VideoAdMultiplierPanel : public Panel {
public:
    static constexpr std::string_view REWARD_MULTIPLIER_FORMAT = "x{0} Rewards";
    static constexpr std::string_view REWARD_RAISE_FORMAT = "Get {0} Coins";

    engine::Ref<engine::Text> _coinAmountText;
    engine::Ref<engine::Text> _gemAmountText;
    engine::Ref<engine::Text> _rewardMultiplierText;
    engine::Ref<engine::GameObject> _adMultiplyButton;
    engine::Ref<engine::GameObject> _collectButton;
    float _multiplierAnimTime = 0.5f;

    void VisitFields(engine::FieldVisitor& v);

    void Init() override;
    void Reset() override;
    void OnBackClick() override { OnCollectClick(); }

    void Show(std::shared_ptr<VideoAdMultiplier> multiplier);
    using Panel::Show;
    void OnAdMultiplyClick();
    void OnCollectClick();

    const std::shared_ptr<VideoAdMultiplier>& multiplier() const { return _multiplier; }
    bool isMultiplied() const { return _isMultiplied; }

protected:
    void OnDisable() override;

private:
    void OnAdMultiplySucceed(const std::shared_ptr<VideoAdMultiplier>& offer);
    void OnAdMultiplyFailed(const std::shared_ptr<VideoAdMultiplier>& offer);
    void CountUp(engine::Ref<engine::Text> text, int from, int to, engine::TweenId& id);
    void CancelCounters();

    std::shared_ptr<VideoAdMultiplier> _multiplier;
    bool _isMultiplied = false;
    engine::TweenId _tweenCoinAmountId = engine::NO_TWEEN;
    engine::TweenId _tweenGemAmountId = engine::NO_TWEEN;
    engine::EventToken _shownToken;
};

} // namespace Tolvane::UI
