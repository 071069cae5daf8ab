// The publisher SDK test as shipped in "SDKTest": the buttons' bridge calls, recorded by
// the SDK's stand-in, and one error-level log line per answer.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/sdk/OrlambPelluxPack.h"
#include "engine/core/Scene.h"
#include "engine/platform/PublisherSdk.h"
#include "samples/sdk/TestSDKScript.h"
#include "samples/sdk/TestSDKSettings.h"
#include "tests/samples/DemoFixture.h"

namespace {

using nlohmann::json;

class SdkTestSceneTest : public DemoSceneTest {
protected:
    void SetUp() override {
        DemoSceneTest::SetUp();
        OrlambPelluxPack::ResetForTests();
        engine::PublisherSdk::Reset();
        // Every answer of the SDK is an error-level line of the scene's own.
        ExpectErrorLog("OrlambPelluxPack.");
    }
    void TearDown() override {
        DemoSceneTest::TearDown();
        // Cleared again on the way out, because this state is static and would otherwise reach the
        // next test in the same process, whatever its fixture.
        OrlambPelluxPack::ResetForTests();
    }
    // Picks the error lines that start with the pack's prefix, in the order logged; other errors
    // are not counted. Clearing the log just before a click therefore leaves only the answers to
    // that click.
    std::vector<std::string> Answers() const {
        std::vector<std::string> out;
        for (const std::string& line : Lines(engine::LogLevel::Error)) {
            if (line.starts_with("OrlambPelluxPack.")) out.push_back(line);
        }
        return out;
    }
    // Reads the ids from the settings asset, so the expected values follow the asset and not a
    // list copied into the test.
    std::vector<std::string> UnitIds() const {
        return engine::Resources::Load<TestSDKSettings>("TestSDKSettings")->rewardedAdUnitIds;
    }
};

TEST_F(SdkTestSceneTest, EachButtonMakesItsBridgeCallWithItsExactText) {
    Open("SDKTest");
    // Calls made while the scene opened are dropped, so that index 0 below is the first click's
    // call.
    engine::PublisherSdk::ClearCalls();
    for (const char* button : {"Login", "Logout", "Submit", "Pay", "Exit", "InitAd", "ShowAd", "HideAd"}) {
        Click(std::string("Canvas/") + button + "Button/Face");
    }
    const auto& calls = engine::PublisherSdk::calls();
    // Eight clicks give nine calls: a second OBInitADs stands between OBADShow and OBADHide. The
    // assertion stops the test on a mismatch, which keeps the fixed indices 0 to 8 below in range.
    ASSERT_EQ(engine::PublisherSdk::callMethods(),
              (std::vector<std::string>{"OBLogin", "OBLogout", "OBSubmitRoleInfo", "OBPay", "OBExit", "OBInitADs",
                                        "OBADShow", "OBInitADs", "OBADHide"}));
    EXPECT_EQ(calls[0].argument, "");
    EXPECT_EQ(calls[1].argument, "");
    EXPECT_EQ(calls[4].argument, "");

    const json role = json::parse(calls[2].argument);
    // Both sides are parsed first, so key order and spacing do not matter but types do: serverId
    // is the number 6 while roleId is the string "15".
    EXPECT_EQ(role, json::parse(R"({"dataType": 2, "serverId": 6, "serverName": "888", "roleId": "15",
        "roleName": "测试", "roleLevel": 20, "vip": 999, "balance": 0, "partyId": 0, "partyName": "测试",
        "roleCreateTime": 1234567890, "roleLevelUpTime": 1234567890})"));
    // The same name as raw UTF-8, three bytes for each of its two characters, so this check does
    // not depend on how the compiler reads the literal above.
    EXPECT_EQ(role["roleName"].get<std::string>(), "\xE6\xB5\x8B\xE8\xAF\x95");

    const json order = json::parse(calls[3].argument);
    // The order has its own types and values: vip is the string "99" here but the number 999 in
    // the role, and roleName differs too.
    EXPECT_EQ(order, json::parse(R"({"productId": "666", "productName": "测试", "productDesc": "测试",
        "totalPrice": 1, "per_price": 1, "ratio": 1, "buyNum": 1, "remainCoinNum": 99999, "serverId": 6,
        "serverName": "888", "roleId": "15", "roleName": "Orlamb", "roleLevel": 999, "vip": "99",
        "extension": "extension", "orderId": "0429", "partyName": "测试", "time": 1234567890,
        "callBackUrl": "https://example.invalid/sdk-test/pay-callback"})"));

    const std::vector<std::string> ids = UnitIds();
    ASSERT_EQ(ids.size(), 10u);
    const json ads = json::parse(calls[5].argument);
    EXPECT_EQ(ads["banner"], json::array());
    // Must stop on a wrong size, since indexing a const json array past its end is undefined.
    ASSERT_EQ(ads["reward"].size(), 10u);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(ads["reward"][i], (json{{"unitID", ids[i]}, {"type", "2"}})) << i;
    }
    EXPECT_EQ(calls[6].argument, ids[0]);
    // The second OBInitADs lists just the first unit, the one shown and hidden, where the InitAd
    // button's call listed all ten.
    EXPECT_EQ(json::parse(calls[7].argument),
              (json{{"banner", json::array()}, {"reward", json::array({json{{"unitID", ids[0]}, {"type", "2"}}})}}));
    EXPECT_EQ(calls[8].argument, ids[0]);
    for (int i : {5, 6, 7, 8}) EXPECT_TRUE(calls[static_cast<std::size_t>(i)].uiThread) << i;
}

