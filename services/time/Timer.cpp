/*
 * Counts a duration down in scaled frame time and runs a callback when the count reaches zero. A
 * new timer is paused, so Start or Resume must come before Update has an effect. Start, Stop and
 * Reset read the public duration afresh; changing it does not alter a count under way.
 */
#include "services/time/Timer.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "services/time/TimeManager.h"

namespace Tolvane {

Timer::Timer(float duration, Callback onComplete, bool useTimeManager)
    : onComplete(std::move(onComplete)), duration(duration), _duration(duration), _timer(duration) {
    if (useTimeManager) TimeManager::AddManagedTimer(this);
}

// A timer that dies while still managed must not be advanced afterwards.
Timer::~Timer() {
    if (destroyedFlag_) *destroyedFlag_ = true;
    TimeManager::ForgetManagedTimer(this);
}

void Timer::Start() {
    _duration = _timer = duration;
    _isPaused = false;
}

void Timer::Stop() {
    _duration = _timer = duration;
    _isPaused = true;
}

void Timer::Reset() { _duration = _timer = duration; }

void Timer::Sample(float factor) {
    const float t = std::clamp(factor, 0.0f, 1.0f);
    // With a duration of 10 and a factor of 0.25 this leaves 7.5.
    _timer = _duration + (0.0f - _duration) * t;
    Update();
}

void Timer::Update() {
    if (_isPaused) return;
    if (_timer <= 0.0f) return;
    _timer -= engine::Time::deltaTime();
    if (_timer > 0.0f) return;
    _timer = 0.0f;
    if (onComplete) {
        // The callback may destroy this timer: run a copy, and touch nothing after it if so.
        bool destroyed = false;
        // The callback may complete this timer again through a nested Update, so the outer call's
        // flag is kept and is marked too if the timer dies.
        bool* outer = std::exchange(destroyedFlag_, &destroyed);
        const Callback callback = onComplete;
        callback();
        if (destroyed) {
            if (outer) *outer = true;
            return;
        }
        destroyedFlag_ = outer;
    }
    _isPaused = true;
}

void Timer::Dispose(bool disposing) {
    if (disposedValue) return;
    if (disposing) TimeManager::RemoveManagedTimer(this);
    disposedValue = true;
}

} // namespace Tolvane
