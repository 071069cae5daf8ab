/*
 * Pays out a coin once, by touch or at the end of its flight. Trigger contacts either collect at
 * once or start the flight, which Update then advances frame by frame; both paths end in Collect.
 * The static doubling flag and multiplier are shared by all coins and decide both the look and the
 * value.
 */
#include "run/pickups/Coin.h"

#include <cmath>

#include "engine/audio/SoundManager.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "run/GameController.h"
#include "run/core/RunLayers.h"
#include "run/pickups/PickupEffects.h"
#include "ui/motion/TweenOnEnable.h"

ENGINE_REGISTER_TYPE(Quillrun::Coin, "Coin", engine::Script, ENGINE_METHOD(Collect))
ENGINE_REGISTER_TYPE(Quillrun::CoinDoubler, "CoinDoubler", engine::Script)

namespace Quillrun {

// Rounds down after multiplying: with a multiplier of 1.5 a coin is worth 1, or 3 when doubled.
int Coin::Value() { return static_cast<int>(std::floor((isDoubleValuePowerup ? 2.0f : 1.0f) * coinMultiplier)); }

void Coin::OnEnable() {
    // The look is chosen on enabling, while Value reads the factors at the moment of collection.
    const bool doubled = isDoubleValuePowerup || coinMultiplier > 1;
    if (engine::SpriteRenderer* s = sprite.Get()) s->color = doubled ? doubleColor : engine::Color::white();
    if (Tolvane::TweenOnEnable* t = tweenScale.Get()) t->SetEnabled(doubled);
}

void Coin::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || _collected) return;
    engine::GameObject* o = other->gameObject();
    if (o->layer() == RunLayers::ATTRACTION) {
        flight.Start(transform(), engine::Time::time());
    } else if (o->layer() == RunLayers::CHARACTER) {
        // The detector shares the character's layer, so its name tells the two apart.
        if (o->name == MISSED_DETECTOR_NAME) {
            if (GameController* g = GameController::instance()) g->ResetNotMissedCoins();
        } else {
            Collect();
        }
    }
}

void Coin::Update() {
    if (!flight.followPlayer || _collected) return;
    if (flight.Step(engine::Time::time(), _lerpDuration)) Collect();
}

void Coin::Collect() {
    if (_collected) return;
    // Set before the calls below, so a listener or a second contact cannot pay the same coin
    // twice.
    _collected = true;
    const int value = Value();
    if (GameController* g = GameController::instance()) g->AddCoins(value);
    collected.Raise(value);
    PickupEffects::Collected(collectedFX, transform()->position());
    engine::Destroy(gameObject());
}

void Coin::VisitFields(engine::FieldVisitor& v) {
    v.Field("collectedFX", collectedFX);
    v.Field("tweenScale", tweenScale);
    v.Field("sprite", sprite);
    v.Field("doubleColor", doubleColor);
    v.Field("_lerpDuration", _lerpDuration);
}

} // namespace Quillrun
