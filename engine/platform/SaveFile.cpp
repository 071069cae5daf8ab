/*
 * Keeps save files as typed entries in memory, one cache per path, and writes each change as a
 * complete new file. Reads go through Refresh, which parses the file again only when its identity
 * on disk has changed and no newer bytes are waiting. SaveWriter::Save merges its changes into the
 * cached entries and hands the bytes to DurableWriter, or holds them until the outermost SaveGroup
 * ends. Caches, held writes and the group depth are plain statics without a lock, so these calls
 * belong on one thread.
 */
#include "engine/platform/SaveFile.h"
#include "engine/platform/SaveBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <unordered_map>
#include <variant>

#include "engine/core/Text.h"
#include "engine/data/JsonText.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/DurableWriter.h"

namespace engine {

namespace fs = std::filesystem;
using ojson = nlohmann::ordered_json;

namespace {

// One stored key. The value stays as JSON text, so a save can copy entries it does not change
// without knowing their types.
struct Entry {
    std::string key;
    std::string type;
    std::string value; // JSON text
};

using Identity = FileIdentity;

Identity IdentityOf(const fs::path& file) { return FileIdentity::Of(file); }

// Absent lets a save create the file, while Unreadable makes Save, DeleteFile and SetAside refuse
// to touch it.
enum class State { Absent, Ok, Unreadable };

// What is known of one file. The entries match either the file with this identity or, while
// awaiting is set, bytes that are newer than the disk.
struct Cached {
    bool loaded = false;
    State state = State::Absent;
    Identity identity;
    // The file at identity is the one the entries came from or were written to,
    // so a write may keep it as the previous generation.
    bool fileIsGood = false;
    // The entries are ahead of the disk: bytes with the writer thread (or kept
    // after their write failed) hold them, so the file on disk is not read.
    bool awaiting = false;
    bool goodBeforeWrites = false; // fileIsGood when the writes awaited began: the disk's state
    // Keeps a lasting write failure from being logged at every ReportWrites; cleared once a write
    // succeeds.
    bool failureReported = false;
    std::string unreadableReason;
    std::vector<Entry> entries;
    // Position of each key in entries; it must be rebuilt whenever positions shift.
    std::unordered_map<std::string, std::size_t> index;

    void Reindex() {
        index.clear();
        for (std::size_t i = 0; i < entries.size(); ++i) index[entries[i].key] = i;
    }
    // The pointer leads into entries and is good only until they change.
    const Entry* Find(std::string_view key) const {
        const auto it = index.find(std::string(key));
        return it == index.end() ? nullptr : &entries[it->second];
    }
};

// Keyed by the path text as given, so two spellings of one path get separate caches.
std::unordered_map<std::string, Cached>& Caches() {
    static std::unordered_map<std::string, Cached> caches;
    return caches;
}

// Compact output; invalid UTF-8 is replaced instead of throwing. The overload for ordered JSON
// keeps the member order of nested objects.
std::string Dump(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }
std::string Dump(const ojson& j) { return j.dump(-1, ' ', false, ojson::error_handler_t::replace); }

// Gives the entries in file order, or the reason why the bytes are refused. One bad entry refuses
// the whole file, so a partly read save never replaces a complete one. Top-level members other
// than the three read here are ignored and are not carried into the next save.
std::variant<std::vector<Entry>, std::string> Parse(std::string_view bytes) {
    if (bytes.size() > DurableFile::MAX_BYTES) return "it is larger than " + FileRead::SizeText(DurableFile::MAX_BYTES);
    std::string why;
    const std::optional<ojson> parsed = JsonText::Parse<ojson>(bytes, &why);
    if (!parsed) return "not valid JSON: " + why;
    const ojson& doc = *parsed;
    if (!doc.is_object()) return std::string("not a JSON object");
    const auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() || format->get<std::string>() != SaveFile::FORMAT) {
        return std::string("not a save file of this game");
    }
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || version->get<std::int64_t>() < 1 ||
        version->get<std::int64_t>() > SaveFile::VERSION) {
        return std::string("unknown version");
    }
    const auto entries = doc.find("entries");
    if (entries == doc.end() || !entries->is_object()) return std::string("no \"entries\" table");
    std::vector<Entry> out;
    out.reserve(entries->size());
    for (const auto& [key, item] : entries->items()) {
        // An entry has exactly two members, "type" and "value"; a third one would be lost on
        // rewriting, so it counts as an error.
        if (!item.is_object() || item.size() != 2 || !item.contains("type") || !item["type"].is_string() ||
            !item.contains("value")) {
            return "bad entry \"" + key + "\"";
        }
        out.push_back({key, item["type"].get<std::string>(), Dump(item["value"])});
    }
    return out;
}

