/*
 * Carries a pickup from the touch to the item's disappearance, and moves the spawn marker whenever
 * that is enabled. A collider tagged Player leads to DoPowerUp, which turns the item's kind into a
 * PowerUpController call, spawns the effect, starts the slow motion and deactivates the item.
 * Without a switchboard only the power-up itself is lost; the other steps still follow.
 */
#include "run/powerups/PowerUpItem.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "run/GameModeLoader.h"
#include "run/player/PlayerController.h"
#include "run/powerups/PowerUpController.h"
#include "services/game/GameManager.h"
#include "services/time/TimeManager.h"

ENGINE_REGISTER_TYPE(Quillrun::PowerUpItem, "PowerUpItem", engine::Script, ENGINE_METHOD(DoPowerUp))
ENGINE_REGISTER_TYPE(Quillrun::PowerUpSpawnPos, "PowerUpSpawnPos", engine::Script)

namespace Quillrun {

void PowerUpItem::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && other->gameObject()->CompareTag("Player")) DoPowerUp();
}

void PowerUpItem::DoPowerUp() {
    // Blocks a second pickup while this one is being handled. The flag is cleared after the object
    // is off, so an item that is enabled again can be taken again.
    if (_taken) return;
    _taken = true;
    PowerUpController* s = PowerUpController::instance();
    if (s) {
        switch (powerUP) {
        case PowerUP::Magnet: s->DoMagnet(); break;
        case PowerUP::Bike: s->DoBike(); break;
        case PowerUP::SuperDash: s->DoSuperDash(); break;
        case PowerUP::SuperMagnet: s->DoSuperMagnet(); break;
        case PowerUP::Jet: s->DoJet(); break;
        case PowerUP::FatMode: s->DoFatMode(); break;
        case PowerUP::TinyDash: s->DoTinyDash(); break;
        case PowerUP::Blackhole: s->DoBlackhole(); break;
        default: engine::Log::Info("not implemented powerUP"); break;
        }
    } else {
        engine::Log::Warning("[PowerUpItem] no power-up switchboard in the scene");
    }
    if (const engine::GameObject* fx = collectFx.Get()) {
        engine::Instantiate(fx, transform()->position(), engine::Quaternion::identity());
    }
    // On the persistent host: this item is switched off next.
    Tolvane::TimeManager::Start(SlowMotionBurst());
    gameObject()->SetActive(false);
    _taken = false;
}

// Static, so it holds no pointer to the item, which is already inactive while this waits.
engine::Routine PowerUpItem::SlowMotionBurst() {
    engine::Time::SetTimeScale(SLOW_MOTION_SCALE);
    // This wait runs on scaled time: 0.1 s at a scale of 0.4 lasts about 0.25 s on the clock.
    co_await engine::WaitForSeconds(SLOW_MOTION_SECONDS);
    if (PlayerController* p = PlayerController::instance.Get()) p->rb.AddImpulse({15, 5});
    engine::Time::SetTimeScale(1);
    engine::SoundManager::PlaySfxFromGroup("powerup");
}

void PowerUpItem::VisitFields(engine::FieldVisitor& v) {
    v.Field("powerUP", powerUP);
    v.Field("collectFx", collectFx);
}

void PowerUpSpawnPos::OnEnable() {
    // Switching off does not end the method, so the marker is moved in either case. With the
    // character at x = 120 it goes to 520, and with no character to 400.
    if (!Tolvane::GameManager::isGameStarted || !GameModeLoader::allTutorialsCompleted()) gameObject()->SetActive(false);
    const float x = PlayerController::tf ? PlayerController::tf->position().x : 0.0f;
    transform()->SetPosition({x + AHEAD, 0, 0});
}

} // namespace Quillrun
