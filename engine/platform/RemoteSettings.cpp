/*
 * Serves integer and bool settings from a map that is filled from a local JSON file on first use.
 * Every read and write goes through Loaded, which calls Reload when nothing is loaded yet or the
 * data folder's generation has changed. Bools are stored as 0 or 1, so both getters work on the
 * same values.
 */
#include "engine/platform/RemoteSettings.h"

#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DurableFile.h"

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
    // Marked before the file is read, so a missing or broken file is tried once and not again at
    // each lookup.
    s.loaded = true;
    s.folderGeneration = DataFolder::generation();
    const auto file = DataFolder::Get() / FileName();
    const auto read = DurableFile::Read(file);
    if (read.status == DurableFile::ReadStatus::Missing) return;
    if (!read.ok()) {
        Log::Warning("RemoteSettings: cannot read {0}: {1}; using defaults", file.string(), read.error);
        return;
    }
    // This text serves the case where the bytes parse but hold, say, an array.
    std::string why = "not an object";
    const std::optional<nlohmann::json> json = JsonText::Parse(read.bytes, &why);
    if (!json || !json->is_object()) {
        Log::Warning("RemoteSettings: {0} is not a JSON object ({1}); using defaults", file.string(), why);
        return;
    }
    for (const auto& [key, value] : json->items()) {
        // The unsigned test matters for huge values: 18446744073709551615 read as a signed 64-bit
        // number is -1 and would pass as an int. A number written as 3.0 is a float and is
        // ignored.
        if (value.is_boolean()) {
            s.values[key] = value.get<bool>() ? 1 : 0;
        } else if (value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                   (value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                               : value.get<std::int64_t>() <= std::numeric_limits<int>::max())) {
            s.values[key] = static_cast<int>(value.get<std::int64_t>());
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

// Loading comes first, so a later first read cannot wipe the value; Reload does drop it.
void RemoteSettings::SetInt(std::string_view key, int value) { Loaded().values[std::string(key)] = value; }
void RemoteSettings::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

} // namespace engine
