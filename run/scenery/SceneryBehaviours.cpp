/*
 * Gathers small behaviours for level objects: pushes, sprite order, delayed switching, animation
 * triggers and placement. They do not call one another; those that act on the character's body
 * reach it through PlayerRigidbody and do nothing when there is none. The delayed ones keep the
 * wait and the action that follows in one routine. The gravity and material modifiers save the
 * body's old value in OnEnable and put it back in OnDisable, so those two calls belong together as
 * a pair.
 */
#include "run/scenery/SceneryBehaviours.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/motion/Animation.h"
#include "engine/motion/AnimationClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "run/level/LevelManager.h"
#include "run/player/PlayerController.h"
#include "run/world/LandLoader.h"

ENGINE_REGISTER_TYPE(Quillrun::AddForce, "AddForce", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::AddForceOnEnable, "AddForceOnEnable", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::AlternateBuildingSprite, "AlternateBuildingSprite", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::AnimationSpeedModifier, "AnimationSpeedModifier", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::CenterIt, "CenterIt", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::ConnectToPlayerRB, "ConnectToPlayerRB", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::DeactivateAfterSeconds, "DeactivateAfterSeconds", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::DelayChangeLayerOrderOnEnable, "DelayChangeLayerOrderOnEnable", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::DelayDisableOnEnable, "DelayDisableOnEnable", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::FixedWorldRotation, "FixedWorldRotation", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::FlashLightToggle, "FlashLightToggle", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::ForceY, "ForceY", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::GravityModifier, "GravityModifier", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::PhysicsModifier, "PhysicsModifier", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::PlayAnimationByDistance, "PlayAnimationByDistance", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::PlayAnimationOnTrigger, "PlayAnimationOnTrigger", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::RandomY, "RandomY", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::Rotate, "Rotate", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::ShiftPositionOnEnable, "ShiftPositionOnEnable", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::SortingGroupController, "SortingGroupController", engine::Script)

