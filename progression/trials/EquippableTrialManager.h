#pragma once
// One-run trials: the offer the menu asks for at a play press, which record to lend,
// and the count-down that ends a trial after the next completed run.
#include <functional>
#include <map>

#include "engine/core/Event.h"

class BaseEquippableData;
enum class EquippableType;

class EquippableTrialManager {
public:
    using Completion = std::function<void()>;

    // The offer panel listens: it opens on the event, keeps the completion and calls it
    // when it closes, whether a trial was granted or not.
    static inline engine::Event<Completion> uiEnabledEvent;

    // Opens the trial offer; with no panel listening the completion runs at once, so a
    // play press always starts its run.
    static void ShowTrialPanel(Completion onComplete);

    static void Init();
    static void ResetForTests();

private:
    static inline bool _initialized = false;
};
