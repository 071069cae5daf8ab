/*
 * Changes the time scale while a component is enabled and puts it back afterwards. The first two
 * components go through TimeScaleManager; the last two write the engine's scale directly and
 * remember the value to restore themselves.
 */
#include "services/time/TimeScaleComponents.h"

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "services/time/TimeScaleManager.h"

ENGINE_REGISTER_TYPE(ModifyTimeScaleOnEnable, "ModifyTimeScaleOnEnable", engine::Script)
ENGINE_REGISTER_TYPE(SlowMotionOnEnable, "SlowMotionOnEnable", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::TimeScaleOnEnable, "Tolvane.TimeScaleOnEnable", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::TimeScaleEnabler, "Tolvane.TimeScaleEnabler", engine::Script)

using Tolvane::TimeScaleManager;

void ModifyTimeScaleOnEnable::OnEnable() {
    TimeScaleManager::SetTimescale(_timescaleModifier, _priority, _targetTimeScale);
}

// Withdraws the request by the same modifier that OnEnable registered it with.
void ModifyTimeScaleOnEnable::OnDisable() { TimeScaleManager::RemoveTimescale(_timescaleModifier); }

void SlowMotionOnEnable::OnEnable() { routine_ = StartRoutine(SlowMotion()); }

engine::Routine SlowMotionOnEnable::SlowMotion() {
    slowing_ = true;
    TimeScaleManager::SetTimescale(timeSpeed);
    // Waits in real time, so the slowed scale does not stretch the duration.
    co_await engine::WaitForSecondsRealtime(duration);
    slowing_ = false;
    TimeScaleManager::SetTimescale(1.0f);
}

void SlowMotionOnEnable::Restore() {
    // The flag is set only while a slow motion is running, so a finished run, or OnDestroy
    // following OnDisable, does not write the scale again.
    if (!slowing_) return;
    slowing_ = false;
    // Disabling only the script keeps its routines: end this run so it cannot
    // later cut short the next one.
    StopRoutine(routine_);
    TimeScaleManager::SetTimescale(1.0f);
}

void SlowMotionOnEnable::OnDisable() { Restore(); }
void SlowMotionOnEnable::OnDestroy() { Restore(); }

namespace Tolvane {

void TimeScaleOnEnable::OnEnable() {
    // Must be read before the target is written. With a scale of 0.5 and a target of 0, disabling
    // brings back 0.5; with _usePrevTimeScale off, the value already in _lastTimeScale is used
    // instead.
    if (_usePrevTimeScale) _lastTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(_targetTimeScale);
}

void TimeScaleOnEnable::OnDisable() { engine::Time::SetTimeScale(_lastTimeScale); }

// Forces normal speed while enabled: a game frozen at 0 runs at 1, then returns to 0 on disable.
void TimeScaleEnabler::OnEnable() {
    _lastTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(1.0f);
}

void TimeScaleEnabler::OnDisable() { engine::Time::SetTimeScale(_lastTimeScale); }

} // namespace Tolvane
