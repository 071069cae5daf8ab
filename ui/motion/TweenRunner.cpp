/*
 * Drives a tween from a routine on the host component, feeding it progress up to 1 and holding one
 * routine handle at a time.
 */
#include "ui/motion/TweenRunner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Tolvane::UI {

namespace {
// Frame times are floats: a tween counts as ended this close to its duration.
constexpr double TIME_TOLERANCE = 1e-6;
} // namespace

void TweenRunner::StartTween(const EaseTypeTween& tween) {
    engine::Script* host = host_.Get();
    if (!host) {
        engine::Log::Warning("[TweenRunner] StartTween - no host component to run the tween on");
        return;
    }
    StopTween();
    if (!host->gameObject()->activeInHierarchy()) {
        tween.TweenValue(1.0f);
        return;
    }
    routine_ = host->StartRoutine(Run(tween));
}

void TweenRunner::StopTween() {
    if (engine::Script* host = host_.Get()) host->StopRoutine(routine_);
    routine_ = {};
}

// Takes the tween by value because the routine lives on after StartTween's caller may have dropped
// its own.
engine::Routine TweenRunner::Run(EaseTypeTween tween) {
    if (!tween.ValidTarget()) co_return;
    const double duration = tween.GetDuration();
    double elapsed = 0.0;
    while (elapsed < duration - TIME_TOLERANCE) {
        // Time is added before the value: 0.1 s frames over 0.3 s give about 0.33, 0.67, 1, and
        // Finished follows a frame later.
        elapsed += tween.GetIgnoreTimescale() ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        tween.TweenValue(static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0)));
        co_yield nullptr;
    }
    tween.TweenValue(1.0f);
    tween.Finished();
}

} // namespace Tolvane::UI