// Adds one line such as "a": {"type": "t", "value": 5}. The value goes in unquoted and must
// already be JSON text; first decides whether a comma comes before the line.
void AppendEntry(std::string& out, const std::string& key, const std::string& type, const std::string& value,
                 bool& first) {
    out += first ? "\n    " : ",\n    ";
    first = false;
    out += Dump(nlohmann::json(key));
    out += ": {\"type\": ";
    out += Dump(nlohmann::json(type));
    out += ", \"value\": ";
    out += value;
    out += '}';
}

// Ends inside the open "entries" table, so the caller must close two braces.
std::string Header() {
    return "{\n  \"format\": \"" + std::string(SaveFile::FORMAT) +
           "\",\n  \"version\": " + std::to_string(SaveFile::VERSION) + ",\n  \"entries\": {";
}

// For a file s.json, n = 1 gives s.json.bad and n = 2 gives s.json.bad-2.
fs::path BadName(const fs::path& file, int n) {
    fs::path aside = file;
    aside += n == 1 ? std::string(".bad") : ".bad-" + std::to_string(n);
    return aside;
}

// The bytes of the previous generation when they hold a save, else why not.
std::variant<std::vector<Entry>, std::string> ReadPrevious(const fs::path& file, std::string& bytes) {
    auto read = DurableFile::Read(DurableFile::PreviousFor(file));
    if (read.status == DurableFile::ReadStatus::Missing) return std::string("there is none");
    if (!read.ok()) return read.error;
    // The raw bytes are handed out as well, so FallBack can write the previous generation back
    // unchanged.
    bytes = std::move(read.bytes);
    return Parse(bytes);
}

// An unreadable file is moved aside, never written over, and the save goes on
// from the previous generation when that one is good, else from nothing.
void FallBack(const fs::path& file, const std::string& reason, Cached& cache) {
    const auto moved = DurableFile::MoveAside(file, [&](int n) { return BadName(file, n); });
    const std::string where = moved.movedTo ? "moved aside to " + moved.movedTo->string()
                                            : "could not move it aside: " + moved.error;
    std::string bytes;
    auto previous = ReadPrevious(file, bytes);
    // Without a usable previous save the cache stays as Refresh left it: no entries and Absent, so
    // the next save starts a new file.
    if (auto* why = std::get_if<std::string>(&previous)) {
        Log::Error("[SaveFile] unreadable save file {0} ({1}); {2}; no previous save to go back to ({3}); "
                   "starting a new save",
                   file.string(), reason, where, *why);
        return;
    }
    cache.entries = std::get<std::vector<Entry>>(std::move(previous));
    cache.Reindex();
    cache.state = State::Ok;
    // Put the previous generation in place, unless the bad file could not be moved.
    std::string restored = "keeping it in memory";
    if (moved.movedTo) {
        if (auto error = DurableFile::Write(file, bytes)) {
            restored += " (cannot write it back: " + *error + ")";
        } else {
            restored = "written back";
            // Left false in the other cases, so that the next save does not keep a bad file as the
            // previous generation in place of the good one.
            cache.fileIsGood = true;
        }
    }
    Log::Error("[SaveFile] unreadable save file {0} ({1}); {2}; went back to the previous save {3}, {4}",
               file.string(), reason, where, DurableFile::PreviousFor(file).string(), restored);
}

// Bytes of a file held back by an open SaveGroup.
struct Held {
    std::string bytes;
    bool keepPrevious = false; // as the first held write found the file
};
// Number of SaveGroups now open; above 0, Save holds its bytes back.
int& GroupDepth() {
    static int depth = 0;
    return depth;
}
// Newest bytes per path; a later save in the same group replaces the earlier ones, so each file is
// written once at the end.
std::map<std::string, Held>& HeldWrites() {
    static std::map<std::string, Held> held;
    return held;
}

