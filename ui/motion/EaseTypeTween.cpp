/*
 * Keeps the tween's two listener lists and passes on what a runner produces: each progress value
 * is eased between start and end and handed to the changed listeners in the order they were added,
 * while completion calls the other list.
 */
#include "ui/motion/EaseTypeTween.h"

namespace Tolvane::UI {

const EaseData EaseData::defaultNormalData{1.0f, Ease::EaseOutElastic, 0.25f};
const EaseData EaseData::defaultHighlightData{1.1f, Ease::EaseOutElastic, 0.25f};
const EaseData EaseData::defaultPressData{0.9f, Ease::EaseOutCubic, 0.2f};
const EaseInterpBlock EaseInterpBlock::defaultCurveBlock{};

void EaseTypeTween::AddOnChangedCallback(EaseTypeTweenCallback callback) {
    // The list exists from the first call, even when the callback is empty, so ValidTarget() can
    // be true with no listener to run.
    if (!_target) _target.emplace();
    if (callback) _target->push_back(std::move(callback));
}

void EaseTypeTween::AddOnCompleteCallback(std::function<void()> callback) {
    if (!_completeTarget) _completeTarget.emplace();
    if (callback) _completeTarget->push_back(std::move(callback));
}

void EaseTypeTween::TweenValue(float floatPercentage) const {
    if (!_target || !_easeFunc) return;
    const float value = _easeFunc(_startFloat, _endFloat, floatPercentage);
    for (const auto& listener : *_target) listener(value);
}

void EaseTypeTween::Finished() const {
    if (!_completeTarget) return;
    for (const auto& listener : *_completeTarget) listener();
}

} // namespace Tolvane::UI
