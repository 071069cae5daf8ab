/*
 * Holds the run character's state and decides what a harmful contact does to it. A collision
 * tagged "Death" passes through OnHazardContact to DecideHazard, which finds whether a shield, a
 * vehicle or a free revive absorbs it; if none does, DeathSequence plays the death and ends by
 * raising died. Revive reverses that state and hands the character to the super dash. The flags
 * invincible and playerDead are static and shared with the timed routines, so what one path sets
 * stays until another clears it. The speed cap follows the land's limit, except while a vehicle
 * has raised it.
 */
#include "run/player/PlayerController.h"

#include "run/powerups/PowerUpObjects.h"

#include "engine/audio/SoundManager.h"
#include "engine/motion/Tweens.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Camera.h"
#include "engine/platform/PreferenceStore.h"
#include "run/GameController.h"
#include "run/hud/AbilityBars.h"
#include "run/checkpoints/CheckpointManager.h"
#include "run/player/PlayerAnimationController.h"
#include "run/player/PlayerLandInteraction.h"
#include "run/powerups/PowerUpController.h"
#include "run/screens/RunServices.h"
#include "services/game/BalanceSettings.h"
#include "run/world/DistanceManager.h"
#include "run/world/LandLoader.h"
#include "services/time/TimeScaleManager.h"

ENGINE_REGISTER_TYPE(Quillrun::PlayerController, "Quillrun.PlayerController", engine::Script, ENGINE_METHOD(Revive),
                     ENGINE_METHOD(Restart), ENGINE_METHOD(ClearScreenEnemy), ENGINE_METHOD(SmallBoost),
                     ENGINE_METHOD(DoWinning), ENGINE_METHOD(DoBlackholeDash))

