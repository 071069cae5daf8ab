#pragma once
// Arbitrates the engine's time scale: requests under tickets with a priority,
// the highest priority winning (the smallest scale among equals). The winner
// is applied, with the physics step and maximum frame time scaled from their
// values at set-up, whenever a request is made or withdrawn.
#include "foundation/collections/TicketPriorityQueue.h"
#include "services/time/Priority.h"

namespace Tolvane {

class TimeScaleManager {
public:
    // Ticketed requests: `identifier` starts at -1 and holds the ticket after.
    static void SetTimescale(int& identifier, Priority priority, float timescale) {
        SetTimescale(identifier, static_cast<float>(priority), timescale);
    }
    static void SetTimescale(int& identifier, float priority, float timescale);
    static void RemoveTimescale(int& identifier);
    // Drops every request; applies nothing until the next request or withdrawal.
    static void ResetTimescale();

    // Direct setter, outside the queue.
    static void SetTimescale(float newTimescale);

    static void SetTimescaleModifier(float value);
    static float timeScaleModifier();

    static float timeScale();
    static float modifiedTimeScale();
    static float scaledDeltaTime();
    static float unscaledDeltaTime();
    static float modifiedDeltaTime();
    static float modifiedUnscaledDeltaTime();
    static float scaledFixedDeltaTime();
    static float unscaledFixedDeltaTime();
    static float modifiedFixedDeltaTime();
    static float modifiedUnscaledFixedDeltaTime();

    static float initialFixedTimeStep();
    static float initialMaximumDeltaTime();
    // The queue's current winner (1 with no request).
    static float requestedTimeScale();

    // Forgets the set-up, so the next use records the engine's values again (tests).
    static void ResetForTests();

    struct State;

private:
    static State& Setup();
    static void Apply(float value);
};

} // namespace Tolvane
