#pragma once
// Drives the character along the ground: a short ray under it decides whether it
// stands on something, its tilt whether it climbs or slides, and a forward push
// proportional to its speed keeps it moving. Also turns it upright, places its
// shadow and reports the motion the animation follows.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

namespace Quillrun {

class PlayerController;

enum class LandMotion { None, Climbing, Sliding };

class PlayerLandInteraction : public engine::Script {
public:
    static constexpr float RAY_LENGTH = 1;
    // The stroke's layer, and the step onto a stroke met from ahead or below: a drawn top up
    // to STEP_HEIGHT above the feet, STEP_LOOK_AHEAD in front of the middle, lifts the
    // character onto it (docs/run-physics.md). RIDE_HEIGHT: the middle over what it rides.
    static constexpr int STROKE_LAYER = 9;
    static constexpr float STEP_HEIGHT = 1.6f;
    static constexpr float STEP_LOOK_AHEAD = 0.6f;
    static constexpr float STEP_TOLERANCE = 0.3f;
    static constexpr float RIDE_HEIGHT = 0.8f;

    static inline engine::Event<> playerClimbingUp;
    static inline engine::Event<> playerSliding;
    static inline engine::Event<> playerSnapSliding;
    static inline engine::Event<> playerFalling;
    static inline float bonusClimbSpeed = 1;

    int mask = ~0;
    float snapRotationSpeed = 2;
    engine::Ref<engine::Transform> shadowTF;

    static void UpdateClimbSpeed(float val);
    // Tilt in degrees mapped into (-180, 180].
    static float NormalizeTilt(float degrees);
    static LandMotion Classify(float tilt);
    // A contact whose normal stands 70 to 100 degrees off world up is a wall.
    static bool IsWallContact(engine::Vector2 normal);

    // One step of ground contact (each physics step calls it with the step's time).
    void Tick(float frameDelta);

    void VisitFields(engine::FieldVisitor& v);

protected:
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void PlaceShadow();
    // Lifts the character onto a stroke it meets from ahead or below; true when it did.
    bool StepOntoStroke(PlayerController& player, engine::Vector3 pos);
    // The shadow's place from the character at the last step's hit (none in the air).
    std::optional<engine::Vector2> _shadowOffset;
};

// Shows a temporary platform under the character after every screen clear.
class SafeLandController : public engine::Script {
public:
    // After its stay the platform sinks to this local height over this many seconds.
    static constexpr float SINK_HEIGHT = -30.0f;
    static constexpr float SINK_DURATION = 3.0f;

    engine::Ref<engine::GameObject> landGO;
    void DoReviveLand();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine LandSequence();
    engine::RoutineHandle _sequence;
    engine::EventToken _clearedToken;
};

} // namespace Quillrun
