#pragma once
// Registered full and short names of a type, for the singleton bases' names,
// asset paths and logs. An unregistered type falls back to its C++ name.
#include <string>
#include <typeinfo>

#include "engine/data/TypeRegistry.h"

namespace Tolvane {

template <class T> std::string FullTypeName() {
    if (const engine::TypeInfo* info = engine::TypeRegistry::Of<T>()) return info->fullName();
    return typeid(T).name();
}

template <class T> std::string ShortTypeName() {
    if (const engine::TypeInfo* info = engine::TypeRegistry::Of<T>()) return info->shortName();
    return typeid(T).name();
}

} // namespace Tolvane
