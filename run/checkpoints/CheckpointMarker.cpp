/*
 * Shows a checkpoint's distance on the marker's text and jumps the marker ahead once the player is
 * far enough from it. Start and every change of the selected character reload the stored distance,
 * while a newly created checkpoint supplies the next target. Update then makes at most one jump,
 * because _moved blocks it until one of those handlers clears the flag.
 */
#include "run/checkpoints/CheckpointMarker.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Renderer.h"
#include "run/checkpoints/CheckpointManager.h"
#include "run/player/PlayerController.h"
#include "progression/equippables/EquippableManager.h"
#include "services/game/GameManager.h"

ENGINE_REGISTER_TYPE(Quillrun::CheckpointMarker, "Quillrun.CheckpointMarker", engine::Script)

namespace Quillrun {

void CheckpointMarker::Start() {
    _checkpointToken = CheckpointManager::newCheckpointCreated.Subscribe([this](float next) {
        // _cacheStartingDist is left alone here, since later jumps are still measured from the
        // distance read at the last reload.
        _currentCheckpoint = engine::PlayerPrefs::GetFloat(CheckpointManager::GetPrefsScoreKey(), 0);
        _nextCheckpoint = next;
        _moved = false;
    });
    ReadStoredProgress();
}

void CheckpointMarker::OnEnable() {
    _selectionToken =
        CharacterManager::instance()->selectedDataChange.Subscribe([this](CharacterData*) { ReadStoredProgress(); });
}

void CheckpointMarker::ReadStoredProgress() {
    _cacheStartingDist = _currentCheckpoint = engine::PlayerPrefs::GetFloat(CheckpointManager::GetPrefsScoreKey(), 0);
    ShowDistance(_currentCheckpoint);
    _moved = false;
    _nextCheckpoint = CheckpointManager::nextCheckpoint;
}

void CheckpointMarker::ShowDistance(float distance) {
    if (engine::TextRenderer* text = _textCheckpointDist.Get()) text->text = engine::Format("{0}", distance);
}

void CheckpointMarker::Update() {
    if (Tolvane::GameManager::isGamePaused || _moved) return;
    engine::Transform* player = PlayerController::tf.Get();
    if (!player) return;
    const engine::Vector3 p = player->position();
    const engine::Vector3 m = transform()->position();
    const float away = std::hypot(p.x - m.x, p.y - m.y);
    // The distance counts in both axes and must exceed the limit: with 60, offsets of 48 and 36
    // give exactly 60 and do not trigger the jump.
    if (away > _cullingDistance && _currentCheckpoint < CheckpointManager::totalDistance) {
        _moved = true;
        ShowDistance(_nextCheckpoint);
        // Turns total progress into a world x: with a cached start of 500 and a next checkpoint at
        // 750, the marker lands at x 250.
        MoveToNextCheckpoint(_nextCheckpoint - _cacheStartingDist);
    }
}

void CheckpointMarker::MoveToNextCheckpoint(float xDist) {
    const engine::Vector3 m = transform()->position();
    transform()->SetPosition({xDist, m.y, m.z});
    if (engine::GameObject* visuals = _visuals.Get()) visuals->SetActive(true);
    OnCheckpointMarkerMoved.Raise(transform()->position());
}

void CheckpointMarker::VisitFields(engine::FieldVisitor& v) {
    v.Field("_cullingDistance", _cullingDistance);
    v.Field("_textCheckpointDist", _textCheckpointDist);
    v.Field("_visuals", _visuals);
}

} // namespace Quillrun
