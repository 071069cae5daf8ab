#include "economy/VetriskManager.h"

#include "services/boot/Loader.h"

namespace {
// The boot reads the login state through its own hook, since it sits below this layer.
[[maybe_unused]] const bool bootHookRegistered = [] {
    Loader::isSdkLoggedIn = [] { return VetriskManager::isLoggedIn; };
    return true;
}();
} // namespace

void VetriskManager::SetLoggedIn() {
    if (isLoggedIn) return;
    isLoggedIn = true;
    loginSucceed.Raise();
}
