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

#include "services/data/DatabaseClasses.h"

namespace Tolvane {

class DatabaseRegistry {
public:
    // `owner` names the registry in logs; Kind is the base the databases must have.
    template <class Kind> void SetUp(const std::vector<std::string>& names, const char* owner) {
        SetUp(names, owner, [](const IDatabase& db) { return dynamic_cast<const Kind*>(&db) != nullptr; });
    }
    IDatabase* Find(std::type_index recordType) const;
    void Clear() { databases_.clear(); }
    bool empty() const { return databases_.empty(); }

private:
    void SetUp(const std::vector<std::string>& names, const char* owner, bool (*isKind)(const IDatabase&));
    std::map<std::type_index, std::unique_ptr<IDatabase>> databases_;
};

} // namespace Tolvane
