#pragma once
// The publisher SDK's state as the rest of the game reads it: whether the SDK
// has started (`isInitialized`) and whether the player is logged in
// (`isLoggedIn`, which the boot waits one frame for). VetriskLoader sets them
// from the SDK's replies; the events are raised as the flags turn true.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class VetriskManager : public engine::Script {
public:
    static inline bool isInitialized = false;
    static inline bool isLoggedIn = false;

    static inline engine::Event<> initSucceed;
    static inline engine::Event<> loginSucceed;
    static inline engine::Event<> purchaseSucceed;
    static inline engine::Event<const std::string&> purchaseFailed;
    static inline engine::Event<> rewardedAdLoaded;
    static inline engine::Event<> rewardedAdClosed;
    static inline engine::Event<> rewardedAdFailed;
    static inline engine::Event<> rewardedAdSucceed;

    static void OnInitSucceed();
    static void OnLoginSucceed();

    // Message handlers a native plug-in may call by name; the game calls none.
    void OnPurchaseSucceed() { purchaseSucceed.Raise(); }
    void OnPurchaseFailed(const std::string& msg) { purchaseFailed.Raise(msg); }
    void OnVideoAdSucceed(const std::string& msg);

    // Forgets the flags and handlers (tests: a new process).
    static void ResetForTests();
};

// A record of the SDK's callback texts; nothing in the game uses it.
struct VetriskCallBackObject {
    std::string username;
    std::string uid;
    std::string openId;
    std::string msg;
    std::string code;
    std::string result;
    std::string url;
    int iscircle = 0;
    int show = 0;
    int callBackEvent = 0;
};
