/*
 * Reads the install id from the data folder, and makes and stores a new random one when the file
 * cannot be read or its text is not a valid id.
 */
#include "engine/platform/DeviceInfo.h"

#include <cstdint>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DurableFile.h"

namespace engine {

namespace {

bool IsInstallId(const std::string& text) {
    if (text.size() != 32) return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string MakeInstallId() {
    static constexpr char HEX[] = "0123456789abcdef";
    std::random_device device;
    std::string id;
    // Four random bits pick each digit, so 32 digits carry 128 bits.
    for (int i = 0; i < 32; ++i) id += HEX[device() & 0x0F];
    return id;
}

} // namespace

std::string DeviceInfo::uniqueIdentifier() {
    const auto file = DataFolder::Get() / INSTALL_ID_FILE;
    // An id with its line feed takes 33 bytes, well under this limit.
    const FileRead read = DurableFile::Read(file, 256);
    if (read.ok()) {
        std::string text(read.bytes.begin(), read.bytes.end());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (IsInstallId(text)) return text;
        Log::Warning("DeviceInfo - the install id file is damaged; a new id is made");
    }
    const std::string id = MakeInstallId();
    // A failed write does not stop the caller getting an id, but the next call may then return a
    // different one.
    if (auto error = DurableFile::Write(file, id + "\n")) Log::Error("DeviceInfo - the install id cannot be kept: {0}", *error);
    return id;
}

const std::string& DeviceInfo::version() { return AppInfo::version(); }

} // namespace engine
