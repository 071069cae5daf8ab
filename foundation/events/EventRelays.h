/*
 * Holds three independent components that share one pattern: an engine callback comes in, a filter
 * may stop it, and a call list is invoked. The click relay filters by the bits of its selection,
 * the contact relay by the layer of the other object, and the life-cycle relay not at all. Each
 * relay shows its selection and its lists to a field visitor.
 */
#pragma once
// Relays that turn pointer gestures, 2D contacts and life-cycle moments of their
// object into scene-bound call lists, so scenes are wired without code. The click
// relay acts on its selected gestures only; the contact relay on other objects in
// its layer mask only; the life-cycle relay on every moment with a bound list.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/CallList.h"
#include "engine/data/Enum.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/EventSystem.h"

namespace Tolvane::Events {

// Each gesture has a bit of its own, so one integer can hold several. PointerClick and Drag
// together are 1 + 32 = 33. A new gesture needs the next free power of two.
enum class MonoClickType : std::int32_t {
    None = 0,
    PointerClick = 1,
    PointerDown = 2,
    PointerUp = 4,
    PointerEnter = 8,
    PointerExit = 16,
    Drag = 32,
};
// The names are listed a second time here, so a new enumerator has to be added to this list as
// well.
ENGINE_ENUM(MonoClickType, "Tolvane.Events.MonoClickType", None, PointerClick, PointerDown, PointerUp, PointerEnter,
            PointerExit, Drag)

enum class MonoCollisionType : std::int32_t {
    // These values are single bits as well, so a selection is a sum: CollisionEnter with
    // TriggerExit is 1 + 32 = 33.
    None = 0,
    CollisionEnter = 1,
    CollisionStay = 2,
    CollisionExit = 4,
    TriggerEnter = 8,
    TriggerStay = 16,
    TriggerExit = 32,
};
ENGINE_ENUM(MonoCollisionType, "Tolvane.Events.MonoCollisionType", None, CollisionEnter, CollisionStay, CollisionExit,
            TriggerEnter, TriggerStay, TriggerExit)

enum class MonoEventType : std::int32_t {
    // One bit per life-cycle moment, which lets a selection combine them: Created with Destroyed
    // is 1 + 128 = 129.
    None = 0,
    Created = 1,
    Enabled = 2,
    FirstRun = 4,
    PhysicsStep = 8,
    Frame = 16,
    AfterFrame = 32,
    Disabled = 64,
    Destroyed = 128,
};
ENGINE_ENUM(MonoEventType, "Tolvane.Events.MonoEventType", None, Created, Enabled, FirstRun, PhysicsStep, Frame,
            AfterFrame, Disabled, Destroyed)

class MonoBehaviourClickHandler : public engine::Script,
                                  public engine::IPointerClickHandler,
                                  public engine::IPointerDownHandler,
                                  public engine::IPointerUpHandler,
                                  public engine::IPointerEnterHandler,
                                  public engine::IPointerExitHandler,
                                  public engine::IDragHandler {
public:
    // Each handler names its own bit and its own list. The two must stay paired, because Raise
    // tests the bit but invokes whatever list it is given. The pointer data is not passed on, so
    // listeners learn only that the gesture happened.
    void OnPointerClick(engine::PointerEventData&) override { Raise(MonoClickType::PointerClick, onPointerClick); }
    void OnPointerDown(engine::PointerEventData&) override { Raise(MonoClickType::PointerDown, onPointerDown); }
    void OnPointerUp(engine::PointerEventData&) override { Raise(MonoClickType::PointerUp, onPointerUp); }
    void OnPointerEnter(engine::PointerEventData&) override { Raise(MonoClickType::PointerEnter, onPointerEnter); }
    void OnPointerExit(engine::PointerEventData&) override { Raise(MonoClickType::PointerExit, onPointerExit); }
    void OnDrag(engine::PointerEventData&) override { Raise(MonoClickType::Drag, onDrag); }

    // The visitor sees the fields under the quoted names, which are separate from the C++
    // identifiers. Renaming a member alone leaves its visited name as it was.
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("selectedClickEvents", selectedClickEvents);
        v.Field("onPointerClick", onPointerClick);
        v.Field("onPointerDown", onPointerDown);
        v.Field("onPointerUp", onPointerUp);
        v.Field("onPointerEnter", onPointerEnter);
        v.Field("onPointerExit", onPointerExit);
        v.Field("onDrag", onDrag);
    }

