/*
 * Keeps one process-wide table of registered types and answers lookups by C++ type, full name or
 * short name. Add creates an entry and Register in the header then fills in its base, factory,
 * field visitor and methods. The searches for methods and events climb from a type through base(),
 * which looks the base up by C++ type at each step. Clone combines the two halves: it finds the
 * entry for an object's dynamic type, creates a new object from its factory and copies the fields
 * over.
 */
#include "engine/data/TypeRegistry.h"

#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {
// byType owns the entries and the other containers hold plain pointers into it. Those pointers
// stay good because no entry is erased and a rehash moves the unique_ptr, not the TypeInfo behind
// it.
struct Registry {
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    std::map<std::string, TypeInfo*, std::less<>> byFullName;
    std::map<std::string, TypeInfo*, std::less<>> byShortName;
    std::vector<TypeInfo*> order;
    // Looked up by the type_info's address first: no name hashing on hot paths
    // (copies, bound calls). Filled on first lookup of each type.
    std::unordered_map<const std::type_info*, const TypeInfo*> byAddress;
};
// A function-local static is built on first use. Registrations run while namespace-scope variables
// are initialized, in no fixed order between source files, so a plain global could be used before
// its constructor ran.
Registry& R() {
    static Registry registry;
    return registry;
}
// Keeps what follows the last dot: "Engine.Component" gives "Component", and a name without a dot
// is returned whole.
std::string ShortOf(const std::string& fullName) {
    const auto dot = fullName.rfind('.');
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}
} // namespace

const TypeInfo* TypeInfo::base() const {
    // void marks a type registered without a base. A base is stored as a type_index and resolved
    // only here, so a derived type may register before its base does.
    if (baseType_ == std::type_index(typeid(void))) return nullptr;
    auto& byType = R().byType;
    auto it = byType.find(baseType_);
    return it == byType.end() ? nullptr : it->second.get();
}

bool TypeInfo::IsSubclassOf(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        // Comparing addresses is enough, since a C++ type has a single entry in the registry.
        if (t == &other) return true;
    }
    return false;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        // The most derived type is searched first, so a method registered there hides one of the
        // same name on a base.
        for (const auto& m : t->methods_) {
            if (m.name == name) return &m;
        }
    }
    return nullptr;
}

Event<>* TypeInfo::FindEvent(Object& object, std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        for (const auto& e : t->events_) {
            // The getter casts the object statically to the type that registered the event, so the
            // object must be of this type or a subclass.
            if (e.name == name) return e.get(object);
        }
    }
    return nullptr;
}

namespace {
// Finds one top-level reference field by name; every other field is passed over.
class RefFieldFinder final : public FieldVisitor {
public:
    explicit RefFieldFinder(std::string_view name) : name_(name) {}
    bool found = false;
    Object* value = nullptr;

    void Visit(std::string_view, bool&) override {}
    void Visit(std::string_view, int&) override {}
    void Visit(std::string_view, std::int64_t&) override {}
    void Visit(std::string_view, float&) override {}
    void Visit(std::string_view, double&) override {}
    void Visit(std::string_view, std::string&) override {}
    void Visit(std::string_view, Vector2&) override {}
    void Visit(std::string_view, Vector3&) override {}
    void Visit(std::string_view, Vector4&) override {}
    void Visit(std::string_view, Quaternion&) override {}
    void Visit(std::string_view, Color&) override {}
    void VisitEnum(std::string_view, std::int64_t&, const EnumInfo*) override {}
    void VisitRef(std::string_view name, RefField& ref) override {
        // The first field with the name wins. An empty reference still counts as found, with a
        // null value.
        if (found || name != name_) return;
        found = true;
        value = ref.value.Get();
    }
    void VisitCallList(std::string_view, CallList&) override {}
    void VisitList(std::string_view, ListField&) override {}
    void VisitRecord(std::string_view, RecordField&) override {}

private:
    std::string_view name_;
};
} // namespace

