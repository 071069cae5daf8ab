// The SDK bridge, its stand-in and the start-up driver: what the game sends, in
// which order, and what the SDK's replies do.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "engine/platform/Clocks.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/time/DateTimeUtils.h"
#include "services/online/ServerSettings.h"
#include "tests/economy/AdsFixture.h"
#include "services/game/ProgressionHooks.h"
#include "ui/PanelManager.h"

namespace {

class PublisherSdkTest : public AdsTest {
protected:
    // The permanent objects' driver, started.
    void CreateLoader() {
        engine::GameObject::Create("VetriskLoader")->AddComponent<VetriskLoader>();
        Step();
    }
};

TEST_F(PublisherSdkTest, TheStandInNeverAnswersInsideTheCallEvenWhenToldTo) {
    int replies = 0;
    auto token = OrlambPelluxPack::loginCallback.Subscribe([&](const std::string&) { ++replies; });
    OrlambPelluxPack::Instance();
    engine::PublisherSdk::ScriptNextReply("OBLogin", {engine::SdkReply::Kind::Success, 0});
    VetriskAndroid::Login();
    EXPECT_EQ(replies, 0) << "answered inside the call";
    Step();
    EXPECT_EQ(replies, 1);
    // n frames late means n frames.
    engine::PublisherSdk::ScriptNextReply("OBLogin", {engine::SdkReply::Kind::Success, 3});
    VetriskAndroid::Login();
    Step(2);
    EXPECT_EQ(replies, 1);
    Step();
    EXPECT_EQ(replies, 2);
    engine::PublisherSdk::ScriptNextReply("OBLogin", {engine::SdkReply::Kind::None});
    VetriskAndroid::Login();
    Step(5);
    EXPECT_EQ(replies, 2);
}

TEST_F(PublisherSdkTest, StartUpLogsInRegistersTheUnitsAndReportsTheRoleEachAfterItsReply) {
    CreateStore();
    CreateAds();
    CurrencyManager::SetCoins(340);
    engine::LogCapture log;
    // The idle prompt's check is the progression layer's; here it only counts.
    static int idleChecks = 0;
    idleChecks = 0;
    const auto idleHook = Tolvane::ProgressionHooks::checkIdleLoginToggleUI;
    Tolvane::ProgressionHooks::checkIdleLoginToggleUI = [](Tolvane::StateManagement::State) { ++idleChecks; };
    CreateLoader();
    EXPECT_TRUE(engine::PublisherSdk::calls().empty()) << "the loader sends nothing before the SDK starts";
    Drain();
    EXPECT_EQ(engine::PublisherSdk::callMethods(),
              (std::vector<std::string>{"OBLogin", "OBInitADs", "OBSubmitRoleInfo"}));
    EXPECT_TRUE(VetriskManager::isInitialized);
    EXPECT_TRUE(VetriskManager::isLoggedIn);
    EXPECT_EQ(idleChecks, 1) << "the idle prompt is checked once the SDK has started";
    Tolvane::ProgressionHooks::checkIdleLoginToggleUI = idleHook;
    const auto& calls = engine::PublisherSdk::calls();
    EXPECT_FALSE(calls[0].uiThread);
    EXPECT_TRUE(calls[1].uiThread);
    std::string description = "{\"banner\":[{\"unitID\":\"bn-0\", \"type\":\"1\"}], "
                              "\"interstitial\":[{\"unitID\":\"is-0\", \"type\":\"1\"}], \"reward\":[";
    for (int i = 0; i < 17; ++i)
        description += (i ? "," : "") + std::string("{\"unitID\":\"rv-") + std::to_string(i) + "\", \"type\":\"2\"}";
    EXPECT_EQ(calls[1].argument, description + "]}");

    const int created = VetriskLoader::AccountCreatedSeconds();
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                 engine::Clocks::DeviceUtcNow().time_since_epoch())
                                 .count();
    EXPECT_NEAR(created, now, 2);
    EXPECT_EQ(calls[2].argument,
              "{\"dataType\":3,\"serverId\":1,\"serverName\":\"\",\"roleId\":\"1\",\"roleName\":\"\",\"roleLevel\":0,"
              "\"vip\":0,\"balance\":340,\"partyId\":0,\"partyName\":\"无\",\"roleCreateTime\":" +
                  std::to_string(created) + ",\"roleLevelUpTime\":0}");
    for (const auto& e : log.entries())
        EXPECT_EQ(e.message.find("local-session"), std::string::npos) << "the login body was logged: " << e.message;

    // A later launch keeps the account's creation date.
    const std::string stored = engine::PlayerPrefs::GetString(VetriskLoader::PREFS_ACCOUNT_CREATED_DATE_TIME);
    auto device = std::make_shared<engine::FakeDeviceClock>(engine::Clocks::DeviceUtcNow() + std::chrono::hours(50));
    engine::Clocks::SetDeviceClock(device);
    engine::GameObject::Find("OrlambPelluxPack")->SendMessage("loginResult", std::string("{\"result\":\"success\"}"));
    EXPECT_EQ(engine::PlayerPrefs::GetString(VetriskLoader::PREFS_ACCOUNT_CREATED_DATE_TIME), stored);
    EXPECT_EQ(VetriskLoader::AccountCreatedSeconds(), created);
    engine::Clocks::Reset();
}

