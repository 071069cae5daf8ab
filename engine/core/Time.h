#pragma once
// Frame time: scaled and unscaled time and deltas, the fixed step, the maximum
// frame time, the time scale, frame count and time since the last scene load.
// The real clock is injected: the window uses the system clock, tests and
// headless runs a manual one.
#include <memory>

namespace engine {

// Real seconds since some fixed origin.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Now() const = 0;
};

class ManualClock final : public IClock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

private:
    double now_ = 0.0;
};

class SystemClock final : public IClock {
public:
    double Now() const override;
};

class Time {
public:
    static float time();      // scaled seconds since start (fixed time inside a fixed step)
    static float deltaTime(); // scaled frame time (the fixed step inside a fixed step)
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();                // the unscaled fixed step setting
    static void SetFixedDeltaTime(float seconds); // 0 (or less): no fixed steps
    static float fixedUnscaledDeltaTime();
    static float maximumDeltaTime();
    // Caps the unscaled frame delta; 0 (or less) means no cap.
    static void SetMaximumDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale); // negative and NaN values clamp to 0
    static int frameCount();
    static float timeSinceLevelLoad();
    static bool inFixedTimeStep();
    // How far the frame's scaled time has gone past the last fixed step, as a share
    // of the step in [0, 1): what drawing interpolates between physics poses by.
    static float fixedStepFraction();
    // Double-precision forms, for measuring waits over long sessions.
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static double realtimeSinceStartupAsDouble();

    // --- driven by the frame loop -------------------------------------------------
    // Installs the real clock (null: a new ManualClock); real time since
    // startup counts from this call.
    static void SetClock(std::shared_ptr<IClock> clock);
    static IClock& clock();
    // Resets every value (process start, tests); keeps the installed clock
    // and counts real time from its present reading.
    static void ResetForTests();
    // Starts a frame: reads the clock, computes the deltas (capped by the
    // maximum frame time) and returns how many fixed steps to run (0 while the
    // time scale or fixed step is 0; capped per frame, the excess dropped).
    // The first frame's delta is the real time since SetClock/ResetForTests
    // (or DiscardElapsed), capped like any other.
    static int BeginFrame();
    static void BeginFixedStep();
    static void EndFixedStep();
    static void EndFrame();
    static void MarkSceneLoaded();
    // Forgets the real time that passed since the last frame (after a long
    // load or a return from the background), so the next frame's delta counts
    // from now.
    static void DiscardElapsed();

    static constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;
};

} // namespace engine