// The cache of file, read again when the file changed since it was read.
Cached& Refresh(const fs::path& file) {
    Cached& cache = Caches()[file.string()];
    if (cache.loaded && cache.awaiting) {
        // Held bytes are not known to the writer yet, so its state says nothing about them and the
        // cache must be used as it is.
        if (HeldWrites().contains(file.string())) return cache;
        const DurableWriter::State state = DurableWriter::StateOf(file);
        // While the write is queued, or after it failed, the disk is older than the entries;
        // reading it here would lose the changes.
        if (state.busy || state.failure) return cache;
        cache.awaiting = false;
        // Takes over the identity the writer left behind, so the comparison below does not mistake
        // our own write for a foreign change.
        cache.identity = state.written;
        // A file replaced behind the cache since the writer left it is read again below.
    }
    const Identity now = IdentityOf(file);
    // Holds for a missing or unreadable file too: it is not read or logged again until its
    // identity changes.
    if (cache.loaded && cache.identity == now) return cache;
    cache.loaded = true;
    cache.entries.clear();
    cache.index.clear();
    cache.identity = now;
    cache.state = State::Absent;
    cache.fileIsGood = false;
    // A missing file is simply an empty save; the previous generation is consulted only when a
    // file exists but its content is refused.
    if (!now.present) return cache;
    auto read = DurableFile::Read(file);
    std::string reason;
    switch (read.status) {
    // The file vanished between the identity check and the read, so it is recorded as not present.
    case DurableFile::ReadStatus::Missing: cache.identity = Identity{}; return cache;
    case DurableFile::ReadStatus::NotAFile:
    // Content that could not be read may still be good, so unlike content that does not parse it
    // is not moved aside.
    case DurableFile::ReadStatus::Failed:
        cache.state = State::Unreadable;
        cache.unreadableReason = read.error;
        Log::Error("[SaveFile] cannot read save file {0}: {1}; leaving it alone", file.string(), read.error);
        return cache;
    case DurableFile::ReadStatus::TooLarge: reason = read.error; break;
    case DurableFile::ReadStatus::Ok: break;
    }
    if (reason.empty()) {
        auto parsed = Parse(read.bytes);
        if (auto* why = std::get_if<std::string>(&parsed)) {
            reason = *why;
        } else {
            cache.entries = std::get<std::vector<Entry>>(std::move(parsed));
            cache.Reindex();
            cache.state = State::Ok;
            cache.fileIsGood = true;
            return cache;
        }
    }
    // Reached for a file that is too large or does not parse. The identity is taken again
    // afterwards, because FallBack may have moved or replaced the file.
    FallBack(file, reason, cache);
    cache.identity = IdentityOf(file);
    return cache;
}

SaveResult Unwritable(const fs::path& file, const Cached& cache) {
    return SaveResult::Failed("cannot read " + file.string() + " (" + cache.unreadableReason +
                              "); not writing over it");
}

std::string TooLargeToWrite() {
    return "the save would be larger than " + FileRead::SizeText(DurableFile::MAX_BYTES);
}

// A rename or unlink is durable only once its folder is synced. A bare file name has no parent
// path and uses the current folder; failures are ignored.
void FsyncFolder(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Before the file is changed another way: queued bytes land first, and bytes
// kept after a failed write are dropped (what replaces the file supersedes them).
void SettleWrites(const fs::path& file) {
    HeldWrites().erase(file.string());
    DurableWriter::Wait(file);
    DurableWriter::Discard(file);
    const auto it = Caches().find(file.string());
    // The entries were ahead of the disk and their bytes are now written or dropped, so the cache
    // is emptied and the next Refresh reads the disk.
    if (it != Caches().end() && it->second.awaiting) it->second = Cached{};
}

} // namespace