TEST_F(PublisherSdkTest, FailedStartUpAndLoginRepliesSetNoFlagAndAreLogged) {
    CreateAds();
    engine::PublisherSdk::ScriptNextReply("init", {engine::SdkReply::Kind::Fail});
    engine::LogCapture log;
    CreateLoader();
    Drain();
    EXPECT_FALSE(VetriskManager::isInitialized);
    EXPECT_TRUE(engine::PublisherSdk::calls().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "VetriskLoader - Init failed"));

    engine::PublisherSdk::ScriptNextReply("OBLogin", {engine::SdkReply::Kind::Fail});
    engine::GameObject::Find("OrlambPelluxPack")->SendMessage("initResult", std::string("{\"result\":\"success\"}"));
    Drain();
    EXPECT_TRUE(VetriskManager::isInitialized);
    EXPECT_FALSE(VetriskManager::isLoggedIn);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "VetriskLoader - Login failed"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(VetriskLoader::PREFS_ACCOUNT_CREATED_DATE_TIME));
}

TEST_F(PublisherSdkTest, QuittingReachesTheSdkOncePerConfirmation) {
    CreateAds();
    CreateLoader();
    Drain();
    engine::PublisherSdk::ClearCalls();
    Tolvane::UI::PanelManager::gameQuitted.Raise();
    Tolvane::UI::PanelManager::gameQuitted.Raise();
    EXPECT_EQ(engine::PublisherSdk::callMethods(), (std::vector<std::string>{"OBExit", "OBExit"}));
}

TEST_F(PublisherSdkTest, AnOrderDescribesItsProductAndGetsAnIdNoOtherOrderOfTheInstallHas) {
    CreateStore();
    CurrencyManager::SetCoins(1234);
    auto device = std::make_shared<engine::FakeDeviceClock>(engine::UtcTime(std::chrono::seconds(1'700'000'000)));
    engine::Clocks::SetDeviceClock(device);
    struct Case {
        std::string id, name;
        int price, ratio;
    };
    for (const Case& c : {Case{"0443", "Cargo of Coins", 799, 90}, Case{"9999", "Testing Product", 99, 100}}) {
        const OrlambPelluxVTOrderInfo order = OrlambPelluxPack::MakeOrder(c.id);
        ASSERT_TRUE(std::regex_match(order.orderId, std::regex("TV[0-9]{6}"))) << order.orderId;
        EXPECT_EQ(order.getJson(),
                  "{\"productId\":\"" + c.id + "\",\"productName\":\"" + c.name + "\",\"productDesc\":\"" + c.name +
                      "\",\"totalPrice\":" + std::to_string(c.price) + ",\"per_price\":" + std::to_string(c.price) +
                      ",\"ratio\":" + std::to_string(c.ratio) +
                      ",\"buyNum\":1,\"remainCoinNum\":1234,\"serverId\":1,\"serverName\":\"Server Name\","
                      "\"roleId\":\"1\",\"roleName\":\"Role Name\",\"roleLevel\":1,\"vip\":\"0\","
                      "\"extension\":\"extension\",\"orderId\":\"" +
                      order.orderId +
                      "\",\"partyName\":\"\",\"time\":1700000000000,\"callBackUrl\":\"/v1/game/5/purchase\"}");
    }
    std::set<std::string> ids;
    for (int i = 0; i < 2000; ++i) ids.insert(OrlambPelluxPack::NextOrderId());
    EXPECT_EQ(ids.size(), 2000u);
    // Texts from outside stay one JSON string each.
    Tolvane::ServerSettings::current().domain = "https://api.example.test/\"x";
    const nlohmann::json parsed = nlohmann::json::parse(OrlambPelluxPack::MakeOrder("0441\"}").getJson());
    EXPECT_EQ(parsed["productId"], "0441\"}");
    EXPECT_EQ(parsed["callBackUrl"], "https://api.example.test/\"x/v1/game/5/purchase");
    Tolvane::ServerSettings::current().domain = "https://api.example.test/";
    EXPECT_EQ(OrlambPelluxPack::MakeOrder("0441").callBackUrl, "https://api.example.test/v1/game/5/purchase");
    Tolvane::ServerSettings::current().domain = "";
    engine::Clocks::Reset();
}

TEST_F(PublisherSdkTest, ARoleWithNothingSetStillCarriesEveryMember) {
    OrlambPelluxVTRoleInfo role;
    role.dataType = OrlambPelluxVTRoleInfo::TYPE_LEVEL_UP;
    EXPECT_EQ(role.getJson(),
              "{\"dataType\":4,\"serverId\":0,\"serverName\":\"\",\"roleId\":\"\",\"roleName\":\"\",\"roleLevel\":0,"
              "\"vip\":0,\"balance\":0,\"partyId\":0,\"partyName\":\"无\",\"roleCreateTime\":0,\"roleLevelUpTime\":0}");
}

} // namespace
