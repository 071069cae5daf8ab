#pragma once
// TutorialManager: the static runner of the tutorial system. It holds the one
// current tutorial, starts it (loading its own scene first when it names one),
// forwards commands to its current step, ends it, answers queries over the tutorial
// list and reports the tutorial analytics. TutorialInitializer: the persistent
// component whose check, once a second, hands the first tutorial that may start to
// the runner.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "foundation/singletons/Singleton.h"
#include "ui/tutorial/Tutorial.h"
#include "ui/tutorial/TutorialTask.h"

namespace Tolvane {

class TutorialStep;
class TutorialValidator;

class TutorialManager {
public:
    static inline engine::Event<> coreTutorialsChanged;
    static inline engine::Event<Tutorial&> tutorialCompleted;

    static TutorialSettings& settings() { return TutorialSettings::current(); }
    static std::vector<Tutorial>& tutorials() { return settings().tutorials; }
    // The current tutorial, or null. A tutorial whose instance a scene change took
    // away stops being current here.
    static Tutorial* currentTutorial();

    static bool isTutorialRunning() { return currentTutorial() != nullptr; }
    // False for an empty list: there is no first tutorial to have completed.
    static bool isFirstTutorialCompleted();
    static bool areAllTutorialsCompleted();
    static bool areCoreTutorialsCompleted();
    static int totalCoreTutorials();
    static int totalCoreTutorialsCompleted();

    static void StartTutorial(int id);
    static void StartCurrentTutorial();
    static void StartCurrentTutorialTask(int index);
    static void CompleteCurrentTutorialTask(int index);
    static void CompleteCurrentTutorialStep() { CompleteCurrentTutorialSteps(1); }
    static void CompleteCurrentTutorialSteps(int count);
    static void AbortCurrentTutorial();
    static void CompleteCurrentTutorial(bool doTutorialComplete);
    static void CompleteTutorial(int id);
    static void CompleteTutorial(TutorialValidator* validator);
    // True when all are completed; an id no tutorial has reads as not completed.
    static bool IsTutorialCompleted(int id);
    static bool IsTutorialRunning(int id);
    static void SetCurrentTutorialStep(TutorialStep* step);
    static Tutorial* GetTutorial(int id);
    static Tutorial* GetTutorial(std::string_view prefabName);
    static Tutorial* GetTutorial(TutorialValidator* validator);
    static Tutorial* GetCoreTutorialByIndex(int index);
    static std::vector<TutorialValidator*> GetAllValidators();
    static void CompleteManualSteps();
    static void FireCompleteTrigger(TutoriaCompletelTrigger trigger);
    static void CheckSkipTutorialsForOldPlayers();

    static void AnalyticsTutorialStart(int id);
    static void AnalyticsTutorialStep(int id, int stepNumber);
    static void AnalyticsTutorialComplete(int id);

    // One trigger check; true when every tutorial is completed (the initializer then goes).
    static bool CheckTutorialTriggers();

    // Forgets the current tutorial and the once-only logs (tests: a new process).
    static void ResetForTests();

private:
    static engine::Routine LoadSceneAndStart();
    static void SetCurrent(Tutorial* tutorial);
};

class TutorialInitializer : public PersistentSingleton<TutorialInitializer> {
public:
    void CheckTutorialTriggers();

protected:
    void Start() override;
};

} // namespace Tolvane
