/*
 * Each enabled shaker offers a strength before its camera renders, and a higher offer than the
 * last replaces the camera's offset for that frame. The notifier's events are static and reach the
 * shakers of all cameras, so each shaker compares the camera it is handed with its own. The first
 * shaker to run in a frame records the unshaken place that the others start from and that is
 * restored after the render.
 */
#include "run/camera/CameraShaker.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "run/player/PlayerController.h"

ENGINE_REGISTER_TYPE(Quillrun::CameraRenderNotifier, "Quillrun.CameraRenderNotifier", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::CameraShaker, "Quillrun.CameraShaker", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::CameraShakerDistance, "Quillrun.CameraShakerDistance", Quillrun::CameraShaker)

namespace Quillrun {

void CameraRenderNotifier::OnPreRender() { preRender.Raise(gameObject()->GetComponent<engine::Camera>()); }

void CameraRenderNotifier::OnPostRender() { postRender.Raise(gameObject()->GetComponent<engine::Camera>()); }

void CameraShaker::OnEnable() {
    // Seeded once, so switching the shaker off and on continues its random sequence instead of
    // starting a new one.
    if (!_seeded) {
        _random = engine::SeededRandom(engine::Random::CosmeticSeed());
        _seeded = true;
    }
    if (!cameraToShake) cameraToShake = engine::Camera::main();
    if (engine::Camera* camera = cameraToShake.Get()) {
        // Shakers on the same camera share one notifier; a second one would raise both events
        // twice per render.
        if (!camera->GetComponent<CameraRenderNotifier>()) camera->gameObject()->AddComponent<CameraRenderNotifier>();
    }
    _listeners += CameraRenderNotifier::preRender.Subscribe([this](engine::Camera* c) { BeforeRender(c); });
    _listeners += CameraRenderNotifier::postRender.Subscribe([this](engine::Camera* c) { AfterRender(c); });
}

void CameraShaker::BeforeRender(engine::Camera* camera) {
    if (!camera || camera != cameraToShake.Get()) return;
    engine::Transform* t = camera->transform();
    const int frame = engine::Time::frameCount();
    // A frame of its own, not a later one: the count starts again with a new engine, and a
    // place kept from an earlier run's frame would move the camera there.
    if (_lastShakeFrame != frame) {
        // Must be read before any shaker moves the camera in this frame, or the shaken place would
        // become the one restored.
        _camOriginalPosition = t->position();
        _lastShakeFrame = frame;
        // Below zero, so even a strength of 0 passes the comparison once.
        _curFrameMaxStrength = -1;
    }
    const float strength = GetFinalShakeStrength();
    if (strength <= _curFrameMaxStrength) return;
    _curFrameMaxStrength = strength;
    const float angle = static_cast<float>(_random.NextDouble() * 180.0);
    // Turning the right axis about the view axis keeps the offset at right angles to the view, so
    // the shake does not change depth.
    const engine::Vector3 direction = (engine::Quaternion::AngleAxis(angle, t->forward()) * t->right()).normalized();
    // From the frame's own place: the strongest shaker of the frame wins, none adds up.
    t->SetPosition(_camOriginalPosition + direction * strength);
}

void CameraShaker::AfterRender(engine::Camera* camera) {
    if (camera && camera == cameraToShake.Get()) camera->transform()->SetPosition(_camOriginalPosition);
}

void CameraShaker::VisitFields(engine::FieldVisitor& v) {
    v.Field("cameraToShake", cameraToShake);
    v.Field("shakeStrength", shakeStrength);
}

float CameraShakerDistance::GetFinalShakeStrength() {
    engine::Transform* player = PlayerController::tf.Get();
    // The negated comparison turns away zero, negative and NaN distances before they reach the
    // division inside the inverse lerp.
    if (!player || !(distance > 0)) return 0;
    const float away = std::abs(player->position().x - transform()->position().x);
    // The range runs backwards, from `distance` to 0, so nearer means larger: with distance 100
    // and 25 units away, t is 0.75, and a linear ease of strength 0.1 gives 0.075.
    const float t = engine::Mathf::Clamp01(engine::Mathf::InverseLerp(distance, 0, away));
    return engine::EaseValue(easingType, 0, shakeStrength, t);
}

void CameraShakerDistance::VisitFields(engine::FieldVisitor& v) {
    CameraShaker::VisitFields(v);
    v.Field("distance", distance);
    v.Field("easingType", easingType);
}

} // namespace Quillrun
