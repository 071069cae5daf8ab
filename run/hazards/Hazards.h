#pragma once
// The floors' obstacles and loose props: a plane that flies at the character once it is
// near, a missile that rushes past, a blinking laser, a bomb that pops once passed, things
// that break, props knocked into the air and jiggling or wobbling decorations. What kills
// is the "Death" tag the scene gives their colliders.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/FieldVisitor.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Quillrun {

class Plane : public engine::Script {
public:
    static inline engine::Ref<engine::Transform> playerTF;
    float _showDistance = 60;
    float speed = 30;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Start() override;
    void FixedUpdate() override;
};

class SimpleMissile : public engine::Script {
public:
    float distance = 100;
    float duration = 2;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void Update() override;
};

class Laser : public engine::Script {
public:
    engine::Ref<engine::GameObject> laser;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Start() override { StartRoutine(Blink()); }

private:
    engine::Routine Blink();
};

class Bomb : public engine::Script {
public:
    // Made where the bomb stands as it pops, so the pop reads as one (none: it only grows
    // and vanishes).
    engine::Ref<engine::GameObject> _popEffect;
    void VisitFields(engine::FieldVisitor& v) { v.Field("_popEffect", _popEffect); }

protected:
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    engine::Routine Pop();
    bool _popping = false;
};

class Destructible : public engine::Script {
public:
    static constexpr float PLAYER_HIT_DELAY = 0.7f;
    engine::Ref<engine::GameObject> _explosionParticle;

    // Once: a second call (a hit while its delayed explosion waits) does nothing.
    void Explode();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override { OnCollision(collision); }
    void OnTriggerEnter2D(engine::Collider2D* other) override { OnTrigger(other); }
    virtual void OnCollision(const engine::Collision2D& collision);
    virtual void OnTrigger(engine::Collider2D* other);

private:
    engine::Routine ExplodeLater();
    bool _exploded = false;
    bool _hit = false;
};

class Destroyable : public engine::Script {};

class DestroyOnContact : public engine::Script {
protected:
    void OnTriggerExit2D(engine::Collider2D* other) override;
};

class Prop : public engine::Script {
protected:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

class PropGenerator : public engine::Script {
public:
    float minX = 0;
    float maxX = 0.4f;
    std::vector<engine::Ref<engine::GameObject>> props;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Start() override;
};

class JiggleOnHit : public engine::Script {
public:
    float nextHitTime = 0;

protected:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

class NoiseMover : public engine::Script {
public:
    engine::Vector3 offset;
    float noiseMagnitude = 1;
    float noiseSpeed = 1;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Update() override;
};

} // namespace Quillrun
