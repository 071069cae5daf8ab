/*
 * Lays floors at fixed intervals ahead of the player. Each physics step compares the static mark
 * nextSpawnDist with the run distance; once the player is near enough, it raises the player's
 * speed, asks the current LandLoader for a template and has CreateFloor place it and move the mark
 * on. Because the mark is static, SpawnDistUpdater can set it without reaching the manager.
 */
#include "run/world/EndlessModeManager.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/RendererGroup.h"
#include "run/player/PlayerController.h"
#include "run/world/DistanceManager.h"
#include "run/world/LandLoader.h"

ENGINE_REGISTER_TYPE(Quillrun::EndlessModeManager, "Quillrun.EndlessModeManager", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::SpawnDistUpdater, "Quillrun.SpawnDistUpdater", engine::Script)

namespace Quillrun {

void EndlessModeManager::Enable() {
    gameObject()->SetActive(true);
    // At distance 40 with a prespawnDistance of 150 the mark becomes 190. The test in FixedUpdate
    // is strict, so that floor is laid once the distance reaches 41.
    nextSpawnDist = prespawnDistance + static_cast<float>(DistanceManager::inGameDistance);
}

void EndlessModeManager::FixedUpdate() {
    if (_dontSpawnFloors || !(nextSpawnDist - prespawnDistance < static_cast<float>(DistanceManager::inGameDistance)))
        return;
    // The speed rises once per floor interval, even when no source or template is found.
    if (PlayerController* player = PlayerController::instance.Get()) player->UpgradeSpeed();
    LandLoader* source = LandLoader::instance.Get();
    CreateFloor(source ? source->GetNextFloor() : nullptr);
}

void EndlessModeManager::CreateFloor(const engine::GameObject* floorTemplate) {
    const float x = nextSpawnDist;
    // The mark moves on even without a template, so a missing floor leaves a gap
    // instead of being asked for again every step.
    nextSpawnDist += FLOOR_LENGTH;
    if (!floorTemplate) return;
    engine::GameObject* floor = MakeFloor(floorTemplate, engine::Vector3(x, 0, 0));
    lands.push_back(floor);
    // New floors join at the back, so the front is the oldest: laying a sixth destroys the first.
    if (lands.size() > MAX_LANDS) {
        engine::Destroy(lands.front().Get());
        lands.pop_front();
    }
}

engine::GameObject* EndlessModeManager::MakeFloor(const engine::GameObject* floorTemplate, engine::Vector3 position) {
    if (!floorTemplate) return nullptr;
    engine::Transform* parent = landHolder ? landHolder->transform() : nullptr;
    engine::GameObject* floor = engine::Instantiate(floorTemplate, position, engine::Quaternion::identity(), parent);
    // Culled as one box: a floor out of sight costs the camera one test, not one per sprite.
    if (floor) floor->GetOrAddComponent<engine::RendererGroup>();
    return floor;
}

void EndlessModeManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("prespawnDistance", prespawnDistance);
    v.Field("landHolder", landHolder);
    v.Field("_dontSpawnFloors", _dontSpawnFloors);
}

void SpawnDistUpdater::OnEnable() { EndlessModeManager::UpdateNextSpawnDist(transform()->position().x); }

} // namespace Quillrun
