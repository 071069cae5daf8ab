#pragma once
// Copies one object's field values onto another object of the same type through the
// type's field visitor: a first visit reads the source into a flat tape of values, a
// second writes the tape into the copy. References found in `remap` point at their
// copies (Instantiate), others stay as they are. No text or JSON in between, so
// every value (infinities, bytes that are not UTF-8) comes across exactly.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine::detail {

// Originals and their copies: filled while a tree is copied, sorted once, then
// searched for every reference field.
class ObjectRemap {
public:
    void Add(const Object* original, Object* copy) { pairs_.emplace_back(original, copy); }
    void Seal() { std::sort(pairs_.begin(), pairs_.end()); }
    // The copy of `original` (after Seal), or null when it was not copied.
    Object* Find(const Object* original) const {
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::pair<const Object*, Object*>(original, nullptr));
        return it != pairs_.end() && it->first == original ? it->second : nullptr;
    }
    const std::vector<std::pair<const Object*, Object*>>& pairs() const { return pairs_; }

private:
    std::vector<std::pair<const Object*, Object*>> pairs_;
};

void CopyFieldValues(const Object& from, Object& to, const ObjectRemap* remap = nullptr);

} // namespace engine::detail