namespace Quillrun {

void PlayerController::Awake() {
    instance = this;
    tf = transform();
    rb.Bind(gameObject());
    // The flag is static, and both DoWinning and DeathSequence end with it true, so a new
    // controller would otherwise start out immune to hits.
    invincible = false;
}

void PlayerController::Start() {
    // Recorded before any death, because ShowInView may move the effect and Revive puts it back at
    // this local position.
    if (engine::GameObject* fx = deathParticlesGO.Get()) _deathFxLocal = fx->transform()->localPosition();
    revivesUsed = 0;
    playerDead = false;
    // Kinematic keeps gravity off the waiting character until a call such as SmallBoost makes the
    // body dynamic.
    rb.SetKinematic(true);
    jumpCooling = false;
    ResetStats();
    // startSpeed keeps the unraised value, which UpgradeSpeed uses as the base of its cap on
    // speed.
    startSpeed = speed = BalanceSettings::current().ACCELERATION;
}

void PlayerController::OnEnable() {
    // The callback captures this, so OnDisable has to release the token; otherwise the event would
    // still reach a disabled controller.
    _speedLimitToken = LandLoader::OnSetNewSpeedLimit.Subscribe([this](float limit) { OnSpeedLimit(limit); });
}

void PlayerController::OnDisable() { _speedLimitToken.Release(); }

// The cap sits 10 below the land's limit, so a limit of 70 gives 60. With a vehicle only
// startMaxSpeed changes now, and maxSpeed picks it up when ResetSpeed runs after the vehicle is
// gone.
void PlayerController::OnSpeedLimit(float limit) {
    startMaxSpeed = limit - 10;
    if (!hasVehicle()) maxSpeed = startMaxSpeed;
}

// Puts back the values abilities may have changed, including static ones in other classes that
// outlive this object. The speed and its caps are not part of this; Start sets speed itself.
void PlayerController::ResetStats() {
    const BalanceSettings& s = BalanceSettings::current();
    SetPlayerWeight(s.DEFAULT_PLAYER_WEIGHT);
    fatModeDuration = s.DEFAULT_FAT_MODE_DURATION;
    tinyDashDistance = s.DEFAULT_DASH_DISTANCE;
    blackHoleDashDistance = s.DEFAULT_BLACKHOLE_DISTANCE;
    bonusVehicleDuration = 0;
    currentFreeReviveCount = s.DEFAULT_FREE_REVIVES;
    currentDeathBoostCount = 0;
    currentDeathBoostForce = s.DEFAULT_DEATH_BOOST_STRENGTH;
    // The magnet's too: only a run with the magnet ability has a longer one.
    Magnet::duration = Magnet::BASE_DURATION;
    Magnet::boostedMagnet = false;
    // Likewise the ground contact's climb factor: only a character with the climbing ability has it.
    PlayerLandInteraction::bonusClimbSpeed = 1;
    RemovePetShield();
}

void PlayerController::SetPlayerWeight(float weight) {
    currentWeight = weight;
    rb.SetMass(weight);
}

// Tests and spends in one call: true means the shield was up and is now gone. Call it only once a
// hit is known to count.
bool PlayerController::AttemptUsePetShield() {
    if (!_petShieldActive) return false;
    petShieldUsed.Raise();
    RemovePetShield();
    return true;
}

bool PlayerController::AttemptUseFreeRevive() {
    if (currentFreeReviveCount <= 0) return false;
    --currentFreeReviveCount;
    return true;
}

// Has no effect while a vehicle is held, so code that drops one must clear the reference before
// calling this.
void PlayerController::ResetSpeed() {
    if (!hasVehicle()) maxSpeed = startMaxSpeed;
}

void PlayerController::UpgradeSpeed() {
    if (_fixMaxSpeed) return;
    startMaxSpeed += 1;
    // Each call adds 0.25, up to a ceiling that rises by 8 with each checkpoint level. At level 0
    // the ceiling is startSpeed + 1, reached after four calls; at level 1 it is startSpeed + 9.
    speed = std::min(speed + 0.25f, startSpeed + 8.0f * static_cast<float>(CheckpointManager::level) + 1.0f);
    maxSpeed += 1;
    // Only the character on foot is held to the land's limit here; a vehicle's buff may carry
    // maxSpeed past it.
    if (!hasVehicle()) maxSpeed = std::min(maxSpeed, LandLoader::speedLimit);
}

// A second call is dropped until jumpCooling is cleared, which this method leaves to other code.
void PlayerController::Jump(float strength) {
    if (jumpCooling) return;
    rb.AddImpulse({0, strength});
    jumpCooling = true;
}

// Besides the blast and the sound, the event makes SafeLandController put its platform out, so
// every caller of this also gets a temporary platform.
void PlayerController::ClearScreenEnemy() {
    if (engine::GameObject* blast = clearScreenExplosionGO.Get()) blast->SetActive(true);
    screenCleared.Raise();
    engine::SoundManager::PlaySfxFromGroup("explosion");
}

void PlayerController::ResetWeightMultiplier() { SetPlayerWeight(BalanceSettings::current().DEFAULT_PLAYER_WEIGHT); }
void PlayerController::ResetFatModeDuration() {
    fatModeDuration = BalanceSettings::current().DEFAULT_FAT_MODE_DURATION;
}
void PlayerController::ResetSuperDashDistance() { tinyDashDistance = BalanceSettings::current().DEFAULT_DASH_DISTANCE; }
void PlayerController::ResetBlackholeDistance() {
    blackHoleDashDistance = BalanceSettings::current().DEFAULT_BLACKHOLE_DISTANCE;
}
void PlayerController::ResetFreeReviveCount() {
    currentFreeReviveCount = BalanceSettings::current().DEFAULT_FREE_REVIVES;
}
void PlayerController::ResetDeathBoostForce() {
    currentDeathBoostForce = BalanceSettings::current().DEFAULT_DEATH_BOOST_STRENGTH;
}

void PlayerController::SmallBoost() {
    // The body must be dynamic before the push, since a kinematic body does not respond to
    // impulses.
    rb.SetKinematic(false);
    rb.AddImpulse({30, 10});
}

void PlayerController::DoWinning() {
    engine::SoundManager::PlayMusic("Menu");
    invincible = true;
    if (engine::GameObject* fx = finishParticlesGO.Get()) fx->SetActive(true);
    // The tween may finish after this object is gone, so the callback keeps a Ref and tests it
    // instead of using this.
    engine::Ref<PlayerController> self(this);
    engine::Tweens::Move(gameObject(), transform()->position() + engine::Vector3(WIN_RUN_OUT, 0, 0),
                         WIN_RUN_OUT_SECONDS)
        .SetEase(engine::Ease::EaseOutCubic)
        .OnComplete([self] {
            if (PlayerController* p = self.Get()) p->rb.SetSimulated(false);
        });
}

void PlayerController::FixedUpdate() {
    const engine::Vector3 p = transform()->position();
    if (p.y > CEILING_HEIGHT) {
        // Dropping the upward speed along with the position keeps the body from pressing against
        // the ceiling on each following step; the forward speed is kept.
        rb.SetVelocity({rb.velocity().x, 0});
        transform()->SetPosition({p.x, CEILING_HEIGHT, 0});
    }
}

void PlayerController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Death")) OnHazardContact(collision.gameObject->name);
}

