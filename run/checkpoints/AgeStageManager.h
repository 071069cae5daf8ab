#pragma once
// Ages the character with the checkpoint level: six stages from baby to elder,
// each up to an upper level set on the scene object.
#include "engine/core/Event.h"
#include "foundation/singletons/Singleton.h"

namespace Quillrun {

enum class AgeStage { Baby = 0, Child = 1, Teen = 2, Adult = 3, Old = 4, Elder = 5 };

class AgeStageManager : public Tolvane::Singleton<AgeStageManager> {
public:
    static inline AgeStage currentAgeStage = AgeStage::Baby;
    static inline engine::Event<AgeStage> OnAgeStageUp;

    int babyMaxAge = 1;
    int childMaxAge = 2;
    int teenMaxAge = 3;
    int adultMaxAge = 4;
    int oldMaxAge = 5;
    int elderMaxAge = 6;

    // The stage for a checkpoint level (elderMaxAge takes no part in the choice).
    AgeStage StageForLevel(int level) const;
    // Sets the stage for the level; raises OnAgeStageUp when it changed.
    void CheckAge(int level);
    int GetNextAgeStageDistance() const;

    void VisitFields(engine::FieldVisitor& v);

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::EventToken _checkpointToken;
};

} // namespace Quillrun
