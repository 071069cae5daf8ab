#pragma once
// GameSave: the player's progress as typed values under string keys in one
// save file ("GameSave.data" in the data folder), read and written through the
// engine's save-file serializer. It keeps no copy: every getter reads through
// the serializer's cache, every setter rewrites the file crash-safely.
//
// Every typed write stores "Timestamp" (the device's local time) with its key
// in the same save and then raises gameSaveSaved with the caller's SyncPolicy.
// A failed write returns false, raises nothing and leaves the file as it was.
// Getters of collections fill a default only when the key is absent; a stored
// empty collection comes back empty. Returned collections belong to the caller.
//
// The first use in a process (per data folder) runs the set-up: on the first
// launch of an install (preference "GameSaveResset" still 0) it moves any save
// file found there aside under a dated name ("GameSave.data.before-first-launch-
// <yyyyMMdd-HHmmss>", logged; never deleted), and then applies the new-save rule:
// no file -> isNew is set true (creating the file); a stored true -> false.
// So isNew is true for the whole process that created the save and the start
// balances written in it are never deleted by the first-launch reset. When the
// preference file itself was lost (unreadable or corrupt) the flag says nothing
// about a first launch, and the save is kept.
//
// Dates are stored as the decimal text of their 64-bit binary form. Main
// thread only; gameSaveSaved listeners run inside the write and may write too.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/Enum.h"
#include "engine/platform/SaveFile.h"
#include "foundation/time/DateTime.h"

namespace engine {
// Dates in the save file.
template <> struct SaveType<Tolvane::DateTime> {
    static std::string Tag() { return "date-time"; }
    static nlohmann::json ToJson(const Tolvane::DateTime& v) { return std::to_string(v.ToBinary()); }
    static std::optional<Tolvane::DateTime> FromJson(const nlohmann::json& j);
};
} // namespace engine

namespace Tolvane {

// What a write asks of the cloud copy: nothing, at most once per 10 s, at once.
enum class SyncPolicy : std::int32_t { NoSync = 0, AutoSync = 1, ForceSync = 2 };
ENGINE_ENUM(SyncPolicy, "Tolvane.SyncPolicy", NoSync, AutoSync, ForceSync)

class GameSave {
public:
    static constexpr std::string_view TIMESTAMP_KEY = "Timestamp";
    static constexpr std::string_view IS_NEW_KEY = "IsNew";
    // Preference key of the once-per-install deletion.
    static constexpr std::string_view RESET_PREF_KEY = "GameSaveResset";

    // Raised after every successful write with the writer's policy.
    static inline engine::Event<SyncPolicy> gameSaveSaved;

    // The save file of the current data folder.
    static std::filesystem::path path();

