#include "engine/platform/AnalyticsService.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace engine {

namespace {

struct State {
    std::vector<AnalyticsEvent> sent;
    bool debug = false;
};

State& state() {
    static State s;
    return s;
}

nlohmann::ordered_json ToJson(const AnalyticsParams& params) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& e : params.entries()) {
        std::visit([&](const auto& v) { out[e.name] = v; }, e.value);
    }
    return out;
}

void Record(AnalyticsEvent event) {
    nlohmann::ordered_json line;
    line["event"] = event.name;
    line["kind"] = event.standard ? "standard" : "custom";
    if (event.standard) line["fields"] = ToJson(event.fields);
    if (event.hasParams) line["params"] = ToJson(event.params);
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (state().debug) Log::Info("Analytics: {0}", text);
    // Appending a line is the whole write: a torn last line is skipped by readers.
    const auto file = DataFolder::Get() / AnalyticsService::FileName();
    if (std::FILE* f = std::fopen(file.c_str(), "ab")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fputc('\n', f);
        std::fclose(f);
    } else {
        Log::Warning("AnalyticsService: cannot append to {0}", file.string());
    }
    state().sent.push_back(std::move(event));
}

} // namespace

AnalyticsParams& AnalyticsParams::Set(std::string_view name, AnalyticsValue value) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    if (it != entries_.end()) {
        it->value = std::move(value);
    } else {
        entries_.push_back({std::string(name), std::move(value)});
    }
    return *this;
}

AnalyticsParams& AnalyticsParams::Add(std::string_view name, AnalyticsValue value) {
    if (!Contains(name)) entries_.push_back({std::string(name), std::move(value)});
    return *this;
}

const AnalyticsValue* AnalyticsParams::Find(std::string_view name) const {
    for (const auto& e : entries_) {
        if (e.name == name) return &e.value;
    }
    return nullptr;
}

void AnalyticsService::SendStandard(std::string_view name, AnalyticsParams fields, const AnalyticsParams* params) {
    AnalyticsEvent event;
    event.name = std::string(name);
    event.standard = true;
    event.fields = std::move(fields);
    if (params) {
        event.params = *params;
        event.hasParams = true;
    }
    Record(std::move(event));
}

void AnalyticsService::SendCustom(std::string_view name, const AnalyticsParams* params) {
    AnalyticsEvent event;
    event.name = std::string(name);
    if (params) {
        event.params = *params;
        event.hasParams = true;
    }
    Record(std::move(event));
}

void AnalyticsService::SetDebug(bool enabled) { state().debug = enabled; }
bool AnalyticsService::debug() { return state().debug; }
const std::vector<AnalyticsEvent>& AnalyticsService::sent() { return state().sent; }
void AnalyticsService::ClearSent() { state().sent.clear(); }

} // namespace engine
