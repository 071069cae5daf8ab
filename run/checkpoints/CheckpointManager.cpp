/*
 * In each physics step the run's distance is added to the last stored checkpoint, and once the
 * total reaches the next mark the level goes up, is stored and is announced. Waking clears the
 * selected character's stored progress before loading it, while a change of character loads that
 * character's stored values as they are. The next mark has two sources: loading derives it from
 * the rising formula, and reaching a checkpoint adds a gap from the list.
 */
#include "run/checkpoints/CheckpointManager.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/platform/PreferenceStore.h"
#include "run/player/PlayerController.h"
#include "progression/equippables/EquippableManager.h"
#include "run/world/DistanceManager.h"
#include "services/game/GameManager.h"

ENGINE_REGISTER_TYPE(Quillrun::CheckpointManager, "Quillrun.CheckpointManager", engine::Script)

namespace Quillrun {

std::string CheckpointManager::GetPrefsScoreKey() {
    return engine::Format(PREFS_CHECKPOINT_SCORE, CharacterManager::instance()->selectedDataID());
}

std::string CheckpointManager::GetPrefsLevelKey() {
    return engine::Format(PREFS_CHECKPOINT_LEVEL, CharacterManager::instance()->selectedDataID());
}

// The index counts from 0 and n from 1. With a step of 500 and a base of 1000, indices 0, 1 and 2
// give 1000, 1500 and 2500.
float CheckpointManager::GetLinearRisingValue(float index, float diff, float offset) {
    const float n = index + 1.0f;
    if (diff == 0.0f) return offset * n;
    return (n + n * n) * 0.5f * diff - n * diff + offset;
}

// Solves the rising rule for the index and may return a fraction. With step 500 and base 1000, a
// value of 2500 gives a radicand of 6250000, whose root is 2500, so the index is (2500 - 500) /
// 1000 = 2.
float CheckpointManager::GetLinearRisingIndex(float value, float diff, float offset) {
    if (diff == 0.0f) return offset == 0.0f ? 0.0f : value / offset - 1.0f;
    const float radicand = diff * (8.0f * (value - offset) + diff);
    // Below the first checkpoint the inverse has no real value: that is index 0.
    if (radicand <= diff * diff) return 0.0f;
    return (std::sqrt(radicand) - diff) / (2.0f * diff);
}

float CheckpointManager::GetCheckpointDistanceAtDistance(float atDistance, float indexOffset) const {
    // A hair of tolerance so that a distance exactly on a checkpoint finds its own index.
    const float index = std::floor(GetLinearRisingIndex(atDistance, _checkpointIncreaseValue, _baseCheckpoint) + 1e-4f);
    // An offset of 1 gives the mark after the distance. At 2000 with the defaults the inverse is
    // about 1.56, floored to 1, so the result is the value at index 2, which is 2500.
    return GetLinearRisingValue(index + indexOffset, _checkpointIncreaseValue, _baseCheckpoint);
}

void CheckpointManager::Awake() { InitCheckpoint(); }

void CheckpointManager::InitCheckpoint() {
    // The static fields outlive the scene object; without this reset a new run would begin with
    // the previous run's level and totals.
    level = 0;
    lastCheckpoint = 0;
    lastCheckpointReached = false;
    _prevGrowthPoint = 0;
    _checkPointsIndex = 0;
    engine::PlayerPrefs::SetFloat(GetPrefsScoreKey(), 0.0f);
    engine::PlayerPrefs::SetInt(GetPrefsLevelKey(), 0);
    totalDistance = 0;
    progressPerc = 0;
    LoadPrefsCheckpoint();
    if (_checkpointIncreaseValue == 0.0f && !_warnedZeroStep) {
        _warnedZeroStep = true;
        engine::Log::Warning("[CheckpointManager] : InitCheckpoint - checkpoint step is 0, checkpoints are {0} apart",
                             _baseCheckpoint);
    }
    Track(CharacterManager::instance()->selectedDataChange.Subscribe([this](CharacterData*) { ForceLoadPrefsCheckpoint(); }));
}

void CheckpointManager::ForceLoadPrefsCheckpoint() { LoadPrefsCheckpoint(); }

void CheckpointManager::LoadPrefsCheckpoint() {
    const float score = engine::PlayerPrefs::GetFloat(GetPrefsScoreKey(), 0.0f);
    // A character with nothing stored reads as 0 and, with a positive base, also starts at the
    // first checkpoint.
    if (score < _baseCheckpoint) {
        nextCheckpoint = _baseCheckpoint;
        level = 0;
        lastCheckpoint = 0;
        return;
    }
    lastCheckpoint = score;
    level = engine::PlayerPrefs::GetInt(GetPrefsLevelKey(), 0);
    nextCheckpoint = GetCheckpointDistanceAtDistance(score, 1);
}

void CheckpointManager::Start() {
    // Raised in Start because listeners such as the chaser subscribe in their own Awake.
    checkpointInitialized.Raise();
    engine::Log::Info("Level : {0}", level);
}

void CheckpointManager::FixedUpdate() {
    if (Tolvane::GameManager::isGamePaused) return;
    // Compares the total from the previous step, as the sum is refreshed on the next line. At most
    // one checkpoint is taken per step.
    CheckForCheckPoint();
    totalDistance = lastCheckpoint + static_cast<float>(DistanceManager::inGameDistance);
    RefreshProgress();
}

void CheckpointManager::CheckForCheckPoint() {
    if (!lastCheckpointReached && nextCheckpoint <= totalDistance) SetupNextCheckpoint();
}

void CheckpointManager::SetupNextCheckpoint() {
    _prevGrowthPoint = nextCheckpoint;
    // Stores the mark just reached, so it has to come before `nextCheckpoint` moves on.
    engine::PlayerPrefs::SetFloat(GetPrefsScoreKey(), nextCheckpoint);
    const int count = static_cast<int>(_checkPoints.size());
    if (count == 0) {
        // No gaps to add: this checkpoint ends the series.
        if (!_warnedNoGaps) {
            _warnedNoGaps = true;
            engine::Log::Warning(
                "[CheckpointManager] : SetupNextCheckpoint - no checkpoint gaps, the series ends here");
        }
        lastCheckpointReached = true;
    } else {
        // The index advances before it is read. With gaps 500, 1000 and 1500, reaching 1000 sets
        // the next mark to 2000, and reaching 2000 sets it to 3500 and ends the series.
        _checkPointsIndex += 1;
        if (_checkPointsIndex >= count - 1) {
            _checkPointsIndex = count - 1;
            lastCheckpointReached = true;
        }
        nextCheckpoint += _checkPoints[static_cast<std::size_t>(_checkPointsIndex)];
    }
    // Raised before the event, because listeners read the static level and not the event's
    // argument, which is the next mark.
    level += 1;
    engine::PlayerPrefs::SetInt(GetPrefsLevelKey(), level);
    newCheckpointCreated.Raise(nextCheckpoint);
    if (PlayerController* player = PlayerController::instance.Get()) player->ClearScreenEnemy();
}

void CheckpointManager::RefreshProgress() {
    const float span = nextCheckpoint - _prevGrowthPoint;
    // Between marks 1000 and 2000, a run distance of 1250 gives 25. The test on the span avoids a
    // division by zero when both marks coincide.
    progressPerc =
        span != 0.0f ? (static_cast<float>(DistanceManager::inGameDistance) - _prevGrowthPoint) / span * 100.0f : 0.0f;
    engine::Text* label = distanceText.Get();
    engine::Slider* bar = progressBar.Get();
    if (lastCheckpointReached) {
        if (label) label->text = "\u221E";
        if (bar) bar->SetValue(0);
    } else {
        // The cast drops the fraction, so 99.9 still reads as 99%, while the bar gets the exact
        // value.
        if (label) label->text = std::to_string(static_cast<int>(progressPerc)) + "%";
        if (bar) bar->SetValue(progressPerc);
    }
}

void CheckpointManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("_baseCheckpoint", _baseCheckpoint);
    v.Field("_checkpointIncreaseValue", _checkpointIncreaseValue);
    v.Field("_checkPoints", _checkPoints);
    v.Field("distanceText", distanceText);
    v.Field("progressBar", progressBar);
}

} // namespace Quillrun