bool TypeInfo::ReadObjectField(Object& object, std::string_view name, Object*& value) const {
    RefFieldFinder finder(name);
    VisitFields(object, finder);
    // Written even when no field matched, so the caller's value becomes null and only the return
    // value tells a missing field from an empty one.
    value = finder.value;
    return finder.found;
}

TypeInfo& TypeRegistry::Add(std::type_index type, std::string fullName) {
    Registry& r = R();
    auto it = r.byType.find(type);
    if (it != r.byType.end()) {
        Log::Warning("[TypeRegistry] '{0}' registered twice; the first registration stays", fullName);
        // A fresh throw-away entry so the second registration changes nothing.
        static std::vector<std::unique_ptr<TypeInfo>> discarded;
        // The static list keeps the entry alive, because Register goes on to fill it in and
        // returns a reference to it.
        discarded.push_back(std::unique_ptr<TypeInfo>(new TypeInfo(type)));
        return *discarded.back();
    }
    auto info = std::unique_ptr<TypeInfo>(new TypeInfo(type));
    info->fullName_ = fullName;
    info->shortName_ = ShortOf(fullName);
    TypeInfo* raw = info.get();
    r.byType.emplace(type, std::move(info));
    r.byAddress.clear(); // may hold a "not registered" for this type
    // emplace leaves an existing name alone. The later type can still be found by its C++ type and
    // is listed by All.
    if (!r.byFullName.emplace(raw->fullName_, raw).second) {
        Log::Warning("[TypeRegistry] Two types are named '{0}'; lookups by name find the first", raw->fullName_);
    }
    r.byShortName.emplace(raw->shortName_, raw); // the first one keeps the short name
    r.order.push_back(raw);
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Registry& r = R();
    // Full names go first: a type whose full name is "Timer" is found before one named
    // "Game.Timer", whose short name is also "Timer".
    if (auto it = r.byFullName.find(name); it != r.byFullName.end()) return it->second;
    if (auto it = r.byShortName.find(name); it != r.byShortName.end()) return it->second;
    return nullptr;
}

const TypeInfo* TypeRegistry::Of(const std::type_info& type) {
    Registry& r = R();
    if (auto hit = r.byAddress.find(&type); hit != r.byAddress.end()) return hit->second;
    // One type can have several type_info objects, for instance across shared libraries.
    // type_index compares the types themselves, so each such address resolves to the same entry
    // and is then cached separately.
    auto it = r.byType.find(std::type_index(type));
    const TypeInfo* found = it == r.byType.end() ? nullptr : it->second.get();
    r.byAddress.emplace(&type, found);
    return found;
}

const TypeInfo* TypeRegistry::Of(const Object& object) { return Of(typeid(object)); }

std::vector<const TypeInfo*> TypeRegistry::All() { return {R().order.begin(), R().order.end()}; }

std::unique_ptr<Object> TypeRegistry::Clone(const Object& original) {
    const TypeInfo* type = Of(original);
    // A registered type has no factory when it is abstract or lacks a default constructor, and
    // neither can be cloned.
    if (!type || !type->canCreate()) {
        Log::Error("[TypeRegistry] Clone: '{0}' is not a registered concrete type", original.name);
        return nullptr;
    }
    std::unique_ptr<Object> copy = type->Create();
    copy->name = original.name;
    AssetLoader::CopyFields(original, *copy);
    return copy;
}

} // namespace engine

// The engine's own bases, so game types can name them as their base.
ENGINE_REGISTER_TYPE(engine::Component, "Engine.Component", void)
ENGINE_REGISTER_TYPE(engine::Behaviour, "Engine.Behaviour", engine::Component)
ENGINE_REGISTER_TYPE(engine::Script, "Engine.Script", engine::Behaviour)
ENGINE_REGISTER_TYPE(engine::Transform, "Engine.Transform", engine::Component)
ENGINE_REGISTER_TYPE(engine::DataAsset, "Engine.DataAsset", void)
