#pragma once
// Remote settings of this desktop build: values by key with caller defaults. There
// is no server; a local file "remote_settings.json" in the data folder (an object of
// keys to numbers or bools) stands for what a server would send, and tests may set
// values directly.
#include <string>
#include <string_view>

namespace engine {

class RemoteSettings {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static bool HasKey(std::string_view key);
    // Sets a value as if the server had sent it (tests, scripted runs).
    static void SetInt(std::string_view key, int value);
    static void SetBool(std::string_view key, bool value);
    // Reads the local file again (also done on first use and when the data folder moves).
    static void Reload();
    static const char* FileName() { return "remote_settings.json"; }
};

} // namespace engine
