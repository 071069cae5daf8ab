/*
 * Spawns a pickup's effect, if it has one, and plays the shared sound either way, for coins and
 * gems alike.
 */
#include "run/pickups/PickupEffects.h"

#include "engine/audio/SoundManager.h"
#include "engine/math/Quaternion.h"

namespace Quillrun::PickupEffects {

void Collected(const engine::Ref<engine::GameObject>& fx, engine::Vector3 at) {
    if (const engine::GameObject* t = fx.Get()) engine::Instantiate(t, at, engine::Quaternion::identity());
    engine::SoundManager::PlaySfxFromGroup("coin");
}

} // namespace Quillrun::PickupEffects
