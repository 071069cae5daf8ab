/*
 * Moves the camera after its target and shifts scenery in response. CameraFollow places the camera
 * in Update; the parallax layers read it in LateUpdate, turn its movement since their last call
 * into a scaled shift, and then reposition themselves when it has left them too far behind. They
 * share the last camera position, which Start has to record before the first shift.
 * FollowTargetHorizontal2D works apart from these and copies only a target's x, optionally clamped
 * to a range.
 */
#include "run/camera/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "run/core/Smoothing.h"

ENGINE_REGISTER_TYPE(Quillrun::CameraFollow, "Quillrun.CameraFollow", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::ParallaxBackground, "Quillrun.ParallaxBackground", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::ParallaxSingleSprite, "Quillrun.ParallaxSingleSprite", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::FollowTargetHorizontal2D, "Quillrun.FollowTargetHorizontal2D", engine::Script)

namespace Quillrun {

// A target without a Rigidbody2D falls back to its transform's position.
engine::Vector3 DrawnPosition(const engine::Transform& target) {
    if (const auto* body = target.GetComponent<engine::Rigidbody2D>()) return body->drawnPosition();
    return target.position();
}

engine::Transform* MainCameraTransform() {
    engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
    return camera ? camera->transform() : nullptr;
}

void CameraFollow::Awake() {
    instance = this;
    if (auto* camera = GetComponent<engine::Camera>()) _baseOrthographicSize = camera->orthographicSize;
}

// Widens the view on narrow screens. The orthographic size is half the view's height, so half the
// width is size times aspect: with a base of 5, minHalfWidth 4 and aspect 0.5 the size becomes 8,
// while at aspect 1 the base of 5 is enough. It starts from the size saved in Awake, not the
// current one, so the view can shrink back when the aspect grows.
void CameraFollow::FitView() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera || minHalfWidth <= 0 || _baseOrthographicSize <= 0) return;
    const float aspect = camera->aspect();
    if (aspect > 0) camera->orthographicSize = std::max(_baseOrthographicSize, minHalfWidth / aspect);
}

void CameraFollow::Update() {
    // Comes before the target check, so the view is fitted even with nothing to follow.
    FitView();
    engine::Transform* target = _target.Get();
    if (!target) return;
    const float dt = engine::Time::deltaTime();
    // Follows where the target is drawn (between its physics steps), so the view moves
    // every frame with it.
    const engine::Vector3 goal = DrawnPosition(*target) + _offset;
    const engine::Vector3 smoothed = SmoothDamp(transform()->position(), goal, _velocity, _smoothFactor * dt, dt);
    // The height is pinned to maxY whatever the target does; only x and z take the smoothed
    // values.
    transform()->SetPosition({smoothed.x, maxY, smoothed.z});
}

void CameraFollow::VisitFields(engine::FieldVisitor& v) {
    v.Field("_target", _target);
    v.Field("_offset", _offset);
    v.Field("_smoothFactor", _smoothFactor);
    v.Field("maxY", maxY);
    v.Field("minHalfWidth", minHalfWidth);
}

void ParallaxLayer::Start() {
    cameraTransform = MainCameraTransform();
    // Without this the first shift would be measured from a stale position and the layer would
    // jump.
    if (engine::Transform* cam = cameraTransform.Get()) lastCameraPosition = cam->position();
}

void ParallaxLayer::LateUpdate() {
    if (engine::Transform* cam = cameraTransform.Get()) Follow(cam->position());
}

// Shifts the layer by a share of the camera's movement: with a factor of 0.5 a camera step of 2
// moves it by 1. A factor of 1 keeps it fixed in the view, and 0 leaves it still in the world.
void ParallaxLayer::MoveWithCamera(engine::Vector3 cam, float factorX, float factorY) {
    const engine::Vector3 delta = cam - lastCameraPosition;
    transform()->Translate({delta.x * factorX, delta.y * factorY, 0}, engine::Space::World);
    lastCameraPosition = cam;
}

