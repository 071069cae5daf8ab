#pragma once
// The floor streamer: places a floor from the current floor source every 1000
// units, once the player is within prespawnDistance of its start, and keeps the
// last five.
#include <deque>

#include "engine/core/GameObject.h"
#include "foundation/singletons/Singleton.h"

namespace Quillrun {

class EndlessModeManager : public Tolvane::Singleton<EndlessModeManager> {
public:
    static constexpr float FLOOR_LENGTH = 1000;
    static constexpr std::size_t MAX_LANDS = 5;

    static inline float nextSpawnDist = 150;

    float prespawnDistance = 150;
    engine::Ref<engine::GameObject> landHolder;
    std::deque<engine::Ref<engine::GameObject>> lands;
    bool _dontSpawnFloors = false;

    // Activates the streamer in place and starts it just ahead of the player.
    void Enable();
    static void UpdateNextSpawnDist(float pos) { nextSpawnDist = pos; }
    // Places a floor at nextSpawnDist and moves the mark on by one floor length.
    void CreateFloor(const engine::GameObject* floorTemplate);
    // A live floor made from a template at a place under the land holder (null when
    // there is none), set up as every floor is; null when it could not be made.
    engine::GameObject* MakeFloor(const engine::GameObject* floorTemplate, engine::Vector3 position);

    void VisitFields(engine::FieldVisitor& v);

protected:
    void FixedUpdate() override;
};

// Says where the streamer begins: sets the next spawn mark to its own x when enabled.
class SpawnDistUpdater : public engine::Script {
protected:
    void OnEnable() override;
};

} // namespace Quillrun
