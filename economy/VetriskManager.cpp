/*
 * Turns the SDK's replies into state and events: the init and login handlers set their flag and
 * then raise their event, so a subscriber that reads the flag already finds it true.
 */
#include "economy/VetriskManager.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "services/boot/Loader.h"

ENGINE_REGISTER_TYPE(VetriskManager, "VetriskManager", engine::Script, ENGINE_METHOD(OnPurchaseSucceed),
                     ENGINE_METHOD(OnPurchaseFailed), ENGINE_METHOD(OnVideoAdSucceed))

namespace {
// The boot reads the login state through its own hook, since it sits below this layer.
[[maybe_unused]] const bool bootHookRegistered = [] {
    // The flag is read anew on each call of the hook, so the boot sees a login that succeeds after
    // this registration.
    Loader::isSdkLoggedIn = [] { return VetriskManager::isLoggedIn; };
    return true;
}();
} // namespace

void VetriskManager::OnInitSucceed() {
    isInitialized = true;
    initSucceed.Raise();
}

void VetriskManager::OnLoginSucceed() {
    isLoggedIn = true;
    loginSucceed.Raise();
}

void VetriskManager::OnVideoAdSucceed(const std::string& msg) {
    engine::Log::Info("VetriskManager:OnVideoAdSucceed - msg={0}", msg);
    rewardedAdSucceed.Raise();
}

void VetriskManager::ResetForTests() {
    isInitialized = false;
    isLoggedIn = false;
    for (engine::Event<>* e : {&initSucceed, &loginSucceed, &purchaseSucceed, &rewardedAdLoaded, &rewardedAdClosed,
                               &rewardedAdFailed, &rewardedAdSucceed})
        e->Clear();
    // Cleared apart from the loop because its handlers take a string, which makes it a different
    // type from Event<>.
    purchaseFailed.Clear();
}