void ParallaxBackground::Follow(engine::Vector3 cam) {
    MoveWithCamera(cam, parallaxEffectMultiplier.x, parallaxEffectMultiplier.y);
    engine::Vector3 p = transform()->position();
    // The size check also keeps fmod from dividing by zero. The remainder is smaller than one
    // unit, so the layer lands within a unit of the camera and this test does not fire again at
    // once.
    if (infiniteHorizontal && textureUnitSizeX > 0 && std::fabs(cam.x - p.x) >= textureUnitSizeX) {
        transform()->SetPosition({cam.x + std::fmod(cam.x - p.x, textureUnitSizeX), p.y, 0});
        // Read again because the vertical step writes x back; the old value would undo the
        // horizontal move.
        p = transform()->position();
    }
    if (infiniteVertical && textureUnitSizeY > 0 && std::fabs(cam.y - p.y) >= textureUnitSizeY) {
        transform()->SetPosition({p.x, cam.y + std::fmod(cam.y - p.y, textureUnitSizeY), 0});
    }
}

void ParallaxBackground::VisitFields(engine::FieldVisitor& v) {
    v.Field("parallaxEffectMultiplier", parallaxEffectMultiplier);
    v.Field("infiniteHorizontal", infiniteHorizontal);
    v.Field("infiniteVertical", infiniteVertical);
    v.Field("textureUnitSizeX", textureUnitSizeX);
    v.Field("textureUnitSizeY", textureUnitSizeY);
}

void ParallaxSingleSprite::Start() {
    // The base call finds the camera; without it LateUpdate would never reach Follow.
    ParallaxLayer::Start();
    _random = engine::SeededRandom(engine::Random::CosmeticSeed());
    nextPos = _random.Next(minRandomX, maxRandomX);
}

void ParallaxSingleSprite::Follow(engine::Vector3 cam) {
    MoveWithCamera(cam, parallaxEffectMultiplier, parallaxEffectMultiplier);
    const engine::Vector3 p = transform()->position();
    // With the camera at 100 and a drawn distance of 30 the sprite goes to 130, and it is moved
    // again once the camera is 30 past it.
    if (cam.x - p.x >= static_cast<float>(nextPos)) {
        // Put back ahead of the camera by a fresh random distance; nextPos keeps
        // that distance, so the next respawn compares like with like.
        nextPos = _random.Next(minRandomX, maxRandomX);
        transform()->SetPosition({cam.x + static_cast<float>(nextPos), p.y, 0});
    }
}

void ParallaxSingleSprite::VisitFields(engine::FieldVisitor& v) {
    v.Field("parallaxEffectMultiplier", parallaxEffectMultiplier);
    v.Field("minRandomX", minRandomX);
    v.Field("maxRandomX", maxRandomX);
}

} // namespace Quillrun

namespace Quillrun {

void FollowTargetHorizontal2D::Awake() {
    if (engine::Camera* camera = engine::Camera::main()) {
        const float h = static_cast<float>(engine::Screen::height());
        // Half the view's width in world units: size 5 on a 1920 by 1080 screen gives about 8.89.
        // The casts avoid an integer division.
        _edgePadding = h > 0 ? camera->orthographicSize * static_cast<float>(engine::Screen::width()) / h : 0.0f;
    }
}

void FollowTargetHorizontal2D::Start() { CalculateEdgePaddingPosition(); }

// Pulls both ends of the range in by half a view: 0 to 100 with a padding of 8.89 becomes 8.89 to
// 91.11. It needs the padding from Awake, so it runs in Start.
void FollowTargetHorizontal2D::CalculateEdgePaddingPosition() {
    _edgePaddingPosition = {_paddingPositionRange.x + _edgePadding, _paddingPositionRange.y - _edgePadding};
}

void FollowTargetHorizontal2D::LateUpdate() {
    engine::Transform* target = _targetTF.Get();
    if (!target) return;
    float x = target->position().x;
    if (_paddingEdges) x = engine::Mathf::Clamp(x, _edgePaddingPosition.x, _edgePaddingPosition.y);
    const engine::Vector3 p = transform()->position();
    transform()->SetPosition({x, p.y, p.z});
}

void FollowTargetHorizontal2D::VisitFields(engine::FieldVisitor& v) {
    v.Field("_targetTF", _targetTF);
    v.Field("_paddingEdges", _paddingEdges);
    v.Field("_paddingPositionRange", _paddingPositionRange);
}

} // namespace Quillrun
