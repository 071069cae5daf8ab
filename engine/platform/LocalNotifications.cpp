#include "engine/platform/LocalNotifications.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DurableFile.h"

namespace engine {

namespace {

struct State {
    bool loaded = false;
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
    s = State{};
    s.loaded = true;
    s.folderGeneration = DataFolder::generation();
    std::ifstream in(FilePath());
    if (!in) return s;
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) {
        Log::Warning("LocalNotifications: {0} is unreadable; starting with no pending notices", FilePath().string());
        return s;
    }
    s.badge = json.value("badge", 0);
    for (const auto& n : json.value("pending", nlohmann::json::array())) {
        if (!n.is_object()) continue;
        PendingNotification p;
        p.body = n.value("body", "");
        p.badge = n.value("badge", 0);
        p.fireAt = UtcTime(Ticks100ns(n.value("fireAtUtcTicks", std::int64_t{0})));
        s.pending.push_back(std::move(p));
    }
    return s;
}

void Save(const State& s) {
    nlohmann::ordered_json json;
    json["badge"] = s.badge;
    json["pending"] = nlohmann::ordered_json::array();
    for (const auto& p : s.pending) {
        json["pending"].push_back(
            {{"body", p.body}, {"badge", p.badge}, {"fireAtUtcTicks", p.fireAt.time_since_epoch().count()}});
    }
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
