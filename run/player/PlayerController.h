#pragma once
// The one character: its forward-push strength and speed cap, the speed rule
// for each new floor, the hazard rules (falls, hits and what absorbs them), the
// death sequence, revive and restart. Abilities adjust its public values.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "run/player/PlayerBody.h"
#include "run/powerups/PowerUp.h"

namespace Quillrun {

class Vehicle;

// What a contact with a "Death" collider leads to.
enum class HitOutcome { Ignored, VehicleFall, Shield, VehicleHit, FreeRevive, Death };

class PlayerController : public engine::Script {
public:
    static constexpr float FALL_TO_DEATH_HEIGHT = -15;
    static constexpr float CEILING_HEIGHT = 43;
    static constexpr float MINI_INVINCIBLE_ANIM_DURATION = 0.7f;
    static constexpr float FAT_MODE_SCALE_ANIM_DURATION = 0.5f;
    // The longest the death sequence waits for the body to settle, each time it waits.
    static constexpr float DEATH_SETTLE_LIMIT = 5;
    // How far above the view's bottom edge a death below the view plays its effect.
    static constexpr float DEATH_EFFECT_ABOVE_BOTTOM = 2;

    static inline engine::Ref<PlayerController> instance;
    static inline engine::Ref<engine::Transform> tf;
    static inline bool invincible = false;
    static inline bool playerDead = false;
    static inline bool jumpCooling = false;
    static inline bool _petShieldActive = false;
    static inline engine::Event<> died;
    static inline engine::Event<> hitDie;
    static inline engine::Event<> revived;
    static inline engine::Event<> screenCleared;
    static inline engine::Event<> petShieldUsed;
    static inline engine::Event<> vehicleUnequipped;
    static inline engine::Event<> deathBoostUsed;
    static inline engine::Event<PowerUP> onPowerupProc;
    static inline engine::Event<PowerUP> onPowerupFinishProc;

    static constexpr float TOSS_LAYER_SECONDS = 0.8f;
    static constexpr float DEFAULT_MINI_INVINCIBLE_DISTANCE = 150;

    PlayerBody rb;
    float speed = 0;
    float startSpeed = 0;
    float maxSpeed = 60;
    float startMaxSpeed = 60;
    bool _fixMaxSpeed = false;
    float lastHitTime = -1e9f;
    int revivesUsed = 0;
    std::string killedByEnemyName;

    float currentWeight = 1;
    float fatModeDuration = 5;
    float tinyDashDistance = 150;
    float blackHoleDashDistance = 300;
    float bonusVehicleDuration = 0;
    int currentFreeReviveCount = 0;
    int currentDeathBoostCount = 0;
    float currentDeathBoostForce = 200;

    // Effects switched on by the screen clear, a vehicle's loss and a won level.
    engine::Ref<engine::GameObject> clearScreenExplosionGO;
    engine::Ref<engine::GameObject> deathParticlesGO;
    engine::Ref<engine::GameObject> finishParticlesGO;
    engine::Ref<engine::GameObject> bubble;
    engine::Ref<engine::GameObject> propDestroyer;
    // Holds the visible model: hidden while the black hole carries the character.
    engine::Ref<engine::GameObject> modelHolder;

    engine::Ref<Vehicle> vehicle;
    bool isSuperDashing = false;
    float _fatModeCountdown = 0;
    bool isFatMode() const { return _fatModeCountdown > 0; }

    static constexpr float WIN_RUN_OUT = 100;
    static constexpr float WIN_RUN_OUT_SECONDS = 1;

    bool hasVehicle() const;

    void ResetStats();
    void SetPlayerWeight(float weight);
    void ResetWeightMultiplier();
    void SetFatModeDuration(float seconds) { fatModeDuration = seconds; }
    void ResetFatModeDuration();
    void SetSuperDashDistance(float distance) { tinyDashDistance = distance; }
    void ResetSuperDashDistance();
    void SetBlackholeDistance(float distance) { blackHoleDashDistance = distance; }
    void ResetBlackholeDistance();
    void SetVehicleBonusDuration(float seconds) { bonusVehicleDuration = seconds; }
    void ResetVehicleBonusDuration() { bonusVehicleDuration = 0; }
    void SetFreeReviveCount(int count) { currentFreeReviveCount = count; }
    void ResetFreeReviveCount();
    void SetDeathBoostCount(int count) { currentDeathBoostCount = count; }
    void ResetDeathBoostCount() { currentDeathBoostCount = 0; }
    void SetDeathBoostForce(float force) { currentDeathBoostForce = force; }
    void ResetDeathBoostForce();
    // Dynamic again, with a small push forward and up.
    void SmallBoost();
    // A won level: the character runs out 100 units ahead, invincible, and stops there.
    void DoWinning();
    void AddPetShield() { _petShieldActive = true; }
    void RemovePetShield() { _petShieldActive = false; }
    bool AttemptUsePetShield();
    bool AttemptUseFreeRevive();
    void ResetSpeed();
    void UpgradeSpeed();
    void OnSpeedLimit(float limit);
    void Jump(float strength);
    void ClearScreenEnemy();

    // The timed routines that move the character outside its normal physics.
    void TossPlayer(engine::Vector2 dir);
    void DoMiniInvincible(float distance = DEFAULT_MINI_INVINCIBLE_DISTANCE);
    void DoSuperDash(float distance);
    void DoTinyDash(float duration);
    void DoBlackholeDash();
    // Fat mode for fatModeDuration with its buff icon; with a time, without the icon.
    void DoFatMode();
    void DoFatMode(float duration);
    void EquipVehicle(Vehicle* v);
    void UnequipVehicle(bool smallBoost);
    void Revive();
    void Restart();

    // Decides a "Death" contact at the given height and game time (and records
    // what it consumed); the caller starts the death sequence on Death.
    HitOutcome DecideHazard(float height, float now);
    // Runs the hazard rules for a contact with a collider tagged "Death".
    void OnHazardContact(const std::string& otherName);

    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    engine::Routine DeathSequence();
    engine::Routine RestartRoutine();
    engine::Routine TossRoutine(engine::Vector2 dir);
    engine::Routine TossLayerRoutine(engine::Ref<engine::GameObject> collider);
    engine::Routine MiniInvincibleRoutine(float distance);
    engine::Routine SuperDashRoutine(float distance);
    engine::Routine TinyDashRoutine(float duration);
    engine::Routine BlackholeRoutine();
    engine::Routine FatModeRoutine(float duration);
    void ZeroRotation();
    void ShowInView(engine::GameObject* fx);
    engine::Vector3 _deathFxLocal;
    void ShowModel(bool shown);

    // Colliders moved to the toss layer: the layer they had before the first toss, and
    // how many tosses still hold them there.
    struct TossedCollider {
        int layer = 0;
        int holds = 0;
    };
    std::map<int, TossedCollider> _tossed;
    engine::EventToken _speedLimitToken;
};

} // namespace Quillrun
