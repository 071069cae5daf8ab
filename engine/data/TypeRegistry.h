#pragma once
// The type registry: every component, settings and record type registers once with
// its full name ("Tolvane.TimeManager"), short name ("TimeManager"), nearest registered
// base, factory, field visitor and the methods data may bind by name. One registry
// serves scenes, templates, settings, databases, bound calls and name lookups.
//
// Registration, in the type's .cpp at namespace scope:
//     ENGINE_REGISTER_TYPE(Tolvane::TimeManager, "Tolvane.TimeManager", engine::Script)
//     ENGINE_REGISTER_TYPE(LoadMainSceneAnim, "LoadMainSceneAnim", engine::Script, ENGINE_METHOD(Load))
// Base is the nearest registered ancestor (generic bases in between need no entry).
// Fields: a member `void VisitFields(engine::FieldVisitor& v)` (see FieldVisitor.h).
// Bindable methods take no argument or one of bool, int, int64, float, double,
// std::string (by value or const&), or a Ref/pointer to an Object type.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ScriptPasses.h"
#include "engine/data/CallList.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

struct MethodInfo {
    std::string name;
    bool takesArg = false;
    std::function<void(Object&, const CallArg&)> invoke;
};

// A parameterless instance event a component offers by name (ENGINE_EVENT).
struct EventInfo {
    std::string name;
    std::function<Event<>*(Object&)> get;
};

template <class T> class TypeBuilder;

class TypeInfo {
public:
    const std::string& fullName() const { return fullName_; }
    const std::string& shortName() const { return shortName_; }
    std::type_index cppType() const { return cppType_; }
    // Nearest registered base; null for roots (or when the base never registered).
    const TypeInfo* base() const;
    bool IsSubclassOf(const TypeInfo& other) const; // true for itself
    bool isComponent() const { return isComponent_; }
    bool isTransform() const { return isTransform_; }
    bool canCreate() const { return static_cast<bool>(factory_); }
    // A default-constructed object; null for abstract types.
    std::unique_ptr<Object> Create() const { return factory_ ? factory_() : nullptr; }
    // Runs the type's field list on an object of this type (or a subclass).
    void VisitFields(Object& object, FieldVisitor& visitor) const {
        if (visit_) visit_(object, visitor);
    }
    // Searches this type, then its bases.
    const MethodInfo* FindMethod(std::string_view name) const;
    // For script types: the frame passes it uses and how they call it.
    const detail::ScriptHooks* scriptHooks() const { return scriptHooks_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    // The named parameterless event of an object of this type (or a subclass),
    // searching this type, then its bases; null when none has that name.
    Event<>* FindEvent(Object& object, std::string_view name) const;
    // Whether the type (or a base) lists a reference field of that name, and the
    // object it holds now (null when empty).
    bool ReadObjectField(Object& object, std::string_view name, Object*& value) const;

private:
    template <class T> friend class TypeBuilder;
    friend class TypeRegistry;
    TypeInfo(std::type_index t) : cppType_(t) {}
    std::string fullName_;
    std::string shortName_;
    std::type_index cppType_;
    std::type_index baseType_ = typeid(void);
    std::function<std::unique_ptr<Object>()> factory_;
    void (*visit_)(Object&, FieldVisitor&) = nullptr;
    const detail::ScriptHooks* scriptHooks_ = nullptr;
    std::vector<MethodInfo> methods_;
    std::vector<EventInfo> events_;
    bool isComponent_ = false;
    bool isTransform_ = false;
};

class TypeRegistry {
public:
    // By full name, else by short name (a short name shared by two types finds the first).
    static const TypeInfo* Find(std::string_view fullOrShortName);
    static const TypeInfo* Of(const std::type_info& type);
    // The registered type of the object's dynamic type; null when unregistered.
    static const TypeInfo* Of(const Object& object);
    template <class T> static const TypeInfo* Of() { return Of(typeid(T)); }
    static std::vector<const TypeInfo*> All();

    // A new object of the same type with the same field values (references are kept
    // as they are). Null (logged) for unregistered or abstract types.
    static std::unique_ptr<Object> Clone(const Object& original);

