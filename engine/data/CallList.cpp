#include "engine/data/CallList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {
// The object that answers the method: the target itself, or for a GameObject its
// first component that has it.
Object* Receiver(Object* target, std::string_view method, const MethodInfo*& found) {
    found = nullptr;
    if (const TypeInfo* t = TypeRegistry::Of(*target)) {
        if ((found = t->FindMethod(method))) return target;
    }
    if (auto* g = dynamic_cast<GameObject*>(target)) {
        for (const auto& c : g->components()) {
            const TypeInfo* t = TypeRegistry::Of(*c);
            if (t && (found = t->FindMethod(method))) return c.get();
        }
    }
    return nullptr;
}
} // namespace

int CallList::Invoke(const CallArg& dynamicArg) const {
    // A copy: a call may change this list (a listener removing itself).
    const std::vector<BoundCall> snapshot = calls;
    int ran = 0;
    for (const BoundCall& call : snapshot) {
        Object* target = call.target.Get();
        if (!target) continue;
        const MethodInfo* method = nullptr;
        Object* receiver = Receiver(target, call.method, method);
        if (!receiver) {
            Log::Error("[CallList] '{0}' has no bound method '{1}'", target->name, call.method);
            continue;
        }
        try {
            const bool authoredArg = !std::holds_alternative<std::monostate>(call.arg);
            method->invoke(*receiver, authoredArg ? call.arg : dynamicArg);
            ++ran;
        } catch (const std::exception& e) {
            Log::Error("[CallList] {0} on '{1}' threw: {2}", call.method, target->name, e.what());
        } catch (...) {
            Log::Error("[CallList] {0} on '{1}' threw", call.method, target->name);
        }
    }
    return ran;
}

} // namespace engine
