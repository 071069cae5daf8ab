#pragma once
// The abilities that act over a run rather than once at its start, each on an object
// of its own under the equippable's ability holder: the fat boost (marks fat mode),
// the coin doubler (a cycle of waits and doublings), the bubble shield (a shield that
// comes back after each use) and the prop destroyer (shoots props that come close).
// Each tells the HUD's ability row and its holder ("OnAbilityProc" up the object
// tree) when it fires. Two small components adapt a scene to whether an ability is
// granted by the current equipment.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/CallList.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/Collider2D.h"
#include "progression/abilities/Ability.h"
#include "progression/abilities/AbilityKinds.h"

namespace Quillrun {

class Destructible;

// The shared part: the ability that configured the component and the activation hooks.
class AbilityActiveBase : public engine::Script {
public:
    static constexpr const char* PROC_MESSAGE = "OnAbilityProc";
    static constexpr const char* END_PROC_MESSAGE = "OnAbilityEndProc";

    std::function<void(Abilities::Ability)> OnAbilityActivate;
    std::function<void(Abilities::Ability)> OnAbilityDeactivate;

    virtual void ActivateAbility();
    virtual void DeactivateAbility();

protected:
    virtual Abilities::Ability abilityKind() const = 0;
};

class FatBoostActiveAbility : public AbilityActiveBase {
public:
    // Fat mode lasts the ability's bonus.
    void Set(Abilities::FatBoostAbility& ability);

protected:
    Abilities::Ability abilityKind() const override { return Abilities::Ability::FatBoost; }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventTokenList _listeners;
};

class DoubleCoinActiveAbility : public engine::Script {
public:
    engine::Ref<engine::GameObject> _magnetObject;

    void Set(float duration, float cooldown, float multiplier);
    void SetMultiplier(float multiplier);
    void DoCooldown();
    void DoEffect();
    bool isDoublingCoins() const { return _isDoublingCoins; }
    float duration() const { return _duration; }
    float cooldown() const { return _cooldown; }
    float multiplier() const { return _multiplier; }

    void VisitFields(engine::FieldVisitor& v) { v.Field("_magnetObject", _magnetObject); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Cooldown();
    engine::Routine Effect();

    float _duration = 0;
    float _cooldown = 0;
    float _multiplier = 1;
    bool _isDoublingCoins = false;
    engine::RoutineHandle _currentRoutine;
};

class PetShieldActiveAbility : public engine::Script {
public:
    void Set(float cooldown);
    void DoCooldown();
    void DoCooldown(float duration);
    void DoEffect();
    float cooldown() const { return _cooldown; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Wait(float seconds);

    float _cooldown = 0;
    engine::RoutineHandle _currentRoutine;
    engine::EventTokenList _listeners;
};

class DestroyPropsActiveAbility : public engine::Script {
public:
    static constexpr const char* CHECKING_COLLIDER_NAME = "DestroyPropsActiveAbility_CheckingCollider";
    static constexpr float CHECKING_RADIUS = 4.0f;

    engine::Ref<engine::GameObject> _projectilePrefab;
    engine::Ref<engine::Transform> _projectileSpawnTF;
    engine::Ref<engine::CircleCollider2D> _destroyCheckingCollider;
    float _destroyChance = 0;
    float _projectileMoveSpeedMultiplier = 1.5f;
    float coolDown = 1;
    float nextHitTime = 0;

    void Set(float destroyChance);
    // Fires at the prop and explodes it on arrival, whatever the chance and the cooldown.
    void LaunchProjectile(Destructible* target);
    // A collider entered the checking circle: a "Death" prop may be shot.
    void OnContact(engine::Collider2D* other);

    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnTriggerEnter2D(engine::Collider2D* other) override { OnContact(other); }

private:
    void Arrive(engine::GameObject* projectile, engine::Ref<Destructible> target);
};

// Calls one of two lists when enabled: granted or not by the current equipment.
class AbilityActiveListener : public engine::Script {
public:
    Abilities::Ability _ability = Abilities::Ability::SlopeClimbingBonus;
    engine::CallList _onAbilityActive;
    engine::CallList _onAbilityNotActive;

    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
};

// Shows its object exactly when the ability's being granted equals `_toggleOnActive`.
class ToggleObjectOnAbilityActive : public engine::Script {
public:
    Abilities::Ability _ability = Abilities::Ability::SlopeClimbingBonus;
    bool _toggleOnActive = true;

    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
};

} // namespace Quillrun
