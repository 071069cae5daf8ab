/*
 * Picks the world to switch on at scene start from numbers in the preference store. SwitchMode and
 * TutorialFinished write those numbers and then usually ask GameController for a fade and reload,
 * so that the next Start reads them. Finishing the tutorial without a fade turns the endless world
 * on in place instead.
 */
#include "run/GameModeLoader.h"

#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "run/GameController.h"
#include "run/world/EndlessModeManager.h"

ENGINE_REGISTER_TYPE(GameModeLoader, "GameModeLoader", engine::Script)

int GameModeLoader::currentMode() { return engine::PlayerPrefs::GetInt(PREFS_CURRENT_MODE, 1); }

int GameModeLoader::tutorialPassed() { return engine::PlayerPrefs::GetInt(PREFS_TUTORIAL_PASSED, 0); }

int GameModeLoader::totalTutorialLevels() { return engine::PlayerPrefs::GetInt(PREFS_TOTAL_TUTORIAL_LEVELS, 0); }

void GameModeLoader::Start() {
    // A total of 0, also the default when none is stored, keeps the tutorial on. With a total of
    // 4, 3 passed shows the tutorial and 4 passed a mode.
    const bool modes = totalTutorialLevels() != 0 && tutorialPassed() >= totalTutorialLevels();
    if (engine::GameObject* g = _endlessModeGO.Get()) g->SetActive(modes && isEndless());
    if (engine::GameObject* g = _levelModeGO.Get()) g->SetActive(modes && !isEndless());
    if (engine::GameObject* g = _tutorialGO.Get()) g->SetActive(!modes);
}

void GameModeLoader::SwitchMode() {
    // Mode 0 is endless and any other value counts as levels, so every non-zero value switches to
    // 0.
    engine::PlayerPrefs::SetInt(PREFS_CURRENT_MODE, currentMode() != 0 ? 0 : 1);
    if (GameController* controller = GameController::instance()) controller->PlayFadeInAnim();
}

void GameModeLoader::TutorialFinished(int value, bool playFade) {
    // A negative value means one more step: -1 with 2 passed stores 3, while 5 stores 5 whatever
    // was there.
    engine::PlayerPrefs::SetInt(PREFS_TUTORIAL_PASSED, value < 0 ? tutorialPassed() + 1 : value);
    if (playFade) {
        if (GameController* controller = GameController::instance()) controller->PlayFadeInAnim();
        return;
    }
    GameModeLoader* self = instance();
    if (!self) return;
    if (engine::GameObject* g = self->_endlessModeGO.Get()) g->SetActive(true);
    if (engine::GameObject* g = self->_chaserGO.Get()) g->SetActive(true);
    if (engine::GameObject* g = self->_endlessModeGO.Get()) {
        if (auto* streamer = g->GetComponentInChildren<Quillrun::EndlessModeManager>()) streamer->Enable();
    }
}

void GameModeLoader::SetTotalTutorialLevels(int levelCount) {
    engine::PlayerPrefs::SetInt(PREFS_TOTAL_TUTORIAL_LEVELS, levelCount);
}

void GameModeLoader::VisitFields(engine::FieldVisitor& v) {
    v.Field("_levelModeGO", _levelModeGO);
    v.Field("_endlessModeGO", _endlessModeGO);
    v.Field("_tutorialGO", _tutorialGO);
    v.Field("_chaserGO", _chaserGO);
}
