/*
 * Carries one tutorial record from its start condition to its stored completion flag.
 * isValidated() decides whether it may start, StartTutorial() makes and activates a copy of the
 * template, and the step and task calls are then passed on to currentStep. That reference is set
 * from outside through SetCurrentStep(), so until then those calls only log an error. The
 * completion flag lives in PlayerPrefs under a key built from the id, so changing an id loses the
 * stored progress.
 */
#include "ui/tutorial/Tutorial.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "services/state/StateManager.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/TutorialStep.h"
#include "ui/tutorial/TutorialValidator.h"

ENGINE_REGISTER_TYPE(Tolvane::TutorialSettings, "Tolvane.TutorialSettings", engine::DataAsset)

namespace Tolvane {

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
} // namespace

void Tutorial::VisitFields(engine::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("triggerCondition", triggerCondition);
    v.Field("checkStateMask", checkStateMask);
    v.Field("validator", validatorType);
    v.Field("sceneName", sceneName);
    v.Field("prefab", prefab);
    v.Field("isCore", isCore);
    v.Field("resetOnComplete", resetOnComplete);
    v.Field("setCompleteCondition", setCompleteCondition);
    v.Field("isEnabled", isEnabled);
}

bool Tutorial::isRunning() const { return tutorialGO.Get() && currentStep.Get(); }

bool Tutorial::isCompleted() const {
    // A disabled tutorial counts as completed whatever is stored, so it is never started and does
    // not hold up the checks for all tutorials being done.
    if (!isEnabled) return true;
    return engine::PlayerPrefs::GetInt(prefsKey(), 0) != 0;
}

// Clearing removes the key instead of storing 0; isCompleted() reads a missing key as 0, so both
// mean not completed.
void Tutorial::SetCompleted(bool done) {
    if (done)
        engine::PlayerPrefs::SetInt(prefsKey(), 1);
    else
        engine::PlayerPrefs::DeleteKey(prefsKey());
}

TutorialValidator* Tutorial::GetValidator() {
    // A found validator is kept and reused until it is destroyed, for example with its scene;
    // after that the search by type name runs again.
    if (TutorialValidator* v = validator.Get(); v && !v->isBeingDestroyed()) return v;
    validator.Reset();
    if (validatorType.empty()) return nullptr;
    const engine::TypeInfo* wanted = engine::TypeRegistry::Find(validatorType);
    if (!wanted) return nullptr;
    for (TutorialValidator* candidate : engine::FindObjectsOfType<TutorialValidator>(true)) {
        const engine::TypeInfo* t = engine::TypeRegistry::Of(*candidate);
        if (t == wanted && !candidate->isBeingDestroyed()) {
            validator = candidate;
            return candidate;
        }
    }
    return nullptr;
}

bool Tutorial::isValidated() {
    if (isCompleted()) return false;
    switch (triggerCondition) {
    case TriggerCondition::AlwaysTrigger:
        return true;
    case TriggerCondition::Manual:
        return false;
    default:
        break;
    }
    // This compares whole numbers and does not test bits: with checkStateMask 6, state 6 passes
    // but state 2 does not.
    if (static_cast<int>(StateManagement::StateManager::currentState()) != checkStateMask) return false;
    TutorialValidator* v = GetValidator();
    return v && v->IsValidated();
}

std::string Tutorial::name() {
    if (engine::GameObject* p = prefab.Get()) return p->name;
    if (TutorialValidator* v = GetValidator()) {
        const engine::TypeInfo* t = engine::TypeRegistry::Of(*v);
        return t ? t->shortName() : std::string();
    }
    return {};
}

void Tutorial::SetCurrentStep(TutorialStep* step) { currentStep = step; }

void Tutorial::Reset() {
    if (engine::GameObject* go = tutorialGO.Get()) engine::Destroy(go);
    tutorialGO.Reset();
    currentStep.Reset();
}

void Tutorial::StartTutorial() {
    TutorialManager::AnalyticsTutorialStart(id);
    // Stored before the copy is made, so a tutorial of this kind counts as done even when the
    // player leaves halfway.
    if (setCompleteCondition == SetCompleteCondition::SetCompleteOnStart) SetCompleted(true);
    if (engine::GameObject* p = prefab.Get()) {
        engine::GameObject* made = engine::Instantiate(p);
        made->name = p->name;
        // Templates are stored switched off, so a copy made elsewhere never runs its steps.
        made->SetActive(true);
        tutorialGO = made;
        TutorialStep::ResetStepNumber();
    }
    if (TutorialValidator* v = GetValidator()) v->OnTutorialStart();
}

void Tutorial::StartTask(int index) {
    if (TutorialStep* step = currentStep.Get())
        step->StartTask(index);
    else
        engine::Log::Error("Tutorial:StartTask - Could not start task {0}, current step is null", index);
}

void Tutorial::CompleteTask(int index) {
    if (TutorialStep* step = currentStep.Get())
        step->CompleteTask(index);
    else
        engine::Log::Error("Tutorial:CompleteInstanceStep - Failed, currentInstance=null");
}

void Tutorial::CompleteStep() {
    if (TutorialStep* step = currentStep.Get())
        step->Complete();
    else
        engine::Log::Error("Tutorial:CompleteInstance - Failed, currentInstance=null");
}

void Tutorial::CompleteSteps(int count) {
    if (count <= 0) return;
    if (count == 1) {
        CompleteStep();
        return;
    }
    engine::Ref<TutorialStep> walked = currentStep;
    for (int i = 0; i < count; ++i) {
        if (TutorialStep* step = walked.Get()) {
            // The next step is read before Complete(), which may end this step and take its link
            // with it. With count 3 and only two steps left, both are completed, walked becomes
            // null, and the error is logged for index 2.
            engine::Ref<TutorialStep> next = step->_nextStep;
            step->Complete();
            walked = next;
        } else {
            engine::Log::Error("Tutorial:CompleteSteps - No tutorial step for index={0}", i);
        }
    }
}

void Tutorial::CompleteTutorial() {
    // The other two conditions need nothing here: SetCompleteOnStart was stored in
    // StartTutorial(), and DoNotSetComplete leaves the flag alone.
    if (setCompleteCondition == SetCompleteCondition::SetCompleteOnEnd) SetCompleted(true);
}

void Tutorial::CheckCompleteForReturnPlayer() {
    if (isCompleted()) return;
    TutorialValidator* v = GetValidator();
    if (v && v->IsCompletedForReturnPlayer()) SetCompleted(true);
}

// More than a plain read: GetValidator() may search the scene and store what it finds, and
// isValidated() may call the validator's own check.
std::string Tutorial::ToString() {
    auto nameOf = [](const engine::Object* o) { return o ? o->name : std::string("null"); };
    return engine::Format("[Tutorial: id={0}, prefab={1}, tutorialGO={2}, currentStep={3}, validator={4}, "
                          "isRunning={5}, isCompleted={6}, isValidated={7}]",
                          id, nameOf(prefab.Get()), nameOf(tutorialGO.Get()), nameOf(currentStep.Get()),
                          nameOf(GetValidator()), TrueFalse(isRunning()), TrueFalse(isCompleted()),
                          TrueFalse(isValidated()));
}

} // namespace Tolvane
