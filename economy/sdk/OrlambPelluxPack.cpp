/*
 * Turns the game's requests into named calls on the publisher SDK, and the SDK's text replies into
 * static events. A request enters through VetriskAndroid or Vetrisk, passes through Instance(),
 * which builds the scene object when there is none, and leaves through PublisherSdk. The reply
 * arrives separately, as a message to one of the component's reply methods, so no request returns
 * its outcome. A purchase first goes through MakeOrder, which combines the product table, the coin
 * balance, a stored order counter and the server settings into one JSON record. The events are
 * static, so subscriptions outlast a single bridge object.
 */
#include "economy/sdk/OrlambPelluxPack.h"

#include <random>

#include <nlohmann/json.hpp>

#include "economy/CurrencyManager.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/PublisherSdk.h"
#include "services/online/ServerSettings.h"

// Replies are addressed by method name, so a reply method has to be listed here under the very
// name the SDK sends. Renaming one on this side alone would cut off its reply.
ENGINE_REGISTER_TYPE(OrlambPelluxPack, "OrlambPelluxPack", engine::Script, ENGINE_METHOD(initResult),
                     ENGINE_METHOD(loginResult), ENGINE_METHOD(logoutResult), ENGINE_METHOD(payResult),
                     ENGINE_METHOD(exitResult), ENGINE_METHOD(onADRewardLoaded), ENGINE_METHOD(onADRewardFailedToLoad),
                     ENGINE_METHOD(onADRewardOpened), ENGINE_METHOD(onADRewardClosed),
                     ENGINE_METHOD(adRewardUserEarnedReward), ENGINE_METHOD(onADRewardFailedToShow),
                     ENGINE_METHOD(onADInterstitialClosed), ENGINE_METHOD(onADInterstitialFailedToLoad),
                     ENGINE_METHOD(onADInterstitialLeftApplication), ENGINE_METHOD(onADInterstitialOpened),
                     ENGINE_METHOD(onADInterstitialLoaded), ENGINE_METHOD(onADInterstitialClicked))

using json = nlohmann::ordered_json;

namespace {

// The views point at string literals, so they stay valid for the whole run.
struct Product {
    std::string_view id;
    std::string_view name;
    // In hundredths of the currency unit: the test store dialog shows 399 as 3.99.
    int price;
    int ratio;
};

constexpr Product PRODUCTS[] = {
    {"0441", "Handful of Coins", 99, 60},   {"0442", "Bag of Coins", 399, 65},
    {"0443", "Cargo of Coins", 799, 90},    {"0444", "Large Cargo of Coins", 1499, 100},
    {"0445", "Cloud of Coins", 2799, 110},  {"0452", "Character", 399, 1},
};
constexpr Product OTHER_PRODUCT = {"", "Testing Product", 99, 100};

// An unknown or empty id is not an error: the search falls through to OTHER_PRODUCT. "0443" gives
// price 799 and ratio 90, while "9999" gives 99 and 100. The reference is to static data, so
// callers may keep it.
const Product& Find(std::string_view id) {
    for (const Product& p : PRODUCTS)
        if (p.id == id) return p;
    return OTHER_PRODUCT;
}

// Order ids walk a fixed permutation of the six-digit numbers from a start drawn
// once per install, so no install sends the same order id twice.
constexpr std::string_view PREFS_ORDER_ID_START = "OrderIdStart";
constexpr std::string_view PREFS_ORDER_ID_COUNT = "OrderIdCount";
// A remainder by this span lies between 0 and 999998, so it fits into six digits.
constexpr int ORDER_ID_SPAN = 999999;
constexpr std::int64_t ORDER_ID_STEP = 7919; // prime, shares no factor with the span

std::string UnitLog(std::string_view call, const std::string& arg) { return engine::Format("OrlambPellux:{0}({1})", call, arg); }

// The shared path of replies whose full text may go to the log. loginResult stays off this path
// for that reason.
void Raise(std::string_view prefix, const OrlambPelluxPack::Callback& callback, const std::string& msg) {
    // The message is passed as an argument and not as the format itself, because JSON text
    // contains braces that would be read as placeholders.
    engine::Log::Info("{0}{1}", prefix, msg);
    if (callback.HasSubscribers()) callback.Raise(msg);
}

} // namespace

