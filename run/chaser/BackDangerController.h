#pragma once
// The chaser: follows the player from behind along a fixed height at a speed
// that grows with the checkpoint level; catches up to a fixed distance after a
// snap-slide and is pulled back behind the player after a death or a cleared screen.
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/motion/Tweens.h"
#include "foundation/singletons/Singleton.h"

namespace Quillrun {

class BackDangerController : public Tolvane::Singleton<BackDangerController> {
public:
    static constexpr float HEIGHT = 75;
    static constexpr float CATCH_UP_SMOOTH_TIME = 0.5f;
    static constexpr float RESET_DURATION = 0.8f;

    float offset = 30;
    float speed = 25;
    float intensifyDist = 30;
    float intensifyHoldPeriod = 2;
    engine::Ref<engine::GameObject> chaserGO;
    engine::Vector3 velocity;
    float intensifiedTime = 0;

    // Start speed plus the increment per checkpoint level reached (and one more).
    static float SpeedForLevel(int level);
    void ResetSpeed() { speed = SpeedForLevel(CheckpointLevel()); }
    void StartGame();
    void Intensify();
    void ResetPosition();

    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    static int CheckpointLevel();
    engine::TweenId _moveBack = engine::NO_TWEEN;
};

} // namespace Quillrun