    // With the default None no bit test can succeed, so the relay stays silent until at least one
    // gesture is selected, even if lists are bound.
    MonoClickType selectedClickEvents = MonoClickType::None;
    engine::CallList onPointerClick, onPointerDown, onPointerUp, onPointerEnter, onPointerExit, onDrag;

private:
    void Raise(MonoClickType bit, const engine::CallList& list) const {
        // The scoped enum has no bitwise operators of its own, hence the casts. A selection of 33
        // lets Drag through, as 33 & 32 is 32, but stops PointerDown, as 33 & 2 is 0.
        if (static_cast<std::int32_t>(selectedClickEvents) & static_cast<std::int32_t>(bit)) list.Invoke();
    }
};

// The selection flags are kept for editing; at run time the mask alone decides.
class MonoBehaviourCollision2DHandler : public engine::Script {
public:
    // The selection is visited along with the mask and the lists, although Raise does not consult
    // it.
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("selectedCollisionEvents", selectedCollisionEvents);
        v.Field("collisionMask", collisionMask);
        v.Field("collisionEnter2D", collisionEnter2D);
        v.Field("collisionStay2D", collisionStay2D);
        v.Field("collisionExit2D", collisionExit2D);
        v.Field("triggerEnter2D", triggerEnter2D);
        v.Field("triggerStay2D", triggerStay2D);
        v.Field("triggerExit2D", triggerExit2D);
    }

    MonoCollisionType selectedCollisionEvents = MonoCollisionType::None;
    // One bit per layer. The default 0 matches no layer, so nothing is raised until a mask is set,
    // while -1 has all 32 bits set and lets every layer through.
    std::int32_t collisionMask = 0;
    engine::CallList collisionEnter2D, collisionStay2D, collisionExit2D, triggerEnter2D, triggerStay2D, triggerExit2D;

    // The other object's layer bit is in the mask (the layer taken modulo 32).
    bool InMask(const engine::GameObject* other) const;

protected:
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnCollisionStay2D(const engine::Collision2D& c) override;
    void OnCollisionExit2D(const engine::Collision2D& c) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    // The single gate for all six contact callbacks. The list receives no argument, so a listener
    // is not told which object made the contact.
    void Raise(const engine::GameObject* other, const engine::CallList& list) const {
        if (InMask(other)) list.Invoke();
    }
};

// The selection flags are kept for editing; every bound list is raised at its moment.
class MonoBehaviourEventHandler : public engine::Script {
public:
    // Empties all eight lists at once; the selection flags keep their value.
    void RemoveAllListeners();

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("selectedMonoEvents", selectedMonoEvents);
        v.Field("onCreated", onCreated);
        v.Field("onEnabled", onEnabled);
        v.Field("onFirstRun", onFirstRun);
        v.Field("onPhysicsStep", onPhysicsStep);
        v.Field("onFrame", onFrame);
        v.Field("onAfterFrame", onAfterFrame);
        v.Field("onDisabled", onDisabled);
        v.Field("onDestroyed", onDestroyed);
    }

    MonoEventType selectedMonoEvents = MonoEventType::None;
    engine::CallList onCreated, onEnabled, onFirstRun, onPhysicsStep, onFrame, onAfterFrame, onDisabled, onDestroyed;

protected:
    // These overrides invoke their lists without looking at selectedMonoEvents. A derived class
    // that overrides one of them must call this version, or the matching list is no longer raised.
    void Awake() override { onCreated.Invoke(); }
    void OnEnable() override { onEnabled.Invoke(); }
    void Start() override { onFirstRun.Invoke(); }
    void FixedUpdate() override { onPhysicsStep.Invoke(); }
    void Update() override { onFrame.Invoke(); }
    void LateUpdate() override { onAfterFrame.Invoke(); }
    void OnDisable() override { onDisabled.Invoke(); }
    void OnDestroy() override { onDestroyed.Invoke(); }
};

} // namespace Tolvane::Events
