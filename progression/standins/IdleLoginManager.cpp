#include "progression/standins/IdleLoginManager.h"

#include "services/game/ProgressionHooks.h"

namespace {
// The SDK's start-up sits below progression and asks through the services' hook.
[[maybe_unused]] const bool hookFilled = [] {
    Tolvane::ProgressionHooks::checkIdleLoginToggleUI = IdleLoginManager::CheckToggleUI;
    return true;
}();
} // namespace