// ordered_json keeps members in the order of assignment; the library's default type would sort
// them by key.
std::string OrlambPelluxVTRoleInfo::getJson() const {
    json j;
    j["dataType"] = dataType;
    j["serverId"] = serverId;
    j["serverName"] = serverName;
    j["roleId"] = roleId;
    j["roleName"] = roleName;
    j["roleLevel"] = roleLevel;
    j["vip"] = vip;
    j["balance"] = balance;
    j["partyId"] = partyId;
    j["partyName"] = partyName;
    j["roleCreateTime"] = roleCreateTime;
    j["roleLevelUpTime"] = roleLevelUpTime;
    // An indent of -1 gives one line without spaces, and false leaves non-ASCII text such as the
    // default partyName as UTF-8. The replace handler turns invalid UTF-8 into the replacement
    // character, where the default handler would throw.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Built like the role's JSON. The keys equal the field names letter for letter, including the
// underscore in per_price.
std::string OrlambPelluxVTOrderInfo::getJson() const {
    json j;
    j["productId"] = productId;
    j["productName"] = productName;
    j["productDesc"] = productDesc;
    j["totalPrice"] = totalPrice;
    j["per_price"] = per_price;
    j["ratio"] = ratio;
    j["buyNum"] = buyNum;
    j["remainCoinNum"] = remainCoinNum;
    j["serverId"] = serverId;
    j["serverName"] = serverName;
    j["roleId"] = roleId;
    j["roleName"] = roleName;
    j["roleLevel"] = roleLevel;
    j["vip"] = vip;
    j["extension"] = extension;
    j["orderId"] = orderId;
    j["partyName"] = partyName;
    j["time"] = time;
    j["callBackUrl"] = callBackUrl;
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string OrlambPelluxInitAdsInfo::getJson() const {
    json j;
    j["bannerIds"] = bannerIds;
    j["rewardIds"] = rewardIds;
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A bridge that is already being destroyed counts as absent, so a call made during teardown gets a
// new one and not a dying one.
OrlambPelluxPack* OrlambPelluxPack::Instance() {
    if (OrlambPelluxPack* live = _instance.Get(); live && !live->isBeingDestroyed()) return live;
    // The object's name is the address of the SDK's messages, so it has to be SDKBridgeName.
    engine::GameObject* go = engine::GameObject::Create(std::string(SDKBridgeName));
    _instance = go->AddComponent<OrlambPelluxPack>();
    engine::DontDestroyOnLoad(go);
    // Reported last, when the component exists and _instance is set, so whatever this call sets
    // off finds a finished bridge.
    engine::PublisherSdk::BridgeCreated();
    return _instance.Get();
}

void OrlambPelluxPack::login() {
    engine::Log::Info("OrlambPellux:login()");
    // The SDK method is chosen by text, so the compiler does not notice a misspelt name here or in
    // the calls below.
    engine::PublisherSdk::Call("OBLogin");
}

void OrlambPelluxPack::logout() {
    engine::Log::Info("OrlambPellux:logout()");
    engine::PublisherSdk::Call("OBLogout");
}

void OrlambPelluxPack::submit(const std::string& roleInfo) {
    engine::Log::Info("{0}", UnitLog("submit", roleInfo));
    engine::PublisherSdk::Call("OBSubmitRoleInfo", roleInfo);
}

void OrlambPelluxPack::pay(const std::string& orderInfo) {
    engine::Log::Info("{0}", UnitLog("pay", orderInfo));
    engine::PublisherSdk::Call("OBPay", orderInfo);
}

// The returned id tells which order was sent, not that it was paid; the outcome comes through
// payResult.
std::string OrlambPelluxPack::payWithId(const std::string& id) {
    engine::Log::Info("{0}", UnitLog("pay", id));
    const OrlambPelluxVTOrderInfo order = MakeOrder(id);
    pay(order.getJson());
    return order.orderId;
}

void OrlambPelluxPack::exit() {
    engine::Log::Info("OrlambPellux:exit()");
    engine::PublisherSdk::Call("OBExit");
}

void OrlambPelluxPack::initAds(const std::string& adsInfo) {
    engine::Log::Info("{0}", UnitLog("initAds", adsInfo));
    // The ad calls go through RunOnUiThread, while the account and payment calls use plain Call.
    engine::PublisherSdk::RunOnUiThread("OBInitADs", adsInfo);
}

void OrlambPelluxPack::showAd(const std::string& id) {
    engine::Log::Info("{0}", UnitLog("showAd", id));
    engine::PublisherSdk::RunOnUiThread("OBADShow", id);
}

void OrlambPelluxPack::hideAd(const std::string& id) {
    engine::Log::Info("{0}", UnitLog("hideAd", id));
    engine::PublisherSdk::RunOnUiThread("OBADHide", id);
}

void OrlambPelluxPack::destroyAd(const std::string& id) {
    engine::Log::Info("{0}", UnitLog("destroyAd", id));
    engine::PublisherSdk::RunOnUiThread("OBADDestory", id);
}

void OrlambPelluxPack::loadInterstitial(const std::string& id) {
    engine::Log::Info("{0}", UnitLog("loadInterstitial", id));
    engine::PublisherSdk::RunOnUiThread("OBLoadInterstitial", id);
}

// Each call uses up an order id and changes the stored counter, so this is not a mere lookup. An
// unknown product keeps the id it was asked for but takes its name, price and ratio from
// OTHER_PRODUCT.
OrlambPelluxVTOrderInfo OrlambPelluxPack::MakeOrder(const std::string& id) {
    const Product& product = Find(id);
    OrlambPelluxVTOrderInfo order;
    order.productId = id;
    order.productName = std::string(product.name);
    order.productDesc = std::string(product.name);
    // The total equals the unit price because buyNum is fixed at 1 below.
    order.totalPrice = product.price;
    order.per_price = product.price;
    order.ratio = product.ratio;
    order.buyNum = 1;
    order.remainCoinNum = Tolvane::CurrencyManager::coinCount();
    order.serverId = 1;
    order.serverName = "Server Name";
    order.roleId = "1";
    order.roleName = "Role Name";
    order.roleLevel = 1;
    order.vip = "0";
    order.extension = "extension";
    order.orderId = NextOrderId();
    // Whole milliseconds since the clock's epoch, held in 64 bits because a present-day count does
    // not fit into 32.
    order.time = std::chrono::duration_cast<std::chrono::milliseconds>(
                     engine::Clocks::DeviceUtcNow().time_since_epoch())
                     .count();
    const Tolvane::ServerSettings& server = Tolvane::ServerSettings::current();
    // The address ends with "/" by its own rule; the path brings its own.
    std::string_view domain = server.domain;
    // The empty check comes first because back() on an empty view is undefined. With the domain
    // "host/" and the game id 7 the result is "host/v1/game/7/purchase".
    if (!domain.empty() && domain.back() == '/') domain.remove_suffix(1);
    order.callBackUrl = engine::Format("{0}/v1/game/{1}/purchase", domain, server.gameId);
    return order;
}

// The id is (start + count * step) modulo the span. With start 999000 and count 1 that is 1006919
// modulo 999999, which gives "TV006920".
std::string OrlambPelluxPack::NextOrderId() {
    // The key's presence is tested, not its value, because 0 is a valid start.
    if (!engine::PlayerPrefs::HasKey(PREFS_ORDER_ID_START)) {
        std::random_device device;
        engine::PlayerPrefs::SetInt(PREFS_ORDER_ID_START,
                                    std::uniform_int_distribution<int>(0, ORDER_ID_SPAN - 1)(device));
    }
    const std::int64_t start = engine::PlayerPrefs::GetInt(PREFS_ORDER_ID_START);
    const std::int64_t count = engine::PlayerPrefs::GetInt(PREFS_ORDER_ID_COUNT);
    // The counter is stored before the id is handed out, so an order that later fails still uses
    // up its number. The remainder keeps it below the span.
    engine::PlayerPrefs::SetInt(PREFS_ORDER_ID_COUNT, static_cast<int>((count + 1) % ORDER_ID_SPAN));
    // The product can reach about 7.9 billion, hence the 64-bit operands. Adding the span and
    // taking the remainder again brings a negative stored value back into range.
    const std::int64_t number = ((start + count * ORDER_ID_STEP) % ORDER_ID_SPAN + ORDER_ID_SPAN) % ORDER_ID_SPAN;
    return engine::Format("TV{0:D6}", number);
}

std::string OrlambPelluxPack::GetProductName(std::string_view productId) { return std::string(Find(productId).name); }
int OrlambPelluxPack::GetPrice(std::string_view productId) { return Find(productId).price; }
int OrlambPelluxPack::GetRatio(std::string_view productId) { return Find(productId).ratio; }

void OrlambPelluxPack::initResult(const std::string& msg) { Raise("OrlambPellux:initResult() ", initCallback, msg); }

void OrlambPelluxPack::loginResult(const std::string& msg) {
    // The login reply carries the account's session: it is never written to the log.
    engine::Log::Info("OrlambPellux:loginResult() ({0} characters)", msg.size());
    if (loginCallback.HasSubscribers()) loginCallback.Raise(msg);
}

void OrlambPelluxPack::logoutResult(const std::string& msg) {
    Raise("OrlambPellux:logoutResult() ", logoutCallback, msg);
}
void OrlambPelluxPack::payResult(const std::string& msg) { Raise("OrlambPellux:payCallback() ", payCallback, msg); }
void OrlambPelluxPack::exitResult(const std::string& msg) { Raise("OrlambPellux:exitResult() ", exitCallback, msg); }
void OrlambPelluxPack::onADRewardLoaded(const std::string& msg) {
    Raise("OrlambPellux:onADRewardLoaded() ", rewardedAdLoadedCallback, msg);
}
void OrlambPelluxPack::onADRewardFailedToLoad(const std::string& msg) {
    Raise("OrlambPellux:onADRewardFailedToLoad() ", rewardedAdLoadFailedCallback, msg);
}
void OrlambPelluxPack::onADRewardOpened(const std::string& msg) {
    Raise("OrlambPellux:onADRewardOpened() ", rewardedAdOpenedCallback, msg);
}
// Closing has its own event and says nothing about a reward; that is reported by
// adRewardUserEarnedReward.
void OrlambPelluxPack::onADRewardClosed(const std::string& msg) {
    Raise("OrlambPellux:onADRewardClosed() ", rewardedAdClosedCallback, msg);
}
void OrlambPelluxPack::adRewardUserEarnedReward(const std::string& msg) {
    Raise("OrlambPellux:adRewardUserEarnedReward() ", rewardedAdSucceedCallback, msg);
}
void OrlambPelluxPack::onADRewardFailedToShow(const std::string& msg) {
    Raise("OrlambPellux:onADRewardFailedToShow() ", rewardedAdFailedCallback, msg);
}
// The message serves as the unit id for the next load, so closing one interstitial requests its
// successor. No event is raised.
void OrlambPelluxPack::onADInterstitialClosed(const std::string& msg) {
    engine::Log::Info("OrlambPellux:onADInterstitialClosed() {0}", msg);
    loadInterstitial(msg);
}
// Only logged: no event is raised and no new load starts from here.
void OrlambPelluxPack::onADInterstitialFailedToLoad(const std::string& msg) {
    engine::Log::Info("OrlambPellux:onADInterstitialFailedToLoad() {0}", msg);
}
void OrlambPelluxPack::onADInterstitialLeftApplication(const std::string& msg) {
    engine::Log::Info("OrlambPellux:onADInterstitialLeftApplication() {0}", msg);
}
void OrlambPelluxPack::onADInterstitialOpened(const std::string& msg) {
    engine::Log::Info("OrlambPellux:onADInterstitialOpened() {0}", msg);
}
void OrlambPelluxPack::onADInterstitialLoaded(const std::string& msg) {
    engine::Log::Info("OrlambPellux:onADInterstitialLoaded() {0}", msg);
}
void OrlambPelluxPack::onADInterstitialClicked(const std::string& msg) {
    engine::Log::Info("OrlambPellux:onADInterstitialClicked() {0}", msg);
}

// The events are static and do not go away with the bridge, so each one has to be cleared by name;
// a new callback belongs in this list too. The stored order counter is left alone.
void OrlambPelluxPack::ResetForTests() {
    _instance.Reset();
    for (Callback* c : {&initCallback, &loginCallback, &logoutCallback, &payCallback, &exitCallback,
                        &rewardedAdLoadedCallback, &rewardedAdLoadFailedCallback, &rewardedAdOpenedCallback,
                        &rewardedAdClosedCallback, &rewardedAdSucceedCallback, &rewardedAdFailedCallback})
        c->Clear();
}

// init() has an empty body; the effect lies in Instance(), which creates the bridge and announces
// it.
void VetriskAndroid::Init() { OrlambPelluxPack::Instance()->init(); }
void VetriskAndroid::Login() { OrlambPelluxPack::Instance()->login(); }
void VetriskAndroid::Submit(const std::string& roleInfo) { OrlambPelluxPack::Instance()->submit(roleInfo); }
std::string VetriskAndroid::Purchase(const std::string& productId) {
    return OrlambPelluxPack::Instance()->payWithId(productId);
}
void VetriskAndroid::InitAds(const std::string& adsInfo) { OrlambPelluxPack::Instance()->initAds(adsInfo); }
void VetriskAndroid::ShowVideoAd(const std::string& id) { OrlambPelluxPack::Instance()->showAd(id); }
void VetriskAndroid::HideVideoAd(const std::string& id) { OrlambPelluxPack::Instance()->hideAd(id); }
void VetriskAndroid::ShowInterstitial(const std::string& id) { OrlambPelluxPack::Instance()->showAd(id); }
void VetriskAndroid::Exit() { OrlambPelluxPack::Instance()->exit(); }

std::string Vetrisk::Purchase(const std::string& productId) { return VetriskAndroid::Purchase(productId); }
