// The character's timed routines: toss, mini invincibility, the dashes, fat mode and the
// vehicles it mounts (the rest of PlayerController is in PlayerController.cpp).
#include <vector>

#include "run/hud/AbilityBars.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/core/RunLayers.h"
#include "run/player/PlayerAnimationController.h"
#include "run/player/PlayerController.h"
#include "run/powerups/Vehicle.h"
#include "services/game/BalanceSettings.h"
#include "services/time/TimeScaleManager.h"

namespace Quillrun {

namespace {
void SwitchObject(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* o = go.Get()) o->SetActive(on);
}
} // namespace

bool PlayerController::hasVehicle() const { return static_cast<bool>(vehicle); }

void PlayerController::ZeroRotation() { transform()->SetLocalRotation(engine::Quaternion::identity()); }

void PlayerController::ShowModel(bool shown) { SwitchObject(modelHolder, shown); }

// Refused while invincible, so a toss cannot cut into a dash or another routine that holds the
// flag.
void PlayerController::TossPlayer(engine::Vector2 dir) {
    if (invincible) return;
    StartRoutine(TossRoutine(dir));
}

// Slows the game to 0.75 for half a real second, then waits 0.3 game seconds more. If nothing else
// changes the time scale, that is 0.375 + 0.3 = 0.675 game seconds of invincibility. The colliders
// stay on the toss layer for 0.8, so a new toss can begin while they are still held, which is why
// _tossed counts holds.
engine::Routine PlayerController::TossRoutine(engine::Vector2 dir) {
    invincible = true;
    rb.SetKinematic(false);
    rb.AddImpulse(dir);
    if (!playerDead) {
        for (engine::Collider2D* c : GetComponentsInChildren<engine::Collider2D>()) {
            engine::GameObject* o = c->gameObject();
            // Entries are kept per object, so two colliders on one object share an entry with two
            // holds, and the layer returns when the second is released.
            TossedCollider& held = _tossed[o->GetInstanceID()];
            // A collider still held by an earlier toss keeps the layer it had before that one.
            if (held.holds++ == 0) held.layer = o->layer();
            o->SetLayer(RunLayers::TOSSED);
            StartRoutine(TossLayerRoutine(o));
        }
    }
    Tolvane::TimeScaleManager::SetTimescale(0.75f);
    co_await engine::WaitForSecondsRealtime(0.5f);
    Tolvane::TimeScaleManager::SetTimescale(1.0f);
    co_await engine::WaitForSeconds(0.3f);
    invincible = false;
}

engine::Routine PlayerController::TossLayerRoutine(engine::Ref<engine::GameObject> collider) {
    // Taken before the wait, so the entry can still be found and erased if the object is gone by
    // then.
    const int id = collider ? collider->GetInstanceID() : 0;
    co_await engine::WaitForSeconds(TOSS_LAYER_SECONDS);
    auto it = _tossed.find(id);
    if (it == _tossed.end()) co_return;
    // With two holds, the first routine to wake only lowers the count to 1; the last one restores
    // the layer.
    if (--it->second.holds > 0) co_return;
    if (engine::GameObject* o = collider.Get()) o->SetLayer(it->second.layer);
    _tossed.erase(it);
}

void PlayerController::DoMiniInvincible(float distance) { StartRoutine(MiniInvincibleRoutine(distance)); }

// Carries the character forward by distance and to height 13 in 0.7 seconds. The screen is cleared
// before invincible is dropped, so nearby enemies are dealt with while hits are still ignored.
engine::Routine PlayerController::MiniInvincibleRoutine(float distance) {
    ZeroRotation();
    invincible = true;
    if (auto* anim = GetComponentInChildren<PlayerAnimationController>()) anim->PlayRevive();
    const engine::Vector3 p = transform()->position();
    engine::Tweens::Move(gameObject(), {p.x + distance, 13, p.z}, MINI_INVINCIBLE_ANIM_DURATION);
    co_await engine::WaitForSeconds(MINI_INVINCIBLE_ANIM_DURATION);
    ClearScreenEnemy();
    invincible = false;
    rb.AddImpulse({10, 0});
}

