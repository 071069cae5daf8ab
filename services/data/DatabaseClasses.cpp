/*
 * Maps class names to factories: registration fills the map, and the registries' set-up then
 * creates databases from it by name.
 */
#include "services/data/DatabaseClasses.h"

#include <map>

#include "engine/core/Log.h"

namespace Tolvane {

namespace {
// Built on the first call, because registrations run as static initializers in other source files,
// whose order is not fixed.
std::map<std::string, DatabaseClasses::Factory, std::less<>>& Classes() {
    static std::map<std::string, DatabaseClasses::Factory, std::less<>> classes;
    return classes;
}
} // namespace

// On a repeated name emplace changes nothing, so the first factory stays and the result is false.
bool DatabaseClasses::Register(std::string className, Factory factory) {
    auto [it, added] = Classes().emplace(std::move(className), std::move(factory));
    if (!added) engine::Log::Error("DatabaseClasses - database class {0} registered twice", it->first);
    return added;
}

// The exact name is tried before the prefixed one. A key "Tolvane.ShopDatabase" has its last dot
// at 7, so className_ becomes the text from 8, "ShopDatabase".
std::unique_ptr<IDatabase> DatabaseClasses::Create(std::string_view name) {
    auto it = Classes().find(name);
    if (it == Classes().end()) it = Classes().find("Tolvane." + std::string(name));
    if (it == Classes().end()) return nullptr;
    std::unique_ptr<IDatabase> db = it->second();
    // Logs and resource names use the class's own name, without its namespace.
    if (db) db->className_ = it->first.substr(it->first.rfind('.') == std::string::npos ? 0 : it->first.rfind('.') + 1);
    return db;
}

} // namespace Tolvane
