/*
 * Pushes the character along the ground and puts a temporary platform out after a screen clear. On
 * each unpaused frame Update hands the frame time to Tick, which casts a ray along the character's
 * own down direction, turns it towards upright, and picks a push from the tilt it had before
 * turning. The motion is reported through static events. SafeLandController works apart from this:
 * it listens for PlayerController::screenCleared and restarts its show, wait, sink and hide
 * sequence each time.
 */
#include "run/player/PlayerLandInteraction.h"

#include "engine/motion/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision2D.h"
#include "run/player/PlayerBody.h"
#include "run/player/PlayerController.h"
#include "services/game/BalanceSettings.h"
#include "services/game/GameManager.h"

ENGINE_REGISTER_TYPE(Quillrun::PlayerLandInteraction, "Quillrun.PlayerLandInteraction", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::SafeLandController, "Quillrun.SafeLandController", engine::Script,
                     ENGINE_METHOD(DoReviveLand))

namespace Quillrun {

// Keeps the climb factor between no bonus and 30 percent: 0.5 becomes 1 and 1.5 becomes 1.3.
void PlayerLandInteraction::UpdateClimbSpeed(float val) { bonusClimbSpeed = engine::Mathf::Clamp(val, 1.0f, 1.3f); }

float PlayerLandInteraction::NormalizeTilt(float degrees) {
    // fmod keeps the sign of its input, so negative angles are lifted by a full turn first. 350
    // comes out as -10, -190 as 170, and 180 stays 180.
    float z = std::fmod(degrees, 360.0f);
    if (z < 0) z += 360.0f;
    return z > 180.0f ? z - 360.0f : z;
}

// Level ground counts as climbing, as does a downward tilt of up to one degree. From 70 degrees
// up, or -90 and below, the result is None, which gives neither a push nor an event.
LandMotion PlayerLandInteraction::Classify(float tilt) {
    if (tilt >= -1.0f && tilt < 70.0f) return LandMotion::Climbing;
    if (tilt > -90.0f && tilt < -1.0f) return LandMotion::Sliding;
    return LandMotion::None;
}

bool PlayerLandInteraction::IsWallContact(engine::Vector2 normal) {
    // The angle has no sign, so walls on either side count: a normal pointing straight left or
    // right gives 90, a floor 0 and a ceiling 180.
    const float angle = engine::Vector2::Angle(engine::Vector2::up(), normal);
    return angle >= 70.0f && angle < 100.0f;
}

void PlayerLandInteraction::Update() {
    if (Tolvane::GameManager::isGamePaused) return;
    Tick(engine::Time::deltaTime());
}

void PlayerLandInteraction::Tick(float frameDelta) {
    engine::Transform* t = transform();
    const engine::Vector3 up = t->up();
    const engine::Vector3 pos = t->position();
    const std::optional<GroundHit> hit = CastGroundRay({pos.x, pos.y}, {-up.x, -up.y}, RAY_LENGTH, mask);
    // Read before the rotation below changes it, so the motion is chosen from the same pose the
    // ray was cast with.
    const float tilt = NormalizeTilt(t->eulerAngles().z);
    // Turns a share of the remaining angle each frame, in the air as well. At speed 2 and a frame
    // of 0.02 seconds the share is 0.04, so a tilt of 30 degrees drops to 28.8.
    t->SetRotation(
        engine::Quaternion::Slerp(t->rotation(), engine::Quaternion::identity(), frameDelta * snapRotationSpeed));
    if (!hit) {
        playerFalling.Raise();
        // Without ground the shadow is parked far below instead of being switched off, and the
        // next hit brings it back.
        if (engine::Transform* shadow = shadowTF.Get()) shadow->SetPosition({0, -200, 0});
        return;
    }
    PlayerController* player = GetComponent<PlayerController>();
    if (player && !PlayerController::playerDead) {
        const BalanceSettings& s = BalanceSettings::current();
        const engine::Vector2 v = player->rb.velocity();
        switch (Classify(tilt)) {
        case LandMotion::Climbing:
            if (v.x < player->maxSpeed * s.CLIMB_SPEED) {
                // Impulses act from the next step on, so the speed test sees the speed before this push.
                const engine::Vector2 f{player->speed * frameDelta * bonusClimbSpeed, 0};
                player->rb.AddImpulse(f);
                // Below a speed of 20 the push is tripled, one part above and two here, which
                // helps a slow character get up a slope.
                if (v.magnitude() < 20) player->rb.AddImpulse(f * 2.0f);
            }
            playerClimbingUp.Raise();
            break;
        case LandMotion::Sliding:
            if (v.x < player->maxSpeed * s.SLIDE_SPEED) {
                player->rb.AddImpulse({player->speed * frameDelta * s.SLIDE_SPEED, 0});
            }
            playerSliding.Raise();
            break;
        case LandMotion::None: break;
        }
        // Drag applies on the ground whatever the tilt, even when the speed cap held back the
        // push; a dead character gets neither.
        player->rb.ApplyGroundDrag(frameDelta);
    }
    if (engine::Transform* shadow = shadowTF.Get()) shadow->SetPosition({hit->point.x, hit->point.y + 0.35f, 0});
}

void PlayerLandInteraction::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // GetContact(0) needs at least one contact. Only the first one decides whether this was a
    // wall.
    if (collision.contactCount() == 0) return;
    if (IsWallContact(collision.GetContact(0).normal)) playerSnapSliding.Raise();
}

void PlayerLandInteraction::VisitFields(engine::FieldVisitor& v) {
    v.Field("mask", mask);
    v.Field("snapRotationSpeed", snapRotationSpeed);
    v.Field("shadowTF", shadowTF);
}

void SafeLandController::OnEnable() {
    _clearedToken = PlayerController::screenCleared.Subscribe([this] { DoReviveLand(); });
}

void SafeLandController::OnDisable() { _clearedToken.Release(); }

void SafeLandController::DoReviveLand() {
    // A clear during an earlier show starts over. The old routine must stop or it would hide the
    // new platform too early, and the old sink tween must be cancelled or it would go on pulling
    // it down.
    StopRoutine(_sequence);
    if (engine::GameObject* land = landGO.Get()) {
        land->SetActive(false);
        engine::Tweens::Cancel(land);
    }
    _sequence = StartRoutine(LandSequence());
}

// The platform is looked up again after each wait, since it may have gone in the meantime. The
// second wait lasts as long as the sink tween, so the platform is hidden only once it is down.
engine::Routine SafeLandController::LandSequence() {
    if (engine::GameObject* land = landGO.Get()) land->SetActive(true);
    co_await engine::WaitForSeconds(BalanceSettings::current().SAFE_LAND_DURATION);
    if (engine::GameObject* land = landGO.Get()) engine::Tweens::MoveLocalY(land, SINK_HEIGHT, SINK_DURATION);
    co_await engine::WaitForSeconds(SINK_DURATION);
    if (engine::GameObject* land = landGO.Get()) land->SetActive(false);
}

void SafeLandController::VisitFields(engine::FieldVisitor& v) { v.Field("landGO", landGO); }

} // namespace Quillrun
