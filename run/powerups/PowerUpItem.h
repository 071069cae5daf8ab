#pragma once
// A power-up lying in the level: the character's touch starts its power-up, shows the
// pickup effect, slows time for a moment and takes the item away. Also the marker that
// places the next item ahead of the character.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "run/powerups/PowerUp.h"

namespace Quillrun {

class PowerUpItem : public engine::Script {
public:
    static constexpr float SLOW_MOTION_SCALE = 0.4f;
    static constexpr float SLOW_MOTION_SECONDS = 0.1f;

    PowerUP powerUP = PowerUP::Magnet;
    engine::Ref<engine::GameObject> collectFx;

    void DoPowerUp();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    static engine::Routine SlowMotionBurst();
    bool _taken = false;
};

// Placement marker: moves 400 units ahead of the character; off before the run starts
// or while tutorial levels are left.
class PowerUpSpawnPos : public engine::Script {
public:
    static constexpr float AHEAD = 400;

protected:
    void OnEnable() override;
};

} // namespace Quillrun
