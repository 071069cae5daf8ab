/*
 * Passes the animation's call on to the current GameController, and does nothing when there is
 * none.
 */
#include "run/LoadMainSceneAnim.h"

#include "engine/data/TypeRegistry.h"
#include "run/GameController.h"

ENGINE_REGISTER_TYPE(LoadMainSceneAnim, "LoadMainSceneAnim", engine::Script, ENGINE_METHOD(Load))

void LoadMainSceneAnim::Load() {
    if (GameController* controller = GameController::instance()) controller->LoadMainScene();
}
