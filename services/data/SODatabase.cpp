#include "services/data/SODatabase.h"

#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tolvane::SOData, "Tolvane.SOData", engine::DataAsset)
ENGINE_REGISTER_TYPE(Tolvane::SODatabaseSettings, "Tolvane.SODatabaseSettings", engine::DataAsset)

namespace Tolvane {

namespace {
DatabaseRegistry& TheRegistry() {
    static DatabaseRegistry registry;
    return registry;
}
} // namespace

DatabaseRegistry& SODatabaseManager::Registry() {
    return TheRegistry().EnsureSetUp<DataAssetDatabase, SODatabaseSettings>("SODatabaseManager");
}

void SODatabaseManager::ResetForTests() { TheRegistry().Reset(); }

} // namespace Tolvane