namespace Quillrun {

namespace {
// The character's body, when there is a character with one.
engine::Rigidbody2D* PlayerRigidbody() {
    PlayerController* player = PlayerController::instance.Get();
    return player ? player->GetComponent<engine::Rigidbody2D>() : nullptr;
}

// Chooses the clock for a delay. Scaled waits stretch with slow motion, so 1 s at a time scale of
// 0.4 takes 2.5 s, while the realtime wait ignores the scale.
engine::Routine After(float seconds, bool scaled) {
    if (scaled) {
        co_await engine::WaitForSeconds(seconds);
    } else {
        co_await engine::WaitForSecondsRealtime(seconds);
    }
}
} // namespace

// --- forces --------------------------------------------------------------------------

engine::ForceMode2D AddForce::ModeIn2D(ForceMode mode) {
    // The 2D side is given two modes, so the one-off kinds become Impulse and whatever else is
    // passed becomes Force.
    return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange ? engine::ForceMode2D::Impulse
                                                                           : engine::ForceMode2D::Force;
}

engine::Routine AddForce::Push() {
    for (;;) {
        // The body is looked up in every round, so one that is added or removed later is
        // respected. The first push comes before the first wait, and the z part of the force is
        // dropped.
        if (auto* body = GetComponent<engine::Rigidbody2D>()) body->AddForce({_force.x, _force.y}, ModeIn2D(_mode));
        co_await engine::WaitForSeconds(_interval);
    }
}

void AddForce::VisitFields(engine::FieldVisitor& v) {
    v.Field("_force", _force);
    v.Field("_mode", _mode);
    v.Field("_interval", _interval);
}

void AddForceOnEnable::OnEnable() {
    engine::Rigidbody2D* body = _rigi.Get();
    if (!body) return;
    // Force and torque are tested apart, so either can be used alone; both share one mode.
    if (_force.x != 0 || _force.y != 0) body->AddForce(_force, _forceMode);
    if (_torque != 0) body->AddTorque(_torque, _forceMode);
}

void AddForceOnEnable::VisitFields(engine::FieldVisitor& v) {
    v.Field("_rigi", _rigi);
    v.Field("_force", _force);
    v.Field("_torque", _torque);
    v.Field("_forceMode", _forceMode);
}

// --- looks ---------------------------------------------------------------------------

void AlternateBuildingSprite::OnEnable() {
    // The flag flips on each run, so the raise by 10 happens on every other one. Passing true
    // includes inactive sprites, which then have the right order when they are shown later.
    if (isFront) {
        for (auto* sprite : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->sortingOrder += 10;
    }
    isFront = !isFront;
}

void AnimationSpeedModifier::Start() {
    auto* anim = GetComponent<engine::Animation>();
    if (!anim || !anim->clip) return;
    // Speed belongs to the state of one clip, so only the default clip is changed and others on
    // the same component keep theirs.
    if (engine::AnimationState* state = anim->GetState(anim->clip->name)) state->speed = speed;
}

void CenterIt::Start() {
    // Half of the mirrored objects are flipped by negating the x scale, for example 2 to -2. The
    // move to x = 0 below happens either way and keeps y and z.
    if (mirror && engine::Random::value() < 0.5f) {
        const engine::Vector3 s = transform()->localScale();
        transform()->SetLocalScale({-s.x, s.y, s.z});
    }
    const engine::Vector3 p = transform()->position();
    transform()->SetPosition({0, p.y, p.z});
}

void ConnectToPlayerRB::Start() {
    auto* joint = GetComponent<engine::HingeJoint2D>();
    engine::Rigidbody2D* body = PlayerRigidbody();
    // Tried once at start: if the character or its body is not there yet, the joint stays as it
    // was set up.
    if (joint && body) joint->SetConnectedBody(body);
}

void DeactivateAfterSeconds::VisitFields(engine::FieldVisitor& v) {
    v.Field("_waitSeconds", _waitSeconds);
    v.Field("_useTimeScale", _useTimeScale);
}

engine::Routine DeactivateAfterSeconds::SwitchOffLater() {
    co_await After(_waitSeconds, _useTimeScale);
    gameObject()->SetActive(false);
}

void DelayChangeLayerOrderOnEnable::VisitFields(engine::FieldVisitor& v) {
    v.Field("_renderer", _renderer);
    v.Field("_delayDuration", _delayDuration);
    v.Field("_toLayerOrder", _toLayerOrder);
}

engine::Routine DelayChangeLayerOrderOnEnable::ChangeLater() {
    co_await engine::WaitForSeconds(_delayDuration);
    // The reference is read after the wait, since the renderer may have been destroyed in the
    // meantime.
    if (engine::SpriteRenderer* r = _renderer.Get()) r->sortingOrder = _toLayerOrder;
}

engine::Routine DelayDisableOnEnable::SwitchOffLater() {
    co_await engine::WaitForSeconds(showTime);
    gameObject()->SetActive(false);
}

void FixedWorldRotation::Start() {
    tf = transform();
    // The angles at start become the fixed ones. FixedUpdate writes them back at each physics
    // step, which undoes any turn the object has picked up from its parent since the last one.
    rot = transform()->eulerAngles();
}

void FixedWorldRotation::FixedUpdate() {
    if (engine::Transform* t = tf.Get()) t->SetEulerAngles(rot);
}

void FlashLightToggle::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Player") || !sr) return;
    StartRoutine(Flash());
}

engine::Routine FlashLightToggle::Flash() {
    // The renderer is fetched anew on each side of the wait, because it can disappear while the
    // light is on.
    if (engine::SpriteRenderer* r = sr.Get()) r->SetEnabled(true);
    co_await engine::WaitForSeconds(0.1f);
    if (engine::SpriteRenderer* r = sr.Get()) r->SetEnabled(false);
}

engine::Routine ForceY::PlaceLater() {
    co_await engine::WaitForSeconds(0.5f);
    // Position is read after the wait, so x and z keep whatever placement took place during that
    // half second; only y is replaced.
    const engine::Vector3 p = transform()->position();
    transform()->SetPosition({p.x, y, p.z});
}

// --- the character's body --------------------------------------------------------------

void GravityModifier::OnEnable() {
    engine::Rigidbody2D* body = PlayerRigidbody();
    if (!body) return;
    origGravity = body->gravityScale();
    body->SetGravityScale(gravity);
    // Matches the gravity just set, which is the one for below the limit. A stale true from an
    // earlier activation would make Update misjudge the first crossing.
    _reachHeight = false;
}

void GravityModifier::OnDisable() {
    if (engine::Rigidbody2D* body = PlayerRigidbody()) body->SetGravityScale(origGravity);
}

void GravityModifier::Update() {
    if (!limitHeight) return;
    engine::Rigidbody2D* body = PlayerRigidbody();
    if (!body) return;
    // The height tested is that of this object, not of the character's body. Standing exactly at
    // the limit counts as below it.
    const bool above = transform()->position().y > HEIGHT_LIMIT;
    // Gravity is written only when the limit is crossed, in either direction, and not on every
    // frame.
    if (above == _reachHeight) return;
    _reachHeight = above;
    body->SetGravityScale(above ? _heightGravity : gravity);
}

void GravityModifier::VisitFields(engine::FieldVisitor& v) {
    v.Field("limitHeight", limitHeight);
    v.Field("gravity", gravity);
    v.Field("_heightGravity", _heightGravity);
}

void PhysicsModifier::OnEnable() {
    engine::Rigidbody2D* body = PlayerRigidbody();
    if (!body) return;
    // The old material has to be read before the next line replaces it, as OnDisable puts this one
    // back.
    origMat = body->sharedMaterial();
    body->SetSharedMaterial(mat);
}

void PhysicsModifier::OnDisable() {
    if (engine::Rigidbody2D* body = PlayerRigidbody()) body->SetSharedMaterial(origMat);
}

// --- animations ----------------------------------------------------------------------

void PlayAnimationByDistance::OnEnable() {
    if (engine::GameObject* player = engine::GameObject::FindWithTag("Player")) playerTF = player->transform();
    anim = gameObject()->GetComponentInChildren<engine::Animation>();
}

void PlayAnimationByDistance::FixedUpdate() {
    engine::Transform* player = playerTF.Get();
    if (!player) return;
    // Only the horizontal distance counts. With a show distance of 20, an object at x = 100 fires
    // for a character at 85 but not yet at 80, where the distance is exactly 20.
    if (std::fabs(player->position().x - transform()->position().x) >= _showDistance) return;
    if (engine::Animation* a = anim.Get(); a && _clip) a->Play(_clip->name);
    // Removes this component but not the object, which makes it a one-time trigger. It goes even
    // when there was no animation or clip to play.
    engine::Destroy(this);
}

void PlayAnimationByDistance::VisitFields(engine::FieldVisitor& v) {
    v.Field("_showDistance", _showDistance);
    v.Field("_clip", _clip);
}

void PlayAnimationOnTrigger::Start() {
    // An animation set beforehand wins; the search among the children is only the fallback.
    if (!anim) anim = gameObject()->GetComponentInChildren<engine::Animation>();
}

void PlayAnimationOnTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    // The mask has one bit per layer: layer 8 is tested against 1 << 8 = 256. The & 31 keeps the
    // shift within the 32 bits of an int.
    if (!other || (collidables & (1 << (other->gameObject()->layer() & 31))) == 0) return;
    // A touch at time 10 with a cooldown of 2 sets the next time to 12, and a touch at exactly 12
    // is still ignored.
    if (engine::Time::time() <= nextHitTime) return;
    if (engine::Animation* a = anim.Get()) a->Play();
    nextHitTime = engine::Time::time() + coolDown;
}

