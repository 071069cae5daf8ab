#include "services/data/SODatabase.h"

#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tolvane::SOData, "Tolvane.SOData", engine::DataAsset)
ENGINE_REGISTER_TYPE(Tolvane::SODatabaseSettings, "Tolvane.SODatabaseSettings", engine::DataAsset)

namespace Tolvane {

namespace {
struct RegistryState {
    DatabaseRegistry registry;
    bool setUp = false;
};
RegistryState& State() {
    static RegistryState state;
    return state;
}
} // namespace

DatabaseRegistry& SODatabaseManager::Registry() {
    RegistryState& s = State();
    if (!s.setUp) {
        s.setUp = true;
        s.registry.SetUp<DataAssetDatabase>(ScriptableObjectSingleton<SODatabaseSettings>::current().databaseNames,
                                            "SODatabaseManager");
    }
    return s.registry;
}

void SODatabaseManager::ResetForTests() {
    State().registry.Clear();
    State().setUp = false;
}

} // namespace Tolvane
