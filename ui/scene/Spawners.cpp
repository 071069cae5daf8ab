/*
 * Keeps named pools of copied objects and fires bullets and lasers. Spawning reuses a switched-off
 * copy of the same template or makes a new one; despawning only switches a copy off, which leaves
 * it ready for reuse. The pools live in one static map, and each lookup by name first drops copies
 * that no longer exist. BulletSpawner starts timed bursts while the state is Game, and its shots
 * take their bullets from the default pool. Lasers use no pool: each is a new instance that a
 * SelfDestroyer removes.
 */
#include "ui/scene/Spawners.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "services/state/StateManager.h"
#include "ui/scene/SelfDestroyer.h"

ENGINE_REGISTER_TYPE(Tolvane::ObjectsGeneratorSettings, "Tolvane.ObjectsGeneratorSettings", engine::DataAsset)
ENGINE_REGISTER_TYPE(Tolvane::BulletSpawner, "Tolvane.BulletSpawner", engine::Script, ENGINE_METHOD(Shoot),
                     ENGINE_METHOD(SetFireRate), ENGINE_METHOD(SetFireRateScale), ENGINE_METHOD(SetCooldownSeconds),
                     ENGINE_METHOD(SetCooldownSecondsScale), ENGINE_METHOD(SetBulletSpeedScale),
                     ENGINE_METHOD(SetFirstFireNextFireTime))
ENGINE_REGISTER_TYPE(Tolvane::LaserSpawner, "Tolvane.LaserSpawner", engine::Script)

