/*
 * Samples the character's x into the static inGameDistance on the physics step hook while enabled,
 * and keeps the best distance in the game save. The other figures are static too, so they can be
 * read without an instance.
 */
#include "run/world/DistanceManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "run/checkpoints/CheckpointManager.h"
#include "run/player/PlayerController.h"
#include "services/save/GameSave.h"

ENGINE_REGISTER_TYPE(Quillrun::DistanceManager, "Quillrun.DistanceManager", engine::Script)

namespace Quillrun {

namespace {
int PlayerX() {
    PlayerController* player = PlayerController::instance.Get();
    // Without a player the distance reads 0.
    return player ? static_cast<int>(player->transform()->position().x) : 0;
}
} // namespace

int DistanceManager::maxDistance() { return Tolvane::GameSave::GetInt("Highscore", 0); }

void DistanceManager::SetMaxDistance(int value) {
    Tolvane::GameSave::SetInt("Highscore", value, Tolvane::SyncPolicy::AutoSync);
}

void DistanceManager::CheckMaxDistance() {
    if (CheckpointManager::totalDistance > static_cast<float>(maxDistance())) {
        // With a best of 120, a total of 121.9 stores 121.
        SetMaxDistance(static_cast<int>(CheckpointManager::totalDistance));
    }
}

// Until SetDeath has run, deathPosition is 0 and this is the plain x.
int DistanceManager::deathDistance() { return PlayerX() - deathPosition; }

void DistanceManager::SetDeath() { deathPosition = PlayerX(); }

// A run counts from 0 even when the last one ended without a clean tear-down.
void DistanceManager::Awake() { inGameDistance = 0; }

void DistanceManager::OnEnable() {
    _stepToken = engine::Engine::hooks().physicsStep.Subscribe([] { inGameDistance = PlayerX(); });
}

void DistanceManager::OnDisable() { _stepToken.Release(); }

// The static outlives the component, so it is cleared for later readers.
void DistanceManager::OnDestroy() { inGameDistance = 0; }

} // namespace Quillrun
