#pragma once
// A bound call list: calls by method name on target objects, authored in asset JSON
// as [{"target": id, "method": "OnPlayClick", "arg": ...}] for buttons, animation
// events and the like. Methods are found through the type registry (ENGINE_METHOD).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Argument of a bound call: none, bool, integer, number, text or object.
using CallArg = std::variant<std::monostate, bool, std::int64_t, double, std::string, Ref<Object>>;

struct BoundCall {
    Ref<Object> target; // a component, or a GameObject (its first component with the method)
    std::string method;
    CallArg arg;
};

class CallList {
public:
    std::vector<BoundCall> calls;

    void Add(Ref<Object> target, std::string method, CallArg arg = {}) {
        calls.push_back({target, std::move(method), std::move(arg)});
    }
    bool empty() const { return calls.empty(); }
    std::size_t size() const { return calls.size(); }
    void Clear() { calls.clear(); }

    // Calls each in order. A destroyed target is skipped; a missing method or a call
    // that throws is logged and the rest go on. Returns how many ran.
    int Invoke() const { return Invoke(CallArg{}); }
    // The same, with `dynamicArg` passed to the calls authored without an argument
    // (an event that carries a value, like a toggle's new state).
    int Invoke(const CallArg& dynamicArg) const;
};

} // namespace engine
