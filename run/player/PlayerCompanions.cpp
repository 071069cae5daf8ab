/*
 * Ties three helper scripts to the run's character. The eye changes sprite on the controller's
 * death and revive events, the head transform is published through a static reference, and the
 * force adder pushes the controller's body every frame while a controller exists.
 */
#include "run/player/PlayerCompanions.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "run/player/PlayerController.h"
#include "services/game/GameManager.h"

ENGINE_REGISTER_TYPE(Quillrun::PlayerDeadEye, "Quillrun.PlayerDeadEye", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::PlayerHeadTransform, "Quillrun.PlayerHeadTransform", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::PlayerForceAdder, "Quillrun.PlayerForceAdder", engine::Script)

namespace Quillrun {

void PlayerDeadEye::Start() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    // Remembered before subscribing, since a revive puts this sprite back.
    if (engine::SpriteRenderer* eye = spriteRenderer.Get()) aliveSprite = eye->sprite;
    // Listens from Start until OnDestroy, so the eye still changes while this script is disabled.
    _listeners += PlayerController::hitDie.Subscribe([this] { Show(sprite.Get()); });
    _listeners += PlayerController::revived.Subscribe([this] { Show(aliveSprite.Get()); });
}

void PlayerDeadEye::Show(engine::Sprite* shown) {
    if (engine::SpriteRenderer* eye = spriteRenderer.Get()) eye->sprite = shown;
}

void PlayerDeadEye::VisitFields(engine::FieldVisitor& v) {
    v.Field("spriteRenderer", spriteRenderer);
    v.Field("sprite", sprite);
}

void PlayerHeadTransform::OnEnable() {
    // The reference is shared by all instances, so the enabled head claims it again when a game
    // starts.
    _startedToken = Tolvane::GameManager::gameStarted.Subscribe([this] { tf = transform(); });
}

void PlayerForceAdder::VisitFields(engine::FieldVisitor& v) { v.Field("forceVector", forceVector); }

void PlayerForceAdder::Update() {
    if (PlayerController* player = PlayerController::instance.Get()) {
        // Scaled by frame time: an x of 20 over a 0.02 s frame adds a force of 0.4.
        player->rb.AddForce(forceVector * engine::Time::deltaTime());
    }
}

} // namespace Quillrun
