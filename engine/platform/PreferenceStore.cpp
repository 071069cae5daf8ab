#include "engine/platform/PreferenceStore.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/data/JsonText.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/DurableWriter.h"

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;
using Entries = std::map<std::string, Value, std::less<>>;
namespace fs = std::filesystem;

constexpr int FORMAT_VERSION = 1;

struct Store {
    Entries entries;
    bool loaded = false;
    bool dirty = false;
    bool lastWriteFailed = false;
    bool unreadable = false; // the path could not be read: never written over
    bool lostOnLoad = false; // unreadable, or moved aside as corrupt
    bool fileIsGood = false; // the file on disk was read or written by this store: a write keeps it as the previous generation
    bool handedOver = false; // bytes with the writer thread whose outcome is not taken yet
    bool goodBeforeWrites = false; // fileIsGood before the bytes handed over: the disk's state when they fail
    std::uint64_t generation = 0;
    fs::path file;
};

Store& TheStore() {
    static Store store;
    return store;
}

nlohmann::json FloatToJson(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(v);
}

std::optional<float> FloatFromJson(const nlohmann::json& j) {
    if (j.is_number()) return static_cast<float>(j.get<double>());
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

std::string Serialise(const Entries& entries) {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        if (const int* i = std::get_if<int>(&value)) {
            values[key] = {{"type", "int"}, {"value", *i}};
        } else if (const float* f = std::get_if<float>(&value)) {
            values[key] = {{"type", "float"}, {"value", FloatToJson(*f)}};
        } else {
            const std::string& text = std::get<std::string>(value);
            values[key] = {{"type", "string"}, {"value", text}};
            // JSON text holds only UTF-8: other bytes go as hex beside a readable copy.
            if (!text::IsValidUtf8(text)) values[key]["bytes"] = text::ToHex(text);
        }
    }
    nlohmann::json doc = {{"version", FORMAT_VERSION}, {"entries", std::move(values)}};
    // Keys that are not UTF-8 are replaced rather than failing the whole write.
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// The entries of a file's text, or the reason it cannot be read.
std::variant<Entries, std::string> Parse(const std::string& text) {
    std::string why;
    const std::optional<nlohmann::json> parsed = JsonText::Parse(text, &why);
    if (!parsed) return "not valid JSON: " + why;
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("entries") || !doc["entries"].is_object()) {
        return std::string("no \"entries\" table");
    }
    if (!doc.contains("version") || !doc["version"].is_number_integer() || doc["version"].get<int>() > FORMAT_VERSION) {
        return std::string("unknown version");
    }
    Entries entries;
    for (const auto& [key, item] : doc["entries"].items()) {
        if (!item.is_object() || !item.contains("type") || !item["type"].is_string() || !item.contains("value")) {
            return "bad entry \"" + key + "\"";
        }
        const std::string& type = item["type"].get_ref<const std::string&>();
        const nlohmann::json& v = item["value"];
        const bool intFits = v.is_number_unsigned()
                                 ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                 : v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                       v.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (type == "int" && intFits) {
            entries.emplace(key, static_cast<int>(v.get<std::int64_t>()));
        } else if (auto f = type == "float" ? FloatFromJson(v) : std::nullopt) {
            entries.emplace(key, *f);
        } else if (type == "string" && v.is_string() && !item.contains("bytes")) {
            entries.emplace(key, v.get<std::string>());
        } else if (auto bytes = type == "string" && item.contains("bytes") && item["bytes"].is_string()
                                    ? text::FromHex(item["bytes"].get<std::string>())
                                    : std::nullopt) {
            entries.emplace(key, std::move(*bytes));
        } else {
            return "bad entry \"" + key + "\"";
        }
    }
    return entries;
}

// An unreadable file is moved aside, and the store goes on from the previous
// generation when that one reads, else empty.
Entries FallBack(Store& store, const std::string& reason) {
    const fs::path& file = store.file;
    const auto moved = DurableFile::MoveAside(file, [&](int n) {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        return aside;
    });
    const std::string where = moved.movedTo ? "moved aside to " + moved.movedTo->string()
                                            : "could not move it aside: " + moved.error;
    const fs::path previousFile = DurableFile::PreviousFor(file);
    auto previous = DurableFile::Read(previousFile);
    if (previous.ok()) {
        auto parsed = Parse(previous.bytes);
        if (auto* entries = std::get_if<Entries>(&parsed)) {
            Log::Error("[PlayerPrefs] Load - unreadable preference file {0} ({1}); {2}; went back to the previous "
                       "generation {3}",
                       file.string(), reason, where, previousFile.string());
            // Written out at the next flush, in place of the bad file.
            store.dirty = true;
            return std::move(*entries);
        }
    }
    Log::Error("[PlayerPrefs] Load - unreadable preference file {0} ({1}); {2}; starting empty", file.string(), reason,
               where);
    store.lostOnLoad = true;
    return {};
}

// The entries of the file; marks the store unreadable when the path holds
// something that cannot be read as a file, which is then left as it is.
Entries Load(Store& store) {
    const fs::path& file = store.file;
    auto read = DurableFile::Read(file);
    switch (read.status) {
    case DurableFile::ReadStatus::Missing: return {};
    case DurableFile::ReadStatus::NotAFile:
    case DurableFile::ReadStatus::Failed:
        Log::Error("[PlayerPrefs] Load - cannot read preference file {0}: {1}; leaving it alone and keeping "
                   "changes in memory only",
                   file.string(), read.error);
        store.unreadable = true;
        store.lostOnLoad = true;
        return {};
    case DurableFile::ReadStatus::TooLarge: return FallBack(store, read.error);
    case DurableFile::ReadStatus::Ok: break;
    }
    auto parsed = Parse(read.bytes);
    if (auto* reason = std::get_if<std::string>(&parsed)) return FallBack(store, *reason);
    store.fileIsGood = true;
    return std::get<Entries>(std::move(parsed));
}