namespace Tolvane {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

namespace {

// One pool may hold copies of several templates; source lets Spawn hand back only a copy of the
// template asked for.
struct Pooled {
    Ref<GameObject> object;
    Ref<GameObject> source; // the template it was copied from
};

struct Pool {
    Ref<GameObject> root;
    std::vector<Pooled> items;
};

// The transparent std::less<> lets find take a string_view without building a string. Map nodes
// don't move, so a Pool& stays valid when other pools are added.
std::map<std::string, Pool, std::less<>>& Pools() {
    static std::map<std::string, Pool, std::less<>> pools;
    return pools;
}

// An unknown name gets an empty pool, even when the caller only asks a question. The erase below
// can shift the items, so don't keep iterators into them across another call for the same name.
Pool& PoolNamed(std::string_view name) {
    auto& pools = Pools();
    auto it = pools.find(name);
    if (it == pools.end()) it = pools.emplace(std::string(name), Pool{}).first;
    Pool& pool = it->second;
    // Drop copies destroyed by others (a scene load, a self-destroyer).
    std::erase_if(pool.items, [](const Pooled& p) { return !p.object; });
    return pool;
}

// Made on first need, and made again if the old root was destroyed.
GameObject* PoolRoot(Pool& pool, std::string_view name) {
    if (GameObject* root = pool.root.Get()) return root;
    GameObject* root = GameObject::Create("Pool " + std::string(name));
    pool.root = root;
    return root;
}

// Uniform over all rotations (Shoemake's method).
engine::Quaternion RandomRotation() {
    const float u1 = engine::Random::value(), u2 = engine::Random::value(), u3 = engine::Random::value();
    // The squares of a and b add up to 1, which gives the quaternion unit length: u1 = 0.36 gives
    // a = 0.8 and b = 0.6.
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    constexpr float TWO_PI = 2.0f * engine::Mathf::PI;
    return engine::Quaternion(a * std::sin(TWO_PI * u2), a * std::cos(TWO_PI * u2), b * std::sin(TWO_PI * u3),
                              b * std::cos(TWO_PI * u3));
}

} // namespace

bool ObjectsGenerator::IsSpawned(const GameObject* objectTF, std::string_view poolName) {
    if (!objectTF) return false;
    const Pool& pool = PoolNamed(poolName);
    return std::any_of(pool.items.begin(), pool.items.end(), [objectTF](const Pooled& p) {
        return p.object.Get() == objectTF && objectTF->activeSelf();
    });
}

GameObject* ObjectsGenerator::Spawn(GameObject* objectTF, Vector2 pos, std::string_view poolName) {
    return Spawn(objectTF, Vector3(pos.x, pos.y, 0.0f), poolName);
}

// A copy counts as free when its own active flag is off. Spawn A twice, despawn the first, and the
// third call returns that first copy. A reused copy gets a new position but otherwise keeps the
// state it was left in, such as its rotation.
GameObject* ObjectsGenerator::Spawn(GameObject* objectTF, Vector3 pos, std::string_view poolName) {
    if (!objectTF) return nullptr;
    Pool& pool = PoolNamed(poolName);
    GameObject* root = PoolRoot(pool, poolName);
    for (const Pooled& p : pool.items) {
        GameObject* g = p.object.Get();
        if (g && p.source.Get() == objectTF && !g->activeSelf()) {
            // Placed before it is switched on, so code that runs on enable sees the new position.
            g->transform()->SetPosition(pos);
            g->SetActive(true);
            return g;
        }
    }
    GameObject* copy = engine::Instantiate(objectTF, root->transform(), false);
    if (!copy) return nullptr;
    copy->transform()->SetPosition(pos);
    copy->SetActive(true);
    pool.items.push_back({copy, objectTF});
    return copy;
}

// The object is already active at the world origin when the local position, relative to its
// parent, is applied.
GameObject* ObjectsGenerator::SpawnLocal(GameObject* objectTF, Vector3 localPos, std::string_view poolName) {
    GameObject* g = Spawn(objectTF, Vector3::zero(), poolName);
    if (g) g->transform()->SetLocalPosition(localPos);
    return g;
}

// An object that doesn't belong to the named pool is left as it is.
void ObjectsGenerator::Despawn(GameObject* objectTF, std::string_view poolName) {
    if (!objectTF) return;
    for (const Pooled& p : PoolNamed(poolName).items) {
        if (p.object.Get() == objectTF) objectTF->SetActive(false);
    }
}

void ObjectsGenerator::DespawnAll(std::string_view poolName) {
    for (const Pooled& p : PoolNamed(poolName).items) {
        if (GameObject* g = p.object.Get()) g->SetActive(false);
    }
}

void ObjectsGenerator::DestroyAll(std::string_view poolName) {
    Pool& pool = PoolNamed(poolName);
    for (const Pooled& p : pool.items) {
        if (GameObject* g = p.object.Get()) engine::Destroy(g);
    }
    // Forgetting the copies at once keeps a later Spawn from reusing one already passed to
    // Destroy. The root stays for new copies.
    pool.items.clear();
}

// Null until something has been spawned in that pool, or once its root is destroyed.
GameObject* ObjectsGenerator::GetPoolGameObject(std::string_view poolName) { return PoolNamed(poolName).root.Get(); }

// A null prefab falls back to the one in the settings. speedScaler multiplies the settings' speed:
// 10 with a scaler of 1.5 gives 15. The counter rises only after a successful spawn.
GameObject* ObjectsGenerator::SpawnBullet(Vector2 posFrom, Vector2 posTo, GameObject* bulletPrefabTF,
                                          float speedScaler, bool incrementTotalBulets) {
    if (!bulletPrefabTF) bulletPrefabTF = settings().defaultBulletTF.Get();
    GameObject* bullet = Spawn(bulletPrefabTF, posFrom, DEFAULT_POOL);
    if (!bullet) return nullptr;
    SetBulletDirectionAndSpeed(bullet, posFrom, posTo, settings().bulletSpeed * speedScaler);
    if (incrementTotalBulets) ++_totalBullets;
    return bullet;
}

void ObjectsGenerator::SetBulletDirectionAndSpeed(GameObject* bulletTF, Vector2 posFrom, Vector2 posTo, float speed) {
    auto* body = bulletTF ? bulletTF->GetComponent<engine::Rigidbody2D>() : nullptr;
    // Without a body the bullet is neither turned nor moved.
    if (!body) return;
    const Vector2 delta = posTo - posFrom;
    Vector2 dir;
    if (delta.magnitude() > 1e-6f) {
        dir = delta.normalized();
        // atan2 measures from the x axis in radians, while the bullet flies along its up axis,
        // hence the change to degrees and the quarter turn. Aiming right gives 0 - 90 = -90;
        // aiming up gives 90 - 90 = 0.
        const float angle = std::atan2(dir.y, dir.x) * 57.29578f - 90.0f;
        bulletTF->transform()->SetEulerAngles(Vector3(0.0f, 0.0f, angle));
    } else {
        // No direction to aim along: keep the bullet's own up.
        const Vector3 up = bulletTF->transform()->up();
        dir = Vector2(up.x, up.y).normalized();
    }
    body->SetVelocity(dir * speed);
}

void ObjectsGenerator::ResetForTests() {
    for (auto& [name, pool] : Pools()) {
        for (const Pooled& p : pool.items) {
            if (GameObject* g = p.object.Get()) engine::DestroyImmediate(g);
        }
        if (GameObject* root = pool.root.Get()) engine::DestroyImmediate(root);
    }
    Pools().clear();
    _totalBullets = 0;
}

// --- BulletSpawner ---------------------------------------------------------------------

void BulletSpawner::VisitFields(engine::FieldVisitor& v) {
    v.Field("_fireStartTime", _fireStartTime);
    v.Field("_cooldownSeconds", _cooldownSeconds);
    v.Field("_fireSeconds", _fireSeconds);
    v.Field("_fireRate", _fireRate);
    v.Field("_randomRotationOnFire", _randomRotationOnFire);
    v.Field("_bulletSpeed", _bulletSpeed);
    v.Field("_aimTF", _aimTF);
    v.Field("_bulletPrefab", _bulletPrefab);
}

// Holds fire until _fireStartTime seconds after this call.
void BulletSpawner::SetFirstFireNextFireTime() { _nextFireTime = engine::Time::time() + _fireStartTime; }

void BulletSpawner::FixedUpdate() {
    const float now = engine::Time::time();
    // Outside the Game state the due time is left alone, so an overdue burst starts on the first
    // step back in Game.
    if (now <= _nextFireTime || !StateManagement::StateManager::Compare(StateManagement::State::Game)) return;
    // Counted from the start of the burst: 2 s of fire and 3 s of cooldown at time 10 allow the
    // next one after 15. It is set before the routine starts, so the next step doesn't start
    // another.
    _nextFireTime = now + _fireSeconds + _cooldownSeconds;
    StartRoutine(Burst());
}

engine::Routine BulletSpawner::Burst() {
    // Written as a negation so that NaN is turned away too.
    if (!(_fireRate > 0.0f)) {
        // A rate of 0 would wait for ever between shots (and 1/0 is no interval).
        if (!_loggedBadRate) {
            engine::Log::Error("BulletSpawner:Burst - Fire rate must be above 0 on '{0}', fireRate={1}",
                               gameObject()->name, _fireRate);
            _loggedBadRate = true;
        }
        co_return;
    }
    const float interval = 1.0f / _fireRate;
    float elapsed = 0.0f;
    // elapsed adds up planned intervals, not measured time. At 4 shots a second for 1 s, it fires
    // at 0, 0.25, 0.5 and 0.75, then stops. The rate is read once per burst, but _fireSeconds is
    // checked before every shot.
    while (elapsed < _fireSeconds) {
        Shoot();
        co_await engine::WaitForSeconds(interval);
        elapsed += interval;
    }
}

void BulletSpawner::Shoot() {
    engine::Transform* aim = _aimTF.Get();
    if (_randomRotationOnFire && aim) aim->SetRotation(RandomRotation());
    // Without an aim object, the shot goes along the spawner's own up axis.
    Vector3 target = aim ? aim->position() : transform()->TransformPoint(Vector3(0.0f, 1.0f, 0.0f));
    if (_randomRotationOnFire) {
        if (aim) {
            const Vector2 p = engine::Random::insideUnitCircle();
            // Around the spawner: a direction alone would aim at the world's origin.
            target = transform()->position() + transform()->TransformDirection(Vector3(p.x, p.y, 0.0f));
        }
        // Turned only after the target is worked out, so without an aim object the new rotation
        // shows in the next shot, not this one.
        transform()->SetRotation(RandomRotation());
    }
    const Vector3 from = transform()->position();
    // _bulletSpeed is passed as a scaler on the settings' speed, and these shots stay out of the
    // total count.
    ObjectsGenerator::SpawnBullet(Vector2(from.x, from.y), Vector2(target.x, target.y), _bulletPrefab.Get(),
                                  _bulletSpeed, false);
}

// --- LaserSpawner ----------------------------------------------------------------------

GameObject* LaserSpawner::Shoot(Vector3 from, Vector3 to, float duration) {
    GameObject* prefab = engine::Resources::Load<GameObject>("Laser");
    if (!prefab) {
        engine::Log::Error("LaserSpawner:Shoot - Laser prefab not found.");
        return nullptr;
    }
    GameObject* copy = engine::Instantiate(prefab, from, engine::Quaternion::identity());
    if (!copy) return nullptr;
    if (auto* line = copy->GetComponent<engine::LineRenderer>()) {
        // Both ends need a slot before they are set; points beyond the second keep the prefab's
        // values.
        if (line->positionCount() < 2) line->positions.resize(2);
        line->SetPosition(0, from);
        line->SetPosition(1, to);
    }
    auto* destroyer = copy->GetComponent<SelfDestroyer>();
    if (!destroyer) destroyer = copy->AddComponent<SelfDestroyer>();
    // Set right after creation, before the destroyer's Start begins its countdown. A destroyer
    // added here counts in scaled time, its default.
    destroyer->SetDelay(duration);
    return copy;
}

} // namespace Tolvane
