#pragma once
// The bonus gem: each time the checkpoint marker leaps ahead (but the first), a roll
// may put a gem on screen, held by the moving spawner for a limited time. The bonus
// gems a player can ever collect are capped by a stored count.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "foundation/singletons/Singleton.h"

namespace Quillrun {

class CheckpointGemManager : public engine::Script {
public:
    static constexpr const char* CURRENT_CHECKPOINT_GEM_COLLECTED = "checkpointGemCollected";

    engine::Ref<engine::GameObject> _gemGO;
    bool _init = false;

    static float _gemChanceToAppear();
    static int _maxDailyGemAmount();

    void OnNewCheckpoint(engine::Vector3 markerPosition);
    void RollForGem();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override { _markerToken.Release(); }

private:
    engine::EventToken _markerToken;
    engine::SeededRandom _random; // its own draws, so the world's sequence stays the seed's
    bool _seeded = false;
};

// Holds the bonus gem on screen: its own object (moved by the scene) is the gem's parent.
class MovingGemSpawner : public Tolvane::Singleton<MovingGemSpawner> {
public:
    engine::Ref<engine::GameObject> _spawnedObj;
    float _despawnTime = 20;

    // Replaces any gem on screen with a copy of the template 1 s from now.
    void SpawnGem(engine::GameObject* gemTemplate);
    void VisitFields(engine::FieldVisitor& v);

private:
    engine::Routine SpawnRoutine(engine::Ref<engine::GameObject> gemTemplate);
};

} // namespace Quillrun
