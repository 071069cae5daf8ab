/*
 * Sets the engine's time scale by two routes: ticketed requests, which enter a priority queue
 * whose winner is applied, and a direct value that skips the queue. Both end in Apply, which
 * scales the physics step and the maximum frame time along with it. One State, created on first
 * use, holds the queue, the base values and a modifier that never reaches the engine. A direct
 * value lasts until the next ticketed change applies the winner again.
 */
#include "services/time/TimeScaleManager.h"

#include <memory>

#include "engine/core/Time.h"
#include "services/game/GameManager.h"

namespace Tolvane {

struct TimeScaleManager::State {
    // Negating the item ranks the smaller scale higher among equal priorities: 0.2 gives -0.2,
    // which beats the -0.5 of 0.5.
    TicketPriorityQueue<float> timeScaleQueue{1.0f, [](const PriorityPair<float>& p) { return -p.item; }};
    float initialFixedTimeStep = 0.02f;
    float initialMaximumDeltaTime = 0.3333333f;
    float timeScaleModifier = 1.0f;
};

namespace {
std::unique_ptr<TimeScaleManager::State>& Storage() {
    static std::unique_ptr<TimeScaleManager::State> state;
    return state;
}
} // namespace

// The base values are read once, before Apply first writes to the engine. Read later, they would
// already be scaled, and each Apply would scale them again.
TimeScaleManager::State& TimeScaleManager::Setup() {
    auto& state = Storage();
    if (!state) {
        state = std::make_unique<State>();
        state->initialFixedTimeStep = engine::Time::fixedDeltaTime();
        state->initialMaximumDeltaTime = engine::Time::maximumDeltaTime();
    }
    return *state;
}

void TimeScaleManager::Apply(float value) {
    State& s = Setup();
    // While the game is paused only a stop is applied: a slow motion ending or a
    // request made meanwhile must not set the paused run going. Resuming lifts the
    // pause flag first.
    if (GameManager::isGamePaused && value != 0.0f) return;
    engine::Time::SetTimeScale(value);
    // Always computed from the recorded base, so repeated calls do not add up: a base step of 0.02
    // at scale 0.5 gives 0.01.
    engine::Time::SetFixedDeltaTime(s.initialFixedTimeStep * value);
    engine::Time::SetMaximumDeltaTime(s.initialMaximumDeltaTime * value);
}

void TimeScaleManager::SetTimescale(int& identifier, float priority, float timescale) {
    State& s = Setup();
    identifier = s.timeScaleQueue.Add(identifier, priority, timescale);
    // Applies the queue's winner, not the scale just passed in, so a request that is outranked
    // leaves the winner in force.
    Apply(s.timeScaleQueue.value());
}

void TimeScaleManager::RemoveTimescale(int& identifier) {
    State& s = Setup();
    identifier = s.timeScaleQueue.Remove(identifier);
    Apply(s.timeScaleQueue.value());
}

void TimeScaleManager::ResetTimescale() { Setup().timeScaleQueue.Reset(); }

void TimeScaleManager::SetTimescale(float newTimescale) { Apply(newTimescale); }

void TimeScaleManager::SetTimescaleModifier(float value) { Setup().timeScaleModifier = value; }
float TimeScaleManager::timeScaleModifier() { return Setup().timeScaleModifier; }

float TimeScaleManager::timeScale() { return engine::Time::timeScale(); }
// A scale of 0.5 with a modifier of 2 reads as 1, while the engine keeps running at 0.5.
float TimeScaleManager::modifiedTimeScale() { return timeScale() * timeScaleModifier(); }
float TimeScaleManager::scaledDeltaTime() { return engine::Time::deltaTime(); }
float TimeScaleManager::unscaledDeltaTime() { return engine::Time::unscaledDeltaTime(); }
float TimeScaleManager::modifiedDeltaTime() { return scaledDeltaTime() * timeScaleModifier(); }
float TimeScaleManager::modifiedUnscaledDeltaTime() { return unscaledDeltaTime() * timeScaleModifier(); }
float TimeScaleManager::scaledFixedDeltaTime() { return engine::Time::fixedDeltaTime(); }
float TimeScaleManager::unscaledFixedDeltaTime() { return engine::Time::fixedUnscaledDeltaTime(); }
float TimeScaleManager::modifiedFixedDeltaTime() { return scaledFixedDeltaTime() * timeScaleModifier(); }
float TimeScaleManager::modifiedUnscaledFixedDeltaTime() { return unscaledFixedDeltaTime() * timeScaleModifier(); }

float TimeScaleManager::initialFixedTimeStep() { return Setup().initialFixedTimeStep; }
float TimeScaleManager::initialMaximumDeltaTime() { return Setup().initialMaximumDeltaTime; }
float TimeScaleManager::requestedTimeScale() { return Setup().timeScaleQueue.value(); }

void TimeScaleManager::ResetForTests() { Storage().reset(); }

} // namespace Tolvane
