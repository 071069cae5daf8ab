#pragma once
// A countdown in scaled time with pause, restart and a completion callback.
// It advances when its owner calls Update once a frame, or by itself when it
// is registered with TimeManager.
#include <functional>

namespace Tolvane {

class Timer {
public:
    using Callback = std::function<void()>;

    Timer(float duration, Callback onComplete = nullptr, bool useTimeManager = false);
    virtual ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void Start();
    void Stop();
    void Reset();
    void Pause() { _isPaused = true; }
    void Resume() { _isPaused = false; }
    void TogglePaused() { _isPaused = !_isPaused; }
    void TogglePaused(bool isPaused) { _isPaused = isPaused; }
    void SetOnCompleteCallback(Callback callback) { onComplete = std::move(callback); }
    // Moves the count to `factor` (0..1) of the way through, then updates.
    void Sample(float factor);
    void Update();

    virtual void Dispose() { Dispose(true); }

    float initialDuration() const { return _duration; }
    float timeLeft() const { return _timer; }
    float elapsedTime() const { return _duration - _timer; }
    bool isPaused() const { return _isPaused; }
    bool isDisposed() const { return disposedValue; }

    Callback onComplete;
    float duration = 0.0f;

protected:
    virtual void Dispose(bool disposing);

private:
    float _duration = 0.0f;
    float _timer = 0.0f;
    bool _isPaused = true;
    bool disposedValue = false;
    // Set while the completion callback runs; the destructor marks it.
    bool* destroyedFlag_ = nullptr;
};

} // namespace Tolvane
