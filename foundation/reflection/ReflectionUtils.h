#pragma once
// Run-time type questions: which types carry an attribute, and whether a type
// derives from a parent that may be an open or closed generic, through bases or
// interfaces. C++ has no such reflection, so types are described in TypeModel:
// registered types of the engine come in with their names and bases, and the
// generic arguments, interfaces and attributes are added where they are declared.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/TypeRegistry.h"

namespace Tolvane {

struct TypeDescription {
    std::string name{};
    std::string nameSpace{};
    std::string module = "Quillrun";
    const TypeDescription* baseType = nullptr;
    std::vector<const TypeDescription*> interfaces{};
    bool isInterface = false;
    // For a closed generic: its definition; null for the definition itself and non-generics.
    const TypeDescription* genericDefinition = nullptr;
    // Concrete types for a closed generic, type parameters for a definition.
    std::vector<const TypeDescription*> genericArguments{};
    // The lazy-initialisation flag: concrete types carry it, type parameters never do.
    bool beforeFieldInit = true;
    std::vector<const TypeDescription*> attributes{};

    // Strictly below other through base types (not interfaces, not itself).
    bool IsSubclassOf(const TypeDescription& other) const;
    // attribute (or a subclass of it) attached here or on a base.
    bool HasAttribute(const TypeDescription& attribute) const;
};

class TypeModel {
public:
    // Adds a description; the returned one lives until Clear. Load order is kept.
    static TypeDescription* Add(TypeDescription description);
    // The description of a registered engine type (made with its bases on first use).
    static TypeDescription* Import(const engine::TypeInfo& info);
    template <class T> static TypeDescription* Of() {
        const engine::TypeInfo* info = engine::TypeRegistry::Of<T>();
        return info ? Import(*info) : nullptr;
    }
    // Every description, modules in load order, types in the order they were added.
    static std::vector<const TypeDescription*> All();
    static void Clear();

private:
    static std::deque<TypeDescription>& Types();
};

class ReflectionUtils {
public:
    static std::vector<const TypeDescription*> GetAllClassesWithAttribute(const TypeDescription& attribute);
    static bool IsSubClassOfGeneric(const TypeDescription* child, const TypeDescription* parent);

private:
    static const TypeDescription* GetFullTypeDefinition(const TypeDescription* type);
    static bool VerifyGenericArguments(const TypeDescription* parent, const TypeDescription* child);
};

} // namespace Tolvane
