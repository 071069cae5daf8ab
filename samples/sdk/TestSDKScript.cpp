/*
 * Drives the publisher SDK's bridge by hand from a test scene. Start initialises the bridge and
 * subscribes a logging handler to each callback in its table; the button methods then send
 * requests built from fixed records and from TestSDKSettings. Answers come back through those
 * handlers, which turn them into a log line with AnswerLine. The subscriptions live in answers_
 * until OnDestroy clears it.
 */
#include "samples/sdk/TestSDKScript.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"
#include "samples/sdk/TestSDKSettings.h"

ENGINE_REGISTER_TYPE(TestSDKScript, "TestSDKScript", engine::Script, ENGINE_METHOD(Login), ENGINE_METHOD(Logout),
                     ENGINE_METHOD(Submit), ENGINE_METHOD(Pay), ENGINE_METHOD(Exit), ENGINE_METHOD(InitAd),
                     ENGINE_METHOD(ShowAd), ENGINE_METHOD(HideAd))
ENGINE_REGISTER_TYPE(TestSDKSettings, "TestSDKSettings", engine::DataAsset)

namespace {
// Asked for at each use and not stored, so a button press works with the settings current at that
// moment.
const TestSDKSettings& Settings() { return Tolvane::ScriptableObjectSingleton<TestSDKSettings>::current(); }
OrlambPelluxPack& Bridge() { return *OrlambPelluxPack::Instance(); }
// Fields of an answer that carry the account's session.
constexpr std::string_view SECRET_FIELDS[] = {"token", "session", "sessionId", "accessToken"};
} // namespace

void TestSDKScript::Start() {
    Bridge().init();
    // One logging handler per answer callback, in this order; released when the scene goes,
    // so a scene opened again logs each answer once.
    const std::pair<std::string_view, OrlambPelluxPack::Callback*> callbacks[] = {
        {"initCallback", &OrlambPelluxPack::initCallback},
        {"loginCallback", &OrlambPelluxPack::loginCallback},
        {"logoutCallback", &OrlambPelluxPack::logoutCallback},
        {"payCallback", &OrlambPelluxPack::payCallback},
        {"exitCallback", &OrlambPelluxPack::exitCallback},
        {"rewardedAdLoadedCallback", &OrlambPelluxPack::rewardedAdLoadedCallback},
        {"rewardedAdClosedCallback", &OrlambPelluxPack::rewardedAdClosedCallback},
        {"rewardedAdSucceedCallback", &OrlambPelluxPack::rewardedAdSucceedCallback},
        {"rewardedAdFailedCallback", &OrlambPelluxPack::rewardedAdFailedCallback},
    };
    // Each handler owns a copy of its callback's name, so it does not depend on the local table,
    // which is gone once Start returns.
    for (const auto& [name, callback] : callbacks) {
        answers_.Add(callback->Subscribe(
            [name = std::string(name)](const std::string& message) { engine::Log::Error(AnswerLine(name, message)); }));
    }
}

std::string TestSDKScript::AnswerLine(std::string_view callback, const std::string& message) {
    std::string shown = message;
    if (callback == "loginCallback") {
        // The false argument makes a failed parse return a discarded value, for which is_object()
        // is false, and not throw inside the SDK's callback.
        nlohmann::json answer = nlohmann::json::parse(message, nullptr, false);
        if (answer.is_object()) {
            for (std::string_view field : SECRET_FIELDS) {
                // Replaces a field that is present and adds none: {"token":"abc","uid":7} is
                // logged as {"token":"(hidden)","uid":7}.
                if (auto it = answer.find(field); it != answer.end()) *it = "(hidden)";
            }
            // The text is written anew from the parsed object, so key order and spacing can differ
            // from what the SDK sent.
            shown = answer.dump();
        }
    }
    return "OrlambPelluxPack." + std::string(callback) + ": " + shown;
}

void TestSDKScript::Login() { Bridge().login(); }
void TestSDKScript::Logout() { Bridge().logout(); }
void TestSDKScript::Submit() { Bridge().submit(TestRole().getJson()); }
void TestSDKScript::Pay() { Bridge().pay(TestOrder(Settings().callBackUrl).getJson()); }
void TestSDKScript::Exit() { Bridge().exit(); }
// Sends all configured ids; with none configured the request is still made, with an empty "reward"
// array.
void TestSDKScript::InitAd() { Bridge().initAds(AdsJson(Settings().rewardedAdUnitIds)); }

void TestSDKScript::ShowAd() {
    const std::string unit = FirstRewardUnit();
    // FirstRewardUnit has already logged the missing configuration, so leaving quietly is enough.
    if (unit.empty()) return;
    Bridge().showAd(unit);
    // Sent after the show request and for this one unit, not for the whole configured list as in
    // InitAd.
    Bridge().initAds(AdsJson({unit}));
}

void TestSDKScript::HideAd() {
    const std::string unit = FirstRewardUnit();
    if (!unit.empty()) Bridge().hideAd(unit);
}

// Returns a copy of the id. An id configured as an empty string looks to the callers like no id,
// but is not logged.
std::string TestSDKScript::FirstRewardUnit() {
    const auto& ids = Settings().rewardedAdUnitIds;
    if (ids.empty()) {
        engine::Log::Error("TestSDKScript: no rewarded ad-unit id is configured (TestSDKSettings).");
        return {};
    }
    return ids.front();
}

// Server 6, "888" and role id "15" also stand in TestOrder, so both records point to the same
// role; change them together.
OrlambPelluxVTRoleInfo TestSDKScript::TestRole() {
    OrlambPelluxVTRoleInfo role;
    role.balance = 0;
    role.dataType = OrlambPelluxVTRoleInfo::TYPE_CREATE_ROLE;
    role.partyId = 0;
    role.partyName = "测试";
    role.roleCreateTime = 1234567890;
    role.roleLevelUpTime = 1234567890;
    role.serverId = 6;
    role.serverName = "888";
    role.roleId = "15";
    role.roleName = "测试";
    role.roleLevel = 20;
    role.vip = 999;
    return role;
}

// Only the callback address varies. The order id is fixed, so each press of Pay sends the same
// one, and totalPrice has to stay in step with per_price times buyNum (1 x 1 = 1).
OrlambPelluxVTOrderInfo TestSDKScript::TestOrder(const std::string& callBackUrl) {
    OrlambPelluxVTOrderInfo order;
    order.extension = "extension";
    order.callBackUrl = callBackUrl;
    order.orderId = "0429";
    order.productDesc = "测试";
    order.partyName = "测试";
    order.per_price = 1;
    order.ratio = 1;
    order.buyNum = 1;
    order.remainCoinNum = 99999;
    order.productName = "测试";
    order.productId = "666";
    order.time = 1234567890;
    order.serverId = 6;
    order.serverName = "888";
    order.roleId = "15";
    order.roleName = "Orlamb";
    order.roleLevel = 999;
    order.totalPrice = 1;
    // Text here, while the role record holds its vip as a number.
    order.vip = "99";
    return order;
}

std::string TestSDKScript::AdsJson(const std::vector<std::string>& rewardUnitIds) {
    // Ordered JSON keeps the insertion order, so "unitID" comes before "type"; plain
    // nlohmann::json would sort them. Starting from an explicit array makes an empty id list come
    // out as [] and not null.
    nlohmann::ordered_json reward = nlohmann::ordered_json::array();
    for (const std::string& id : rewardUnitIds) reward.push_back({{"unitID", id}, {"type", "2"}});
    return nlohmann::ordered_json{{"banner", nlohmann::ordered_json::array()}, {"reward", reward}}.dump();
}
