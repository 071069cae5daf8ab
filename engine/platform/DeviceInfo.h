#pragma once
// What the game tells a server about the device: an install id, random, made once
// and kept in the data folder (never a hardware or machine id, so it names the
// install and nothing else), and the app's version text.
#include <string>

namespace engine {

class DeviceInfo {
public:
    static constexpr const char* INSTALL_ID_FILE = "install-id";
    // 32 lower-case hex digits, read from the data folder or made and kept there.
    static std::string uniqueIdentifier();
    static const std::string& version();
};

} // namespace engine
