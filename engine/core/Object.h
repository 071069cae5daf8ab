#pragma once
// Base of every scene object, component and asset, and the Ref<T> handle that
// code keeps across frames: a Ref reads as null once its object is gone.
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/SlotTable.h"

namespace engine {

class Object;

namespace detail {
// Every live object has a slot here. Never destroyed, so objects that die during
// static destruction (cached assets, singletons) still find it.
inline constinit Immortal<SlotTable<Object*>> objectSlots;

// The live object an id names, else null. Inline: Ref<T> resolves on hot paths.
inline Object* ResolveSlot(SlotId id) {
    Object* const* found = objectSlots.value.Find(id);
    return found ? *found : nullptr;
}
} // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    // Its slot in the object table; a Ref stores this.
    SlotId slotId() const { return id_; }

    std::string name;

private:
    SlotId id_;
    int instanceId_ = 0;
};

// A non-owning handle to an Object (or subclass) that reads as null after the
// object is destroyed. Cheap to copy; safe to keep in statics and closures.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) id_ = object->slotId();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        // Checked here, not on the class, so Ref<T> works while T is still incomplete.
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an engine::Object type");
        Object* object = detail::ResolveSlot(id_);
        if constexpr (std::is_same_v<T, Object>) {
            return object;
        } else {
            return static_cast<T*>(object);
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }
    void Reset() { id_ = {}; }

    // Two handles are equal when they name the same live object, or are both null.
    template <class U> bool operator==(const Ref<U>& other) const {
        const Object* a = Get();
        const Object* b = other.Get();
        return a == b;
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    SlotId id_;
};

// Downcast of a handle; null when the object is not a T.
template <class T, class U> Ref<T> RefCast(const Ref<U>& ref) { return Ref<T>(dynamic_cast<T*>(ref.Get())); }


// The dynamic type of an object reached through a call (a smart pointer, a getter):
// typeid of the call itself would evaluate it inside typeid.
inline const std::type_info& DynamicTypeOf(const Object& object) { return typeid(object); }

} // namespace engine
