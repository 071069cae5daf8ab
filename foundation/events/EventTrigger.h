#pragma once
// STAND-IN for the editor-configured trigger base: calls CallEvent at the
// moment its settings choose. It needs only the engine's lifecycle, so it sits
// here, below the services and the UI triggers that derive from it. The contact,
// visibility and button moments are accepted but only fire once those modules
// call them.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/Enum.h"
#include "engine/data/FieldVisitor.h"

namespace Tolvane {

enum class TriggerMoment : std::int32_t {
    AfterSeconds = 0,
    AfterFrames = 1,
    OnStart = 2,
    OnUpdate = 3,
    OnFixedUpdate = 4,
    OnLateUpdate = 5,
    OnDestroy = 6,
    OnEnable = 7,
    OnDisable = 8,
    OnCollisionEnter = 9,
    OnCollisionExit = 10,
    OnTriggerEnter = 11,
    OnTriggerExit = 12,
    OnBecameVisible = 13,
    OnBecameInvisible = 14,
    OnButtonClick = 15,
};
ENGINE_ENUM(TriggerMoment, "Tolvane.TriggerMoment", AfterSeconds, AfterFrames, OnStart, OnUpdate, OnFixedUpdate,
            OnLateUpdate, OnDestroy, OnEnable, OnDisable, OnCollisionEnter, OnCollisionExit, OnTriggerEnter,
            OnTriggerExit, OnBecameVisible, OnBecameInvisible, OnButtonClick)

class EventTrigger : public engine::Script {
public:
    virtual void CallEvent() = 0;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_targetEvent", _targetEvent);
        v.Field("_afterSeconds", _afterSeconds);
        v.Field("_afterFrames", _afterFrames);
    }

    TriggerMoment _targetEvent = TriggerMoment::OnStart;
    float _afterSeconds = 0.0f;
    int _afterFrames = 0;

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    void Fire(TriggerMoment moment) {
        if (moment == _targetEvent) CallEvent();
    }
};

} // namespace Tolvane
