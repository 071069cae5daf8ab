#pragma once
// TutorialTask: the base of every task kind. A task starts when its step is switched
// on (Init, then DoStart), works each frame while running, and completes once: by its
// kind's rule, its complete trigger, its skip state or its time-out. A failed Init
// fails the task, which completes its step at once. Reset undoes what the task did in
// the scene when its step completes.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/data/Enum.h"
#include "engine/data/FieldVisitor.h"
#include "services/state/State.h"

namespace Tolvane {

enum class TutoriaCompletelTrigger : std::int32_t { Auto = 0, Manual = 1, OnStart = 2, OnClick = 3 };
ENGINE_ENUM(TutoriaCompletelTrigger, "Tolvane.TutoriaCompletelTrigger", Auto, Manual, OnStart, OnClick)

class TutorialTask : public engine::Script {
public:
    engine::Event<> completed;
    engine::Event<> failed;
    StateManagement::State skipState = StateManagement::State::None;
    TutoriaCompletelTrigger completeTrigger = TutoriaCompletelTrigger::Auto;
    float timeoutSeconds = 0.0f;
    bool completeTutorialIfTimeout = false;
    float minEnabledSeconds = 0.0f;
    bool isStarted = false;
    bool isCompleted = false;
    float startedTime = 0.0f;

    virtual bool Init() { return true; }
    virtual bool DoStart();
    virtual void DoComplete();
    virtual void ReceiveCompleteTrigger(TutoriaCompletelTrigger trigger);
    virtual void Reset() {}

    void VisitFields(engine::FieldVisitor& v);

protected:
    void Start() override;
    void Update() override;
    virtual void DoUpdate() {}
    virtual void DoFail();
    // "{name}:{type}" for the kinds' error messages.
    std::string LogPrefix() const;

private:
    engine::Routine TimeoutRoutine();
    engine::Routine DeferredComplete(float wait);
};

} // namespace Tolvane
