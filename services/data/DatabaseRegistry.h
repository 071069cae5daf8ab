#pragma once
// The set-up both database registries share: create every database named in
// the settings, in order, and key it by its record type. An unknown name is
// logged and skipped; a second database for a record type already taken is
// logged and ignored, and the registry goes on.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/data/Resources.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"
#include "services/data/DatabaseClasses.h"

namespace Tolvane {

class DatabaseRegistry {
public:
    // Sets up on the first call: Settings is the settings asset naming the
    // databases, Kind the base they must have; `owner` names the registry in logs.
    template <class Kind, class Settings> DatabaseRegistry& EnsureSetUp(const char* owner) {
        if (!setUp_) {
            setUp_ = true;
            SetUp(ScriptableObjectSingleton<Settings>::current().databaseNames, owner,
                  [](const IDatabase& db) { return dynamic_cast<const Kind*>(&db) != nullptr; });
        }
        return *this;
    }
    IDatabase* Find(std::type_index recordType) const;
    // Forgets the databases; the next use sets up again.
    void Reset() {
        databases_.clear();
        setUp_ = false;
    }

private:
    void SetUp(const std::vector<std::string>& names, const char* owner, bool (*isKind)(const IDatabase&));
    std::map<std::type_index, std::unique_ptr<IDatabase>> databases_;
    bool setUp_ = false;
};

// The one registry of a kind of database, named by its Kind and Settings.
template <class Kind, class Settings> DatabaseRegistry& RegistryOf() {
    static DatabaseRegistry registry;
    return registry;
}

// What both settings assets of the registries hold.
class DatabaseSettingsBase : public engine::DataAsset {
public:
    std::vector<std::string> databaseNames; // class names of the databases, in set-up order
    bool debugMode = false;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("databaseNames", databaseNames);
        v.Field("debugMode", debugMode);
    }
};

} // namespace Tolvane
