/*
 * Collects a gem once and adds it to the run's gem count. An ordinary gem is taken on contact,
 * while a bonus gem's first contact with the character only starts its flight; Update moves it
 * until arrival calls Collect, unless a further contact does so sooner. Only a bonus gem writes
 * the stored count that CheckpointGemManager compares with its cap before rolling.
 */
#include "run/pickups/GemPickup.h"

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/PreferenceStore.h"
#include "run/GameController.h"
#include "run/core/RunLayers.h"
#include "run/pickups/CheckpointGemManager.h"
#include "run/pickups/PickupEffects.h"

ENGINE_REGISTER_TYPE(Quillrun::GemPickup, "GemPickup", engine::Script, ENGINE_METHOD(Collect))

namespace Quillrun {

void GemPickup::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || _collected) return;
    const int layer = other->gameObject()->layer();
    if (layer == RunLayers::CHARACTER) {
        // The missed-coin detector is on this layer too: a gem reaching it still counts.
        if (!_isCheckpointGem || flight.followPlayer) {
            Collect();
            return;
        }
        // Sets the touch radius for the flight; a later character contact finds followPlayer set
        // and collects.
        if (auto* circle = GetComponent<engine::CircleCollider2D>()) circle->SetRadius(BONUS_GEM_TOUCH_RADIUS);
        flight.Start(transform(), engine::Time::time());
    } else if (layer == RunLayers::ATTRACTION) {
        flight.Start(transform(), engine::Time::time());
    }
}

void GemPickup::Update() {
    if (!flight.followPlayer || _collected) return;
    if (flight.Step(engine::Time::time(), _lerpDuration)) Collect();
}

void GemPickup::Collect() {
    if (_collected) return;
    _collected = true;
    if (GameController* g = GameController::instance()) g->cachedGemCount += 1;
    PickupEffects::Collected(collectedFX, transform()->position());
    if (_isCheckpointGem) {
        const char* key = CheckpointGemManager::CURRENT_CHECKPOINT_GEM_COLLECTED;
        // A missing key reads as 0, so the first bonus gem stores 1.
        engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key, 0) + 1);
    }
    engine::Destroy(gameObject());
}

void GemPickup::VisitFields(engine::FieldVisitor& v) {
    v.Field("collectedFX", collectedFX);
    v.Field("_isCheckpointGem", _isCheckpointGem);
    v.Field("_lerpDuration", _lerpDuration);
}

} // namespace Quillrun
