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
void AppInfo::SetVersionForTests(std::string_view version) { Version() = std::string(version); }

} // namespace engine
