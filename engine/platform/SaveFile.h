#pragma once
// The save-file serializer: typed values under string keys in one file of the
// data folder ("GameSave.data" by default), read through a cache that notices
// when the file changes underneath, and written whole on every save: the bytes
// go to the writer thread (DurableWriter), which replaces the file through
// DurableFile off the frame, so a crash leaves the old file or a newer one.
// A save is in the cache at once. A write that fails is logged at the end of
// the frame and its changes stay in memory; until a write succeeds, saves are
// written before they return, so their callers hear of a failure.
//
// The file is UTF-8 JSON, one entry per line:
//   {
//     "format": "quillrun-save",
//     "version": 1,
//     "entries": {
//       "coins": {"type": "int", "value": 40},
//       "owned_pets": {"type": "int-list", "value": [1, 4]},
//       "character_levels": {"type": "int-int-dictionary", "value": [[1, 2], [3, 1]]}
//     }
//   }
// Types: "int", "bool", "float" (a number, or "NaN", "Infinity", "-Infinity"),
// "string" (text; bytes that are not UTF-8 as {"bytes": "<hex>"}), "<t>-list",
// "int-<t>-dictionary" ([key, value] pairs), "date-time" (the decimal text of
// the date's 64-bit binary form), "record:<registered type>" (its fields).
//
// Every write that replaces a good file keeps that file as the previous
// generation ("<name>.prev", DurableFile). A file that cannot be parsed, is not
// of this format or is larger than DurableFile::MAX_BYTES is logged and moved
// aside as "<name>.bad" (then ".bad-2", ...), and the save goes on from the
// previous generation (written back in its place) or, without a good one,
// starts empty. A path
// that cannot be read as a file (a folder, no permission) is an error that
// leaves it alone: reads give defaults and saves are refused. Reading a key
// stored with another type gives nothing, with a warning. Main thread only.
// No encryption: nothing here holds a key or password.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/SaveTypes.h"

namespace engine {

// The outcome of a change to the file; error is empty when it succeeded.
struct SaveResult {
    std::string error;
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
    static SaveResult Failed(std::string why) { return SaveResult{why.empty() ? std::string("failed") : why}; }
};

class SaveFile {
public:
    static constexpr std::string_view DEFAULT_FILE_NAME = "GameSave.data";
    static constexpr std::string_view FORMAT = "quillrun-save";
    static constexpr int VERSION = 1;

    // The default settings' file: DEFAULT_FILE_NAME in the current data folder.
    static std::filesystem::path DefaultPath();

    // The value of key, or nothing when the key (or file) is absent or holds
    // another type (warned).
    template <SaveStorable T> static std::optional<T> Load(std::string_view key, const std::filesystem::path& file) {
        const std::optional<std::string> text = LoadValueText(key, SaveType<T>::Tag(), file);
        if (!text) return std::nullopt;
        const std::optional<nlohmann::json> j = JsonText::Parse(*text);
        std::optional<T> value = j ? SaveType<T>::FromJson(*j) : std::nullopt;
        if (!value) WarnUnreadable(key, file);
        return value;
    }
    template <SaveStorable T> static T Load(std::string_view key, T defaultValue, const std::filesystem::path& file) {
        std::optional<T> v = Load<T>(key, file);
        return v ? std::move(*v) : std::move(defaultValue);
    }
    // Loads a stored record's fields into an existing object of its type; false when
    // the key is absent or holds another type.
    static bool LoadInto(std::string_view key, Object& target, const std::filesystem::path& file);

    static bool KeyExists(std::string_view key, const std::filesystem::path& file);
    // True when a readable save is there (an unreadable one is moved aside first).
    static bool FileExists(const std::filesystem::path& file);
    // The keys in file order.
    static std::vector<std::string> GetKeys(const std::filesystem::path& file);
    // The type tag stored for key, or nothing.
    static std::optional<std::string> TypeOf(std::string_view key, const std::filesystem::path& file);

    static SaveResult DeleteKey(std::string_view key, const std::filesystem::path& file);
    // Deletes the file and its previous generation.
    static SaveResult DeleteFile(const std::filesystem::path& file);
    // Moves the file, and its previous generation beside it, to "<name>.<tag>"
    // (then "-2", ...) instead of deleting them; nothing moved and no error
    // when there is no save, an error when the path cannot be read as one.
    static DurableFile::MoveResult SetAside(const std::filesystem::path& file, std::string_view tag);

    // The file as it is on disk, or as it will be once the writes handed over
    // are done; nothing when it is absent or cannot be read.
    static std::optional<std::string> LoadRawString(const std::filesystem::path& file);
    static std::optional<std::vector<std::uint8_t>> LoadRawBytes(const std::filesystem::path& file);
    // Replaces the file with bytes that hold a save of this format; other bytes are
    // refused and the file is kept.
    static SaveResult SaveRaw(std::string_view bytes, const std::filesystem::path& file);

    // A copy of the file beside it ("<name>.bak"), and putting it back.
    static std::filesystem::path BackupPath(const std::filesystem::path& file);
    static SaveResult CreateBackup(const std::filesystem::path& file);
    static SaveResult RestoreBackup(const std::filesystem::path& file);

    // Why bytes are not a save of this format, or nothing when they are one.
    static std::optional<std::string> Validate(std::string_view bytes);
    // Forgets every cached file, as a restart would: writes handed over are
    // waited for, failed ones dropped (tests that write files behind its back
    // need not).
    static void ClearCache();
    // Logs the outcome of writes the writer thread has finished (frame's end).
    static void ReportWrites();
    // Retries failed writes and waits for every save to be on disk; false when
    // one still fails (logged).
    static bool Flush();

private:
    friend class SaveWriter;
    static std::optional<std::string> LoadValueText(std::string_view key, const std::string& tag,
                                                    const std::filesystem::path& file);
    static void WarnUnreadable(std::string_view key, const std::filesystem::path& file);
};

// Collects writes and applies them in one Save; keys not written keep their
// stored values. Dropping a writer without Save changes nothing.
class SaveWriter {
public:
    explicit SaveWriter(std::filesystem::path file) : file_(std::move(file)) {}

    template <SaveStorable T> void Write(std::string_view key, const T& value) {
        Put(key, SaveType<T>::Tag(), SaveType<T>::ToJson(value));
    }
    // A record of a registered type, through its field list.
    void WriteRecord(std::string_view key, Object& record) {
        Put(key, detail::RecordTag(typeid(record)), detail::SaveRecord(record));
    }
    void Delete(std::string_view key);
    // Writes the file; on failure nothing changed, on disk or in the cache.
    SaveResult Save();

private:
    struct Change {
        std::string key;
        std::optional<std::pair<std::string, std::string>> typeAndValue; // nothing: delete
    };
    void Put(std::string_view key, std::string tag, const nlohmann::json& value);
    std::filesystem::path file_;
    std::vector<Change> changes_;
};

// Holds back the disk writes of every save while it lives (groups nest): the
// changes made inside reach the disk together, in one write per file when the
// outermost group ends, so a crash keeps all of them or none. Reads see them at
// once, as always; a Flush inside a group leaves them held. Main thread only.
class SaveGroup {
public:
    SaveGroup();
    ~SaveGroup();
    SaveGroup(const SaveGroup&) = delete;
    SaveGroup& operator=(const SaveGroup&) = delete;
};

} // namespace engine
