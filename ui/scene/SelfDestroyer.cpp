/*
 * Waits out a delay in a routine begun at Start, then destroys its own object; SetDelay must
 * therefore come before that routine reads the delay.
 */
#include "ui/scene/SelfDestroyer.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(SelfDestroyer, "SelfDestroyer", engine::Script, ENGINE_METHOD(SetDelay))

void SelfDestroyer::Start() { StartRoutine(DestroyLater()); }

engine::Routine SelfDestroyer::DestroyLater() {
    if (_ignoreTimeScale) {
        co_await engine::WaitForSecondsRealtime(_delay);
    } else {
        co_await engine::WaitForSeconds(_delay);
    }
    engine::Destroy(gameObject());
}
