#pragma once
// The timed power-up objects the switchboard switches on: the magnet (and super
// magnet) that carries the attraction field over the character's head, the tiny dash,
// and the dash that follows a free revive. Each switches itself off when its time is up.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Quillrun {

class Magnet : public engine::Script {
public:
    static constexpr float ABOVE_HEAD = 2;
    static constexpr float BASE_DURATION = 15;
    static inline float duration = BASE_DURATION;
    static inline bool boostedMagnet = false;
    bool _isSuper = false;

    void DisableAfterDuration();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void LateUpdate() override { Follow(); }

private:
    void Follow();
    engine::Routine Expire(float seconds);
};

class TinyDash : public engine::Script {
public:
    static inline float duration = 0.8f;
    float animationTime = 1;

    void DisableAfterDuration();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;

private:
    engine::Routine Expire(float seconds);
};

// The free revive's way out: the character's super dash, then the object is off again.
class ReviveDash : public engine::Script {
protected:
    void OnEnable() override;
};

} // namespace Quillrun
