#pragma once
// Messages sent up the object tree: a method called by name on every component of an
// object and of each of its ancestors that has it. No receiver is required; a receiver
// may destroy anything, so each step re-resolves the next object.
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {

// The number of components the message reached.
inline int SendMessageUpwards(GameObject* from, std::string_view methodName) {
    int called = 0;
    Ref<GameObject> at(from);
    while (GameObject* g = at.Get()) {
        Ref<GameObject> parent(g->parent());
        called += g->SendMessage(methodName);
        at = parent;
    }
    return called;
}

} // namespace engine
