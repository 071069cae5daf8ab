/*
 * Puts the work of each object into OnEnable, so that activation is the start signal. The magnet
 * and the tiny dash show a buff bar and leave a routine waiting to switch them off, while the
 * revive dash hands over to the character and is off again before OnEnable returns. Ending
 * inactive matters, since only a fresh activation runs OnEnable again.
 */
#include "run/powerups/PowerUpObjects.h"

#include "run/hud/AbilityBars.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "run/player/PlayerCompanions.h"
#include "run/player/PlayerController.h"
#include "run/powerups/PowerUp.h"
#include "services/game/BalanceSettings.h"

ENGINE_REGISTER_TYPE(Quillrun::Magnet, "Magnet", engine::Script, ENGINE_METHOD(DisableAfterDuration))
ENGINE_REGISTER_TYPE(Quillrun::TinyDash, "TinyDash", engine::Script, ENGINE_METHOD(DisableAfterDuration))
ENGINE_REGISTER_TYPE(Quillrun::ReviveDash, "ReviveDash", engine::Script)

namespace Quillrun {

void Magnet::OnEnable() {
    // Placed at once, or the field would stay at its old position until the first LateUpdate.
    Follow();
    StartRoutine(Expire(duration));
    BuffBar::Show(_isSuper ? PowerUP::SuperMagnet : PowerUP::Magnet, duration);
}

// Rides over the head: its own body is moved, so the field stays out of the character's.
void Magnet::Follow() {
    if (engine::Transform* head = PlayerHeadTransform::tf.Get()) {
        transform()->SetPosition(head->position() + engine::Vector3(0, ABOVE_HEAD, 0));
    }
}

engine::Routine Magnet::Expire(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    DisableAfterDuration();
}

void Magnet::DisableAfterDuration() { gameObject()->SetActive(false); }

void Magnet::VisitFields(engine::FieldVisitor& v) { v.Field("_isSuper", _isSuper); }

void TinyDash::OnEnable() {
    // With the default values the dash and the object last 0.8 + 1 = 1.8 s, while the buff bar is
    // given only the 0.8 s.
    const float total = duration + animationTime;
    if (PlayerController* p = PlayerController::instance.Get()) p->DoTinyDash(total);
    StartRoutine(Expire(total));
    BuffBar::Show(PowerUP::TinyDash, duration);
}

engine::Routine TinyDash::Expire(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    DisableAfterDuration();
}

void TinyDash::DisableAfterDuration() { gameObject()->SetActive(false); }

void TinyDash::VisitFields(engine::FieldVisitor& v) { v.Field("animationTime", animationTime); }

void ReviveDash::OnEnable() {
    if (PlayerController* p = PlayerController::instance.Get()) {
        p->DoSuperDash(BalanceSettings::current().DEFAULT_SUPERDASH_DISTANCE);
    }
    gameObject()->SetActive(false);
}

} // namespace Quillrun