void PlayerController::DoSuperDash(float distance) { StartRoutine(SuperDashRoutine(distance)); }

// Lifts the character to height 12 in one second, then carries it distance units ahead in 3.5. The
// body is kinematic meanwhile, so gravity does not work against the tweens. Revive relies on the
// end of this routine to clear invincible.
engine::Routine PlayerController::SuperDashRoutine(float distance) {
    BuffBar::Show(PowerUP::SuperDash, 5);
    invincible = true;
    SwitchObject(bubble, true);
    rb.SetKinematic(true);
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetAngularVelocity(0);
    ZeroRotation();
    // Makes TinyDashRoutine leave at once, so a tiny dash cannot start a second tween on the same
    // object.
    isSuperDashing = true;
    // The black hole dash hides the model, so a super dash begun during one has to show it again.
    ShowModel(true);
    if (auto* anim = GetComponentInChildren<PlayerAnimationController>()) anim->PlayRiding();
    const engine::Vector3 target(transform()->position().x, 12, 0);
    engine::Tweens::Move(gameObject(), target, 1).SetEase(engine::Ease::EaseOutElastic);
    co_await engine::WaitForSeconds(1);
    engine::Tweens::Move(gameObject(), target + engine::Vector3(distance, 0, 0), 3.5f);
    co_await engine::WaitForSeconds(3.5f);
    ClearScreenEnemy();
    SwitchObject(bubble, false);
    isSuperDashing = false;
    rb.SetSimulated(true);
    SmallBoost();
    if (auto* anim = GetComponentInChildren<PlayerAnimationController>()) {
        // A character still on a vehicle keeps the riding pose.
        if (!hasVehicle()) anim->StopRiding();
    }
    // Invincibility lasts a little beyond the boost, while the body returns to normal physics.
    co_await engine::WaitForSeconds(0.3f);
    invincible = false;
    ResetSpeed();
}

void PlayerController::DoTinyDash(float duration) { StartRoutine(TinyDashRoutine(duration)); }

engine::Routine PlayerController::TinyDashRoutine(float duration) {
    if (isSuperDashing) co_return;
    rb.SetKinematic(true);
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetAngularVelocity(0);
    ShowModel(true);
    co_await engine::WaitForSeconds(0.2f);
    const engine::Vector3 p = transform()->position();
    engine::Tweens::Move(gameObject(), {p.x + tinyDashDistance, 15, p.z}, duration)
        .SetEase(engine::Ease::EaseInOutSine);
    // The tween began 0.2 seconds in, so this wakes 0.2 before it ends. With a duration of 2, the
    // clear and the boost come at 2.0, and the tween and the last wait both end at 2.2.
    co_await engine::WaitForSeconds(duration - 0.2f);
    ClearScreenEnemy();
    SmallBoost();
    co_await engine::WaitForSeconds(0.2f);
    invincible = false;
    ResetSpeed();
}

void PlayerController::DoBlackholeDash() { StartRoutine(BlackholeRoutine()); }

engine::Routine PlayerController::BlackholeRoutine() {
    const float duration = BalanceSettings::current().BLACKHOLE_ANIM_DURATION;
    // Takes the body out of the simulation altogether during the lift to height 15 and the dash.
    rb.SetSimulated(false);
    invincible = true;
    ZeroRotation();
    engine::Tweens::Move(gameObject(), {transform()->position().x, 15, 0}, 0.5f);
    co_await engine::WaitForSeconds(0.5f);
    engine::Tweens::Move(gameObject(), {transform()->position().x + blackHoleDashDistance, 15, 0}, duration)
        .SetEase(engine::Ease::EaseInOutSine);
    ShowModel(false);
    co_await engine::WaitForSeconds(duration);
    ShowModel(true);
    ClearScreenEnemy();
    // The body has to be simulated again before SmallBoost, or its push would have nothing to act
    // on.
    rb.SetSimulated(true);
    SmallBoost();
    co_await engine::WaitForSeconds(0.3f);
    invincible = false;
    ResetSpeed();
}

