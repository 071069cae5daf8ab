/*
 * Logs an exception that escaped an event listener as one error line, which names the owning
 * component or object when one is still there to ask.
 */
#include "engine/core/Event.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine::detail {

void ReportListenerThrow(const Ref<Object>& owner, const char* what) {
    std::string who = "a listener";
    if (const Object* o = owner.Get()) {
        const auto* component = dynamic_cast<const Component*>(o);
        who = "a listener of " + (component ? component->DebugName() : "'" + o->name + "'");
    }
    Log::Error("[Engine] {0} threw: {1}", who, what);
}

} // namespace engine::detail
