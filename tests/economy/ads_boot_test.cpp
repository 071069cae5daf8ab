// A scripted headless session on a fresh data folder: the game boots, starts the
// SDK stand-in and logs in; a coin offer is multiplied by a video; two money
// purchases are answered fail, then success.
#include <gtest/gtest.h>

#include "economy/ads/VideoAdMultiplierPanel.h"
#include "engine/core/Scene.h"
#include "tests/economy/AdsFixture.h"

namespace {

using Tolvane::BillingManager;

class AdsBootTest : public AdsTest {
protected:
    void Boot() {
        ASSERT_TRUE(engine::Engine::LoadFirstScene());
        for (int i = 0; i < 200; ++i) {
            Step();
            engine::Scene* active = engine::SceneManager::GetActiveScene();
            if (active && active->name == "Main" && !engine::SceneManager::GetSceneByName("Loader")) break;
        }
        Drain();
    }
    // The position of the first log line holding the text (-1 when none).
    static int LineOf(const engine::LogCapture& log, std::string_view text) {
        const auto& entries = log.entries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].message.find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(AdsBootTest, ASessionLogsInMultipliesACoinOfferAndPaysTwice) {
    engine::LogCapture log;
    Boot();
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name, "Main");
    EXPECT_EQ(engine::PublisherSdk::callMethods(),
              (std::vector<std::string>{"OBLogin", "OBInitADs", "OBSubmitRoleInfo"}));
    // Each call follows the reply it answers.
    EXPECT_LT(LineOf(log, "OrlambPellux:initResult()"), LineOf(log, "OrlambPellux:login()"));
    EXPECT_LT(LineOf(log, "OrlambPellux:initResult()"), LineOf(log, "OrlambPellux:initAds("));
    EXPECT_LT(LineOf(log, "OrlambPellux:loginResult()"), LineOf(log, "OrlambPellux:submit("));
    EXPECT_TRUE(VetriskManager::isLoggedIn);

    // The coin offer, its video completed through the stand-in.
    auto* panel = engine::FindObjectOfType<Tolvane::UI::VideoAdMultiplierPanel>(true);
    ASSERT_NE(panel, nullptr);
    const int before = CurrencyManager::coinCount();
    auto offer = std::make_shared<Tolvane::VideoAdMultiplier>();
    offer->coinAmount = 200;
    offer->adMultiplier = 3;
    offer->raiseIfBelowThreshold = true;
    offer->eventName = "game_end";
    offer->Show();
    ASSERT_TRUE(panel->isShown());
    ASSERT_TRUE(panel->_adMultiplyButton->activeSelf());
    panel->OnAdMultiplyClick();
    ASSERT_TRUE(engine::PublisherSdk::CompleteVideo());
    Drain();
    EXPECT_EQ(CurrencyManager::coinCount() - before, 600);
    EXPECT_FALSE(panel->isShown());

    // Two purchases, far enough apart for the guard: fail, then success, each once.
    std::vector<std::string> outcomes;
    RunFor(3);
    engine::PublisherSdk::ScriptNextReply("OBPay", {engine::SdkReply::Kind::Fail});
    BillingManager::Purchase("0441", [&] { outcomes.push_back("first succeeded"); },
                             [&] { outcomes.push_back("first failed"); });
    Drain();
    RunFor(2.5);
    BillingManager::Purchase("0442", [&] { outcomes.push_back("second succeeded"); },
                             [&] { outcomes.push_back("second failed"); });
    Drain();
    RunFor(BillingManager::PURCHASE_TIMEOUT + 1);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"first failed", "second succeeded"}));
}

} // namespace
