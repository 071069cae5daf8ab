#pragma once
// Tutorial: one lesson of the tutorial list, its completion flag in the preference
// store and its start condition. TutorialSettings: the list (in priority order) and
// the runner's switches. A tutorial's steps are the children of its template.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Enum.h"
#include "engine/data/FieldVisitor.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"

namespace Tolvane {

class TutorialStep;
class TutorialValidator;

enum class TriggerCondition : std::int32_t { AlwaysTrigger = 0, Manual = 1, Validator = 2 };
ENGINE_ENUM(TriggerCondition, "Tolvane.TriggerCondition", AlwaysTrigger, Manual, Validator)

enum class SetCompleteCondition : std::int32_t { SetCompleteOnStart = 0, SetCompleteOnEnd = 1, DoNotSetComplete = 2 };
ENGINE_ENUM(SetCompleteCondition, "Tolvane.SetCompleteCondition", SetCompleteOnStart, SetCompleteOnEnd,
            DoNotSetComplete)

struct Tutorial {
    static constexpr const char* PREFS_PREFX_TUTORIAL_COMPLETED = "Tutorial";

    int id = 0;
    TriggerCondition triggerCondition = TriggerCondition::Validator;
    // The one app state (by number) in which a Validator tutorial may start.
    int checkStateMask = 0;
    // The validator component; when not given in code it is the first live component
    // of the type named by `validatorType` (a settings file cannot point into a scene).
    engine::Ref<TutorialValidator> validator;
    std::string validatorType;
    std::string sceneName;
    engine::Ref<engine::GameObject> prefab;
    bool isCore = true;
    bool resetOnComplete = true;
    SetCompleteCondition setCompleteCondition = SetCompleteCondition::SetCompleteOnEnd;
    bool isEnabled = true;
    // Run time only.
    engine::Ref<engine::GameObject> tutorialGO;
    engine::Ref<TutorialStep> currentStep;

    bool isRunning() const;
    bool isCompleted() const;
    void SetCompleted(bool completed);
    bool isValidated();
    std::string name();
    std::string prefsKey() const { return PREFS_PREFX_TUTORIAL_COMPLETED + std::to_string(id); }
    // The validator, resolved from `validatorType` when none was given.
    TutorialValidator* GetValidator();

    void SetCurrentStep(TutorialStep* step);
    void Reset();
    void StartTutorial();
    void StartTask(int index);
    void CompleteTask(int index);
    void CompleteStep();
    void CompleteSteps(int count);
    void CompleteTutorial();
    void CheckCompleteForReturnPlayer();
    std::string ToString();

    void VisitFields(engine::FieldVisitor& v);
};

class TutorialSettings : public ScriptableObjectSingleton<TutorialSettings> {
public:
    std::vector<Tutorial> tutorials;
    // The one app state (by number) during which the trigger check does nothing.
    int skipCheckingStateMask = 0;
    std::string canvasPath;
    bool debugMode = false;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("tutorials", tutorials);
        v.Field("skipCheckingStateMask", skipCheckingStateMask);
        v.Field("canvasPath", canvasPath);
        v.Field("debugMode", debugMode);
    }
};

} // namespace Tolvane