// Takes the outcome of the bytes handed to the writer once it is known. A
// failed write is logged (once until a write succeeds) and written again from
// memory by the next flush.
void Collect(Store& store) {
    if (!store.handedOver) return;
    const DurableWriter::State state = DurableWriter::StateOf(store.file);
    if (state.busy) return;
    store.handedOver = false;
    if (!state.warning.empty()) {
        Log::Warning("[DurableFile] {0}", state.warning);
        DurableWriter::ClearWarning(store.file);
    }
    if (state.failure) {
        DurableWriter::Discard(store.file);
        if (!store.lastWriteFailed) {
            Log::Error("[PlayerPrefs] Save - cannot write {0}: {1}", store.file.string(), *state.failure);
        }
        store.lastWriteFailed = true;
        store.dirty = true;
        store.fileIsGood = store.goodBeforeWrites;
        return;
    }
    if (store.lastWriteFailed) Log::Info("[PlayerPrefs] Save - {0} written again", store.file.string());
    store.lastWriteFailed = false;
}

// Hands pending changes to the writer thread.
void HandOverStore(Store& store) {
    Collect(store);
    if (!store.dirty) return;
    if (store.unreadable) {
        if (!store.lastWriteFailed) {
            Log::Error("[PlayerPrefs] Save - not writing over {0}, which could not be read", store.file.string());
        }
        store.lastWriteFailed = true;
        return;
    }
    std::string bytes = Serialise(store.entries);
    if (bytes.size() > DurableFile::MAX_BYTES) {
        if (!store.lastWriteFailed) {
            Log::Error("[PlayerPrefs] Save - cannot write {0}: the preferences would be larger than {1}",
                       store.file.string(), FileRead::SizeText(DurableFile::MAX_BYTES));
        }
        store.lastWriteFailed = true;
        return;
    }
    if (!store.handedOver) store.goodBeforeWrites = store.fileIsGood;
    DurableWriter::Submit(store.file, std::move(bytes), {.keepPrevious = store.fileIsGood});
    store.handedOver = true;
    store.dirty = false;
    store.fileIsGood = true;
}

// Writes pending changes and waits for them; true when nothing is pending afterwards.
bool FlushStore(Store& store) {
    HandOverStore(store);
    DurableWriter::Wait(store.file);
    Collect(store);
    return !store.dirty && !store.handedOver;
}

// Loads the store of the current data folder, first writing pending changes
// to the folder they were made in.
Store& Loaded() {
    Store& store = TheStore();
    const std::uint64_t generation = DataFolder::generation();
    if (store.loaded && store.generation == generation) return store;
    if (store.loaded) FlushStore(store);
    store.file = DataFolder::Get() / PlayerPrefs::FILE_NAME;
    store.unreadable = false;
    store.lostOnLoad = false;
    store.fileIsGood = false;
    store.dirty = false;
    store.handedOver = false;
    DurableWriter::Wait(store.file);
    store.entries = Load(store);
    store.generation = generation;
    store.loaded = true;
    store.lastWriteFailed = false;
    return store;
}

template <class T> T Read(std::string_view key, T defaultValue) {
    Store& store = Loaded();
    const auto it = store.entries.find(key);
    if (it == store.entries.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

void Write(std::string_view key, Value value) {
    Store& store = Loaded();
    const auto it = store.entries.find(key);
    if (it != store.entries.end()) {
        if (it->second == value) {
            // Same value: nothing to write (NaN never compares equal and is rewritten).
            return;
        }
        it->second = std::move(value);
    } else {
        store.entries.emplace(std::string(key), std::move(value));
    }
    store.dirty = true;
}

} // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Read<int>(key, defaultValue); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Read<float>(key, defaultValue); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Read<std::string>(key, std::string(defaultValue));
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Write(key, value); }

void PlayerPrefs::SetFloat(std::string_view key, float value) { Write(key, value); }

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& store = Loaded();
    return store.entries.find(key) != store.entries.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& store = Loaded();
    const auto it = store.entries.find(key);
    if (it == store.entries.end()) return;
    store.entries.erase(it);
    store.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    Store& store = Loaded();
    if (store.entries.empty()) return;
    store.entries.clear();
    store.dirty = true;
}

bool PlayerPrefs::Flush() {
    Store& store = TheStore();
    if (!store.loaded) return true;
    return FlushStore(store);
}

void PlayerPrefs::HandOver() {
    Store& store = TheStore();
    if (store.loaded) HandOverStore(store);
}

bool PlayerPrefs::isDirty() {
    Store& store = TheStore();
    if (!store.loaded) return false;
    Collect(store);
    return store.dirty || store.handedOver;
}

bool PlayerPrefs::wasUnreadable() { return Loaded().lostOnLoad; }

std::filesystem::path PlayerPrefs::FilePath() { return DataFolder::Get() / FILE_NAME; }

void PlayerPrefs::Open(const std::filesystem::path& folder) {
    DataFolder::Set(folder);
    Loaded();
}

void PlayerPrefs::Reload() {
    Store& store = TheStore();
    // What was handed over is saved; a write that failed is lost, as in a restart.
    if (store.loaded) {
        DurableWriter::Wait(store.file);
        DurableWriter::Discard(store.file);
    }
    store.loaded = false;
    store.dirty = false;
    store.entries.clear();
    Loaded();
}

} // namespace engine
