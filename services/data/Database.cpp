/*
 * Registers the settings asset and the initializer script under their type names, and sets up both
 * database registries when that script awakes.
 */
#include "services/data/Database.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "services/data/SODatabase.h"

ENGINE_REGISTER_TYPE(Tolvane::DatabaseSettings, "Tolvane.DatabaseSettings", engine::DataAsset)
ENGINE_REGISTER_TYPE(Tolvane::DatabaseInitializer, "Tolvane.DatabaseInitializer", engine::Script)

namespace Tolvane {

void DatabaseInitializer::Awake() {
    // Each Init does nothing if an earlier lookup has already set up its registry.
    DatabaseManager::Init();
    SODatabaseManager::Init();
    engine::Destroy(this);
}

} // namespace Tolvane
