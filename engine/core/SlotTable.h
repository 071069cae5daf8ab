#pragma once
// SlotTable<T>: a generational table of values addressed by SlotId. Erasing a value
// moves its slot's generation on, so an id kept after the erase finds nothing, even
// once the slot holds a later value. Objects, routines and tweens keep their live
// entries here; handles (Ref<T>, RoutineHandle, tween ids) are SlotIds.
//
// A slot's generation is odd while it holds a value and even while free, so the
// default SlotId (generation 0) never finds anything. Lookups are inline: a bounds
// check, one compare and one load.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

struct SlotId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    bool operator==(const SlotId&) const = default;
};

template <class T> class SlotTable {
public:
    constexpr SlotTable() = default;

    // Stores value in a free slot (reusing the most recently freed one).
    SlotId Insert(T value) {
        std::uint32_t index;
        if (free_.empty()) {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        } else {
            index = free_.back();
            free_.pop_back();
        }
        Slot& slot = slots_[index];
        slot.value = std::move(value);
        ++slot.generation; // even (free) to odd (live)
        ++live_;
        return {index, slot.generation};
    }

    // Frees the id's slot; false when the id names nothing live.
    bool Erase(SlotId id) {
        if (!Contains(id)) return false;
        Slot& slot = slots_[id.index];
        slot.value = T{};
        ++slot.generation; // odd (live) to even (free)
        free_.push_back(id.index);
        --live_;
        return true;
    }

    bool Contains(SlotId id) const {
        return id.index < slots_.size() && slots_[id.index].generation == id.generation && (id.generation & 1u);
    }
    // The value the id names, or null once it was erased.
    T* Find(SlotId id) { return Contains(id) ? &slots_[id.index].value : nullptr; }
    const T* Find(SlotId id) const { return Contains(id) ? &slots_[id.index].value : nullptr; }

    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }

    // Calls fn(SlotId, T&) for every live value in slot order. fn may erase the
    // entry it is given; values inserted meanwhile may or may not be visited.
    template <class F> void ForEach(F&& fn) {
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].generation & 1u) fn(SlotId{i, slots_[i].generation}, slots_[i].value);
        }
    }

    // Erases every value; ids handed out before stay dead.
    void Clear() {
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].generation & 1u) Erase({i, slots_[i].generation});
        }
    }

private:
    struct Slot {
        T value{};
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

namespace detail {
// Storage whose destructor never runs: for the engine's process-wide tables, which
// objects destroyed during static destruction (cached assets, singletons) still use.
template <class T> union Immortal {
    constexpr Immortal() : value() {}
    ~Immortal() {}
    T value;
};
} // namespace detail

} // namespace engine
