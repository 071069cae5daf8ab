/*
 * Turns the checkpoint level into an age stage through a ladder of inclusive upper limits and
 * announces each change. The check runs once at start and again after each new checkpoint. The
 * current stage is static and outlives the object, so a new manager raises the event only if its
 * level gives a different stage from the one left behind.
 */
#include "run/checkpoints/AgeStageManager.h"

#include "engine/data/TypeRegistry.h"
#include "run/checkpoints/CheckpointManager.h"

ENGINE_REGISTER_TYPE(Quillrun::AgeStageManager, "Quillrun.AgeStageManager", engine::Script)

namespace Quillrun {

// The limits must ascend, as the first match wins: with the defaults, level 3 fails 1 and 2 and
// gives Teen, and level 6 gives Elder.
AgeStage AgeStageManager::StageForLevel(int level) const {
    if (level <= babyMaxAge) return AgeStage::Baby;
    if (level <= childMaxAge) return AgeStage::Child;
    if (level <= teenMaxAge) return AgeStage::Teen;
    if (level <= adultMaxAge) return AgeStage::Adult;
    if (level <= oldMaxAge) return AgeStage::Old;
    return AgeStage::Elder;
}

void AgeStageManager::CheckAge(int level) {
    const AgeStage stage = StageForLevel(level);
    if (stage == currentAgeStage) return;
    // Stored before the event, so listeners that read the static field see the new stage.
    currentAgeStage = stage;
    OnAgeStageUp.Raise(stage);
}

// Returns the upper level of the following stage, not the levels still to go: for Child with the
// defaults, 3.
int AgeStageManager::GetNextAgeStageDistance() const {
    switch (currentAgeStage) {
    case AgeStage::Baby: return childMaxAge;
    case AgeStage::Child: return teenMaxAge;
    case AgeStage::Teen: return adultMaxAge;
    case AgeStage::Adult: return oldMaxAge;
    case AgeStage::Old:
    case AgeStage::Elder: return elderMaxAge;
    }
    return elderMaxAge;
}

void AgeStageManager::Start() {
    _checkpointToken =
        CheckpointManager::newCheckpointCreated.Subscribe([this](float) { CheckAge(CheckpointManager::level); });
    CheckAge(CheckpointManager::level);
}

void AgeStageManager::OnDisable() { _checkpointToken.Release(); }

void AgeStageManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("babyMaxAge", babyMaxAge);
    v.Field("childMaxAge", childMaxAge);
    v.Field("teenMaxAge", teenMaxAge);
    v.Field("adultMaxAge", adultMaxAge);
    v.Field("oldMaxAge", oldMaxAge);
    v.Field("elderMaxAge", elderMaxAge);
}

} // namespace Quillrun
