/*
 * The engine callbacks of EventTrigger each report their moment to CheckCallEvent, which compares
 * it with the one chosen target and runs the derived class's CallEvent on a match. Start and
 * Update hold the cases that need more than a comparison: the delays, the first run and the hook
 * to a button. EventTriggerOnTriggerEnter2D does not derive from EventTrigger; it stands alone
 * with its own filters and its own memory of having fired.
 */
#pragma once
// EventTrigger: the base of triggers that run one action, CallEvent, at a moment of
// their object's life chosen in the scene (first run, each frame, a delay, a contact,
// a click, ...). The two delayed moments act once: acting spends the timers.
// EventTriggerOnTriggerEnter2D raises a scene-bound call list when a matching object
// enters its 2D trigger area.
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/CallList.h"
#include "engine/data/Enum.h"
#include "engine/data/FieldVisitor.h"

namespace Tolvane {

// A derived class supplies CallEvent. If it also overrides a callback such as Start, Update or
// OnDestroy, it must call the base version, or the moments handled there stop working.
class EventTrigger : public engine::Script {
public:
    // These are plain numbers and not bits, so a trigger has exactly one target. Combining
    // CallAfterFrames (1) with FirstRun (2) would give 3, which is EachFrame.
    enum class PelluxEvent : std::int32_t {
        CallAfterSeconds = 0,
        CallAfterFrames = 1,
        FirstRun = 2,
        EachFrame = 3,
        EachPhysicsStep = 4,
        AfterEachFrame = 5,
        Destroyed = 6,
        Enabled = 7,
        Disabled = 8,
        CharacterControllerHit = 9,
        ParticleHit = 10,
        JointBroken = 11,
        BecameInvisible = 12,
        BecameVisible = 13,
        TriggerEnter = 14,
        TriggerExit = 15,
        TriggerStay = 16,
        CollisionEnter = 17,
        CollisionExit = 18,
        CollisionStay = 19,
        TriggerEnter2D = 20,
        TriggerExit2D = 21,
        TriggerStay2D = 22,
        CollisionEnter2D = 23,
        CollisionExit2D = 24,
        CollisionStay2D = 25,
        OnClick = 26,
    };

    // Runs once for each match, so with a target such as EachFrame it is called again on every
    // update.
    virtual void CallEvent() = 0;
    // Acts when the moment is the target.
    void CheckCallEvent(PelluxEvent moment);
    // Acts only while OnClick is the target; for any other target a call here has no effect.
    void OnClick() { CheckCallEvent(PelluxEvent::OnClick); }

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_targetEvent", _targetEvent);
        v.Field("_afterSeconds", _afterSeconds);
        v.Field("_afterFrames", _afterFrames);
        // The two start stamps are visited like settings, but Start overwrites both with the
        // current frame and time.
        v.Field("_startFrame", _startFrame);
        v.Field("_startTime", _startTime);
    }

    PelluxEvent _targetEvent = PelluxEvent::FirstRun;
    // Counted from Start, not from creation. Any action sets it back to 0, whichever moment caused
    // it.
    float _afterSeconds = 0.0f;
    int _afterFrames = 0;
    int _startFrame = 0;
    float _startTime = 0.0f;

protected:
    void Start() override;
    void Update() override;
    // The one-line callbacks pass on only the moment. The collider or collision is dropped, so
    // CallEvent cannot tell what was touched.
    void FixedUpdate() override { CheckCallEvent(PelluxEvent::EachPhysicsStep); }
    void LateUpdate() override { CheckCallEvent(PelluxEvent::AfterEachFrame); }
    void OnEnable() override { CheckCallEvent(PelluxEvent::Enabled); }
    void OnDisable() override { CheckCallEvent(PelluxEvent::Disabled); }
    void OnDestroy() override;
    void OnBecameVisible() override { CheckCallEvent(PelluxEvent::BecameVisible); }
    void OnBecameInvisible() override { CheckCallEvent(PelluxEvent::BecameInvisible); }
    void OnTriggerEnter2D(engine::Collider2D*) override { CheckCallEvent(PelluxEvent::TriggerEnter2D); }
    void OnTriggerExit2D(engine::Collider2D*) override { CheckCallEvent(PelluxEvent::TriggerExit2D); }
    void OnTriggerStay2D(engine::Collider2D*) override { CheckCallEvent(PelluxEvent::TriggerStay2D); }
    void OnCollisionEnter2D(const engine::Collision2D&) override { CheckCallEvent(PelluxEvent::CollisionEnter2D); }
    void OnCollisionExit2D(const engine::Collision2D&) override { CheckCallEvent(PelluxEvent::CollisionExit2D); }
    void OnCollisionStay2D(const engine::Collision2D&) override { CheckCallEvent(PelluxEvent::CollisionStay2D); }

private:
    void CallAndSpendTimers();
    // Holds the button subscription made in Start when the target is OnClick and a button is
    // found; OnDestroy releases it.
    engine::EventToken click_;
};

using PelluxEvent = EventTrigger::PelluxEvent;
// This list repeats the enumerators by name, so a moment added to the enum has to be added here
// too.
ENGINE_ENUM(PelluxEvent, "Tolvane.TriggerMoment", CallAfterSeconds, CallAfterFrames, FirstRun, EachFrame,
            EachPhysicsStep, AfterEachFrame, Destroyed, Enabled, Disabled, CharacterControllerHit, ParticleHit,
            JointBroken, BecameInvisible, BecameVisible, TriggerEnter, TriggerExit, TriggerStay, CollisionEnter,
            CollisionExit, CollisionStay, TriggerEnter2D, TriggerExit2D, TriggerStay2D, CollisionEnter2D,
            CollisionExit2D, CollisionStay2D, OnClick)

class EventTriggerOnTriggerEnter2D : public engine::Script {
public:
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_tag", _tag);
        v.Field("_objectName", _objectName);
        v.Field("_triggered", _triggered);
        v.Field("_triggerOnce", _triggerOnce);
        // The fired flag is visited together with the settings, so a visitor that writes true into
        // it leaves a once-only trigger already used up.
        v.Field("_isTriggered", _isTriggered);
    }

    std::string _tag;
    std::string _objectName;
    engine::CallList _triggered;
    // On by default, so only the first matching object raises the list. Objects turned away by the
    // tag or name filter do not use up that one chance.
    bool _triggerOnce = true;
    bool _isTriggered = false;

protected:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

} // namespace Tolvane
