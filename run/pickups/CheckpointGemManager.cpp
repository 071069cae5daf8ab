/*
 * Decides when a bonus gem appears and how long it stays. A marker move reaches OnNewCheckpoint,
 * which checks the stored count against the cap and rolls; a won roll hands the template to the
 * spawner, whose routine creates the copy and removes it when its time runs out. The count is read
 * here but raised in GemPickup::Collect, so a gem left to expire does not use up the cap.
 */
#include "run/pickups/CheckpointGemManager.h"

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "run/checkpoints/CheckpointMarker.h"
#include "services/game/BalanceSettings.h"

ENGINE_REGISTER_TYPE(Quillrun::CheckpointGemManager, "CheckpointGemManager", engine::Script,
                     ENGINE_METHOD(RollForGem))
ENGINE_REGISTER_TYPE(Quillrun::MovingGemSpawner, "MovingGemSpawner", engine::Script)

namespace Quillrun {

float CheckpointGemManager::_gemChanceToAppear() { return BalanceSettings::current().GEM_CHECKPOINT_CHANCE; }
int CheckpointGemManager::_maxDailyGemAmount() { return BalanceSettings::current().MAX_DAILY_GEM_CHECKPOINT; }

void CheckpointGemManager::OnEnable() {
    // Seeded once per object, so disabling and enabling again carries on the same sequence of
    // draws.
    if (!_seeded) {
        _random = engine::SeededRandom(engine::Random::CosmeticSeed());
        _seeded = true;
    }
    _markerToken = CheckpointMarker::OnCheckpointMarkerMoved.Subscribe(
        [this](engine::Vector3 at) { OnNewCheckpoint(at); });
}

void CheckpointGemManager::OnNewCheckpoint(engine::Vector3) {
    if (!_init) {
        _init = true;
        return;
    }
    if (engine::PlayerPrefs::GetInt(CURRENT_CHECKPOINT_GEM_COLLECTED, 0) < _maxDailyGemAmount()) RollForGem();
}

void CheckpointGemManager::RollForGem() {
    // Strictly below: with a chance of 0.25 a draw of 0.2 wins and a draw of 0.25 loses.
    if (static_cast<float>(_random.NextDouble()) < _gemChanceToAppear()) {
        if (MovingGemSpawner* spawner = MovingGemSpawner::instance()) spawner->SpawnGem(_gemGO.Get());
    }
}

void CheckpointGemManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("_gemGO", _gemGO);
    v.Field("_init", _init);
}

void MovingGemSpawner::SpawnGem(engine::GameObject* gemTemplate) {
    // Stops a pending spawn or a running countdown first, so an old routine cannot act on the new
    // gem.
    StopAllRoutines();
    if (engine::GameObject* shown = _spawnedObj.Get()) engine::Destroy(shown);
    _spawnedObj.Reset();
    StartRoutine(SpawnRoutine(gemTemplate));
}

engine::Routine MovingGemSpawner::SpawnRoutine(engine::Ref<engine::GameObject> gemTemplate) {
    co_await engine::WaitForSeconds(1);
    // Resolved after the wait, because the template may have gone during that second.
    const engine::GameObject* t = gemTemplate.Get();
    if (!t) co_return;
    _spawnedObj = engine::Instantiate(t, transform());
    float counter = _despawnTime;
    while (_spawnedObj) {
        if (counter > 0) {
            counter -= engine::Time::deltaTime();
        } else {
            engine::Destroy(_spawnedObj.Get());
            _spawnedObj.Reset();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void MovingGemSpawner::VisitFields(engine::FieldVisitor& v) { v.Field("_despawnTime", _despawnTime); }

} // namespace Quillrun
