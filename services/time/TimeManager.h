#pragma once
// The process-wide host of waiting routines: routines started here go on when
// whoever asked is disabled or destroyed, and across scene loads. Also calls
// delayed and repeated in real time, frame waits, managed countdown timers,
// and the app's pause, resume and quit moments as events.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "foundation/singletons/Singleton.h"

namespace Tolvane {

class Timer;

class TimeManager : public PersistentSingleton<TimeManager> {
public:
    using Action = std::function<void()>;

    engine::Event<bool> applicationPaused;
    engine::Event<> applicationQuitted;

    // Calls `callAction` after `seconds` of real time.
    static engine::RoutineHandle Invoke(Action callAction, float seconds);
    // After `seconds` of real time, calls `callAction` every `repeatRate` seconds until stopped.
    static engine::RoutineHandle InvokeRepeating(Action callAction, float seconds, float repeatRate);
    static engine::RoutineHandle Start(engine::Routine routine);
    static void Stop(const engine::RoutineHandle& routine);
    // Calls `onCompleteAction` after `frames` frames (at once for 0 or less).
    static engine::RoutineHandle WaitForFrames(int frames, Action onCompleteAction);

    static void AddManagedTimer(Timer* timer);
    static void RemoveManagedTimer(Timer* timer);
    // Drops a dying timer without creating a host.
    static void ForgetManagedTimer(Timer* timer);

    // Whole seconds of unscaled time since the start, or since the last resume.
    int launchedSeconds() const;
    const std::vector<Timer*>& timers() const { return _timers; }

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Timers are plain objects that unregister themselves when they die.
    std::vector<Timer*> _timers;
    float _launchTime = 0.0f;
};

} // namespace Tolvane