void PlayerController::DoFatMode() {
    DoFatMode(fatModeDuration);
    BuffBar::Show(PowerUP::FatMode, fatModeDuration);
}

void PlayerController::DoFatMode(float duration) {
    // Extends the running mode instead of starting another: 2 seconds left plus 5 makes 7. A
    // second routine would record the doubled scale as normal and leave the character large at the
    // end.
    if (_fatModeCountdown > 0) {
        _fatModeCountdown += duration;
        return;
    }
    StartRoutine(FatModeRoutine(duration));
}

engine::Routine PlayerController::FatModeRoutine(float duration) {
    onPowerupProc.Raise(PowerUP::FatMode);
    invincible = true;
    _fatModeCountdown = duration;
    SwitchObject(propDestroyer, true);
    if (Vehicle* v = vehicle.Get()) v->ToggleFatVehicle(true);
    // The shrink returns to this recorded scale, so it must be read before the growth tween
    // starts.
    const engine::Vector3 scale = transform()->localScale();
    engine::Tweens::Scale(gameObject(), scale * 2, FAT_MODE_SCALE_ANIM_DURATION)
        .SetIgnoreTimeScale()
        .SetEase(engine::Ease::EaseOutBounce);
    // Growth runs in real time and is not taken from the countdown, so the full duration begins
    // once the character has grown.
    co_await engine::WaitForSecondsRealtime(FAT_MODE_SCALE_ANIM_DURATION);
    while (_fatModeCountdown > 0) {
        co_await engine::NextFrame();
        _fatModeCountdown -= engine::Time::deltaTime();
    }
    _fatModeCountdown = 0;
    engine::Tweens::Scale(gameObject(), scale, FAT_MODE_SCALE_ANIM_DURATION)
        .SetIgnoreTimeScale()
        .SetEase(engine::Ease::EaseOutBounce);
    Tolvane::TimeScaleManager::SetTimescale(0.5f);
    co_await engine::WaitForSecondsRealtime(FAT_MODE_SCALE_ANIM_DURATION);
    Tolvane::TimeScaleManager::SetTimescale(1.0f);
    // Protection, the vehicle's fat form and the prop destroyer all last until the character has
    // finished shrinking.
    invincible = false;
    if (Vehicle* v = vehicle.Get()) v->ToggleFatVehicle(false);
    SwitchObject(propDestroyer, false);
    onPowerupFinishProc.Raise(PowerUP::FatMode);
}

void PlayerController::EquipVehicle(Vehicle* v) {
    if (!v) return;
    // The old vehicle goes first, without a boost. That brings maxSpeed back to startMaxSpeed, so
    // buffs to the cap do not pile up: from 60, a buff of 20 gives 80 whatever was ridden before.
    if (hasVehicle()) UnequipVehicle(false);
    speed += v->accelerationBuff;
    maxSpeed += v->speedMaxBuff;
    vehicle = v;
    v->SetVehicleBonusDuration(bonusVehicleDuration);
    if (bonusVehicleDuration != 0) AbilityBar::AddAbility(Abilities::Ability::BikeBoost);
    ClearScreenEnemy();
}

void PlayerController::UnequipVehicle(bool smallBoost) {
    AbilityBar::RemoveAbility(Abilities::Ability::BikeBoost);
    SwitchObject(deathParticlesGO, true);
    if (Vehicle* v = vehicle.Get()) v->UnEquip();
    // Must come before ResetSpeed, which leaves the raised maxSpeed in place for as long as
    // hasVehicle() is true.
    vehicle.Reset();
    vehicleUnequipped.Raise();
    if (smallBoost) SmallBoost();
    ResetSpeed();
}

} // namespace Quillrun
