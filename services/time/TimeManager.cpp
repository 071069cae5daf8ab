/*
 * Runs coroutines and ticks timers on one persistent host object. The delayed, repeating and
 * frame-counted calls each wrap their action in a routine and pass it to Start, whose handle is
 * what Stop later needs. Timers are held as plain pointers, without ownership, and updated once
 * per frame.
 */
#include "services/time/TimeManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/time/Timer.h"

ENGINE_REGISTER_TYPE(Tolvane::TimeManager, "Tolvane.TimeManager", engine::Script)

namespace Tolvane {
namespace {

engine::Routine InvokeRoutine(TimeManager::Action action, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (action) action();
}

// The next wait begins after the action returns. With seconds 2 and repeatRate 0.5 the calls come
// at about 2, 2.5 and 3 s, each slipping to the frame that resumes the routine.
engine::Routine InvokeRepeatingRoutine(TimeManager::Action action, float seconds, float repeatRate) {
    co_await engine::WaitForSecondsRealtime(seconds);
    while (true) {
        if (action) action();
        co_await engine::WaitForSecondsRealtime(repeatRate);
    }
}

engine::Routine WaitForFramesRoutine(int frames, TimeManager::Action action) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    if (action) action();
}

} // namespace

engine::RoutineHandle TimeManager::Start(engine::Routine routine) {
    TimeManager* host = instance();
    // Without a host the routine is dropped and the caller gets an empty handle, which Stop
    // ignores.
    if (!host) return {};
    return host->StartRoutine(std::move(routine));
}

engine::RoutineHandle TimeManager::Invoke(Action callAction, float seconds) {
    return Start(InvokeRoutine(std::move(callAction), seconds));
}

engine::RoutineHandle TimeManager::InvokeRepeating(Action callAction, float seconds, float repeatRate) {
    return Start(InvokeRepeatingRoutine(std::move(callAction), seconds, repeatRate));
}

engine::RoutineHandle TimeManager::WaitForFrames(int frames, Action onCompleteAction) {
    return Start(WaitForFramesRoutine(frames, std::move(onCompleteAction)));
}

void TimeManager::Stop(const engine::RoutineHandle& routine) {
    if (routine.IsEmpty()) return;
    // Reads the stored instance directly, so stopping does not create a host just to find nothing
    // running on it.
    if (TimeManager* host = _instance.Get()) host->StopRoutine(routine);
}

void TimeManager::AddManagedTimer(Timer* timer) {
    TimeManager* host = instance();
    if (!host || !timer) return;
    // A timer is listed once however often it is added, so it cannot tick twice in a frame.
    if (std::find(host->_timers.begin(), host->_timers.end(), timer) == host->_timers.end()) {
        host->_timers.push_back(timer);
    }
}

void TimeManager::RemoveManagedTimer(Timer* timer) {
    TimeManager* host = instance();
    if (!host) return;
    std::erase(host->_timers, timer);
}

void TimeManager::ForgetManagedTimer(Timer* timer) {
    if (TimeManager* host = _instance.Get()) std::erase(host->_timers, timer);
}

int TimeManager::launchedSeconds() const { return static_cast<int>(engine::Time::unscaledTime() - _launchTime); }

void TimeManager::Update() {
    // Timers added during the pass wait for the next frame; removed ones are skipped.
    const std::vector<Timer*> pass = _timers;
    for (Timer* timer : pass) {
        // Looked up in the live list before the pointer is used, because an earlier timer's Update
        // may have removed or destroyed this one.
        if (std::find(_timers.begin(), _timers.end(), timer) == _timers.end()) continue;
        timer->Update();
    }
}

void TimeManager::OnApplicationPause(bool paused) {
    // Raised before the launch time moves, so on resume a listener still reads launchedSeconds as
    // counted from the earlier start.
    applicationPaused.Raise(paused);
    if (!paused) _launchTime = engine::Time::unscaledTime();
}

void TimeManager::OnApplicationQuit() { applicationQuitted.Raise(); }

} // namespace Tolvane
