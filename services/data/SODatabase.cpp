/*
 * Registers the record base and the settings asset of the data-asset databases.
 */
#include "services/data/SODatabase.h"

#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tolvane::SOData, "Tolvane.SOData", engine::DataAsset)
ENGINE_REGISTER_TYPE(Tolvane::SODatabaseSettings, "Tolvane.SODatabaseSettings", engine::DataAsset)
