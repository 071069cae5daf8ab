#pragma once
// Components that change the time scale while they are enabled: a ticketed
// request, direct writes with restore, and a short slow-motion effect.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/FieldVisitor.h"
#include "services/time/Priority.h"

// Holds a ticketed time-scale request exactly while enabled.
class ModifyTimeScaleOnEnable : public engine::Script {
public:
    float _targetTimeScale = 0.0f;
    Tolvane::Priority _priority = Tolvane::Priority::Medium;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_targetTimeScale", _targetTimeScale);
        v.Field("_priority", _priority);
    }
    int ticket() const { return _timescaleModifier; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _timescaleModifier = -1;
};

// Slow motion for a while in real time, through the direct setter. Disabled or
// destroyed before the end, it puts the normal scale back itself.
class SlowMotionOnEnable : public engine::Script {
public:
    float timeSpeed = 0.1f;
    float duration = 0.75f;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("timeSpeed", timeSpeed);
        v.Field("duration", duration);
    }
    bool isSlowing() const { return slowing_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine SlowMotion();
    void Restore();
    bool slowing_ = false;
    engine::RoutineHandle routine_;
};

namespace Tolvane {

// Sets the scale directly while enabled and puts the remembered one back.
class TimeScaleOnEnable : public engine::Script {
public:
    float _targetTimeScale = 0.0f;
    float _lastTimeScale = 1.0f;
    bool _usePrevTimeScale = true;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_targetTimeScale", _targetTimeScale);
        v.Field("_lastTimeScale", _lastTimeScale);
        v.Field("_usePrevTimeScale", _usePrevTimeScale);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Runs the game at normal speed while enabled (a menu over a paused run).
class TimeScaleEnabler : public engine::Script {
public:
    float _lastTimeScale = 1.0f;

    void VisitFields(engine::FieldVisitor& v) { v.Field("_lastTimeScale", _lastTimeScale); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Tolvane
