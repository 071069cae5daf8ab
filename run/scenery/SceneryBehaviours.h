#pragma once
// The floors' small scenery behaviours: each does one thing when enabled, when it
// starts, on a timer, on a contact or every frame. Several change the character's body
// while they are enabled (gravity, physics material, a hinge joint).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/Enum.h"
#include "engine/data/FieldVisitor.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
class Animation;
class AnimationClip;
class PhysicsMaterial2D;
class SortingGroup;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace Quillrun {

// How a force is applied: the four modes of a solid body map to a 2D force or impulse.
enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };
ENGINE_ENUM(ForceMode, "Quillrun.ForceMode", Force, Acceleration, Impulse, VelocityChange)

// Pushes its object's body when it starts and then every `_interval` seconds. The world
// is flat: the force's x and y reach the 2D body, its z is dropped.
class AddForce : public engine::Script {
public:
    engine::Vector3 _force;
    ForceMode _mode = ForceMode::Impulse;
    float _interval = 5;
    static engine::ForceMode2D ModeIn2D(ForceMode mode);
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Start() override { StartRoutine(Push()); }

private:
    engine::Routine Push();
};

class AddForceOnEnable : public engine::Script {
public:
    engine::Ref<engine::Rigidbody2D> _rigi;
    engine::Vector2 _force;
    float _torque = 0;
    engine::ForceMode2D _forceMode = engine::ForceMode2D::Force;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
};

// Successive buildings alternate between back and front: every second one draws its
// sprites 10 orders higher. The flag is shared by all of them for the whole process.
class AlternateBuildingSprite : public engine::Script {
public:
    static inline bool isFront = false;

protected:
    void OnEnable() override;
};

class AnimationSpeedModifier : public engine::Script {
public:
    float speed = 2;
    void VisitFields(engine::FieldVisitor& v) { v.Field("speed", speed); }

protected:
    void Start() override;
};

// Centres its object on x = 0, mirrored on x half the time when `mirror` (a half turn
// about the vertical axis, seen from the front).
class CenterIt : public engine::Script {
public:
    bool mirror = false;
    void VisitFields(engine::FieldVisitor& v) { v.Field("mirror", mirror); }

protected:
    void Start() override;
};

// Hangs its object on the character: its hinge joint takes the character's body as
// the one it is joined to, where the two stand when it starts.
class ConnectToPlayerRB : public engine::Script {
protected:
    void Start() override;
};

class DeactivateAfterSeconds : public engine::Script {
public:
    float _waitSeconds = 0;
    bool _useTimeScale = false;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override { StartRoutine(SwitchOffLater()); }

private:
    engine::Routine SwitchOffLater();
};

class DelayChangeLayerOrderOnEnable : public engine::Script {
public:
    engine::Ref<engine::SpriteRenderer> _renderer;
    float _delayDuration = 1;
    int _toLayerOrder = 0;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override { StartRoutine(ChangeLater()); }

private:
    engine::Routine ChangeLater();
};

class DelayDisableOnEnable : public engine::Script {
public:
    float showTime = 3;
    void VisitFields(engine::FieldVisitor& v) { v.Field("showTime", showTime); }

protected:
    void OnEnable() override { StartRoutine(SwitchOffLater()); }

private:
    engine::Routine SwitchOffLater();
};

// Keeps the world rotation it started with, whatever its parent does.
class FixedWorldRotation : public engine::Script {
public:
    engine::Vector3 rot;
    engine::Ref<engine::Transform> tf;

protected:
    void Start() override;
    void FixedUpdate() override;
};

class FlashLightToggle : public engine::Script {
public:
    engine::Ref<engine::SpriteRenderer> sr;
    void VisitFields(engine::FieldVisitor& v) { v.Field("sr", sr); }

protected:
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Routine Flash();
};

class ForceY : public engine::Script {
public:
    float y = -30;
    void VisitFields(engine::FieldVisitor& v) { v.Field("y", y); }

protected:
    void Start() override { StartRoutine(PlaceLater()); }

private:
    engine::Routine PlaceLater();
};

// While enabled the character falls with `gravity`; with `limitHeight`, with
// `_heightGravity` while this object is above HEIGHT_LIMIT.
class GravityModifier : public engine::Script {
public:
    static constexpr float HEIGHT_LIMIT = 38;
    bool limitHeight = false;
    float gravity = 1;
    float origGravity = 1;
    bool _reachHeight = false;
    float _heightGravity = 4;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

class PhysicsModifier : public engine::Script {
public:
    engine::Ref<engine::PhysicsMaterial2D> mat;
    engine::Ref<engine::PhysicsMaterial2D> origMat;
    void VisitFields(engine::FieldVisitor& v) { v.Field("mat", mat); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Plays `_clip` once, when the character comes within `_showDistance` on x.
class PlayAnimationByDistance : public engine::Script {
public:
    float _showDistance = 60;
    engine::Ref<engine::AnimationClip> _clip;
    engine::Ref<engine::Transform> playerTF;
    engine::Ref<engine::Animation> anim;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void FixedUpdate() override;
};

// Plays its animation on a trigger contact with a collider on a layer of `collidables`,
// at most once per `coolDown` seconds.
class PlayAnimationOnTrigger : public engine::Script {
public:
    float coolDown = 5;
    engine::Ref<engine::Animation> anim;
    std::int32_t collidables = 0;
    float nextHitTime = 0;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// Puts its object at a height in [yMin, yMax] chosen by the level and the floor it is
// on: the same level and floor give the same height, and no other draw moves.
class RandomY : public engine::Script {
public:
    float yMin = -30;
    float yMax = -15;
    // The height for a level's floor: a generator of its own, seeded as the level
    // loader seeds that floor's draw.
    static float HeightFor(int floorCount, int level, float yMin, float yMax);
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Start() override { StartRoutine(PlaceLater()); }

private:
    engine::Routine PlaceLater();
};

class Rotate : public engine::Script {
public:
    int speed = 0; // degrees per second about z
    void VisitFields(engine::FieldVisitor& v) { v.Field("speed", speed); }

protected:
    void Update() override;
};

class ShiftPositionOnEnable : public engine::Script {
public:
    bool _ignoreZeros = false;
    bool _additive = false;
    engine::Vector3 _minRange;
    engine::Vector3 _maxRange;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
};

// Lower objects draw in front: the group's order follows its world height.
class SortingGroupController : public engine::Script {
public:
    bool _runOnUpdate = true;
    int _offset = 30;
    int _scale = 100;
    engine::Ref<engine::SortingGroup> _sortingGroup;
    engine::Ref<engine::Transform> _transform;
    // _offset + (-y x _scale) rounded to the nearest integer, halves to the even one.
    static int OrderFor(float y, int offset, int scale);
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply();
};

} // namespace Quillrun
