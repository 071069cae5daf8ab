#pragma once
// TutorialValidator: the scene component through which game code decides when a
// tutorial may start and hears when it starts and ends. Game code derives one per
// tutorial that needs a start condition; the base allows every start and ignores
// both hooks. The base itself is never placed (its constructor is protected).
#include "engine/core/Component.h"

namespace Tolvane {

class TutorialValidator : public engine::Script {
public:
    // May the tutorial start now; asked once a second by the trigger check.
    virtual bool IsValidated() { return true; }
    // Does a returning player already know this tutorial.
    virtual bool IsCompletedForReturnPlayer() { return false; }
    // After the tutorial's instance is made.
    virtual void OnTutorialStart() {}
    // When the runner completes the tutorial (a natural end, an abort or a time-out ending).
    virtual void OnTutorialComplete() {}

protected:
    TutorialValidator() = default;
};

// The sample validator: always ready, and logs its start and end.
class DemoTutorialValidator : public TutorialValidator {
public:
    void OnTutorialStart() override;
    void OnTutorialComplete() override;
};

} // namespace Tolvane
