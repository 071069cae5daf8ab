#pragma once
// One float carried from a start to an end value over a duration along an ease
// curve: each value goes to the changed listeners, the end to the completion
// listeners. A value record: a runner copies it, so later changes to the caller's
// copy do not reach a running tween. Also the bouncy-button scale states.
#include <functional>
#include <optional>
#include <vector>

#include "engine/data/FieldVisitor.h"
#include "engine/motion/Ease.h"

namespace Tolvane {
using Ease = engine::Ease;
} // namespace Tolvane

namespace Tolvane::UI {

class EaseTypeTween {
public:
    using EaseTypeTweenCallback = std::function<void(float)>;

    float startFloat() const { return _startFloat; }
    void SetStartFloat(float v) { _startFloat = v; }
    float endFloat() const { return _endFloat; }
    void SetEndFloat(float v) { _endFloat = v; }
    float duration() const { return _duration; }
    void SetDuration(float v) { _duration = v; }
    bool ignoreTimeScale() const { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool v) { _ignoreTimeScale = v; }

    // Looks the curve up; a number outside the 32 kinds leaves no curve.
    void SetEasingFunc(Ease easeType) { _easeFunc = engine::GetEaseFunction(easeType); }
    void AddOnChangedCallback(EaseTypeTweenCallback callback);
    void AddOnCompleteCallback(std::function<void()> callback);

    // --- what a runner drives ---------------------------------------------------------
    // The eased value at floatPercentage to the changed listeners; nothing without a curve
    // or without listeners.
    void TweenValue(float floatPercentage) const;
    bool ValidTarget() const { return _target.has_value(); }
    void Finished() const;
    bool GetIgnoreTimescale() const { return _ignoreTimeScale; }
    float GetDuration() const { return _duration; }

private:
    std::optional<std::vector<EaseTypeTweenCallback>> _target;
    std::optional<std::vector<std::function<void()>>> _completeTarget;
    float _startFloat = 0.0f;
    float _endFloat = 0.0f;
    engine::EaseFunction _easeFunc = nullptr;
    float _duration = 0.0f;
    bool _ignoreTimeScale = false;
};

// One scale state of a bouncy button.
struct EaseData {
    float _endScale = 1.0f;
    Ease _easeType = Ease::EaseOutElastic;
    float _animationTime = 0.25f;

    float endScale() const { return _endScale; }
    void SetEndScale(float v) { _endScale = v; }
    Ease easeType() const { return _easeType; }
    void SetEaseType(Ease v) { _easeType = v; }
    float animationTime() const { return _animationTime; }
    void SetAnimationTime(float v) { _animationTime = v; }

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_endScale", _endScale);
        v.Field("_easeType", _easeType);
        v.Field("_animationTime", _animationTime);
    }

    static const EaseData defaultNormalData;
    static const EaseData defaultHighlightData;
    static const EaseData defaultPressData;
};

// The normal, highlighted and pressed states of a bouncy button.
struct EaseInterpBlock {
    EaseData _normalEase = EaseData::defaultNormalData;
    EaseData _highlightedEase = EaseData::defaultHighlightData;
    EaseData _pressedEase = EaseData::defaultPressData;

    const EaseData& normalEase() const { return _normalEase; }
    void SetNormalEase(const EaseData& v) { _normalEase = v; }
    const EaseData& highlightedEase() const { return _highlightedEase; }
    void SetHighlightedEase(const EaseData& v) { _highlightedEase = v; }
    const EaseData& pressedEase() const { return _pressedEase; }
    void SetPressedEase(const EaseData& v) { _pressedEase = v; }

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_normalEase", _normalEase);
        v.Field("_highlightedEase", _highlightedEase);
        v.Field("_pressedEase", _pressedEase);
    }

    static const EaseInterpBlock defaultCurveBlock;
};

} // namespace Tolvane::UI
