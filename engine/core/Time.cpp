/*
 * Turns clock readings into frame times and a number of fixed steps, all held in one process-wide
 * TimeState without a lock. BeginFrame reads the clock, advances unscaled and scaled time, and
 * feeds the scaled delta into an accumulator from which whole steps are taken. Those steps are
 * already paid for when it returns, so the frame loop must run BeginFixedStep and EndFixedStep
 * once for each. While a step is open, time() and deltaTime() answer with the fixed values instead
 * of the frame's.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

constexpr float DEFAULT_FIXED_STEP = 0.02f;
constexpr float DEFAULT_MAXIMUM_DELTA = 0.3333f;
// Clock differences of exact multiples of the step come out a hair short.
constexpr double STEP_EPSILON = 1e-9;

struct TimeState {
    std::shared_ptr<IClock> clock = std::make_shared<ManualClock>();
    double origin = 0.0;      // clock reading at SetClock / reset
    double lastReading = 0.0; // clock reading at the last frame start
    double time = 0.0;
    double delta = 0.0;
    double unscaledTime = 0.0;
    double unscaledDelta = 0.0;
    double fixedTime = 0.0;
    double accumulator = 0.0; // scaled seconds not yet covered by fixed steps
    double levelLoadTime = 0.0;
    float fixedStep = DEFAULT_FIXED_STEP;
    float maximumDelta = DEFAULT_MAXIMUM_DELTA;
    float timeScale = 1.0f;
    int frameCount = 0;
    bool inFixedStep = false;
};

// Built on first use, so Time also works when called from another file's static initialisation.
TimeState& State() {
    static TimeState state;
    return state;
}

// Non-negative and finite, else 0.
float Sanitize(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }

} // namespace

double SystemClock::Now() const {
    using namespace std::chrono;
    // The steady clock is not moved by changes to the system date. Its epoch is arbitrary, so only
    // differences between readings mean anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() {
    const TimeState& s = State();
    return s.inFixedStep ? s.fixedTime : s.time;
}
float Time::deltaTime() {
    const TimeState& s = State();
    return s.inFixedStep ? s.fixedStep : static_cast<float>(s.delta);
}
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
double Time::unscaledTimeAsDouble() { return State().unscaledTime; }
float Time::unscaledDeltaTime() { return static_cast<float>(State().unscaledDelta); }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
double Time::realtimeSinceStartupAsDouble() {
    const TimeState& s = State();
    // Reads the clock at each call, so the value moves on within a frame, unlike unscaledTime. The
    // lower bound covers a clock set back behind the origin, as ManualClock::Set can do.
    return std::max(0.0, s.clock->Now() - s.origin);
}
float Time::fixedDeltaTime() { return State().fixedStep; }
void Time::SetFixedDeltaTime(float seconds) { State().fixedStep = Sanitize(seconds); }
// Real seconds that one step spans: a step of 0.02 at time scale 0.5 takes 0.04. At scale 0 the
// plain step is returned, which avoids dividing by zero.
float Time::fixedUnscaledDeltaTime() {
    const TimeState& s = State();
    return s.timeScale > 0.0f ? s.fixedStep / s.timeScale : s.fixedStep;
}
float Time::maximumDeltaTime() { return State().maximumDelta; }
// Infinity is sanitized to 0 as well, which BeginFrame reads as no cap.
void Time::SetMaximumDeltaTime(float seconds) { State().maximumDelta = Sanitize(seconds); }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = Sanitize(scale); }
int Time::frameCount() { return State().frameCount; }
float Time::timeSinceLevelLoad() { return static_cast<float>(timeAsDouble() - State().levelLoadTime); }
bool Time::inFixedTimeStep() { return State().inFixedStep; }

void Time::SetClock(std::shared_ptr<IClock> clock) {
    TimeState& s = State();
    s.clock = clock ? std::move(clock) : std::make_shared<ManualClock>();
    // Two clocks need not share an origin, so lastReading has to restart too, or the next delta
    // would mix their readings.
    s.origin = s.lastReading = s.clock->Now();
}

IClock& Time::clock() { return *State().clock; }

void Time::ResetForTests() {
    TimeState& s = State();
    // Taken out first, because assigning a fresh TimeState would replace the installed clock with
    // a new ManualClock.
    std::shared_ptr<IClock> clock = std::move(s.clock);
    s = TimeState{};
    SetClock(std::move(clock));
}

// The accumulator, the time totals and the origin stay as they are, so realtimeSinceStartup still
// includes the discarded span.
void Time::DiscardElapsed() {
    TimeState& s = State();
    s.lastReading = s.clock->Now();
}

int Time::BeginFrame() {
    TimeState& s = State();
    s.inFixedStep = false;
    const double now = s.clock->Now();
    // A clock that ran backwards gives a delta of 0 rather than a negative one.
    const double real = std::max(0.0, now - s.lastReading);
    s.lastReading = now;

    // A maximum of 0 (what scaling it by a time scale of 0 gives) means no cap:
    // capping at 0 would freeze unscaled time.
    const double unscaled = s.maximumDelta > 0.0f ? std::min(real, static_cast<double>(s.maximumDelta)) : real;
    s.unscaledDelta = unscaled;
    s.unscaledTime += unscaled;
    s.delta = unscaled * s.timeScale;
    s.time += s.delta;
    ++s.frameCount;

    // This frame's delta is not added to the accumulator here. The remainder from earlier frames
    // is kept, so stepping resumes from it later.
    if (s.timeScale <= 0.0f || s.fixedStep <= 0.0f) {
        s.fixedTime = s.time - s.accumulator;
        return 0;
    }
    const double step = s.fixedStep;
    s.accumulator += s.delta;
    // With a step of 0.02 and 0.3333 accumulated, 16 steps are wanted but 8 run. That leaves
    // 0.1733, which the fmod below cuts to 0.0133, so the other 8 steps are never made up.
    double wanted = std::floor((s.accumulator + STEP_EPSILON) / step);
    int steps = static_cast<int>(std::min(wanted, static_cast<double>(MAX_FIXED_STEPS_PER_FRAME)));
    s.accumulator -= steps * step;
    if (wanted > steps) {
        // Too far behind: run the cap and drop the whole steps left over.
        s.accumulator = std::fmod(s.accumulator, step);
    }
    // STEP_EPSILON may grant a step slightly before it is fully covered, leaving a tiny negative
    // remainder that is cleared here.
    if (s.accumulator < STEP_EPSILON) s.accumulator = 0.0;
    // Fixed time runs from here up to (time - accumulator) over the steps.
    s.fixedTime = s.time - s.accumulator - steps * step;
    return steps;
}

float Time::fixedStepFraction() {
    const TimeState& s = State();
    if (!(s.fixedStep > 0.0f)) return 0.0f;
    return static_cast<float>(std::clamp(s.accumulator / s.fixedStep, 0.0, 1.0));
}

void Time::BeginFixedStep() {
    TimeState& s = State();
    // Advanced before the step's work, so scripts see the time at the end of their step.
    s.fixedTime += s.fixedStep;
    s.inFixedStep = true;
}

void Time::EndFixedStep() { State().inFixedStep = false; }

// Clears the flag again in case a step was left open, so time() goes back to frame time.
void Time::EndFrame() { State().inFixedStep = false; }

void Time::MarkSceneLoaded() { State().levelLoadTime = State().time; }

} // namespace engine
