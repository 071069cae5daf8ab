/*
 * Turns a power-up request into action in one of two ways: setting a scene object active, so that
 * the object's own OnEnable does the rest, or calling a method of the current PlayerController. A
 * target that is unset or gone is skipped without a message. The black hole uses both ways and is
 * also timed and switched off from here. No record of running power-ups is kept, so for the
 * object-based ones the active flag is the only sign of it here.
 */
#include "run/powerups/PowerUpController.h"

#include "run/hud/AbilityBars.h"
#include "engine/audio/SoundManager.h"
#include "engine/data/TypeRegistry.h"
#include "run/player/PlayerController.h"
#include "run/powerups/PowerUp.h"
#include "services/game/BalanceSettings.h"
#include "services/time/TimeManager.h"

ENGINE_REGISTER_TYPE(Quillrun::PowerUpController, "PowerUpController", engine::Script, ENGINE_METHOD(DoMagnet),
                     ENGINE_METHOD(DoSuperMagnet), ENGINE_METHOD(DoBike), ENGINE_METHOD(DoJet),
                     ENGINE_METHOD(DoSuperDash), ENGINE_METHOD(DoFatMode), ENGINE_METHOD(DoTinyDash),
                     ENGINE_METHOD(DoBlackhole), ENGINE_METHOD(DoReviveDash))

namespace Quillrun {

namespace {
// An object already on is left as it is: its start-up does not run again.
void SwitchOn(const engine::Ref<engine::GameObject>& go) {
    if (engine::GameObject* o = go.Get()) o->SetActive(true);
}
} // namespace

void PowerUpController::DoMagnet() { SwitchOn(magnetGO); }
void PowerUpController::DoSuperMagnet() { SwitchOn(superMagnetGO); }
void PowerUpController::DoJet() { SwitchOn(jetGO); }
void PowerUpController::DoTinyDash() { SwitchOn(tinyDashGO); }
void PowerUpController::DoReviveDash() { SwitchOn(reviveDashGO); }

void PowerUpController::DoBike() {
    // The bike's object starts its mounting timers as soon as it is on, so a dead character is
    // turned away before that.
    if (PlayerController::playerDead) return;
    SwitchOn(bikeGO);
}

void PowerUpController::DoSuperDash() {
    if (PlayerController* p = PlayerController::instance.Get()) {
        p->DoSuperDash(BalanceSettings::current().DEFAULT_SUPERDASH_DISTANCE);
    }
}

void PowerUpController::DoFatMode() {
    engine::SoundManager::PlaySfxFromGroup("laugh");
    if (PlayerController* p = PlayerController::instance.Get()) p->DoFatMode();
}

void PowerUpController::DoBlackhole() {
    const float duration = BalanceSettings::current().BLACKHOLE_ANIM_DURATION;
    SwitchOn(blackholdGO);
    if (PlayerController* p = PlayerController::instance.Get()) p->DoBlackholeDash();
    // The routine takes the reference and the seconds as by-value parameters because a coroutine
    // copies those into its own frame. Captures would live in the lambda object, which is gone
    // once this statement ends, long before the wait is over.
    engine::Ref<engine::GameObject> effect = blackholdGO;
    // On the persistent host: the switchboard may go before the effect's time is up.
    Tolvane::TimeManager::Start([](engine::Ref<engine::GameObject> fx, float seconds) -> engine::Routine {
        co_await engine::WaitForSeconds(seconds);
        if (engine::GameObject* o = fx.Get()) o->SetActive(false);
    }(effect, duration));
    BuffBar::Show(PowerUP::Blackhole, duration);
}

void PowerUpController::VisitFields(engine::FieldVisitor& v) {
    v.Field("magnetGO", magnetGO);
    v.Field("superMagnetGO", superMagnetGO);
    v.Field("bikeGO", bikeGO);
    v.Field("jetGO", jetGO);
    v.Field("tinyDashGO", tinyDashGO);
    v.Field("blackholdGO", blackholdGO);
    v.Field("reviveDashGO", reviveDashGO);
}

} // namespace Quillrun
