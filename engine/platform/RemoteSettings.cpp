#include "engine/platform/RemoteSettings.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace engine {

namespace {

struct State {
    std::map<std::string, int, std::less<>> values;
    std::uint64_t folderGeneration = 0;
    bool loaded = false;
};

State& state() {
    static State s;
    return s;
}

State& Loaded() {
    State& s = state();
    if (!s.loaded || s.folderGeneration != DataFolder::generation()) RemoteSettings::Reload();
    return s;
}

} // namespace

void RemoteSettings::Reload() {
    State& s = state();
    s.values.clear();
    s.loaded = true;
    s.folderGeneration = DataFolder::generation();
    const auto file = DataFolder::Get() / FileName();
    std::ifstream in(file);
    if (!in) return;
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) {
        Log::Warning("RemoteSettings: {0} is not a JSON object; using defaults", file.string());
        return;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_boolean()) {
            s.values[key] = value.get<bool>() ? 1 : 0;
        } else if (value.is_number_integer()) {
            s.values[key] = value.get<int>();
        } else {
            Log::Warning("RemoteSettings: key '{0}' is neither a whole number nor a bool; ignored", key);
        }
    }
}

bool RemoteSettings::HasKey(std::string_view key) { return Loaded().values.contains(key); }

int RemoteSettings::GetInt(std::string_view key, int defaultValue) {
    const auto& values = Loaded().values;
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

bool RemoteSettings::GetBool(std::string_view key, bool defaultValue) {
    const auto& values = Loaded().values;
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second != 0;
}

void RemoteSettings::SetInt(std::string_view key, int value) { Loaded().values[std::string(key)] = value; }
void RemoteSettings::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

} // namespace engine
