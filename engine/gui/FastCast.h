#pragma once
// A dynamic_cast for the UI's per-frame walks: the result's offset from the
// component is fixed for each concrete type, so it is worked out once per type and
// then found by the type's address. (A plain dynamic_cast compares type names, which
// dominated laying out and drawing big canvases.)
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

template <class T> T* FastCast(Component* c) {
    if (!c) return nullptr;
    // Offset of T within each concrete type seen, or NOT_A for types that are no T.
    // A small table indexed by the type's address answers most lookups at once; behind
    // it the first few types are scanned in a flat table and the rest go to a map.
    constexpr std::ptrdiff_t NOT_A = PTRDIFF_MIN;
    constexpr std::size_t FLAT = 24;
    constexpr std::size_t SLOTS = 64;
    struct Entry {
        const std::type_info* type;
        std::ptrdiff_t offset;
    };
    static Entry slots[SLOTS];
    static Entry flat[FLAT];
    static std::size_t flatCount = 0;
    static std::unordered_map<const std::type_info*, std::ptrdiff_t> more;
    const std::type_info* type = &typeid(*c);
    Entry& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) % SLOTS];
    if (slot.type == type) {
        return slot.offset == NOT_A ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset);
    }
    std::ptrdiff_t off = NOT_A;
    bool found = false;
    for (std::size_t i = 0; i < flatCount; ++i) {
        if (flat[i].type == type) {
            off = flat[i].offset;
            found = true;
            break;
        }
    }
    if (!found) {
        if (auto it = more.find(type); it != more.end()) {
            off = it->second;
        } else {
            T* t = dynamic_cast<T*>(c);
            off = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : NOT_A;
            if (flatCount < FLAT) {
                flat[flatCount++] = {type, off};
            } else {
                more.emplace(type, off);
            }
        }
    }
    slot = {type, off};
    return off == NOT_A ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + off);
}

template <class T> const T* FastCast(const Component* c) { return FastCast<T>(const_cast<Component*>(c)); }

// The first component of type T on the object (enabled or not); null when none.
template <class T> T* FastGet(const GameObject* g) {
    if (!g) return nullptr;
    for (const auto& c : g->components()) {
        if (T* t = FastCast<T>(c.get())) return t;
    }
    return nullptr;
}

} // namespace engine
