#include "engine/platform/AppInfo.h"

#ifndef QUILLRUN_APP_VERSION
#define QUILLRUN_APP_VERSION "1.0.0"
#endif

namespace engine {

namespace {
std::string& Version() {
    static std::string version = QUILLRUN_APP_VERSION;
    return version;
}
} // namespace

const std::string& AppInfo::version() { return Version(); }

const std::string& AppInfo::productName() {
    static const std::string name = "Quillrun";
    return name;
}
void AppInfo::SetVersionForTests(std::string_view version) { Version() = std::string(version); }

} // namespace engine