void PlayAnimationOnTrigger::VisitFields(engine::FieldVisitor& v) {
    v.Field("coolDown", coolDown);
    v.Field("anim", anim);
    v.Field("collidables", collidables);
}

// --- placement -----------------------------------------------------------------------

float RandomY::HeightFor(int floorCount, int level, float yMin, float yMax) {
    // The seed comes from the two counts, so the same land count and level give the same height
    // again: 7 and 3 give seed 307. A draw of 0.25 between 10 and 30 then yields 10 + 0.25 * 20 =
    // 15.
    engine::SeededRandom random(floorCount + level * 100);
    return yMin + static_cast<float>(random.NextDouble()) * (yMax - yMin);
}

engine::Routine RandomY::PlaceLater() {
    co_await engine::WaitForSeconds(0.5f);
    const engine::Vector3 p = transform()->position();
    // The land count and the level are read after the wait, so the height depends on their values
    // at that moment and not at the start.
    transform()->SetPosition(
        {p.x, HeightFor(LevelWorldLoader::officialLandCount, LevelManager::currentLevel(), yMin, yMax), p.z});
}

void RandomY::VisitFields(engine::FieldVisitor& v) {
    v.Field("yMin", yMin);
    v.Field("yMax", yMax);
}

// Multiplying by the frame time makes the speed a rate per second: 90 over a frame of 0.02 s turns
// the object by 1.8.
void Rotate::Update() { transform()->Rotate({0, 0, speed * engine::Time::deltaTime()}); }

