/*
 * Ends a step once its tasks have reported in, then passes control to the next step or closes the
 * tutorial. Awake subscribes to the tasks on the same object, and Start makes the step current.
 * Completions are counted until the total is reached, while one failure ends the step at once;
 * both lead to Complete, which resets the tasks, reports the step number, activates the successor
 * and destroys its own object. The calls made there can destroy the step early, so a Ref is
 * checked before members are used again.
 */
#include "ui/tutorial/TutorialStep.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/TutorialPanel.h"
#include "ui/tutorial/TutorialTask.h"

ENGINE_REGISTER_TYPE(Tolvane::TutorialStep, "Tolvane.TutorialStep", engine::Script, ENGINE_METHOD(Complete),
                     ENGINE_METHOD(Activate), ENGINE_EVENT(completed))
ENGINE_REGISTER_TYPE(Tolvane::TutorialCompleteStepTrigger, "Tolvane.TutorialCompleteStepTrigger",
                     Tolvane::EventTrigger)

namespace Tolvane {

void TutorialStep::Awake() {
    tasks.clear();
    for (TutorialTask* task : gameObject()->GetComponents<TutorialTask>()) {
        tasks.emplace_back(task);
        engine::Ref<TutorialStep> self(this);
        Track(task->completed.Subscribe([self] {
            if (TutorialStep* s = self.Get()) s->OnStepComplete();
        }));
        Track(task->failed.Subscribe([self] {
            if (TutorialStep* s = self.Get()) s->OnStepFail();
        }));
    }
    // With two tasks the second completion ends the step. Without tasks nothing calls
    // OnStepComplete, so such a step waits for a direct call to Complete.
    _assistantCount = static_cast<int>(tasks.size());
}

void TutorialStep::Start() {
    currentFrame_ = engine::Time::frameCount();
    TutorialManager::SetCurrentTutorialStep(this);
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (!_sceneName.empty() && (!active || active->name != _sceneName)) engine::SceneManager::LoadScene(_sceneName);
}

// A Start in frame 10 gives false during frame 10 and true from frame 11; before Start the -1
// keeps it false.
bool TutorialStep::isCurrentBeforeThisFrame() const {
    return currentFrame_ >= 0 && currentFrame_ < engine::Time::frameCount();
}

void TutorialStep::Update() {
    // A release in the frame in which this step took over belongs to the step before.
    if (engine::Input::PrimaryPointerUp() && isCurrentBeforeThisFrame())
        TutorialManager::FireCompleteTrigger(TutoriaCompletelTrigger::OnClick);
}

void TutorialStep::Activate() {
    if (engine::GameObject* go = gameObject()) go->SetActive(true);
}

void TutorialStep::OnStepComplete() {
    ++_completedCount;
    if (_completedCount >= _assistantCount) Complete();
}

void TutorialStep::OnStepFail() { Complete(); }

void TutorialStep::StartTask(int index) {
    if (index < 0) index = 0;
    if (index < static_cast<int>(tasks.size()))
        if (TutorialTask* task = tasks[static_cast<std::size_t>(index)].Get()) {
            task->DoStart();
            return;
        }
    engine::Log::Error("TutorialStep:StartTask - Task {0} does not exist", index);
}

void TutorialStep::CompleteTask(int index) {
    if (index < 0) index = 0;
    if (index < static_cast<int>(tasks.size()))
        if (TutorialTask* task = tasks[static_cast<std::size_t>(index)].Get()) {
            task->DoComplete();
            return;
        }
    engine::Log::Error("TutorialStep:CompleteTask - Task {0} does not exist", index);
}

void TutorialStep::ResetTasks() {
    if (tasksReset_) return;
    tasksReset_ = true;
    // The flag is already set, so a Reset that leads back here does nothing, and the copy keeps
    // the loop valid if the list changes meanwhile.
    const std::vector<engine::Ref<TutorialTask>> list = tasks;
    for (const auto& ref : list)
        if (TutorialTask* task = ref.Get()) task->Reset();
}

void TutorialStep::Complete() {
    // A step completes once: a late completion of one of its tasks changes nothing.
    if (completing_) return;
    completing_ = true;
    engine::Ref<TutorialStep> self(this);
    ResetTasks();
    if (Tutorial* t = TutorialManager::currentTutorial()) {
        // The counter is static and runs on across steps: the first reports 1, the next 2, until
        // ResetStepNumber.
        TutorialManager::AnalyticsTutorialStep(t->id, _stepNumber);
        ++_stepNumber;
    }
    if (TutorialStep* next = _nextStep.Get()) {
        next->Activate();
    } else if (TutorialManager::currentTutorial()) {
        TutorialManager::CompleteCurrentTutorial(true);
        UI::TutorialPanel::DestroyInstance();
    } else {
        UI::TutorialPanel::DestroyInstance();
    }
    TutorialStep* s = self.Get();
    if (!s) return;
    s->completed.Raise();
    // Listeners of completed may have destroyed the step, hence the second look.
    if ((s = self.Get())) engine::Destroy(s->gameObject());
}

void TutorialCompleteStepTrigger::CallEvent() { TutorialManager::CompleteManualSteps(); }

} // namespace Tolvane
