#pragma once
// A float value ranked by an integer priority; the value takes no part in the order.
#include <cstdint>

class FloatValuePriority {
public:
    FloatValuePriority(float value, std::int32_t rating) : val(value), priority(rating) {}

    // -1, 0 or 1 as this priority is below, equal to or above other's.
    int CompareTo(const FloatValuePriority& other) const {
        return priority < other.priority ? -1 : (priority > other.priority ? 1 : 0);
    }
    // 1 for a missing other.
    int CompareTo(const FloatValuePriority* other) const { return other ? CompareTo(*other) : 1; }

    friend bool operator==(const FloatValuePriority&, const FloatValuePriority&) = default;

    float val;
    std::int32_t priority;
};
