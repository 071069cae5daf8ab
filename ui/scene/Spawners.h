#pragma once
// Projectiles: BulletSpawner fires timed bursts toward an aim point while the app is
// in the Game state; ObjectsGenerator is a facade over a small object pool addressed
// by pool name (copies are reused per template once despawned), with a bullet
// operation that aims a spawned bullet and gives it its speed; LaserSpawner shows a
// short-lived line from the "Laser" template between two points.
#include "engine/data/FieldVisitor.h"
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"

namespace Tolvane {

class ObjectsGeneratorSettings : public ScriptableObjectSingleton<ObjectsGeneratorSettings> {
public:
    engine::Ref<engine::GameObject> defaultBulletTF;
    float bulletSpeed = 3.0f;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("defaultBulletTF", defaultBulletTF);
        v.Field("bulletSpeed", bulletSpeed);
    }
};

class ObjectsGenerator {
public:
    static constexpr std::string_view DEFAULT_POOL = "Object";

    static int totalBullets() { return _totalBullets; }
    static ObjectsGeneratorSettings& settings() { return ObjectsGeneratorSettings::current(); }

    static bool IsSpawned(const engine::GameObject* objectTF, std::string_view poolName = DEFAULT_POOL);
    // A copy of the template at the position: a despawned copy of it when the pool
    // holds one, else a new one. Null without a template.
    static engine::GameObject* Spawn(engine::GameObject* objectTF, engine::Vector2 pos,
                                     std::string_view poolName = DEFAULT_POOL);
    static engine::GameObject* Spawn(engine::GameObject* objectTF, engine::Vector3 pos,
                                     std::string_view poolName = DEFAULT_POOL);
    static engine::GameObject* SpawnLocal(engine::GameObject* objectTF, engine::Vector3 localPos,
                                          std::string_view poolName = DEFAULT_POOL);
    // Switches the copy off and keeps it for reuse; objects the pool did not make are left alone.
    static void Despawn(engine::GameObject* objectTF, std::string_view poolName = DEFAULT_POOL);
    static void DespawnAll(std::string_view poolName = DEFAULT_POOL);
    static void DestroyAll(std::string_view poolName = DEFAULT_POOL);
    // The pool's root object (null before its first spawn).
    static engine::GameObject* GetPoolGameObject(std::string_view poolName = DEFAULT_POOL);

    static engine::GameObject* SpawnBullet(engine::Vector2 posFrom, engine::Vector2 posTo,
                                           engine::GameObject* bulletPrefabTF = nullptr, float speedScaler = 1.0f,
                                           bool incrementTotalBulets = true);
    // Turns the bullet's up axis along the direction and sets its body's velocity; a
    // target on the start point keeps the bullet's own up. Bullets without a 2D body
    // are left alone.
    static void SetBulletDirectionAndSpeed(engine::GameObject* bulletTF, engine::Vector2 posFrom,
                                           engine::Vector2 posTo, float speed);

    static void ResetForTests();

private:
    static inline int _totalBullets = 0;
};

class BulletSpawner : public engine::Script {
public:
    float _fireStartTime = 0.5f;
    float _cooldownSeconds = 2.0f;
    float _fireSeconds = 1.0f;
    float _fireRate = 10.0f;
    bool _randomRotationOnFire = false;
    float _bulletSpeed = 1.0f;
    engine::Ref<engine::Transform> _aimTF;
    engine::Ref<engine::GameObject> _bulletPrefab;

    void OnEnable() override { SetFirstFireNextFireTime(); }
    void FixedUpdate() override;
    virtual void Shoot();

    void SetFireRate(float fireRate) { _fireRate = fireRate; }
    void SetFireRateScale(float scale) { _fireRate *= scale; }
    void SetCooldownSeconds(float cooldownSeconds) { _cooldownSeconds = cooldownSeconds; }
    void SetCooldownSecondsScale(float scale) { _cooldownSeconds *= scale; }
    void SetBulletSpeedScale(float scale) { _bulletSpeed *= scale; }
    void SetFirstFireNextFireTime();
    float nextFireTime() const { return _nextFireTime; }

    void VisitFields(engine::FieldVisitor& v);

private:
    engine::Routine Burst();
    float _nextFireTime = -1.0f;
    bool _loggedBadRate = false;
};

class LaserSpawner : public engine::Script {
public:
    // A copy of "Laser" from `from` to `to` that destroys itself after `duration`;
    // null (logged) when the template is missing.
    static engine::GameObject* Shoot(engine::Vector3 from, engine::Vector3 to, float duration);
};

} // namespace Tolvane