// The order of the tests is the rule. A fall comes first, so neither invincibility nor the pause
// between hits stops it: at height -16 a rider loses the vehicle and anyone else dies, shield or
// not. Above that height the shield is spent first, then the vehicle, then a free revive. The
// outcomes that absorb the contact store the time, which starts the next pause.
HitOutcome PlayerController::DecideHazard(float height, float now) {
    if (height < FALL_TO_DEATH_HEIGHT) {
        if (hasVehicle()) {
            lastHitTime = now;
            return HitOutcome::VehicleFall;
        }
        return HitOutcome::Death;
    }
    if (invincible) return HitOutcome::Ignored;
    // A gap exactly equal to the setting is still ignored. lastHitTime starts at -1e9, so the
    // first hit of a run is not held back.
    if (now - lastHitTime <= BalanceSettings::current().INVULNERABLE_BETWEEN_HIT) return HitOutcome::Ignored;
    // This test spends the shield, so it has to stay below the two checks that ignore a contact.
    if (AttemptUsePetShield()) {
        lastHitTime = now;
        return HitOutcome::Shield;
    }
    if (hasVehicle()) {
        lastHitTime = now;
        return HitOutcome::VehicleHit;
    }
    if (AttemptUseFreeRevive()) {
        lastHitTime = now;
        return HitOutcome::FreeRevive;
    }
    return HitOutcome::Death;
}

void PlayerController::OnHazardContact(const std::string& otherName) {
    const float height = transform()->position().y;
    switch (DecideHazard(height, engine::Time::time())) {
    case HitOutcome::Shield:
        ClearScreenEnemy();
        // The toss goes before DoMiniInvincible, which sets invincible; TossPlayer refuses to act
        // while that is set.
        TossPlayer({120, 90});
        DoMiniInvincible();
        break;
    case HitOutcome::VehicleFall:
        // The screen is not cleared here because MiniInvincibleRoutine does it after lifting the
        // character to height 13.
        UnequipVehicle(true);
        DoMiniInvincible();
        break;
    case HitOutcome::VehicleHit:
        UnequipVehicle(true);
        ClearScreenEnemy();
        break;
    case HitOutcome::FreeRevive:
        if (PowerUpController* s = PowerUpController::instance()) s->DoReviveDash();
        break;
    case HitOutcome::Death: {
        // Uses the same height that DecideHazard judged. A fall has no killer, so the collider's
        // name is stored only for a hit.
        const bool fell = height < FALL_TO_DEATH_HEIGHT;
        StartRoutine(DeathSequence());
        if (!fell) killedByEnemyName = otherName;
        break;
    }
    case HitOutcome::Ignored: break;
    }
}

