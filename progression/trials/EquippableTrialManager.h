#pragma once
// One-run trials: the offer the menu asks for at a play press, which record to lend,
// and the count-down that ends a trial after the next completed run.
#include <functional>
#include <map>

#include "engine/core/Event.h"
#include "engine/core/Component.h"
#include "progression/equippables/EquippableType.h"

class BaseEquippableData;

class EquippableTrialManager {
public:
    using Completion = std::function<void()>;

    // The offer panel listens: it opens on the event, keeps the completion and calls it
    // when it closes, whether a trial was granted or not.
    static inline engine::Event<Completion> uiEnabledEvent;

    // Opens the trial offer; with no panel listening the completion runs at once, so a
    // play press always starts its run.
    static void ShowTrialPanel(Completion onComplete);

    // A locked record to offer: of a kind drawn from those not on trial, at least as rare
    // as the kind's selected record; null when the drawn kind has none.
    static BaseEquippableData* GetTriallableEquippable();
    static BaseEquippableData* GetTriallableEquippable(EquippableType type);
    // Lends the record for the next completed run.
    static void TrialEquippable(BaseEquippableData* record);
    // Runs left on the trial of a kind (0 without one).
    static int TrialRunsLeft(EquippableType type);

    static void OnGameStarted() {}
    static void OnGameCompleted();

    // The static set-up: the run-event subscriptions, for the rest of the process.
    static void Init();
    static void ResetForTests();

private:
    static inline bool _initialized = false;
    static inline std::map<EquippableType, int> _trialDurations;
    static inline engine::EventToken _startedToken;
    static inline engine::EventToken _completedToken;
};

// Starts a trialled mount's vehicle at game start.
class TrialEquippableForcer : public engine::Script {
public:
    // What starts the vehicle. The run leaves it unset: a trialled mount is the active one,
    // and the run's mount applier rides it from the start, so no bike is started beside it.
    static inline void (*doBike)() = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventToken _token;
};
