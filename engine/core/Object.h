#pragma once
// Base of every scene object, component and asset, and the Ref<T> handle that
// code keeps across frames: a Ref reads as null once its object is gone.
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

    std::string name;

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    int instanceId_ = 0;
};

namespace detail {
// The live object in a slot when its generation still matches, else null.
Object* ResolveSlot(std::uint32_t slot, std::uint32_t generation);
} // namespace detail

// A non-owning handle to an Object (or subclass) that reads as null after the
// object is destroyed. Cheap to copy; safe to keep in statics and closures.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            slot_ = object->slot();
            generation_ = object->generation();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        // Checked here, not on the class, so Ref<T> works while T is still incomplete.
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an engine::Object type");
        if (generation_ == 0) return nullptr;
        Object* object = detail::ResolveSlot(slot_, generation_);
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
    void Reset() { slot_ = generation_ = 0; }

    // Two handles are equal when they name the same live object, or are both null.
    template <class U> bool operator==(const Ref<U>& other) const {
        const Object* a = Get();
        const Object* b = other.Get();
        return a == b;
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// Downcast of a handle; null when the object is not a T.
template <class T, class U> Ref<T> RefCast(const Ref<U>& ref) { return Ref<T>(dynamic_cast<T*>(ref.Get())); }

} // namespace engine
