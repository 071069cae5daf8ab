#pragma once
// Which world "Main" shows: the first-run tutorial, level mode or endless mode,
// with the mode and tutorial progress kept in the preference store (read on
// every use, never cached).
#include <string>

#include "engine/core/GameObject.h"
#include "foundation/singletons/Singleton.h"

class GameModeLoader : public Tolvane::Singleton<GameModeLoader> {
public:
    static constexpr const char* PREFS_CURRENT_MODE = "CurrentGameMode";
    static constexpr const char* PREFS_TUTORIAL_PASSED = "TutorialPassed";
    static constexpr const char* PREFS_TOTAL_TUTORIAL_LEVELS = "TutorialStepsLength";

    engine::Ref<engine::GameObject> _levelModeGO;
    engine::Ref<engine::GameObject> _endlessModeGO;
    engine::Ref<engine::GameObject> _tutorialGO;
    engine::Ref<engine::GameObject> _chaserGO;

    static int currentMode();
    static bool isEndless() { return currentMode() == 0; }
    static int tutorialPassed();
    static int totalTutorialLevels();
    static bool allTutorialsCompleted() { return tutorialPassed() >= totalTutorialLevels(); }
    static std::string currentModeName() { return isEndless() ? "Endless Mode" : "Level Mode"; }

    static void SwitchMode();
    static void TutorialFinished(bool playFade) { TutorialFinished(-1, playFade); }
    static void TutorialFinished(int value, bool playFade);
    static void SetTotalTutorialLevels(int levelCount);

    void VisitFields(engine::FieldVisitor& v);

protected:
    void Start() override;
};
