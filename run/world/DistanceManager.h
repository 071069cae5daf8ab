#pragma once
// The run distance (the character's x, truncated), the best distance kept in the
// game save and the distance since the last death. The distance is taken after each
// physics step, so every script's next step reads the same value whatever their order.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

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
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::EventToken _stepToken;
};

} // namespace Quillrun
