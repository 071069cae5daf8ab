/*
 * Answers inheritance and attribute questions over a graph of TypeDescription objects linked by
 * plain pointers. TypeModel owns the descriptions and converts engine types on first use, and
 * ReflectionUtils walks their bases, interfaces and generic arguments. Identity is mostly by
 * address, so a type should be described once and reached through that one object. Clear ends the
 * life of every description, and pointers kept from before must not be used afterwards.
 */
#include "foundation/reflection/ReflectionUtils.h"

#include <map>

namespace Tolvane {

namespace {

std::map<const engine::TypeInfo*, TypeDescription*>& Imported() {
    static std::map<const engine::TypeInfo*, TypeDescription*> imported;
    return imported;
}

} // namespace

bool TypeDescription::IsSubclassOf(const TypeDescription& other) const {
    for (const TypeDescription* b = baseType; b; b = b->baseType) {
        if (b == &other) return true;
    }
    return false;
}

bool TypeDescription::HasAttribute(const TypeDescription& attribute) const {
    for (const TypeDescription* t = this; t; t = t->baseType) {
        for (const TypeDescription* a : t->attributes) {
            if (a == &attribute || a->IsSubclassOf(attribute)) return true;
        }
    }
    return false;
}

std::deque<TypeDescription>& TypeModel::Types() {
    static std::deque<TypeDescription> types;
    return types;
}

// A deque does not move its elements on push_back, so pointers handed out earlier stay valid; a
// vector would break them when it grows.
TypeDescription* TypeModel::Add(TypeDescription description) {
    Types().push_back(std::move(description));
    return &Types().back();
}

TypeDescription* TypeModel::Import(const engine::TypeInfo& info) {
    auto it = Imported().find(&info);
    if (it != Imported().end()) return it->second;
    TypeDescription d;
    const std::string& full = info.fullName();
    // Splits at the last dot: "A.B.Clip" becomes name "Clip" in namespace "A.B", and a name with
    // no dot gets an empty namespace.
    std::size_t dot = full.rfind('.');
    d.name = dot == std::string::npos ? full : full.substr(dot + 1);
    d.nameSpace = dot == std::string::npos ? std::string() : full.substr(0, dot);
    // The recursion adds missing bases first, so a newly imported base stands before its derived
    // type in Types.
    d.baseType = info.base() ? Import(*info.base()) : nullptr;
    TypeDescription* added = Add(std::move(d));
    Imported()[&info] = added;
    return added;
}

std::vector<const TypeDescription*> TypeModel::All() {
    std::vector<const TypeDescription*> out;
    std::vector<std::string> modules;
    for (const TypeDescription& t : Types()) {
        bool seen = false;
        for (const auto& m : modules) seen = seen || m == t.module;
        if (!seen) modules.push_back(t.module);
    }
    // One pass per module keeps its types together: X in m1, Y in m2 and Z in m1 come out as X, Z,
    // Y.
    for (const std::string& m : modules) {
        for (const TypeDescription& t : Types()) {
            if (t.module == m) out.push_back(&t);
        }
    }
    return out;
}

void TypeModel::Clear() {
    // Imported points into Types, so both must be emptied together or Import would return dead
    // pointers.
    Imported().clear();
    Types().clear();
}

std::vector<const TypeDescription*> ReflectionUtils::GetAllClassesWithAttribute(const TypeDescription& attribute) {
    std::vector<const TypeDescription*> out;
    for (const TypeDescription* t : TypeModel::All()) {
        if (t->HasAttribute(attribute)) out.push_back(t);
    }
    return out;
}

const TypeDescription* ReflectionUtils::GetFullTypeDefinition(const TypeDescription* type) {
    return type && type->genericDefinition ? type->genericDefinition : type;
}

// Lists of different length, or empty ones, count as a match. Otherwise each child argument must
// equal the parent's by module, name and namespace, or derive from it: a parent with argument
// Animal accepts a child with Dog, but not the reverse.
bool ReflectionUtils::VerifyGenericArguments(const TypeDescription* parent, const TypeDescription* child) {
    const auto& p = parent->genericArguments;
    const auto& c = child->genericArguments;
    if (p.size() != c.size() || p.empty()) return true;
    for (std::size_t i = 0; i < p.size(); ++i) {
        bool differs = p[i]->module != c[i]->module || p[i]->name != c[i]->name || p[i]->nameSpace != c[i]->nameSpace;
        if (differs && !c[i]->IsSubclassOf(*p[i])) return false;
    }
    return true;
}

bool ReflectionUtils::IsSubClassOfGeneric(const TypeDescription* child, const TypeDescription* parent) {
    if (!child || !parent || child == parent) return false;
    if (child->IsSubclassOf(*parent)) return true;
    // True when the parent is not generic or is an open definition, whose first argument is a type
    // parameter without the flag. Arguments are then ignored and matching definitions are enough.
    const bool parameterless = parent->genericArguments.empty() || !parent->genericArguments[0]->beforeFieldInit;
    const TypeDescription* parentDefinition = GetFullTypeDefinition(parent);
    for (const TypeDescription* current = child; current; current = current->baseType) {
        const TypeDescription* cur = GetFullTypeDefinition(current);
        // cur is a definition here, so a closed parent cannot match on this line and goes on to
        // the argument checks.
        if (parent == cur) return true;
        if (parameterless) {
            for (const TypeDescription* i : cur->interfaces) {
                if (GetFullTypeDefinition(i) == parentDefinition) return true;
            }
        } else if (parentDefinition == cur && !cur->isInterface) {
            if (VerifyGenericArguments(parentDefinition, cur) && VerifyGenericArguments(parent, current)) return true;
        } else {
            // Uses the interfaces of current, not of its definition, because the arguments in them
            // are compared with the parent's.
            for (const TypeDescription* i : current->interfaces) {
                if (GetFullTypeDefinition(i) == parentDefinition && VerifyGenericArguments(parent, i)) return true;
            }
        }
    }
    return false;
}

} // namespace Tolvane
