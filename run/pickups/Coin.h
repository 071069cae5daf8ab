#pragma once
// A coin lying on a floor: collected by the character's touch or after flying to it
// from an attraction field; the missed-coin detector behind the character ends the
// streak of coins not missed. Also the component that doubles every coin's value.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "run/pickups/PickupFlight.h"

namespace engine {
class SpriteRenderer;
}
namespace Tolvane {
class TweenOnEnable;
}

namespace Quillrun {

class Coin : public engine::Script {
public:
    static constexpr const char* MISSED_DETECTOR_NAME = "CoinMissedDetector";

    static inline bool isDoubleValuePowerup = false;
    static inline float coinMultiplier = 1;
    // Raised by each coin as it is collected, with what it added.
    static inline engine::Event<int> collected;
    static bool isDoubleValue() { return isDoubleValuePowerup; }
    // What one coin adds to the run under the current factors.
    static int Value();

    engine::Ref<engine::GameObject> collectedFX;
    engine::Ref<Tolvane::TweenOnEnable> tweenScale;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Color doubleColor{1.0f, 0.55f, 0.2f, 1.0f};
    float _lerpDuration = 0.7f;
    PickupFlight flight;

    bool followPlayer() const { return flight.followPlayer; }
    void Collect();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    bool _collected = false;
};

// While enabled every coin counts double.
class CoinDoubler : public engine::Script {
protected:
    void OnEnable() override { Coin::isDoubleValuePowerup = true; }
    void OnDisable() override { Coin::isDoubleValuePowerup = false; }
};

} // namespace Quillrun
