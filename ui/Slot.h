#pragma once
// Slot<T>: one row of a list drawn from a template, showing one element. ItemSlot<T>
// and DataSlot<T> keep the element they were given.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Tolvane::UI {

template <class T> class Slot : public engine::Script {
public:
    virtual void Set(T) {}
    virtual void Toggle(bool show) { gameObject()->SetActive(show); }
    virtual void Refresh() {}
    virtual void CopyFrom(const engine::Object*) {}
};

template <class T> class ItemSlot : public Slot<T> {
public:
    void Set(T t) override { item = std::move(t); }
    T item{};
};

template <class T> class DataSlot : public Slot<T> {
public:
    void Set(T t) override { data = std::move(t); }
    T data{};
};

} // namespace Tolvane::UI
