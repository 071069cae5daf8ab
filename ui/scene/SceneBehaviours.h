#pragma once
// Small components scene authors place on objects to switch things on and off:
// after a delay, on a repeating cycle, by a toggle's value, one at random, or one by
// one as the player comes near; plus sounds on enable and disable, detaching from
// the parent on creation, and a frame-count wait for routines.
#include "engine/data/FieldVisitor.h"
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/CallList.h"
#include "engine/gui/Toggle.h"

namespace Tolvane {

class ToggleTargetOnEnable : public engine::Script {
public:
    engine::Ref<engine::GameObject> _target;
    bool _toggle = true;
    float _delay = 0.0f;

    void OnEnable() override { Invoke("ToogleTarget", _delay); }
    void ToogleTarget();

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_target", _target);
        v.Field("_toggle", _toggle);
        v.Field("_delay", _delay);
    }
};

// A wait for routines: keeps waiting while the frame count has not passed the frame
// it was made in plus n.
class WaitForFrames {
public:
    explicit WaitForFrames(int n);
    int framesToWaitUntil = 0;
    bool keepWaiting() const;
    operator engine::WaitWhile() const;
};

} // namespace Tolvane

class ToggleTargetRepeat : public engine::Script {
public:
    float delay = 0.0f;
    float onDuration = 0.0f;
    float offDuration = 0.0f;
    engine::Ref<engine::GameObject> target;

    void Start() override { Invoke("ToggleOn", delay); }
    void ToggleOn();
    void ToggleOff();

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("delay", delay);
        v.Field("onDuration", onDuration);
        v.Field("offDuration", offDuration);
        v.Field("target", target);
    }
};

class ToggleBehaviour : public engine::Script {
public:
    engine::CallList onToggleOn;
    engine::CallList onToggleOff;

    void OnEnable() override;
    void OnDisable() override { token_ = {}; }

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("onToggleOn", onToggleOn);
        v.Field("onToggleOff", onToggleOff);
    }

private:
    void Raise(bool isOn);
    engine::Ref<engine::Toggle> _toggle;
    engine::EventToken token_;
};

class ToggleTab : public engine::Script {
public:
    engine::Ref<engine::Toggle> _toggle;
    float leftOffset = -40.0f;

    void OnEnable() override;
    void OnDisable() override { token_ = {}; }
    void UpdateTab(bool isOn);

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_toggle", _toggle);
        v.Field("leftOffset", leftOffset);
    }

private:
    engine::EventToken token_;
};

class ToggleRandomObjectInList : public engine::Script {
public:
    std::vector<engine::Ref<engine::GameObject>> gameObjects;

    void OnEnable() override;

    void VisitFields(engine::FieldVisitor& v) { v.Field("gameObjects", gameObjects); }
};

class TouchChildrenOneByOneByDistance : public engine::Script {
public:
    float _showDistance = 60.0f;
    float _interval = 0.15f;
    engine::Ref<engine::Transform> playerTF;
    bool toggled = false;

    void OnEnable() override;
    void FixedUpdate() override;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_showDistance", _showDistance);
        v.Field("_interval", _interval);
        v.Field("toggled", toggled);
    }

private:
    engine::Routine Reveal();
};

class SoundEffectOnEnable : public engine::Script {
public:
    engine::Ref<engine::AudioClip> _audioClip;
    void OnEnable() override;
    void VisitFields(engine::FieldVisitor& v) { v.Field("_audioClip", _audioClip); }
};

class SoundEffectOnDisable : public engine::Script {
public:
    engine::Ref<engine::AudioClip> _audioClip;
    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& v) { v.Field("_audioClip", _audioClip); }
};

namespace Tolvane {

class UnparentOnAwake : public engine::Script {
public:
    void Awake() override;
};

} // namespace Tolvane
