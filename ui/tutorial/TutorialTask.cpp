/*
 * Runs the life of one task: initialise, start, update each frame, then complete or fail. Start
 * drives the sequence, and DoComplete is the common end for triggers, the skip state and the
 * time-out; it may put itself off until the minimum time has passed. Derived kinds override the
 * virtual methods and call these versions for the shared bookkeeping.
 */
#include "ui/tutorial/TutorialTask.h"

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "services/state/StateManager.h"
#include "ui/tutorial/TutorialManager.h"

ENGINE_REGISTER_TYPE(Tolvane::TutorialTask, "Tolvane.TutorialTask", engine::Script, ENGINE_METHOD(DoComplete),
                     ENGINE_EVENT(completed), ENGINE_EVENT(failed))

namespace Tolvane {

void TutorialTask::VisitFields(engine::FieldVisitor& v) {
    v.Field("skipState", skipState);
    v.Field("completeTrigger", completeTrigger);
    v.Field("timeoutSeconds", timeoutSeconds);
    v.Field("completeTutorialIfTimeout", completeTutorialIfTimeout);
    v.Field("minEnabledSeconds", minEnabledSeconds);
}

std::string TutorialTask::LogPrefix() const {
    const engine::TypeInfo* t = engine::TypeRegistry::Of(*this);
    return gameObject()->name + ":" + (t ? t->shortName() : std::string("TutorialTask"));
}

void TutorialTask::Start() {
    // Init, DoStart and DoFail can end the step and destroy this task, so the Ref is asked before
    // members are read again.
    engine::Ref<TutorialTask> self(this);
    if (!Init()) {
        if (TutorialTask* s = self.Get()) s->DoFail();
        return;
    }
    if (!self.Get() || isCompleted) return;
    DoStart();
    if (!self.Get() || isCompleted) return;
    const bool skip = skipState != StateManagement::State::None && StateManagement::StateManager::Compare(skipState);
    if (skip || completeTrigger == TutoriaCompletelTrigger::OnStart) DoComplete();
}

void TutorialTask::Update() {
    if (isStarted && !isCompleted) DoUpdate();
}

bool TutorialTask::DoStart() {
    // Derived kinds stop on this false, so a second start has no effect.
    if (isStarted) return false;
    isStarted = true;
    startedTime = engine::Time::realtimeSinceStartup();
    if (timeoutSeconds > 0) StartRoutine(TimeoutRoutine());
    return true;
}

engine::Routine TutorialTask::TimeoutRoutine() {
    co_await engine::WaitForSecondsRealtime(timeoutSeconds);
    DoComplete();
    if (completeTutorialIfTimeout && TutorialManager::currentTutorial()) TutorialManager::CompleteCurrentTutorial(true);
}

engine::Routine TutorialTask::DeferredComplete(float wait) {
    co_await engine::WaitForSecondsRealtime(wait);
    DoComplete();
}

void TutorialTask::DoComplete() {
    if (isCompleted) return;
    const float now = engine::Time::realtimeSinceStartup();
    if (minEnabledSeconds > 0 && now < startedTime + minEnabledSeconds) {
        // Started at 10 with a minimum of 3, a call at 11 waits 2 more seconds and tries again.
        // isCompleted stays false meanwhile, so the task goes on updating.
        StartRoutine(DeferredComplete(startedTime + minEnabledSeconds - now));
        return;
    }
    // Set before the event is raised, so a listener that calls back finds the task finished.
    isCompleted = true;
    SetEnabled(false);
    completed.Raise();
}

// A failure does not wait for minEnabledSeconds.
void TutorialTask::DoFail() {
    isCompleted = true;
    SetEnabled(false);
    failed.Raise();
}

void TutorialTask::ReceiveCompleteTrigger(TutoriaCompletelTrigger trigger) {
    if (trigger == completeTrigger) DoComplete();
}

} // namespace Tolvane
