/*
 * Keeps the pending notices and the badge in memory and mirrors them to a JSON file in the data
 * folder. Every public call except the test reset goes through Loaded, which reads the file on
 * first use and again once the data folder's generation has changed. Each change rewrites the
 * whole file at once, so there is no separate flush step.
 */
#include "engine/platform/LocalNotifications.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DurableFile.h"

namespace engine {

namespace {

struct State {
    bool loaded = false;
    // The data folder generation this state was read under; a different one makes the state stale.
    std::uint64_t folderGeneration = 0;
    bool initialized = false;
    int badge = 0;
    std::vector<PendingNotification> pending;
};

State& state() {
    static State s;
    return s;
}

std::filesystem::path FilePath() { return DataFolder::Get() / LocalNotifications::FileName(); }

State& Loaded() {
    State& s = state();
    if (s.loaded && s.folderGeneration == DataFolder::generation()) return s;
    // Starts from defaults, so nothing of the previous folder is carried over, the initialized
    // flag included.
    s = State{};
    // Set before reading, so a missing or unreadable file counts as loaded and is not read and
    // logged again on each call.
    s.loaded = true;
    s.folderGeneration = DataFolder::generation();
    const auto read = DurableFile::Read(FilePath());
    if (read.status == DurableFile::ReadStatus::Missing) return s;
    std::string why = read.error;
    std::optional<nlohmann::json> json;
    if (read.ok()) json = JsonText::Parse(read.bytes, &why);
    if (json && !json->is_object()) why = "not an object";
    if (!json || !json->is_object()) {
        Log::Warning("LocalNotifications: {0} is unreadable ({1}); starting with no pending notices",
                     FilePath().string(), why);
        return s;
    }
    // Fields of another type read as their defaults.
    auto integer = [](const nlohmann::json& o, const char* key) -> std::int64_t {
        const auto it = o.find(key);
        if (it == o.end() || !it->is_number_integer()) return 0;
        // An unsigned value above the signed 64-bit maximum would turn negative in the conversion
        // below, so it reads as 0.
        if (it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
            return 0;
        }
        return it->get<std::int64_t>();
    };
    auto badge = [&](const nlohmann::json& o) {
        const std::int64_t v = integer(o, "badge");
        // A number outside the int range becomes 0 instead of being cut down: 3000000000 reads as
        // 0.
        return v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max() ? 0 : static_cast<int>(v);
    };
    s.badge = badge(*json);
    const auto pending = json->find("pending");
    if (pending == json->end() || !pending->is_array()) return s;
    for (const auto& n : *pending) {
        if (!n.is_object()) continue;
        PendingNotification p;
        if (const auto body = n.find("body"); body != n.end() && body->is_string()) p.body = body->get<std::string>();
        p.badge = badge(n);
        p.fireAt = UtcTime(Ticks100ns(integer(n, "fireAtUtcTicks")));
        s.pending.push_back(std::move(p));
    }
    return s;
}

// Writes the badge and all notices, but not the initialized flag, which lasts only as long as the
// in-memory state. When the write fails, memory keeps the change and the next successful save
// includes it.
void Save(const State& s) {
    nlohmann::ordered_json json;
    json["badge"] = s.badge;
    json["pending"] = nlohmann::ordered_json::array();
    for (const auto& p : s.pending) {
        json["pending"].push_back(
            {{"body", p.body}, {"badge", p.badge}, {"fireAtUtcTicks", p.fireAt.time_since_epoch().count()}});
    }
    // With the replace handler, a body that is not valid UTF-8 is written with replacement
    // characters; the default handler would throw.
    const std::string text = json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (auto error = DurableFile::Write(FilePath(), text)) {
        Log::Warning("LocalNotifications: could not store the pending notices: {0}", *error);
    }
}

} // namespace

bool LocalNotifications::IsInitialized() { return Loaded().initialized; }
void LocalNotifications::Initialize() { Loaded().initialized = true; }

void LocalNotifications::ScheduleAfter(std::string body, int badge, double delaySeconds) {
    const auto delay = std::chrono::duration_cast<Ticks100ns>(std::chrono::duration<double>(delaySeconds));
    ScheduleAt(std::move(body), badge, Clocks::DeviceUtcNow() + delay);
}

void LocalNotifications::ScheduleAt(std::string body, int badge, UtcTime fireAt) {
    State& s = Loaded();
    s.pending.push_back({std::move(body), badge, fireAt});
    Save(s);
}

// Removes the notices only; the badge keeps its number and is written out again.
void LocalNotifications::CancelAll() {
    State& s = Loaded();
    s.pending.clear();
    Save(s);
}

int LocalNotifications::badge() { return Loaded().badge; }

void LocalNotifications::SetBadge(int number) {
    State& s = Loaded();
    s.badge = number;
    Save(s);
}

std::vector<PendingNotification> LocalNotifications::Pending() { return Loaded().pending; }

void LocalNotifications::ResetForTests() { state() = State{}; }

} // namespace engine
