#pragma once
// A float priority with an item: the entry of priority-ordered containers.
#include <utility>

template <class T> class PriorityPair {
public:
    PriorityPair(float priority, T item) : priority(priority), item(std::move(item)) {}

    float priority;
    T item;
};
