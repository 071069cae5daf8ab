#pragma once
// Data-asset databases: read-only tables of record assets (one asset per record,
// anywhere in the resources folder), kept by integer id and reached by record
// type through SODatabaseManager.
//
//   class CharacterData : public Tolvane::SOData { ... };          // registered type
//   class CharacterDatabase : public Tolvane::SODatabase<CharacterData> {};
//   QUILLRUN_DATABASE(CharacterDatabase, "CharacterDatabase");     // in a .cpp
//
// Only assets with `load` set enter the table, in the order the resources
// folder lists them (path order); a later asset with an id already stored
// replaces the earlier one in its place, with an error log. The assets belong
// to the resources cache; the table holds handles that read as null once gone.
#include <concepts>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"
#include "foundation/singletons/TypeNames.h"
#include "services/data/DatabaseClasses.h"
#include "services/data/DatabaseRegistry.h"
#include "services/data/RecordTable.h"

namespace Tolvane {

// Base of a record data asset.
class SOData : public engine::DataAsset {
public:
    int id = 0;
    bool load = true;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("load", load);
    }
};

class SODatabaseSettings : public DatabaseSettingsBase {};

// The marker of data-asset databases for the registry.
class DataAssetDatabase : public IDatabase {};

template <class T>
requires std::derived_from<T, SOData>
class SODatabase : public DataAssetDatabase {
public:
    using Predicate = std::function<bool(const T&)>;

    std::type_index recordType() const override { return typeid(T); }
    std::string recordTypeName() const override { return FullTypeName<T>(); }

    void Load() override {
        const bool debug = ScriptableObjectSingleton<SODatabaseSettings>::current().debugMode;
        if (debug) engine::Log::Info("Loading SODatabase {0}...", FullTypeName<T>());
        _dataDict.Clear();
        for (T* asset : engine::Resources::LoadAll<T>("")) {
            if (!asset || !asset->load) continue;
            if (_dataDict.Contains(asset->id)) {
                engine::Log::Error("[{0}] : ReadDatabase - Duplicated id = {1}", className(), asset->id);
            }
            _dataDict.Store(asset->id, engine::Ref<T>(asset));
        }
        PostDatabaseRead();
        if (debug) engine::Log::Info("Finished Loading SODatabase {0}...", FullTypeName<T>());
    }

    // The record with that id, or null (logged).
    T* Get(int id) const {
        if (T* record = _dataDict.Get(id)) return record;
        engine::Log::Error("[{0}] : Get - Invalid id = {1}", className(), id);
        return nullptr;
    }
    // Every record still there, in table order.
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (T* r : _dataDict.All()) {
            if (r) out.push_back(r);
        }
        return out;
    }
    // The first record in table order for which the predicate holds, or null (no log).
    T* Query(const Predicate& predicate) const {
        for (T* r : GetAll()) {
            if (predicate(*r)) return r;
        }
        return nullptr;
    }
    std::vector<T*> QueryMany(const Predicate& predicate) const {
        std::vector<T*> out;
        for (T* r : GetAll()) {
            if (predicate(*r)) out.push_back(r);
        }
        return out;
    }
    // Run once after the table is built.
    virtual void PostDatabaseRead() {}

    std::string ToString() const override {
        return "[Database]: type = '" + className() + "', itemCount = '" + std::to_string(_dataDict.size()) + "'";
    }
    void PrintDatabase() const override {
        const std::vector<T*> all = GetAll();
        if (all.empty()) {
            engine::Log::Info("[{0}] : PrintDatabase - Haven't create database or database has not been initialized.",
                              className());
            return;
        }
        std::string text = "{";
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (i) text += ",";
            // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "[" + string.
            text.append("[").append(std::to_string(all[i]->id)).append(", ").append(all[i]->name).append("]");
        }
        engine::Log::Info(text + "}");
    }

protected:
    RecordTable<T, engine::Ref<T>> _dataDict;
};

// The registry of data-asset databases by record type, set up on first use.
class SODatabaseManager {
public:
    static void Init() { Registry(); }
    template <class T> static SODatabase<T>* GetDatabase() {
        auto* db = dynamic_cast<SODatabase<T>*>(Registry().Find(typeid(T)));
        if (!db) {
            engine::Log::Error("[SODatabaseManager] : GetDatabase - No database for data type = {0}",
                               FullTypeName<T>());
        }
        return db;
    }
    template <class T> static T* GetData(int id) {
        if (auto* db = GetDatabase<T>()) return db->Get(id);
        engine::Log::Error("[SODatabaseManager] : GetItems - No database for data type = {0}", FullTypeName<T>());
        return nullptr;
    }
    template <class T> static std::optional<std::vector<T*>> GetDatas() {
        if (auto* db = GetDatabase<T>()) return db->GetAll();
        engine::Log::Error("[SODatabaseManager] : GetDatas - No database for data type = {0}", FullTypeName<T>());
        return std::nullopt;
    }
    template <class T> static T* Query(const typename SODatabase<T>::Predicate& predicate) {
        if (auto* db = GetDatabase<T>()) return db->Query(predicate);
        engine::Log::Error("[SODatabaseManager] : Query - No database for data type = {0}", FullTypeName<T>());
        return nullptr;
    }
    template <class T>
    static std::optional<std::vector<T*>> QueryMany(const typename SODatabase<T>::Predicate& predicate) {
        if (auto* db = GetDatabase<T>()) return db->QueryMany(predicate);
        engine::Log::Error("[SODatabaseManager] : QueryMany - No database for data type = {0}", FullTypeName<T>());
        return std::nullopt;
    }
    static void ResetForTests() { RegistryOf<DataAssetDatabase, SODatabaseSettings>().Reset(); }

private:
    static DatabaseRegistry& Registry() {
        return RegistryOf<DataAssetDatabase, SODatabaseSettings>().EnsureSetUp<DataAssetDatabase, SODatabaseSettings>(
            "SODatabaseManager");
    }
};

} // namespace Tolvane