    // Used by the registration macro.
    static TypeInfo& Add(std::type_index type, std::string fullName);
    template <class T, class Base>
    static const TypeInfo& Register(std::string fullName, void (*configure)(TypeBuilder<T>&));
};

// Registration helper behind ENGINE_REGISTER_TYPE.
template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class R> TypeBuilder& Method(std::string name, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.methods_.push_back(
            {std::move(name), false, [fn](Object& o, const CallArg&) { (static_cast<T&>(o).*fn)(); }});
        return *this;
    }
    template <class C, class R, class A> TypeBuilder& Method(std::string name, R (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        info_.methods_.push_back({std::move(name), true, [fn](Object& o, const CallArg& arg) {
                                      (static_cast<T&>(o).*fn)(ConvertArg<std::remove_cvref_t<A>>(arg));
                                  }});
        return *this;
    }

    template <class C> TypeBuilder& NamedEvent(std::string name, engine::Event<> C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.events_.push_back({std::move(name), [member](Object& o) { return &(static_cast<T&>(o).*member); }});
        return *this;
    }

private:
    template <class A> static A ConvertArg(const CallArg& arg) {
        if constexpr (std::is_same_v<A, bool>) {
            if (auto* b = std::get_if<bool>(&arg)) return *b;
            if (auto* i = std::get_if<std::int64_t>(&arg)) return *i != 0;
            return false;
        } else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) {
            if (auto* i = std::get_if<std::int64_t>(&arg)) return static_cast<A>(*i);
            if (auto* d = std::get_if<double>(&arg)) return static_cast<A>(static_cast<std::int64_t>(*d));
            if (auto* b = std::get_if<bool>(&arg)) return static_cast<A>(*b ? 1 : 0);
            return A{};
        } else if constexpr (std::is_floating_point_v<A>) {
            if (auto* d = std::get_if<double>(&arg)) return static_cast<A>(*d);
            if (auto* i = std::get_if<std::int64_t>(&arg)) return static_cast<A>(*i);
            return A{};
        } else if constexpr (std::is_same_v<A, std::string>) {
            if (auto* s = std::get_if<std::string>(&arg)) return *s;
            return {};
        } else if constexpr (std::is_pointer_v<A>) {
            using P = std::remove_cv_t<std::remove_pointer_t<A>>;
            if (auto* r = std::get_if<Ref<Object>>(&arg)) return static_cast<A>(detail::AdaptRef<P>(r->Get()));
            return nullptr;
        } else if constexpr (detail::IsRef<A>) {
            using P = std::remove_cv_t<std::remove_reference_t<decltype(*A().Get())>>;
            if (auto* r = std::get_if<Ref<Object>>(&arg)) return A(static_cast<P*>(detail::AdaptRef<P>(r->Get())));
            return A();
        } else {
            static_assert(sizeof(A) == 0, "unsupported bound-method argument type");
        }
    }
    TypeInfo& info_;
};

template <class T, class Base>
const TypeInfo& TypeRegistry::Register(std::string fullName, void (*configure)(TypeBuilder<T>&)) {
    static_assert(std::is_base_of_v<Object, T>, "registered types derive from engine::Object");
    static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, T>, "Base must be an ancestor");
    TypeInfo& info = TypeRegistry::Add(typeid(T), std::move(fullName));
    if constexpr (!std::is_void_v<Base>) info.baseType_ = typeid(Base);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.factory_ = [] {
            auto made = std::make_unique<T>();
            detail::BindScriptHooks(*made);
            return std::unique_ptr<Object>(std::move(made));
        };
        if constexpr (std::is_base_of_v<Script, T>) info.scriptHooks_ = &detail::ScriptHooksOf<T>();
    }
    if constexpr (HasVisitFields<T>) {
        info.visit_ = [](Object& o, FieldVisitor& v) { static_cast<T&>(o).VisitFields(v); };
    }
    info.isComponent_ = std::is_base_of_v<Component, T>;
    info.isTransform_ = std::is_base_of_v<Transform, T>;
    if (configure) {
        TypeBuilder<T> builder(info);
        configure(builder);
    }
    return info;
}

template <class T, class Base> const TypeInfo& RegisterType(std::string fullName, void (*configure)(TypeBuilder<T>&)) {
    return TypeRegistry::Register<T, Base>(std::move(fullName), configure);
}

} // namespace engine

#define ENGINE_TYPE_CONCAT2(a, b) a##b
#define ENGINE_TYPE_CONCAT(a, b) ENGINE_TYPE_CONCAT2(a, b)
// ENGINE_REGISTER_TYPE(Type, "Full.Name", Base [, ENGINE_METHOD(Name)...]) at namespace scope.
#define ENGINE_REGISTER_TYPE(T, fullName, Base, ...)                                                                   \
    namespace {                                                                                                        \
    [[maybe_unused]] const ::engine::TypeInfo& ENGINE_TYPE_CONCAT(engineRegisteredType_, __LINE__) =                   \
        ::engine::RegisterType<T, Base>(fullName, [](::engine::TypeBuilder<T>& builder) {                              \
            using Self = T;                                                                                            \
            (void)builder;                                                                                             \
            (void)sizeof(Self*);                                                                                       \
            __VA_OPT__((__VA_ARGS__);)                                                                                 \
        });                                                                                                            \
    }
// A bindable method of the type being registered.
#define ENGINE_METHOD(name) builder.Method(#name, &Self::name)
// A parameterless event member of the type being registered, found by name at run time.
#define ENGINE_EVENT(name) builder.NamedEvent(#name, &Self::name)
