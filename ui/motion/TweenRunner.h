#pragma once
// Runs one ease tween at a time on a host component, one step a frame, in real or
// scaled time. Starting a tween stops the one before it (without its last value or
// its end); the engine stops it too when the host's object is deactivated or destroyed.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "ui/motion/EaseTypeTween.h"

namespace Tolvane::UI {

class TweenRunner {
public:
    void Init(engine::Script* host) { host_ = host; }
    // Without a host: a warning and nothing else. On an inactive host: the end value
    // at once and no completion. Otherwise the first step runs within this call, so a
    // tween of duration 0 ends before it returns.
    void StartTween(const EaseTypeTween& tween);
    void StopTween();
    bool isRunning() const { return routine_.IsRunning(); }

private:
    static engine::Routine Run(EaseTypeTween tween);
    engine::Ref<engine::Script> host_;
    engine::RoutineHandle routine_;
};

} // namespace Tolvane::UI
