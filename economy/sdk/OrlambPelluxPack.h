#pragma once
// The engine-side end of the publisher SDK's bridge: every call into the SDK
// is a named method on the platform's activity (engine::PublisherSdk), and
// every answer arrives as a text message to a method of the scene object
// "OrlambPelluxPack", which raises the matching static callback. Also the
// records that go to the SDK as JSON (role, order) and the product table that
// an order describes. The rest of the game goes through VetriskAndroid and
// Vetrisk, never through the component.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The player's role, as the SDK records it.
class OrlambPelluxVTRoleInfo {
public:
    static constexpr int TYPE_SELECT_SERVER = 1;
    static constexpr int TYPE_CREATE_ROLE = 2;
    static constexpr int TYPE_ENTER_GAME = 3;
    static constexpr int TYPE_LEVEL_UP = 4;
    static constexpr int TYPE_EXIT_GAME = 5;

    int dataType = 0;
    int serverId = 0;
    std::string serverName;
    std::string roleId;
    std::string roleName;
    int roleLevel = 0;
    int vip = 0;
    int balance = 0;
    int partyId = 0;
    std::string partyName = "无";
    int roleCreateTime = 0;
    int roleLevelUpTime = 0;

    // Compact JSON, one member per field in field order.
    std::string getJson() const;
};

// One payment order.
class OrlambPelluxVTOrderInfo {
public:
    std::string productId;
    std::string productName;
    std::string productDesc;
    int totalPrice = 0;
    int per_price = 0;
    int ratio = 0;
    int buyNum = 0;
    int remainCoinNum = 0;
    int serverId = 0;
    std::string serverName;
    std::string roleId;
    std::string roleName;
    int roleLevel = 0;
    std::string vip;
    std::string extension;
    std::string orderId;
    std::string partyName;
    std::int64_t time = 0;
    std::string callBackUrl;

    std::string getJson() const;
};

// A result record of the SDK; nothing in the game reads it.
class OrlambPelluxVTResult {
public:
    std::string result;
    std::string data;
};

// The typed ads description; the game writes its description by hand instead.
class OrlambPelluxInitAdsInfo {
public:
    std::vector<std::string> bannerIds;
    std::vector<std::string> rewardIds;
    std::string getJson() const;
};

class OrlambPelluxPack : public engine::Script {
public:
    static constexpr std::string_view SDKBridgeName = "OrlambPelluxPack";
    using Callback = engine::Event<const std::string&>;

    static inline Callback initCallback;
    static inline Callback loginCallback;
    static inline Callback logoutCallback;
    static inline Callback payCallback;
    static inline Callback exitCallback;
    static inline Callback rewardedAdLoadedCallback;
    static inline Callback rewardedAdLoadFailedCallback;
    static inline Callback rewardedAdOpenedCallback;
    static inline Callback rewardedAdClosedCallback;
    static inline Callback rewardedAdSucceedCallback;
    static inline Callback rewardedAdFailedCallback;

    // The one bridge; made on first use on an object kept across scene loads.
    static OrlambPelluxPack* Instance();
    static bool instanceExists() { return static_cast<bool>(_instance); }

    // --- calls into the SDK ---
    void init() {}
    void login();
    void logout();
    void submit(const std::string& roleInfo);
    void pay(const std::string& orderInfo);
    // Returns the order's id.
    std::string payWithId(const std::string& id);
    void exit();
    void initAds(const std::string& adsInfo);
    void showAd(const std::string& id);
    void hideAd(const std::string& id);
    void destroyAd(const std::string& id);
    void loadInterstitial(const std::string& id);

    // The order record payWithId sends for a product id.
    static OrlambPelluxVTOrderInfo MakeOrder(const std::string& id);
    // "TV" and six digits, never the same twice on one install.
    static std::string NextOrderId();

    // --- the product table ---
    static std::string GetProductName(std::string_view productId);
    static int GetPrice(std::string_view productId);
    static int GetRatio(std::string_view productId);

    // --- messages from the SDK ---
    void initResult(const std::string& msg);
    void loginResult(const std::string& msg);
    void logoutResult(const std::string& msg);
    void payResult(const std::string& msg);
    void exitResult(const std::string& msg);
    void onADRewardLoaded(const std::string& msg);
    void onADRewardFailedToLoad(const std::string& msg);
    void onADRewardOpened(const std::string& msg);
    void onADRewardClosed(const std::string& msg);
    void adRewardUserEarnedReward(const std::string& msg);
    void onADRewardFailedToShow(const std::string& msg);
    void onADInterstitialClosed(const std::string& msg);
    void onADInterstitialFailedToLoad(const std::string& msg);
    void onADInterstitialLeftApplication(const std::string& msg);
    void onADInterstitialOpened(const std::string& msg);
    void onADInterstitialLoaded(const std::string& msg);
    void onADInterstitialClicked(const std::string& msg);

    // Drops the bridge and every handler (tests: a new process).
    static void ResetForTests();

private:
    static inline engine::Ref<OrlambPelluxPack> _instance;
};

// The game's entry to the bridge's calls.
class VetriskAndroid {
public:
    static void Init();
    static void Login();
    static void Submit(const std::string& roleInfo);
    // Returns the order's id.
    static std::string Purchase(const std::string& productId);
    static void InitAds(const std::string& adsInfo);
    static void ShowVideoAd(const std::string& id);
    static void HideVideoAd(const std::string& id);
    // Interstitials are shown with the same SDK call as videos.
    static void ShowInterstitial(const std::string& id);
    static void Exit();
};

// The purchase entry of the real-money wrapper.
class Vetrisk {
public:
    // Returns the order's id.
    static std::string Purchase(const std::string& productId);
};
