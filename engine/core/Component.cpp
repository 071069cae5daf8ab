/*
 * Hands what components and scripts ask for to the engine's shared services. A change of the
 * enabled switch goes to the lifecycle, routines go to the main RoutineScheduler with the script
 * as owner, and delayed calls go to the main DelayedCalls under the script's instance id. The
 * script's destructor withdraws from all three, so any new registration made here needs its
 * counterpart there.
 */
#include "engine/core/Component.h"

#include "engine/core/Invoke.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::tag() const {
    // Static because a reference is returned: the fallback text must outlive the call.
    static const std::string none = "Untagged";
    return gameObject_ ? gameObject_->tag : none;
}

bool Component::CompareTag(std::string_view t) const { return tag() == t; }

std::string Component::DebugName() const {
    const TypeInfo* type = TypeRegistry::Of(*this);
    std::string typeName = type ? type->fullName() : std::string("Component");
    return typeName + " on '" + (gameObject_ ? gameObject_->Path() : name) + "'";
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the refresh, so that hooks run by it already read the new value.
    enabled_ = enabled;
    detail::Lifecycle::Refresh(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy() && !isBeingDestroyed();
}

Script::~Script() {
    detail::Lifecycle::Unlist(*this);
    RoutineScheduler::Main().StopAllOwnedBy(this);
    DelayedCalls::Main().CancelAll(GetInstanceID());
}

RoutineHandle Script::StartRoutine(Routine routine) {
    // Asks for an active object, not for an enabled script: a disabled script on an active object
    // may still start routines.
    if (!gameObject() || !gameObject()->activeInHierarchy() || isBeingDestroyed()) {
        Log::Error("[Engine] StartRoutine: {0} is not active; the routine does not start", DebugName());
        return {};
    }
    return RoutineScheduler::Main().Start(std::move(routine), Ref<Object>(this), DebugName());
}

void Script::StopRoutine(const RoutineHandle& handle) { RoutineScheduler::Main().Stop(handle); }
void Script::StopAllRoutines() { RoutineScheduler::Main().StopAllOwnedBy(this); }

namespace {
void ScheduleByName(Script& self, std::string_view methodName, float delay, float repeatRate) {
    const TypeInfo* type = TypeRegistry::Of(self);
    const MethodInfo* method = type ? type->FindMethod(methodName) : nullptr;
    if (!method) {
        Log::Error("[Engine] Invoke: {0} has no bound method '{1}' (register it with ENGINE_METHOD)", self.DebugName(),
                   methodName);
        return;
    }
    // The call holds a Ref and looks the script up again when it comes due, so it does nothing
    // once the script is gone.
    const Ref<Script> ref(&self);
    auto invoke = method->invoke;
    DelayedCalls::Main().Schedule(
        ref, std::string(methodName),
        [ref, invoke] {
            if (Script* s = ref.Get()) invoke(*s, CallArg{});
        },
        delay, repeatRate);
}
} // namespace

void Script::Invoke(std::string_view methodName, float delay) { ScheduleByName(*this, methodName, delay, 0.0f); }
void Script::InvokeRepeating(std::string_view methodName, float delay, float repeatRate) {
    // A repeatRate of 0 passes the same arguments as a plain Invoke.
    ScheduleByName(*this, methodName, delay, repeatRate);
}
void Script::CancelInvoke() { DelayedCalls::Main().CancelAll(GetInstanceID()); }
void Script::CancelInvoke(std::string_view methodName) { DelayedCalls::Main().Cancel(GetInstanceID(), methodName); }
bool Script::IsInvoking() const { return DelayedCalls::Main().IsInvoking(GetInstanceID()); }
bool Script::IsInvoking(std::string_view methodName) const {
    return DelayedCalls::Main().IsInvoking(GetInstanceID(), methodName);
}

} // namespace engine
