#pragma once
// STAND-IN: whether another app is installed. Only a mobile package manager can
// answer that; this build has none to ask, so no other app counts as installed.
#include <string_view>

namespace Tolvane {

class AndroidUtils {
public:
    static bool CheckAppIsAvailable(std::string_view /*package*/) { return false; }
};

} // namespace Tolvane
