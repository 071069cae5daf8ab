/*
 * Builds the table of databases from a list of class names and looks them up by record type. The
 * table owns each database, so pointers from Find last only until the table is cleared.
 */
#include "services/data/DatabaseRegistry.h"

#include "engine/core/Log.h"

namespace Tolvane {

void DatabaseRegistry::SetUp(const std::vector<std::string>& names, const char* owner,
                             bool (*isKind)(const IDatabase&)) {
    databases_.clear();
    for (const std::string& name : names) {
        std::unique_ptr<IDatabase> db = DatabaseClasses::Create(name);
        if (!db || !isKind(*db)) {
            engine::Log::Error("DatabaseManager - Invalid dbName={0}", name);
            continue;
        }
        // Load comes before the duplicate check, so an ignored duplicate has read its data too; it
        // is destroyed at the continue.
        db->Load();
        const std::type_index type = db->recordType();
        if (databases_.count(type)) {
            engine::Log::Error("{0} - Duplicate database for data type={1}: {2} is ignored, {3} is kept", owner,
                               db->recordTypeName(), db->className(), databases_.at(type)->className());
            continue;
        }
        // Taken before the move, which leaves db null; the object itself stays at the same
        // address.
        IDatabase* kept = db.get();
        databases_.emplace(type, std::move(db));
        // Called after the emplace, so the hook can find this database and those named earlier,
        // but not later ones.
        kept->PostDatabaseCreated();
    }
}

IDatabase* DatabaseRegistry::Find(std::type_index recordType) const {
    const auto it = databases_.find(recordType);
    return it == databases_.end() ? nullptr : it->second.get();
}

} // namespace Tolvane
