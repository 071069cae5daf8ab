/*
 * Plays out the player's abilities during a run. Set hands an ability its numbers: the coin
 * doubler and the shield then run on cooldown routines, the fat boost follows the player's
 * power-up events, and the prop destroyer answers to contacts. Effects announce themselves with a
 * message sent up the object tree, and all but the fat boost also keep the ability bar up to date.
 * The coin multiplier is shared by all coins, so the doubler has to put it back however it ends.
 * The two listeners at the end only read whether an ability is active.
 */
#include "run/abilities/ActiveAbilities.h"

#include "engine/core/Layers.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/random/RandomUtils.h"
#include "progression/abilities/AbilityManager.h"
#include "run/core/RunLayers.h"
#include "run/hazards/Hazards.h"
#include "run/hud/AbilityBars.h"
#include "run/pickups/Coin.h"
#include "run/player/PlayerController.h"
#include "services/game/BalanceSettings.h"

ENGINE_REGISTER_TYPE(Quillrun::FatBoostActiveAbility, "FatBoostActiveAbility", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::DoubleCoinActiveAbility, "DoubleCoinActiveAbility", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::PetShieldActiveAbility, "PetShieldActiveAbility", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::DestroyPropsActiveAbility, "DestroyPropsActiveAbility", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::AbilityActiveListener, "AbilityActiveListener", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::ToggleObjectOnAbilityActive, "ToggleObjectOnAbilityActive", engine::Script)

