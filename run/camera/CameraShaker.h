#pragma once
// Shakers jitter a camera for one rendered frame at a time: just before it renders
// the strongest shaker of the frame moves it along a random direction of its view
// plane, and just after it is put back.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/motion/Ease.h"

namespace engine {
class Camera;
}

namespace Quillrun {

// Put on a camera's object by the shakers: passes its render hooks on to them.
class CameraRenderNotifier : public engine::Script {
public:
    static inline engine::Event<engine::Camera*> preRender;
    static inline engine::Event<engine::Camera*> postRender;

protected:
    void OnPreRender() override;
    void OnPostRender() override;
};

class CameraShaker : public engine::Script {
public:
    // The main camera when unset at enable time.
    engine::Ref<engine::Camera> cameraToShake;
    float shakeStrength = 0.1f;

    virtual float GetFinalShakeStrength() { return shakeStrength; }
    void VisitFields(engine::FieldVisitor& v);

    // Shared by all shakers: the camera's place this frame and the strongest shake so far.
    static inline engine::Vector3 _camOriginalPosition;
    static inline int _lastShakeFrame = -1;
    static inline float _curFrameMaxStrength = -1;

protected:
    void OnEnable() override;
    void OnDisable() override { _listeners.Clear(); }

private:
    void BeforeRender(engine::Camera* camera);
    void AfterRender(engine::Camera* camera);
    engine::EventTokenList _listeners;
    engine::SeededRandom _random; // the shake's direction is cosmetic
    bool _seeded = false;
};

// Shakes at full strength at its own x, fading along the ease to nothing `distance` away
// from the run's character.
class CameraShakerDistance : public CameraShaker {
public:
    float distance = 100;
    engine::Ease easingType = engine::Ease::Linear;

    float GetFinalShakeStrength() override;
    void VisitFields(engine::FieldVisitor& v);
};

} // namespace Quillrun
