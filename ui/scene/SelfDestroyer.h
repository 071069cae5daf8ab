#pragma once
// Destroys its own object a delay after its first frame, in scaled or real time.
#include "engine/data/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class SelfDestroyer : public engine::Script {
public:
    float _delay = 1.0f;
    bool _ignoreTimeScale = false;

    void SetDelay(float delay) { _delay = delay; }
    void Start() override;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_delay", _delay);
        v.Field("_ignoreTimeScale", _ignoreTimeScale);
    }

private:
    engine::Routine DestroyLater();
};
