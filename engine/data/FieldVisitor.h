#pragma once
// FieldVisitor: the one description of a type's fields that serves loading from JSON,
// cloning and dumping alike. A type lists its fields in a member
//     void VisitFields(engine::FieldVisitor& v) { Base::VisitFields(v); v.Field("speed", speed); }
// Supported field types: bool, integers, float, double, std::string, registered enums
// (stored by number, a name is accepted), Vector2/3/4, Quaternion, Color, Ref<T> to
// objects, components and assets, CallList, nested records (structs with VisitFields)
// and std::vector of any of these.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/CallList.h"
#include "engine/data/Enum.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class FieldVisitor;

// A reference field seen through its wanted type.
struct RefField {
    Ref<Object> value;
    // The object to store for a candidate (itself, its GameObject, or its component
    // of the wanted type), or null when it does not fit.
    Object* (*adapt)(Object*) = nullptr;
    const std::type_info* type = nullptr; // the wanted type
};

class ListField {
public:
    virtual ~ListField() = default;
    virtual std::size_t size() const = 0;
    virtual void resize(std::size_t n) = 0;
    // Visits element i as a field with an empty name.
    virtual void VisitElement(std::size_t i, FieldVisitor& v) = 0;
};

class RecordField {
public:
    virtual ~RecordField() = default;
    virtual void VisitFields(FieldVisitor& v) = 0;
};

template <class T>
concept HasVisitFields = requires(T& t, FieldVisitor& v) {
    t.VisitFields(v);
};

namespace detail {
template <class T> Object* AdaptRef(Object* o) {
    if (!o) return nullptr;
    if (auto* t = dynamic_cast<T*>(o)) return t;
    if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    } else if constexpr (std::is_base_of_v<Component, T>) {
        if (auto* g = dynamic_cast<GameObject*>(o)) return g->GetComponent<T>();
        if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject() ? c->GetComponent<T>() : nullptr;
    }
    return nullptr;
}
template <class> inline constexpr bool IsRef = false;
template <class T> inline constexpr bool IsRef<Ref<T>> = true;
template <class> inline constexpr bool IsVector = false;
template <class T, class A> inline constexpr bool IsVector<std::vector<T, A>> = true;
} // namespace detail

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(std::string_view name, bool& v) = 0;
    virtual void Visit(std::string_view name, int& v) = 0;
    virtual void Visit(std::string_view name, std::int64_t& v) = 0;
    virtual void Visit(std::string_view name, float& v) = 0;
    virtual void Visit(std::string_view name, double& v) = 0;
    virtual void Visit(std::string_view name, std::string& v) = 0;
    virtual void Visit(std::string_view name, Vector2& v) = 0;
    virtual void Visit(std::string_view name, Vector3& v) = 0;
    virtual void Visit(std::string_view name, Vector4& v) = 0;
    virtual void Visit(std::string_view name, Quaternion& v) = 0;
    virtual void Visit(std::string_view name, Color& v) = 0;
    // info is null for enums without ENGINE_ENUM (numbers only).
    virtual void VisitEnum(std::string_view name, std::int64_t& raw, const EnumInfo* info) = 0;
    virtual void VisitRef(std::string_view name, RefField& ref) = 0;
    virtual void VisitCallList(std::string_view name, CallList& calls) = 0;
    virtual void VisitList(std::string_view name, ListField& list) = 0;
    virtual void VisitRecord(std::string_view name, RecordField& record) = 0;

    // The one call field lists make.
    template <class T> void Field(std::string_view name, T& value);
};

namespace detail {
template <class T> class VectorField final : public ListField {
public:
    explicit VectorField(std::vector<T>& v) : v_(v) {}
    std::size_t size() const override { return v_.size(); }
    void resize(std::size_t n) override { v_.resize(n); }
    void VisitElement(std::size_t i, FieldVisitor& visitor) override {
        if constexpr (std::is_same_v<T, bool>) {
            bool b = v_[i];
            visitor.Field("", b);
            v_[i] = b;
        } else {
            visitor.Field("", v_[i]);
        }
    }

private:
    std::vector<T>& v_;
};

template <class T> class StructField final : public RecordField {
public:
    explicit StructField(T& t) : t_(t) {}
    void VisitFields(FieldVisitor& v) override { t_.VisitFields(v); }

private:
    T& t_;
};
} // namespace detail

template <class T> void FieldVisitor::Field(std::string_view name, T& value) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, int> || std::is_same_v<U, std::int64_t> ||
                  std::is_same_v<U, float> || std::is_same_v<U, double> || std::is_same_v<U, std::string> ||
                  std::is_same_v<U, Vector2> || std::is_same_v<U, Vector3> || std::is_same_v<U, Vector4> ||
                  std::is_same_v<U, Quaternion> || std::is_same_v<U, Color>) {
        Visit(name, value);
    } else if constexpr (std::is_integral_v<U>) {
        std::int64_t raw = static_cast<std::int64_t>(value);
        Visit(name, raw);
        value = static_cast<U>(raw);
    } else if constexpr (std::is_enum_v<U>) {
        std::int64_t raw = static_cast<std::int64_t>(value);
        if constexpr (RegisteredEnum<U>) {
            VisitEnum(name, raw, &EnumOf<U>());
        } else {
            VisitEnum(name, raw, nullptr);
        }
        value = static_cast<U>(raw);
    } else if constexpr (detail::IsRef<U>) {
        using Target = std::remove_cv_t<std::remove_reference_t<decltype(*value.Get())>>;
        RefField ref{Ref<Object>(value.Get()), &detail::AdaptRef<Target>, &typeid(Target)};
        VisitRef(name, ref);
        value = Ref<Target>(dynamic_cast<Target*>(ref.value.Get()));
    } else if constexpr (std::is_same_v<U, CallList>) {
        VisitCallList(name, value);
    } else if constexpr (detail::IsVector<U>) {
        detail::VectorField<typename U::value_type> list(value);
        VisitList(name, list);
    } else if constexpr (HasVisitFields<U>) {
        detail::StructField<U> record(value);
        VisitRecord(name, record);
    } else {
        static_assert(sizeof(U) == 0, "unsupported field type: give it VisitFields or use a supported type");
    }
}

} // namespace engine
