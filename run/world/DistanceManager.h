#pragma once
// The run distance (the character's x, truncated), the best distance kept in the
// game save and the distance since the last death.
#include "engine/core/Component.h"

namespace Quillrun {

class DistanceManager : public engine::Script {
public:
    static inline int inGameDistance = 0;
    static inline int deathPosition = 0;

    static int maxDistance();
    static void SetMaxDistance(int value);
    // Stores the checkpoint total distance (truncated) when it beats the best.
    static void CheckMaxDistance();
    static int deathDistance();
    static void SetDeath();

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

} // namespace Quillrun