void ShiftPositionOnEnable::OnEnable() {
    const engine::Vector3 r(engine::Random::Range(_minRange.x, _maxRange.x),
                            engine::Random::Range(_minRange.y, _maxRange.y),
                            engine::Random::Range(_minRange.z, _maxRange.z));
    const engine::Vector3 p = transform()->position();
    if (_additive) {
        // Relative to where the object stands now, so repeated activations add up. An axis with a
        // range of zero simply stays, which is why _ignoreZeros plays no part here.
        transform()->SetPosition(p + r);
        return;
    }
    // Without _additive the draw is the new world coordinate itself. With _ignoreZeros, an axis
    // whose two limits are both 0 keeps its present value; otherwise it would be moved to 0.
    // Limits of 0 and 0 for x and 5 and 10 for y keep x and redraw y.
    auto axis = [this](int i, float drawn, float kept) {
        const float lo = i == 0 ? _minRange.x : i == 1 ? _minRange.y : _minRange.z;
        const float hi = i == 0 ? _maxRange.x : i == 1 ? _maxRange.y : _maxRange.z;
        return _ignoreZeros && lo == 0 && hi == 0 ? kept : drawn;
    };
    transform()->SetPosition({axis(0, r.x, p.x), axis(1, r.y, p.y), axis(2, r.z, p.z)});
}

void ShiftPositionOnEnable::VisitFields(engine::FieldVisitor& v) {
    v.Field("_ignoreZeros", _ignoreZeros);
    v.Field("_additive", _additive);
    v.Field("_minRange", _minRange);
    v.Field("_maxRange", _maxRange);
}

// Objects lower on the screen get a higher order and so are drawn in front. With offset 3 and
// scale 10, y = 1.25 gives -12.5, rounded to -12, and an order of -9.
int SortingGroupController::OrderFor(float y, int offset, int scale) {
    // The default rounding mode rounds halves to the even neighbour.
    return offset + static_cast<int>(std::nearbyint(-y * static_cast<float>(scale)));
}

void SortingGroupController::Awake() {
    // Both references must be set before Apply, which does nothing when either is missing.
    _sortingGroup = GetComponent<engine::SortingGroup>();
    _transform = transform();
    if (_runOnUpdate) return;
    // A still object is sorted once, where it stands.
    Apply();
    engine::Destroy(this);
}

void SortingGroupController::Update() { Apply(); }

void SortingGroupController::Apply() {
    engine::SortingGroup* group = _sortingGroup.Get();
    engine::Transform* t = _transform.Get();
    if (group && t) group->sortingOrder = OrderFor(t->position().y, _offset, _scale);
}

void SortingGroupController::VisitFields(engine::FieldVisitor& v) {
    v.Field("_runOnUpdate", _runOnUpdate);
    v.Field("_offset", _offset);
    v.Field("_scale", _scale);
}

} // namespace Quillrun
