/*
 * Build-time macros give the starting version and platform, and each is kept in a function-local
 * static that the test setters overwrite in place. The public getters read those same statics, so
 * a change shows at once everywhere.
 */
#include "engine/platform/AppInfo.h"

#ifndef QUILLRUN_APP_VERSION
#define QUILLRUN_APP_VERSION "1.0.0"
#endif

// The build's platform kind, as the number of a PlatformKind member (0: Android).
#ifndef QUILLRUN_PLATFORM
#define QUILLRUN_PLATFORM 0
#endif

namespace engine {

namespace {
// Built on first use, so it is ready even when another file's static initializer asks for it.
std::string& Version() {
    static std::string version = QUILLRUN_APP_VERSION;
    return version;
}

PlatformKind& Platform() {
    // The number is not checked against the members; one outside them counts as not mobile.
    static PlatformKind kind = static_cast<PlatformKind>(QUILLRUN_PLATFORM);
    return kind;
}
} // namespace

const std::string& AppInfo::version() { return Version(); }

const std::string& AppInfo::productName() {
    static const std::string name = "Quillrun";
    return name;
}
const std::string& AppInfo::packageIdentifier() {
    static const std::string id = "com.tolvane.quillrun";
    return id;
}

void AppInfo::SetVersionForTests(std::string_view version) { Version() = std::string(version); }

PlatformKind AppInfo::platform() { return Platform(); }

bool AppInfo::isMobilePlatform() {
    return Platform() == PlatformKind::Android || Platform() == PlatformKind::IPhone;
}

std::string_view AppInfo::PlatformName(PlatformKind kind) {
    switch (kind) {
    case PlatformKind::Android: return "Android";
    case PlatformKind::IPhone: return "IPhone";
    case PlatformKind::WindowsDesktop: return "WindowsDesktop";
    case PlatformKind::OSXDesktop: return "OSXDesktop";
    case PlatformKind::LinuxDesktop: return "LinuxDesktop";
    }
    // Reached only by a value that matches no member, such as a configured number of 9.
    return "Unknown";
}

void AppInfo::SetPlatformForTests(PlatformKind kind) { Platform() = kind; }

} // namespace engine
