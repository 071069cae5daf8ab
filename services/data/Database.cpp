#include "services/data/Database.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tolvane::DatabaseSettings, "Tolvane.DatabaseSettings", engine::DataAsset)
ENGINE_REGISTER_TYPE(Tolvane::DatabaseInitializer, "Tolvane.DatabaseInitializer", engine::Script)

namespace Tolvane {

namespace {
DatabaseRegistry& TheRegistry() {
    static DatabaseRegistry registry;
    return registry;
}
} // namespace

DatabaseRegistry& DatabaseManager::Registry() {
    return TheRegistry().EnsureSetUp<CsvDatabase, DatabaseSettings>("DatabaseManager");
}

void DatabaseManager::ResetForTests() { TheRegistry().Reset(); }

void DatabaseInitializer::Awake() {
    DatabaseManager::Init();
    engine::Destroy(this);
}

} // namespace Tolvane