TEST_F(SdkTestSceneTest, EveryAnswerIsOneErrorLineNamingItsCallbackAndAgainAfterTheSceneReopens) {
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        log.Clear();
        if (opening == 0) {
            Open("SDKTest");
        } else {
            // The second pass loads the scene again in the running engine instead of calling Open,
            // so the pack's static state from the first pass is still there.
            ASSERT_NE(engine::SceneManager::LoadSceneNow("SDKTest"), nullptr);
            Step();
        }
        Step(2);
        // The bridge is made once per process; its start-up answer comes once.
        if (opening == 0) {
            ASSERT_EQ(Answers().size(), 1u);
            EXPECT_TRUE(Answers()[0].starts_with("OrlambPelluxPack.initCallback: ")) << Answers()[0];
        } else {
            EXPECT_TRUE(Answers().empty());
        }
        // An empty list means the button must stay silent: Submit and InitAd do reach the bridge,
        // but no answer line may follow.
        struct Case {
            const char* button;
            std::vector<std::string> callbacks; // the answers, in order
        };
        const Case cases[] = {{"Logout", {"logoutCallback"}},
                              {"Pay", {"payCallback"}},
                              {"Exit", {"exitCallback"}},
                              {"Submit", {}},
                              {"InitAd", {}}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            log.Clear();
            Click(std::string("Canvas/") + c.button + "Button/Face");
            // Checked before any further Step: an answer has to arrive in a later frame, not from
            // within the click.
            EXPECT_TRUE(Answers().empty()) << "an answer inside the call";
            Step(3);
            ASSERT_EQ(Answers().size(), c.callbacks.size());
            for (std::size_t i = 0; i < c.callbacks.size(); ++i) {
                EXPECT_TRUE(Answers()[i].starts_with("OrlambPelluxPack." + c.callbacks[i] + ": ")) << Answers()[i];
            }
        }
        log.Clear();
        Click("Canvas/PayButton/Face");
        Step(3);
        ASSERT_EQ(Answers().size(), 1u);
        EXPECT_NE(Answers()[0].find("\"0429\""), std::string::npos) << "the message follows the name: " << Answers()[0];

        // A video shown and watched to the end: the earned reward, then the close.
        log.Clear();
        Click("Canvas/ShowAdButton/Face");
        Step();
        // The frame stepped after the click comes first, so that there is a video to end; without
        // one the two answers below could not come.
        ASSERT_TRUE(engine::PublisherSdk::CompleteVideo());
        Step(3);
        ASSERT_EQ(Answers().size(), 2u);
        // The ad callbacks carry the bare unit id, not JSON, and the reward has to come before the
        // close.
        EXPECT_EQ(Answers()[0], "OrlambPelluxPack.rewardedAdSucceedCallback: " + UnitIds()[0]);
        EXPECT_EQ(Answers()[1], "OrlambPelluxPack.rewardedAdClosedCallback: " + UnitIds()[0]);
        log.Clear();
        Click("Canvas/ShowAdButton/Face");
        Step();
        ASSERT_TRUE(engine::PublisherSdk::FailVideo());
        Step(3);
        // A failed video gives one answer only, with neither a reward nor a close after it.
        ASSERT_EQ(Answers().size(), 1u);
        EXPECT_EQ(Answers()[0], "OrlambPelluxPack.rewardedAdFailedCallback: " + UnitIds()[0]);
    }
}

TEST_F(SdkTestSceneTest, TheLoginAnswerIsLoggedWithoutTheSessionToken) {
    Open("SDKTest");
    Step(2);
    log.Clear();
    Click("Canvas/LoginButton/Face");
    Step(3);
    ASSERT_EQ(Answers().size(), 1u);
    // A copy, because Answers() returns a temporary vector and a reference to its element would
    // dangle.
    const std::string line = Answers()[0];
    ASSERT_TRUE(line.starts_with("OrlambPelluxPack.loginCallback: ")) << line;
    // The first ": " ends the callback name, so skipping its two characters leaves the JSON whole,
    // even if the same pair occurs again inside it.
    const json answer = json::parse(line.substr(line.find(": ") + 2));
    EXPECT_EQ(answer["result"], "success");
    EXPECT_EQ(answer["token"], "(hidden)");
    // Looks through all the entries of whole, at any level, so the token must not slip out through
    // some other line either.
    for (const auto& e : whole.entries()) EXPECT_EQ(e.message.find("local-session"), std::string::npos) << e.message;
    // A text that is no JSON object is logged as it came.
    EXPECT_EQ(TestSDKScript::AnswerLine("loginCallback", "cancelled"), "OrlambPelluxPack.loginCallback: cancelled");
}

} // namespace