    // ---- Reads (no event, no file change) ----
    template <engine::SaveStorable T> static T Get(std::string_view key, T defaultValue = T{}) {
        SetUp();
        return engine::SaveFile::Load<T>(key, std::move(defaultValue), path());
    }
    // Loads a stored record into an existing object of its registered type; false when absent.
    static bool GetInto(std::string_view key, engine::Object& obj);
    static int GetInt(std::string_view key, int defaultValue = 0) { return Get<int>(key, defaultValue); }
    static bool GetBool(std::string_view key, bool defaultValue = false) { return Get<bool>(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) { return Get<float>(key, defaultValue); }
    static std::string GetString(std::string_view key, std::string defaultValue = {}) {
        return Get<std::string>(key, std::move(defaultValue));
    }
    static DateTime GetDateTime(std::string_view key, DateTime defaultValue = DateTime()) {
        return Get<DateTime>(key, defaultValue);
    }
    // A stored record of a registered type, or null.
    template <class T> static std::unique_ptr<T> GetObject(std::string_view key) {
        return Get<std::unique_ptr<T>>(key, nullptr);
    }
    static bool HasKey(std::string_view key);

    // Absent: defaultSize copies of defaultValue. Arrays and lists are the same stored kind.
    template <engine::SaveStorable T>
    static std::vector<T> GetArray(std::string_view key, T defaultValue = T{}, int defaultSize = 0) {
        SetUp();
        if (auto stored = engine::SaveFile::Load<std::vector<T>>(key, path())) return std::move(*stored);
        return std::vector<T>(static_cast<std::size_t>(defaultSize > 0 ? defaultSize : 0), defaultValue);
    }
    template <engine::SaveStorable T>
    static std::vector<T> GetList(std::string_view key, T defaultValue = T{}, int defaultSize = 0) {
        return GetArray<T>(key, std::move(defaultValue), defaultSize);
    }
    static std::vector<int> GetIntArray(std::string_view key, int defaultValue = 0, int defaultSize = 0) {
        return GetArray<int>(key, defaultValue, defaultSize);
    }
    static std::vector<bool> GetBoolArray(std::string_view key, bool defaultValue = false, int defaultSize = 0) {
        return GetArray<bool>(key, defaultValue, defaultSize);
    }
    static std::vector<std::string> GetStringArray(std::string_view key, std::string defaultValue = {},
                                                   int defaultSize = 0) {
        return GetArray<std::string>(key, std::move(defaultValue), defaultSize);
    }
    static std::vector<int> GetIntList(std::string_view key, int defaultValue = 0, int defaultSize = 0) {
        return GetList<int>(key, defaultValue, defaultSize);
    }
    static std::vector<bool> GetBoolList(std::string_view key, bool defaultValue = false, int defaultSize = 0) {
        return GetList<bool>(key, defaultValue, defaultSize);
    }
    static std::vector<std::string> GetStringList(std::string_view key, std::string defaultValue = {},
                                                  int defaultSize = 0) {
        return GetList<std::string>(key, std::move(defaultValue), defaultSize);
    }
    // Absent: the keys 1..defaultSize, each mapped to defaultValue.
    static std::map<int, int> GetIntDictionary(std::string_view key, int defaultValue = 0, int defaultSize = 0);

    // True in the process in which the save file was created.
    static bool isNew();
    // Stores "IsNew" with AutoSync.
    static bool isNew(bool value);

    // ---- Writes: true when the file holds the change; false (logged) otherwise ----
    template <engine::SaveStorable T>
    static bool Set(std::string_view key, const T& value, SyncPolicy syncPolicy = SyncPolicy::AutoSync) {
        SetUp();
        engine::SaveWriter writer(path());
        writer.Write(TIMESTAMP_KEY, DateTime::Now());
        writer.Write(key, value);
        return Finish(writer.Save(), key, syncPolicy);
    }
    static bool SetInt(std::string_view key, int value, SyncPolicy p = SyncPolicy::AutoSync) {
        return Set(key, value, p);
    }
    static bool SetBool(std::string_view key, bool value, SyncPolicy p = SyncPolicy::AutoSync) {
        return Set(key, value, p);
    }
    static bool SetFloat(std::string_view key, float value, SyncPolicy p = SyncPolicy::AutoSync) {
        return Set(key, value, p);
    }
    static bool SetString(std::string_view key, std::string_view value, SyncPolicy p = SyncPolicy::AutoSync) {
        return Set(key, std::string(value), p);
    }
    static bool SetDateTime(std::string_view key, DateTime value, SyncPolicy p = SyncPolicy::AutoSync) {
        return Set(key, value, p);
    }
    // Stores a record of a registered type through its field list.
    template <class T>
    requires std::derived_from<T, engine::Object>
    static bool SetObject(std::string_view key, T& value, SyncPolicy p = SyncPolicy::AutoSync) {
        SetUp();
        engine::SaveWriter writer(path());
        writer.Write(TIMESTAMP_KEY, DateTime::Now());
        writer.WriteRecord(key, value);
        return Finish(writer.Save(), key, p);
    }
    static bool SetIntArray(std::string_view key, const std::vector<int>& v, SyncPolicy p = SyncPolicy::AutoSync) {
        return Set(key, v, p);
    }
    static bool SetBoolArray(std::string_view key, const std::vector<bool>& v, SyncPolicy p = SyncPolicy::AutoSync) {
        return Set(key, v, p);
    }
    static bool SetStringArray(std::string_view key, const std::vector<std::string>& v,
                               SyncPolicy p = SyncPolicy::AutoSync) {
        return Set(key, v, p);
    }
    static bool SetIntList(std::string_view key, const std::vector<int>& v, SyncPolicy p = SyncPolicy::AutoSync) {
        return Set(key, v, p);
    }
    static bool SetBoolList(std::string_view key, const std::vector<bool>& v, SyncPolicy p = SyncPolicy::AutoSync) {
        return Set(key, v, p);
    }
    static bool SetStringList(std::string_view key, const std::vector<std::string>& v,
                              SyncPolicy p = SyncPolicy::AutoSync) {
        return Set(key, v, p);
    }
    static bool SetIntDictionary(std::string_view key, const std::map<int, int>& dictionary,
                                 SyncPolicy p = SyncPolicy::AutoSync) {
        return Set(key, dictionary, p);
    }
    // Sets one entry (adding or replacing) and stores the whole dictionary; always writes.
    static bool SetIntDictionary(std::string_view key, int dictKey, int dictValue, SyncPolicy p = SyncPolicy::AutoSync);
    // Stores GetInt(key, 0) + value.
    static bool IncrementInt(std::string_view key, int value = 1, SyncPolicy p = SyncPolicy::AutoSync);
    // Appends value unless the list holds it already (then nothing is written and
    // true is returned). The Remove forms likewise write only when something goes.
    static bool AddIntList(std::string_view key, int value, SyncPolicy p = SyncPolicy::AutoSync);
    static bool RemoveIntList(std::string_view key, int value, SyncPolicy p = SyncPolicy::AutoSync);
    static bool RemoveIntDictionary(std::string_view key, int dictKey, SyncPolicy p = SyncPolicy::AutoSync);
    // Deletes key (no "Timestamp") and raises gameSaveSaved whether or not it existed.
    static bool DeleteKey(std::string_view key, SyncPolicy syncPolicy = SyncPolicy::AutoSync);
    // Deletes the file, then sets isNew true (a new file of "Timestamp" and "IsNew").
    static bool ResetSave();

    // The raw text, or the raw bytes as one list, to the information log.
    static void Log();
    static void LogBytes();

    // Runs the set-up of this process and data folder if it has not run yet.
    static void EnsureSetUp() { SetUp(); }
    // Forgets that the set-up ran, as a new process would (tests).
    static void ResetForTests();

private:
    static void SetUp();
    static bool Finish(const engine::SaveResult& result, std::string_view key, SyncPolicy syncPolicy);
};

} // namespace Tolvane
