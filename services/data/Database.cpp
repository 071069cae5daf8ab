#include "services/data/Database.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tolvane::DatabaseSettings, "Tolvane.DatabaseSettings", engine::DataAsset)
ENGINE_REGISTER_TYPE(Tolvane::DatabaseInitializer, "Tolvane.DatabaseInitializer", engine::Script)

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

DatabaseRegistry& DatabaseManager::Registry() {
    RegistryState& s = State();
    if (!s.setUp) {
        s.setUp = true;
        s.registry.SetUp<CsvDatabase>(ScriptableObjectSingleton<DatabaseSettings>::current().databaseNames,
                                      "DatabaseManager");
    }
    return s.registry;
}

void DatabaseManager::ResetForTests() {
    State().registry.Clear();
    State().setUp = false;
}

void DatabaseInitializer::Awake() {
    DatabaseManager::Init();
    engine::Destroy(this);
}

} // namespace Tolvane
