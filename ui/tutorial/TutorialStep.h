#pragma once
// TutorialStep: one step of a running tutorial, on a child of the tutorial's instance
// with its tasks beside it. It becomes the current step when it starts, completes
// when all its tasks completed or one failed, and then hands over to the next step
// (or ends the tutorial). TutorialCompleteStepTrigger: an event trigger that completes
// the current step's tasks that wait for a manual trigger.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/FieldVisitor.h"
#include "foundation/events/EventTrigger.h"

namespace Tolvane {

class TutorialTask;

class TutorialStep : public engine::Script {
public:
    static inline int _stepNumber = 1;

    engine::Event<> completed;
    std::vector<engine::Ref<TutorialTask>> tasks;
    engine::Ref<TutorialStep> _nextStep;
    std::string _sceneName;
    int _assistantCount = 0;
    int _completedCount = 0;

    TutorialStep* nextStep() const { return _nextStep.Get(); }
    // Whether the step has become current in an earlier frame than this one.
    bool isCurrentBeforeThisFrame() const;
    bool isComplete() const { return completing_; }

    void Activate();
    void OnStepComplete();
    void OnStepFail();
    void StartTask(int index);
    void CompleteTask(int index);
    void Complete();
    // Resets every task once (later calls do nothing), so every ending of a tutorial
    // can put the scene back before the overlay goes.
    void ResetTasks();
    static void ResetStepNumber() { _stepNumber = 1; }

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_nextStep", _nextStep);
        v.Field("_sceneName", _sceneName);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool completing_ = false;
    bool tasksReset_ = false;
    int currentFrame_ = -1;
};

class TutorialCompleteStepTrigger : public EventTrigger {
public:
    void CallEvent() override;
};

} // namespace Tolvane