namespace detail {

// A JSON string cannot carry arbitrary bytes, and Dump would replace the invalid ones, so such
// text is stored as hex under "bytes". LoadText accepts both forms.
nlohmann::json SaveText(const std::string& text) {
    if (text::IsValidUtf8(text)) return text;
    return nlohmann::json{{"bytes", text::ToHex(text)}};
}

std::optional<std::string> LoadText(const nlohmann::json& j) {
    if (j.is_string()) return j.get<std::string>();
    if (j.is_object() && j.size() == 1 && j.contains("bytes") && j["bytes"].is_string()) {
        return text::FromHex(j["bytes"].get<std::string>());
    }
    return std::nullopt;
}

nlohmann::json SaveFloat(float v) {
    // JSON has no number for these three values, so they are stored as strings that LoadFloat
    // knows.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Zero is handled apart because to_chars writes negative zero as "-0", which the parser reads
    // as an integer and so loses the sign.
    if (v == 0.0f) return std::signbit(v) ? -0.0 : 0.0;
    // The shortest text that reads back as the same float, as a JSON number.
    char buffer[32];
    // For 0.1f this gives 0.1; widening the float to double would store 0.10000000149011612
    // instead.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    return nlohmann::json::parse(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

std::optional<float> LoadFloat(const nlohmann::json& j) {
    // Whole numbers are accepted as well, since a float such as 3 is stored without a fraction.
    if (j.is_number()) {
        const double d = j.get<double>();
        // Beyond the largest float plus half a unit of its last place nothing rounds to a float.
        static const double limit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
        // A finite number such as 1e39 is refused instead of becoming infinity. The limit itself
        // is refused too, because a tie there rounds up to infinity.
        if (std::isfinite(d) && std::fabs(d) >= limit) return std::nullopt;
        return static_cast<float>(d);
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

std::optional<int> LoadInt(const nlohmann::json& j) {
    // Tested first because is_number_integer is true for unsigned numbers as well, and
    // 18446744073709551615 read as signed would be -1.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    // 3.0 is a float to the parser and gives nothing, as does any value outside the range of int.
    if (!j.is_number_integer()) return std::nullopt;
    const auto i = j.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(i);
}

} // namespace detail

fs::path SaveFile::DefaultPath() { return DataFolder::Get() / DEFAULT_FILE_NAME; }

std::optional<std::string> SaveFile::LoadValueText(std::string_view key, const std::string& tag, const fs::path& file) {
    const Cached& cache = Refresh(file);
    const Entry* entry = cache.Find(key);
    // An absent key gives nothing without a log line, while a key of another type is worth the
    // warning below.
    if (!entry) return std::nullopt;
    if (entry->type != tag) {
        Log::Warning("[SaveFile] Load - key \"{0}\" in {1} holds a {2}, not a {3}; using the default", key,
                     file.string(), entry->type, tag);
        return std::nullopt;
    }
    return entry->value;
}

void SaveFile::WarnUnreadable(std::string_view key, const fs::path& file) {
    Log::Warning("[SaveFile] Load - the value of key \"{0}\" in {1} cannot be read; using the default", key,
                 file.string());
}

bool SaveFile::KeyExists(std::string_view key, const fs::path& file) { return Refresh(file).Find(key) != nullptr; }

// True also for a save that exists only in memory so far; false for an unreadable file as well as
// for a missing one.
bool SaveFile::FileExists(const fs::path& file) { return Refresh(file).state == State::Ok; }

std::vector<std::string> SaveFile::GetKeys(const fs::path& file) {
    std::vector<std::string> keys;
    for (const Entry& e : Refresh(file).entries) keys.push_back(e.key);
    return keys;
}

std::optional<std::string> SaveFile::TypeOf(std::string_view key, const fs::path& file) {
    const Entry* entry = Refresh(file).Find(key);
    if (!entry) return std::nullopt;
    return entry->type;
}

SaveResult SaveFile::DeleteKey(std::string_view key, const fs::path& file) {
    SaveWriter writer(file);
    writer.Delete(key);
    return writer.Save();
}

SaveResult SaveFile::DeleteFile(const fs::path& file) {
    // Settled first, or a write still in the queue could bring the file back after the unlink.
    SettleWrites(file);
    Cached& cache = Refresh(file);
    if (cache.state == State::Unreadable) return Unwritable(file, cache);
    if (cache.state == State::Absent) return {};
    // A file that is already gone counts as deleted.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) return SaveResult::Failed(std::strerror(errno));
    // A deleted save must not come back through its previous generation.
    ::unlink(DurableFile::PreviousFor(file).c_str());
    FsyncFolder(file);
    cache = Cached{};
    return {};
}

// Moves the save and its previous generation out of the way together. For s.json and the tag "old"
// the names tried are s.json.old, then s.json.old-2. When there is no save, the result holds
// neither a new path nor an error.
DurableFile::MoveResult SaveFile::SetAside(const fs::path& file, std::string_view tag) {
    SettleWrites(file);
    Cached& cache = Refresh(file);
    DurableFile::MoveResult result;
    if (cache.state == State::Unreadable) {
        result.error = "cannot read " + file.string() + " (" + cache.unreadableReason + ")";
        return result;
    }
    if (cache.state == State::Absent) return result;
    auto nameFor = [&](const fs::path& of, int n) {
        fs::path aside = of;
        aside += "." + std::string(tag) + (n == 1 ? std::string() : "-" + std::to_string(n));
        return aside;
    };
    result = DurableFile::MoveAside(file, [&](int n) { return nameFor(file, n); });
    if (!result.movedTo) return result;
    const fs::path previous = DurableFile::PreviousFor(file);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(previous, ec))) {
        (void)DurableFile::MoveAside(previous, [&](int n) {
            // Named after the place the save went to, so the two moved files still belong
            // together.
            fs::path aside = DurableFile::PreviousFor(*result.movedTo);
            if (n > 1) aside += "-" + std::to_string(n);
            return aside;
        });
    }
    FsyncFolder(file);
    // Emptied so that the next access looks at the disk, where the file is now gone.
    cache = Cached{};
    return result;
}

std::optional<std::string> SaveFile::LoadRawString(const fs::path& file) {
    // Bytes not on disk yet are what the file is about to hold.
    if (auto held = HeldWrites().find(file.string()); held != HeldWrites().end()) return held->second.bytes;
    // Held bytes are newer than queued ones, and queued ones newer than the disk, hence this
    // order.
    if (auto pending = DurableWriter::PendingBytes(file)) return pending;
    auto read = DurableFile::Read(file);
    if (read.status != DurableFile::ReadStatus::Ok) return std::nullopt;
    return std::move(read.bytes);
}

std::optional<std::vector<std::uint8_t>> SaveFile::LoadRawBytes(const fs::path& file) {
    auto text = LoadRawString(file);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<std::string> SaveFile::Validate(std::string_view bytes) {
    auto parsed = Parse(bytes);
    if (auto* reason = std::get_if<std::string>(&parsed)) return *reason;
    return std::nullopt;
}

// Parses the given bytes on every call and leaves the caches alone. Unlike LoadValueText it does
// not log a key of another type.
std::optional<std::string> SaveBytes::ValueText(std::string_view key, const std::string& tag, std::string_view bytes) {
    auto parsed = Parse(bytes);
    const auto* entries = std::get_if<std::vector<Entry>>(&parsed);
    if (!entries) return std::nullopt;
    for (const Entry& e : *entries) {
        if (e.key == key) return e.type == tag ? std::optional<std::string>(e.value) : std::nullopt;
    }
    return std::nullopt;
}

SaveResult SaveFile::SaveRaw(std::string_view bytes, const fs::path& file) {
    // Checked before anything is settled, so refused bytes leave the file and its waiting changes
    // as they were.
    if (auto reason = Validate(bytes)) return SaveResult::Failed("not a save file: " + *reason);
    SettleWrites(file);
    const bool keepPrevious = Refresh(file).fileIsGood;
    if (auto error = DurableFile::Write(file, bytes, {.keepPrevious = keepPrevious})) {
        return SaveResult::Failed(*error);
    }
    // The next access reads the new file instead of the old entries.
    Caches().erase(file.string());
    return {};
}

fs::path SaveFile::BackupPath(const fs::path& file) {
    fs::path backup = file;
    // Appended to the full name: s.json becomes s.json.bak.
    backup += ".bak";
    return backup;
}

SaveResult SaveFile::CreateBackup(const fs::path& file) {
    if (!FileExists(file)) return SaveResult::Failed("no readable save file at " + file.string());
    // Includes changes that have not reached the disk yet.
    const std::optional<std::string> bytes = LoadRawString(file);
    if (!bytes) return SaveResult::Failed("cannot read " + file.string());
    if (auto error = DurableFile::Write(BackupPath(file), *bytes)) return SaveResult::Failed(*error);
    return {};
}

SaveResult SaveFile::RestoreBackup(const fs::path& file) {
    auto read = DurableFile::Read(BackupPath(file));
    if (read.status != DurableFile::ReadStatus::Ok) {
        return SaveResult::Failed("no backup at " + BackupPath(file).string());
    }
    // SaveRaw validates the bytes, so a damaged backup does not replace the current save.
    return SaveRaw(read.bytes, file);
}

void SaveFile::ClearCache() {
    // As a restart: what was handed over is on disk, a failed or held write is lost.
    HeldWrites().clear();
    // Waiting comes before discarding, so queued writes still land and only the failed ones are
    // dropped.
    DurableWriter::WaitAll();
    for (const auto& [file, cache] : Caches()) DurableWriter::Discard(file);
    Caches().clear();
}

// Looks at the outcome of finished writes without waiting for any. A failure is logged once, and
// the first success after it is logged as a recovery.
void SaveFile::ReportWrites() {
    for (auto& [file, cache] : Caches()) {
        if (!cache.awaiting) continue;
        const DurableWriter::State state = DurableWriter::StateOf(file);
        // Still being written; a later call reports it.
        if (state.busy) continue;
        if (!state.warning.empty()) {
            Log::Warning("[DurableFile] {0}", state.warning);
            DurableWriter::ClearWarning(file);
        }
        if (!state.failure) {
            if (cache.failureReported) Log::Info("[SaveFile] save file {0} written again", file);
            cache.failureReported = false;
        } else if (!cache.failureReported) {
            Log::Error("[SaveFile] cannot write save file {0}: {1}; its changes are kept in memory and written with "
                       "the next save",
                       file, *state.failure);
            cache.failureReported = true;
        }
    }
}

bool SaveFile::Flush() {
    bool ok = true;
    for (auto& [file, cache] : Caches()) {
        if (!cache.awaiting) continue;
        // Gives bytes kept after a failed write another attempt before waiting for the result.
        DurableWriter::Retry(file);
        DurableWriter::Wait(file);
        const DurableWriter::State state = DurableWriter::StateOf(file);
        if (state.failure) {
            Log::Error("[SaveFile] cannot write save file {0}: {1}", file, *state.failure);
            cache.failureReported = true;
            ok = false;
        }
    }
    ReportWrites();
    return ok;
}

// The last change to a key wins, whether a value or a deletion, so changes_ holds each key once. A
// key keeps the place of its first mention, which sets the order of new keys in the file.
void SaveWriter::Put(std::string_view key, std::string tag, const nlohmann::json& value) {
    std::optional<std::pair<std::string, std::string>> change{std::in_place, std::move(tag), Dump(value)};
    for (Change& c : changes_) {
        if (c.key == key) {
            c.typeAndValue = std::move(change);
            return;
        }
    }
    changes_.push_back({std::string(key), std::move(change)});
}

void SaveWriter::Delete(std::string_view key) {
    for (Change& c : changes_) {
        if (c.key == key) {
            // An empty typeAndValue marks a deletion.
            c.typeAndValue.reset();
            return;
        }
    }
    changes_.push_back({std::string(key), std::nullopt});
}

std::string SaveBytes::ToBytes() const {
    std::string out = Header();
    bool first = true;
    for (const auto& [key, tag, value] : entries_) AppendEntry(out, key, tag, value, first);
    // Without entries the table closes on the same line, as "entries": {}.
    out += first ? "}\n}\n" : "\n  }\n}\n";
    return out;
}

// Merges the changes into the stored entries, writes or queues the whole file, and only then
// updates the cache. Every failure returns before the cache entries and changes_ are touched, so
// the caller can try again.
SaveResult SaveWriter::Save() {
    for (const Change& c : changes_) {
        // Dump would replace the invalid bytes, and the value would then be stored under a
        // different key.
        if (!text::IsValidUtf8(c.key)) return SaveResult::Failed("a key is not UTF-8 text");
    }
    Cached& cache = Refresh(file_);
    if (cache.state == State::Unreadable) return Unwritable(file_, cache);

    // Changes by the index of the stored key they replace; new keys go last.
    std::vector<const Change*> replaced(cache.entries.size(), nullptr);
    std::vector<const Change*> added;
    // With a, b and c stored, deleting a, setting b and adding d writes b, c, d. Deleting a key
    // that is not stored has no effect.
    for (const Change& c : changes_) {
        const auto it = cache.index.find(c.key);
        if (it != cache.index.end()) {
            replaced[it->second] = &c;
        } else if (c.typeAndValue) {
            added.push_back(&c);
        }
    }
    std::string out = Header();
    out.reserve(64 * (cache.entries.size() + added.size()) + out.size());
    bool first = true;
    for (std::size_t i = 0; i < cache.entries.size(); ++i) {
        const Entry& e = cache.entries[i];
        if (const Change* c = replaced[i]) {
            if (c->typeAndValue) AppendEntry(out, e.key, c->typeAndValue->first, c->typeAndValue->second, first);
        } else {
            AppendEntry(out, e.key, e.type, e.value, first);
        }
    }
    for (const Change* c : added) AppendEntry(out, c->key, c->typeAndValue->first, c->typeAndValue->second, first);
    out += first ? "}\n}\n" : "\n  }\n}\n";
    // A save the reader would refuse is not written.
    if (out.size() > DurableFile::MAX_BYTES) return SaveResult::Failed(TooLargeToWrite());

    if (GroupDepth() > 0) {
        // The group's end hands these bytes over with the group's other changes.
        auto [held, first] = HeldWrites().try_emplace(file_.string());
        if (first) {
            // Taken from the first held write only: fileIsGood becomes true at the end of this
            // method, so later writes could no longer tell how the file was found.
            held->second.keepPrevious = cache.fileIsGood;
            if (!cache.awaiting) cache.goodBeforeWrites = cache.fileIsGood;
        }
        held->second.bytes = std::move(out);
        // Makes Refresh keep using these entries, so reads inside the group see the change.
        cache.awaiting = true;
    } else if (DurableWriter::StateOf(file_).failure) {
        // The last write of this file failed: this one is written now, so that its
        // caller hears whether it landed; it holds the failed write's changes too.
        if (auto error = DurableFile::Write(file_, out, {.keepPrevious = cache.goodBeforeWrites})) {
            return SaveResult::Failed(*error);
        }
        DurableWriter::Discard(file_);
        if (cache.failureReported) Log::Info("[SaveFile] save file {0} written again", file_.string());
        cache.awaiting = false;
        cache.failureReported = false;
    } else {
        // Remembers the state of the disk before the first waiting write. After that, fileIsGood
        // speaks of queued bytes, and the retry after a failure needs to know about the real file.
        if (!cache.awaiting) cache.goodBeforeWrites = cache.fileIsGood;
        DurableWriter::Submit(file_, std::move(out), {.keepPrevious = cache.fileIsGood});
        cache.awaiting = true;
    }

    // The cache takes the changes: the file holds them or is about to.
    std::vector<Entry> entries;
    entries.reserve(cache.entries.size() + added.size());
    for (std::size_t i = 0; i < cache.entries.size(); ++i) {
        Entry& e = cache.entries[i];
        if (const Change* c = replaced[i]) {
            // Leaving the entry out of the new list is what deletes it.
            if (!c->typeAndValue) continue;
            e.type = c->typeAndValue->first;
            e.value = c->typeAndValue->second;
        }
        entries.push_back(std::move(e));
    }
    for (const Change* c : added) entries.push_back({c->key, c->typeAndValue->first, c->typeAndValue->second});
    // Equal size alone is not enough: one deletion plus one addition keeps the size but shifts
    // positions. New values alone leave the index valid.
    const bool sameKeys = entries.size() == cache.entries.size() && added.empty();
    cache.entries = std::move(entries);
    if (!sameKeys) cache.Reindex();
    cache.state = State::Ok;
    cache.fileIsGood = true;
    // After a direct write the file on disk is ours. For a waiting write the identity is not known
    // yet, and Refresh takes it from the writer later.
    if (!cache.awaiting) cache.identity = IdentityOf(file_);
    changes_.clear();
    return {};
}

// Groups may nest; only the end of the outermost one hands the writes over.
SaveGroup::SaveGroup() { ++GroupDepth(); }

SaveGroup::~SaveGroup() {
    if (--GroupDepth() > 0) return;
    // Moved out and cleared before submitting, so from here on Refresh asks the writer for the
    // state of these files.
    std::map<std::string, Held> held = std::move(HeldWrites());
    HeldWrites().clear();
    for (auto& [file, write] : held)
        DurableWriter::Submit(file, std::move(write.bytes), {.keepPrevious = write.keepPrevious});
}

} // namespace engine