// Runs once per death: later contacts find playerDead set and leave at once. A fatal hit tosses
// the body and uses up any death boosts, while a fall skips both. Only after the body has settled
// are the recording stopped and died raised.
engine::Routine PlayerController::DeathSequence() {
    if (playerDead) co_return;
    auto alive = [this] { return transform()->position().y >= FALL_TO_DEATH_HEIGHT; };
    // Counts as moving only above height -5, so a body dropping into a gap ends the wait without
    // having to slow down.
    auto moving = [this] { return rb.velocity().magnitude() > 10 && transform()->position().y > -5; };
    // A body that never settles (carried by a moving platform, sliding on and on) ends
    // each wait after DEATH_SETTLE_LIMIT seconds, so the run still ends.
    const int settleSteps = static_cast<int>(DEATH_SETTLE_LIMIT / 0.1f);
    if (alive()) TossPlayer({80, 80});
    if (engine::GameObject* fx = deathParticlesGO.Get()) {
        ShowInView(fx);
        fx->SetActive(true);
    }
    if (auto* anim = GetComponentInChildren<PlayerAnimationController>()) anim->PlayDead();
    playerDead = true;
    DistanceManager::SetDeath();
    hitDie.Raise();
    engine::SoundManager::PlaySfxFromGroup("hurt");
    engine::SoundManager::PlayMusic("Menu");
    RemovePetShield();
    Tolvane::TimeScaleManager::SetTimescale(0.1f);
    co_await engine::WaitForSeconds(0.1f);
    Tolvane::TimeScaleManager::SetTimescale(1.0f);
    if (alive()) {
        while (currentDeathBoostCount >= 1) {
            // Each boost waits for the body to settle from the push before it, so several boosts
            // give separate jumps instead of one large one.
            for (int i = 0; i < settleSteps && moving(); ++i) co_await engine::WaitForSeconds(0.1f);
            AbilityBar::AddAbility(Abilities::Ability::DeathBoost);
            rb.AddImpulse({0, currentDeathBoostForce});
            --currentDeathBoostCount;
            deathBoostUsed.Raise();
            AbilityBar::RemoveAbility(Abilities::Ability::DeathBoost);
            // Gives the impulse time to show in the velocity; tested at once, moving() could still
            // see the body at rest and let the next boost fire.
            co_await engine::WaitForSeconds(0.3f);
        }
    }
    for (int i = 0; i < settleSteps && moving(); ++i) co_await engine::WaitForSeconds(0.1f);
    co_await engine::WaitForSeconds(0.4f);
    // A revive during the waits above clears playerDead, and died must then not be raised for a
    // character that is running again.
    if (!playerDead) co_return;
    RunServices::StopClipRecording();
    died.Raise();
    invincible = true;
}

// A death below the view (in a gap, at the death zone) plays its effect at the view's
// bottom edge over the character, where the player sees it.
void PlayerController::ShowInView(engine::GameObject* fx) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !camera->orthographic) return;
    // With the camera at height 10 and a half-height of 20, the lowest allowed place is 10 - 20 +
    // 2 = -8. An effect at -16 is raised to -8, and one at 0 stays where it is.
    const float bottom = camera->transform()->position().y - camera->orthographicSize + DEATH_EFFECT_ABOVE_BOTTOM;
    const engine::Vector3 p = fx->transform()->position();
    if (p.y < bottom) fx->transform()->SetPosition({p.x, bottom, p.z});
}

void PlayerController::Revive() {
    RunServices::StartClipRecording();
    const engine::Vector3 p = transform()->position();
    // Height -3 is above the fall limit of -15, so a character that died in a gap is not judged as
    // falling again. The super dash lifts it on from there.
    transform()->SetPosition({p.x, -3, p.z});
    // Cleared before the dash, because ground driving in PlayerLandInteraction is skipped while
    // this is set.
    playerDead = false;
    revivesUsed += 1;
    if (engine::GameObject* fx = deathParticlesGO.Get()) fx->transform()->SetLocalPosition(_deathFxLocal);
    if (auto* anim = GetComponentInChildren<PlayerAnimationController>()) anim->PlayRevive();
    engine::SoundManager::PlayMusic("Game");
    engine::PlayerPrefs::SetInt("ReviveUsed", revivesUsed);
    // The dash clears the invincibility the death sequence left, when it ends.
    DoSuperDash(BalanceSettings::current().DEFAULT_SUPERDASH_DISTANCE);
    revived.Raise();
    killedByEnemyName.clear();
}

void PlayerController::Restart() { StartRoutine(RestartRoutine()); }

engine::Routine PlayerController::RestartRoutine() {
    rb.SetSimulated(false);
    // The fade starts one frame after the body has left the simulation.
    co_await engine::NextFrame();
    if (GameController* controller = GameController::instance()) controller->PlayFadeInAnim();
}

void PlayerController::VisitFields(engine::FieldVisitor& v) {
    v.Field("maxSpeed", maxSpeed);
    v.Field("_fixMaxSpeed", _fixMaxSpeed);
    v.Field("clearScreenExplosionGO", clearScreenExplosionGO);
    v.Field("deathParticlesGO", deathParticlesGO);
    v.Field("finishParticlesGO", finishParticlesGO);
    v.Field("bubble", bubble);
    v.Field("propDestroyer", propDestroyer);
    v.Field("modelHolder", modelHolder);
}

} // namespace Quillrun
