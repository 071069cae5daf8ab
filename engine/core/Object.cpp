#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

// Slot 0 is never used, so a default Ref (slot 0, generation 0) is null.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}
std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}
int nextInstanceId = 1;

} // namespace

Object::Object() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (free.empty()) {
        slot_ = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    } else {
        slot_ = free.back();
        free.pop_back();
    }
    Slot& s = slots[slot_];
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s.object = this;
    generation_ = s.generation;
    instanceId_ = nextInstanceId++;
}

Object::~Object() {
    auto& slots = Slots();
    if (slot_ < slots.size() && slots[slot_].object == this) {
        slots[slot_].object = nullptr;
        FreeSlots().push_back(slot_);
    }
}

namespace detail {
Object* ResolveSlot(std::uint32_t slot, std::uint32_t generation) {
    auto& slots = Slots();
    if (slot >= slots.size()) return nullptr;
    const Slot& s = slots[slot];
    return s.generation == generation ? s.object : nullptr;
}
} // namespace detail

} // namespace engine