namespace Quillrun {

using Abilities::Ability;

namespace {
void Proc(engine::GameObject* from) { engine::SendMessageUpwards(from, AbilityActiveBase::PROC_MESSAGE); }
} // namespace

// --- shared ---------------------------------------------------------------------------

void AbilityActiveBase::ActivateAbility() {
    // The message goes out before the callback, and the callback may be left unset.
    Proc(gameObject());
    if (OnAbilityActivate) OnAbilityActivate(abilityKind());
}

void AbilityActiveBase::DeactivateAbility() {
    engine::SendMessageUpwards(gameObject(), END_PROC_MESSAGE);
    if (OnAbilityDeactivate) OnAbilityDeactivate(abilityKind());
}

// --- fat boost ---------------------------------------------------------------------------

void FatBoostActiveAbility::Set(Abilities::FatBoostAbility& ability) {
    // Only the duration is set here. The player runs the boost itself and reports its start and
    // end through the two events subscribed below.
    if (PlayerController* player = PlayerController::instance.Get()) player->SetFatModeDuration(ability.GetCurrentBonus());
}

void FatBoostActiveAbility::OnEnable() {
    _listeners += PlayerController::onPowerupProc.Subscribe([this](PowerUP p) {
        // The event carries the kind of power-up, so others have to be filtered out.
        if (p == PowerUP::FatMode) ActivateAbility();
    });
    _listeners += PlayerController::onPowerupFinishProc.Subscribe([this](PowerUP p) {
        if (p == PowerUP::FatMode) DeactivateAbility();
    });
}

void FatBoostActiveAbility::OnDisable() { _listeners.Clear(); }

// --- coin doubler ------------------------------------------------------------------------

void DoubleCoinActiveAbility::Set(float duration, float cooldown, float multiplier) {
    _duration = duration;
    _cooldown = cooldown;
    _multiplier = multiplier;
    // Starts with a wait, not an effect: with cooldown 20 and duration 5, coins double from 20 to
    // 25 seconds and again from 45 to 50.
    DoCooldown();
}

void DoubleCoinActiveAbility::SetMultiplier(float multiplier) { Coin::coinMultiplier = multiplier; }

void DoubleCoinActiveAbility::OnEnable() {
    if (engine::GameObject* magnet = _magnetObject.Get()) magnet->SetActive(false);
}

void DoubleCoinActiveAbility::OnDisable() {
    // Also when the run's scene unloads in the middle of a doubling.
    SetMultiplier(1);
    _isDoublingCoins = false;
    // A routine stopped during its wait never reaches its own reset, which is why the multiplier
    // is put back here by hand.
    StopRoutine(_currentRoutine);
}

void DoubleCoinActiveAbility::OnDestroy() {
    // OnDisable clears the flag, so after it this does nothing and leaves alone a multiplier set
    // by another doubler since.
    if (_isDoublingCoins) SetMultiplier(1);
}

void DoubleCoinActiveAbility::DoCooldown() {
    // Stopping the old routine first keeps a single one alive, so calling Set again restarts the
    // cycle instead of running two side by side.
    StopRoutine(_currentRoutine);
    _currentRoutine = StartRoutine(Cooldown());
}

void DoubleCoinActiveAbility::DoEffect() {
    StopRoutine(_currentRoutine);
    _currentRoutine = StartRoutine(Effect());
}

engine::Routine DoubleCoinActiveAbility::Cooldown() {
    co_await engine::WaitForSeconds(_cooldown);
    DoEffect();
}

engine::Routine DoubleCoinActiveAbility::Effect() {
    Proc(gameObject());
    AbilityBar::AddAbility(Ability::CoinDoubler);
    if (engine::GameObject* magnet = _magnetObject.Get()) magnet->SetActive(true);
    _isDoublingCoins = true;
    SetMultiplier(_multiplier);
    co_await engine::WaitForSeconds(_duration);
    SetMultiplier(1);
    _isDoublingCoins = false;
    AbilityBar::RemoveAbility(Ability::CoinDoubler);
    if (engine::GameObject* magnet = _magnetObject.Get()) magnet->SetActive(false);
    // Must stay the last step: DoCooldown stops the stored routine, which at this point is this
    // very one. The same goes for DoEffect at the end of Cooldown.
    DoCooldown();
}

// --- bubble shield -----------------------------------------------------------------------

void PetShieldActiveAbility::Set(float cooldown) {
    _cooldown = cooldown;
    // Only the first shield waits for the balance setting's time; later ones wait for the cooldown
    // given here.
    DoCooldown(BalanceSettings::current().INITIAL_SHIELD_APPEAR_TIME);
}

void PetShieldActiveAbility::OnEnable() {
    // The shield has no duration: it stays until used, and only then does the cooldown begin. With
    // cooldown 30, a shield used at 50 seconds comes back at 80.
    _listeners += PlayerController::petShieldUsed.Subscribe([this] {
        AbilityBar::RemoveAbility(Ability::BubbleShield);
        DoCooldown();
    });
}

void PetShieldActiveAbility::OnDisable() {
    _listeners.Clear();
    // Without this a waiting routine could still hand the player a shield after the ability is
    // switched off.
    StopRoutine(_currentRoutine);
}

void PetShieldActiveAbility::DoCooldown() { DoCooldown(_cooldown); }

void PetShieldActiveAbility::DoCooldown(float duration) {
    StopRoutine(_currentRoutine);
    _currentRoutine = StartRoutine(Wait(duration));
}

engine::Routine PetShieldActiveAbility::Wait(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    DoEffect();
}

void PetShieldActiveAbility::DoEffect() {
    if (PlayerController* player = PlayerController::instance.Get()) player->AddPetShield();
    Proc(gameObject());
    AbilityBar::AddAbility(Ability::BubbleShield);
}

// --- prop destroyer ----------------------------------------------------------------------

void DestroyPropsActiveAbility::VisitFields(engine::FieldVisitor& v) {
    v.Field("_projectilePrefab", _projectilePrefab);
    v.Field("_projectileSpawnTF", _projectileSpawnTF);
    v.Field("_destroyCheckingCollider", _destroyCheckingCollider);
    v.Field("_projectileMoveSpeedMultiplier", _projectileMoveSpeedMultiplier);
    v.Field("coolDown", coolDown);
}

void DestroyPropsActiveAbility::Set(float destroyChance) {
    _destroyChance = destroyChance;
    // A kinematic body makes the circle meet the props, and brings its contacts here.
    if (!gameObject()->GetComponent<engine::Rigidbody2D>())
        gameObject()->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // A further Set changes the chance only. A collider assigned through the fields is kept as
    // well, so no second circle is built.
    if (_destroyCheckingCollider.Get()) return;
    engine::GameObject* checker = engine::GameObject::Create(CHECKING_COLLIDER_NAME);
    checker->transform()->SetParent(transform(), false);
    checker->transform()->SetLocalPosition({0, 0, 0});
    checker->transform()->SetLocalRotation(engine::Quaternion::identity());
    checker->transform()->SetLocalScale({1, 1, 1});
    const int layer = engine::LayerMask::NameToLayer("PropSeeker");
    // A negative index means the project names no such layer, and the built-in constant is used
    // instead.
    checker->SetLayer(layer >= 0 ? layer : RunLayers::PROP_SEEKER);
    auto* circle = checker->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(CHECKING_RADIUS);
    // A trigger reports the overlap without pushing the props or the player.
    circle->SetIsTrigger(true);
    _destroyCheckingCollider = circle;
}

void DestroyPropsActiveAbility::OnContact(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Death")) return;
    // Drawn on every such contact, also while cooling down.
    if (!Tolvane::RandomUtils::FlipACoin(_destroyChance)) return;
    Destructible* target = other->gameObject()->GetComponentInParent<Destructible>();
    if (!target) return;
    const float now = engine::Time::time();
    // The next hit must come strictly later: after a hit at 10 with coolDown 2, a contact at 12 is
    // refused and one at 12.1 passes. The time moves only once all checks have passed, so a lost
    // draw costs no cooldown.
    if (!(now > nextHitTime)) return;
    nextHitTime = now + coolDown;
    // The explosion may take this object with it, so it is looked up again before the message is
    // sent.
    engine::Ref<engine::GameObject> self(gameObject());
    if (_projectilePrefab.Get()) {
        LaunchProjectile(target);
    } else {
        // Arrive takes the bar entry off again, so each add has its remove here too.
        AbilityBar::AddAbility(Ability::PropDestroy);
        Arrive(nullptr, engine::Ref<Destructible>(target));
    }
    if (engine::GameObject* g = self.Get()) Proc(g);
}

void DestroyPropsActiveAbility::LaunchProjectile(Destructible* target) {
    if (!target) return;
    // Added once per shot and removed on landing, in whichever branch of the callback runs.
    AbilityBar::AddAbility(Ability::PropDestroy);
    engine::GameObject* prefab = _projectilePrefab.Get();
    if (!prefab) {
        Arrive(nullptr, engine::Ref<Destructible>(target));
        return;
    }
    const engine::Transform* from = _projectileSpawnTF.Get() ? _projectileSpawnTF.Get() : transform();
    engine::GameObject* projectile =
        engine::Instantiate(prefab, from->position(), engine::Quaternion::identity(), nullptr);
    // The aim is fixed at launch: the shot flies to where the prop stands now, and the prop
    // explodes on arrival even if it has moved.
    const engine::Vector3 to = target->transform()->position();
    const PlayerController* player = PlayerController::instance.Get();
    const float speed = (player ? player->speed : 0.0f) * _projectileMoveSpeedMultiplier;
    const float distance = (to - from->position()).magnitude();
    // A standing player still fires: the shot then lands at once.
    const float seconds = speed > 0.0f ? distance / speed : 0.0f;
    // Shooter, shot and prop can each disappear during the flight, so the callback checks each one
    // by itself.
    engine::Ref<engine::GameObject> shot(projectile);
    engine::Ref<Destructible> prop(target);
    engine::Ref<DestroyPropsActiveAbility> self(this);
    engine::Tweens::Move(projectile, to, seconds).OnComplete([self, shot, prop] {
        if (DestroyPropsActiveAbility* s = self.Get()) {
            s->Arrive(shot.Get(), prop);
        } else {
            // With the ability gone, its clean-up is done here: the bar entry would otherwise stay
            // and the shot be left in the scene.
            AbilityBar::RemoveAbility(Ability::PropDestroy);
            if (engine::GameObject* g = shot.Get()) engine::Destroy(g);
            if (Destructible* d = prop.Get()) d->Explode();
        }
    });
}

void DestroyPropsActiveAbility::Arrive(engine::GameObject* projectile, engine::Ref<Destructible> target) {
    AbilityBar::RemoveAbility(Ability::PropDestroy);
    if (projectile) engine::Destroy(projectile);
    // A prop destroyed in the meantime is skipped; the bar and the projectile are dealt with
    // either way.
    if (Destructible* d = target.Get()) d->Explode();
}

// --- listeners ---------------------------------------------------------------------------

void AbilityActiveListener::VisitFields(engine::FieldVisitor& v) {
    v.Field("_ability", _ability);
    v.Field("_onAbilityActive", _onAbilityActive);
    v.Field("_onAbilityNotActive", _onAbilityNotActive);
}

void AbilityActiveListener::OnEnable() {
    // Asked once per enabling, so a change of the ability shows only after the object is enabled
    // again.
    if (Abilities::AbilityManager::IsAbilityActive(_ability)) {
        _onAbilityActive.Invoke();
    } else {
        _onAbilityNotActive.Invoke();
    }
}

void ToggleObjectOnAbilityActive::VisitFields(engine::FieldVisitor& v) {
    v.Field("_ability", _ability);
    v.Field("_toggleOnActive", _toggleOnActive);
}

void ToggleObjectOnAbilityActive::OnEnable() {
    // The object stays on when both values agree: an inactive ability with _toggleOnActive false
    // keeps it on, an active one turns it off. Once off, it can't turn itself back on, since this
    // check runs only on enabling.
    gameObject()->SetActive(Abilities::AbilityManager::IsAbilityActive(_ability) == _toggleOnActive);
}

} // namespace Quillrun
