#pragma once
// CSV databases: read-only tables of records from a CSV text in the resources
// folder, kept by integer id and reached by record type through DatabaseManager.
//
//   struct ShopData : Tolvane::BaseData {
//       static constexpr std::string_view TYPE_NAME = "ShopData";
//       bool FeedData(const Tolvane::CsvCells& cells) override;   // false drops the row
//   };
//   class ShopDatabase : public Tolvane::Database<ShopData> {};
//   QUILLRUN_DATABASE(ShopDatabase, "ShopDatabase");            // in a .cpp
//
// The CSV text is the resource named after the database class ("ShopDatabase"),
// read by engine::CsvGrid; row 0 is the header, cells are matched to fields by
// position, and an empty cell reaches FeedData as no text. Rows whose cells are
// all empty (a trailing line feed) are skipped. A later row with an id already
// stored replaces the earlier record in its place, with an error log.
#include <algorithm>
#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Resources.h"
#include "engine/platform/CsvReader.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"
#include "services/data/DatabaseClasses.h"
#include "services/data/DatabaseRegistry.h"
#include "services/data/FieldTexts.h"
#include "services/data/RecordTable.h"

namespace Tolvane {

using CsvCells = std::vector<std::optional<std::string>>;

// Base of a CSV record.
class BaseData {
public:
    int id = 0;
    virtual ~BaseData() = default;
    // Fills the record from one row; false rejects the row (the record logs why).
    virtual bool FeedData(const CsvCells& cells) = 0;
    virtual std::string ToString() const { return "id=" + std::to_string(id); }
};

class DatabaseSettings : public DatabaseSettingsBase {};

// The marker of CSV databases for the registry.
class CsvDatabase : public IDatabase {};

template <class T>
concept CsvRecord = std::derived_from<T, BaseData> && std::default_initializable<T> && requires {
    { T::TYPE_NAME } -> std::convertible_to<std::string_view>;
};

template <CsvRecord T> class Database : public CsvDatabase {
public:
    std::type_index recordType() const override { return typeid(T); }
    std::string recordTypeName() const override { return std::string(T::TYPE_NAME); }

    // The resource name of the CSV text: the database class's own name.
    virtual std::string filename() const { return className(); }

    void Load() override {
        const bool debug = ScriptableObjectSingleton<DatabaseSettings>::current().debugMode;
        if (debug) engine::Log::Info("Loading database {0}...", filename());
        auto* asset = engine::Resources::Load<engine::TextAsset>(filename());
        if (!asset) {
            engine::Log::Error("{0} - Can't find database file, filename={1}", className(), filename());
            return;
        }
        _dataDict.Clear();
        const engine::CsvGrid grid = engine::CsvGrid::Parse(asset->text, filename());
        CsvCells cells(grid.columnCount());
        for (std::size_t row = 1; row < grid.rowCount(); ++row) {
            bool anyText = false;
            for (std::size_t c = 0; c < cells.size(); ++c) {
                cells[c] = grid.At(c, row);
                anyText = anyText || cells[c].has_value();
            }
            // A row of empty cells (the line after a final line feed) is no record.
            if (anyText) ReadDatabaseRow(cells);
        }
        PostDatabaseRead();
    }

    // The record with that id, or null (logged).
    T* Get(int id) const {
        if (T* record = _dataDict.Get(id)) return record;
        engine::Log::Error("{0}:GetData - Invalid id={1}", className(), id);
        return nullptr;
    }
    // Every record, in the order their ids were first stored.
    std::vector<T*> GetAll() const { return _dataDict.All(); }

    virtual void ReadDatabaseRow(const CsvCells& cells) {
        auto record = std::make_unique<T>();
        if (!record->FeedData(cells)) return;
        if (_dataDict.Contains(record->id)) {
            engine::Log::Error("{0}:ReadDatabaseColumn - Duplicated id={1}", className(), record->id);
        }
        const int id = record->id;
        _dataDict.Store(id, std::move(record));
    }
    // Run once after the last row.
    virtual void PostDatabaseRead() {}

    std::string ToString() const override {
        return "[Database: type=" + className() + ", itemCount=" + std::to_string(_dataDict.size()) + "]";
    }

    // The names of the record's fields (for records with VisitFields).
    static std::vector<std::string> GetColumnNames() {
        if constexpr (engine::HasVisitFields<T>) {
            T probe;
            return FieldTexts::Names(probe);
        } else {
            return {};
        }
    }
    // The text of that field of every record of T's registered database, or
    // nothing (logged) for a name that is not a field.
    std::optional<std::vector<std::string>> GetColumnValues(std::string_view columnName) const;

    void PrintDatabase() const override {
        if (_dataDict.empty()) {
            engine::Log::Info("{0}:PrintDatabase - Haven't create database or database has not been initialized.",
                              className());
            return;
        }
        PrintTable(_dataDict.All());
    }

protected:
    RecordTable<T> _dataDict;

    static void PrintTable(const std::vector<T*>& records) {
        std::string text = "{";
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (i) text += ",";
            text += "[" + std::to_string(records[i]->id) + ", " + records[i]->ToString() + "]";
        }
        engine::Log::Info(text + "}");
    }
};

// The registry of CSV databases by record type, set up on first use.
class DatabaseManager {
public:
    static void Init() { Registry(); }
    template <CsvRecord T> static Database<T>* GetDatabase() {
        auto* db = dynamic_cast<Database<T>*>(Registry().Find(typeid(T)));
        if (!db) engine::Log::Error("DatabaseManager:GetDatabase - No database for data type={0}", T::TYPE_NAME);
        return db;
    }
    template <CsvRecord T> static T* GetData(int id) {
        if (auto* db = GetDatabase<T>()) return db->Get(id);
        engine::Log::Error("DatabaseManager:GetItems - No database for data type={0}", T::TYPE_NAME);
        return nullptr;
    }
    template <CsvRecord T> static std::optional<std::vector<T*>> GetDatas() {
        if (auto* db = GetDatabase<T>()) return db->GetAll();
        engine::Log::Error("DatabaseManager:GetDatas - No database for data type={0}", T::TYPE_NAME);
        return std::nullopt;
    }
    // Forgets the registry; the next use sets it up again (tests, a new data set).
    static void ResetForTests() { RegistryOf<CsvDatabase, DatabaseSettings>().Reset(); }

private:
    static DatabaseRegistry& Registry() {
        return RegistryOf<CsvDatabase, DatabaseSettings>().EnsureSetUp<CsvDatabase, DatabaseSettings>(
            "DatabaseManager");
    }
};

template <CsvRecord T>
std::optional<std::vector<std::string>> Database<T>::GetColumnValues(std::string_view columnName) const {
    const std::vector<std::string> names = GetColumnNames();
    if (std::find(names.begin(), names.end(), columnName) == names.end()) {
        engine::Log::Error("{0}:GetColumnValues - does not contain a field name with [{1}]", className(), columnName);
        return std::nullopt;
    }
    std::vector<std::string> values;
    if constexpr (engine::HasVisitFields<T>) {
        auto all = DatabaseManager::GetDatas<T>();
        if (!all) return values;
        for (T* record : *all) values.push_back(FieldTexts::Text(*record, columnName).value_or(""));
    }
    return values;
}

// Forces the set-up of both registries (the record tables and the data assets) when
// "Main" comes up, behind its loading, instead of in the frame that first asks for a
// record (the run's first frame, where the equippables are read); then removes itself.
class DatabaseInitializer : public engine::Script {
protected:
    void Awake() override;
};

} // namespace Tolvane
