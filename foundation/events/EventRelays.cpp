/*
 * Filters contacts and clears life-cycle lists for the relays. Each 2D callback pairs the other
 * object with the list for its moment and hands both to Raise, which invokes the list only if
 * InMask accepts the object.
 */
#include "foundation/events/EventRelays.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

ENGINE_REGISTER_TYPE(Tolvane::Events::MonoBehaviourClickHandler, "Tolvane.Events.MonoBehaviourClickHandler",
                     engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::Events::MonoBehaviourCollision2DHandler, "Tolvane.Events.MonoBehaviourCollision2DHandler",
                     engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::Events::MonoBehaviourEventHandler, "Tolvane.Events.MonoBehaviourEventHandler",
                     engine::Script, ENGINE_METHOD(RemoveAllListeners))

namespace Tolvane::Events {

bool MonoBehaviourCollision2DHandler::InMask(const engine::GameObject* other) const {
    // A contact without an object is dropped here, so the callbacks need no null test of their
    // own.
    if (!other) return false;
    // The modulo keeps the shift within 0 to 31, as shifting a 32-bit value further is undefined.
    // Layer 8 passes a mask of 256, because 256 >> 8 leaves bit 0 set.
    const unsigned shift = static_cast<unsigned>(other->layer()) % 32u;
    return (static_cast<std::uint32_t>(collisionMask) >> shift) & 1u;
}

namespace {
// Maps a missing collider to a null object, which InMask then rejects.
const engine::GameObject* Other(engine::Collider2D* c) { return c ? c->gameObject() : nullptr; }
} // namespace

void MonoBehaviourCollision2DHandler::OnCollisionEnter2D(const engine::Collision2D& c) {
    Raise(c.gameObject, collisionEnter2D);
}
void MonoBehaviourCollision2DHandler::OnCollisionStay2D(const engine::Collision2D& c) {
    Raise(c.gameObject, collisionStay2D);
}
void MonoBehaviourCollision2DHandler::OnCollisionExit2D(const engine::Collision2D& c) {
    Raise(c.gameObject, collisionExit2D);
}
void MonoBehaviourCollision2DHandler::OnTriggerEnter2D(engine::Collider2D* o) { Raise(Other(o), triggerEnter2D); }
void MonoBehaviourCollision2DHandler::OnTriggerStay2D(engine::Collider2D* o) { Raise(Other(o), triggerStay2D); }
void MonoBehaviourCollision2DHandler::OnTriggerExit2D(engine::Collider2D* o) { Raise(Other(o), triggerExit2D); }

void MonoBehaviourEventHandler::RemoveAllListeners() {
    // The loop goes over addresses so that Clear empties the members themselves. A new life-cycle
    // list must be added here too, or it would keep its listeners.
    for (engine::CallList* l :
         {&onCreated, &onEnabled, &onFirstRun, &onPhysicsStep, &onFrame, &onAfterFrame, &onDisabled, &onDestroyed})
        l->Clear();
}

} // namespace Tolvane::Events
