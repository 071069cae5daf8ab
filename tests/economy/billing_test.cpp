// Real-money purchases through the SDK stand-in: the double-tap guard, the
// outcomes of pay replies, the time-out, and the local price texts.
#include <gtest/gtest.h>

#include "services/loading/LoadingManager.h"
#include "services/localization/LocalizeUtils.h"
#include "tests/economy/AdsFixture.h"

namespace {

using Tolvane::BillingManager;
using Kind = engine::SdkReply::Kind;

// Extends the ads fixture with a loader object, a counter of overlay hides and one list of
// purchase outcomes. Both callbacks of Buy append to that list, so a single comparison shows which
// callback ran, how often and in what order.
class BillingTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        engine::GameObject::Create("VetriskLoader")->AddComponent<VetriskLoader>();
        Drain();
        // Subscribed after Drain, so a hide raised while the loader starts is not counted.
        hidden = Tolvane::UI::LoadingManager::onLoadingHidden.Subscribe([this] { ++hides; });
        RunFor(3); // clear of the guard's first window
    }
    void TearDown() override {
        // The handler captures this fixture, so it is released before the base tear-down can raise
        // another hide.
        hidden.Release();
        AdsTest::TearDown();
    }
    void Buy(const std::string& product = "0442") {
        BillingManager::Purchase(product, [this] { outcomes.push_back("succeeded"); },
                                 [this] { outcomes.push_back("failed"); });
    }
    std::vector<std::string> outcomes;
    int hides = 0;
    engine::EventToken hidden;
};

TEST_F(BillingTest, TheGuardRefusesARequestWithinTwoSecondsAndSaysWhy) {
    // Kind::None scripts a request that gets no answer, so the purchase stays open until the test
    // ends it by hand.
    engine::PublisherSdk::ScriptNextReply("OBPay", {Kind::None});
    Buy();
    EXPECT_TRUE(BillingManager::isPurchasing());
    // Failing the purchase directly clears the flag, so the next Buy can only be refused by the
    // time guard and not by an open purchase.
    BillingManager::OnPurchaseFailed();
    RunFor(1.0);
    engine::LogCapture log;
    Buy();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failed", "failed"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "BillingManager:CheckCanBuy - Transaction requests are too close in between! This can be "
                             "caused by double clicking a buy button, or hack."));
    EXPECT_FALSE(BillingManager::isPurchasing()) << "a refusal leaves the flag alone";
    // The boundary: 1.98 s after the refused one is still too close, 2.02 s is not.
    RunFor(1.98, 0.01);
    // The refused Buy came 1.0 s after the first, so this is 2.98 s after the first one. A window
    // that ran from the first request would be over by now; the refused attempt has started it
    // again.
    EXPECT_FALSE(BillingManager::CheckCanBuy());
    RunFor(2.02, 0.01);
    // The 2.02 s are counted from the check just above, which is enough even if that check starts
    // the window again as the refused Buy did.
    EXPECT_TRUE(BillingManager::CheckCanBuy());
}

TEST_F(BillingTest, APayReplySucceedsOnlyWhenItSaysSoForTheOpenOrder) {
    struct Case {
        const char* what;
        engine::SdkReply reply;
        const char* outcome;
    };
    // The last two rows carry Kind::Success but replace the reply text, one with nothing and one
    // with a result that names no order. Both must fail, so the word success alone does not
    // complete a purchase.
    const Case cases[] = {
        {"success", {Kind::Success}, "succeeded"},
        {"fail", {Kind::Fail}, "failed"},
        {"malformed", {Kind::Malformed}, "failed"},
        {"empty", {Kind::Success, 1, std::nullopt, std::string()}, "failed"},
        {"success without an order", {Kind::Success, 1, std::nullopt, std::string("{\"result\":\"success\"}")}, "failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        outcomes.clear();
        engine::PublisherSdk::ScriptNextReply("OBPay", c.reply);
        Buy();
        EXPECT_TRUE(BillingManager::isPurchasing());
        // The scripted reply is not delivered inside Purchase. Until Drain runs, the purchase is
        // open and neither callback has been called.
        EXPECT_TRUE(outcomes.empty());
        Drain();
        EXPECT_EQ(outcomes, std::vector<std::string>{c.outcome});
        EXPECT_FALSE(BillingManager::isPurchasing());
        // Waits past the two-second guard. Without this the next row's Buy would be refused and
        // record "failed" without reaching its scripted reply.
        RunFor(2.5);
    }
}

TEST_F(BillingTest, AReplyForAnotherOrderIsIgnoredAndDuplicatesRunNothing) {
    // The third field sets the order id in the reply, so a success arrives that names TV000001 and
    // not the order that is open.
    engine::PublisherSdk::ScriptNextReply("OBPay", {Kind::Success, 1, std::string("TV000001")});
    Buy();
    const std::string order = BillingManager::pendingOrderId();
    ASSERT_FALSE(order.empty());
    engine::LogCapture log;
    Drain();
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(BillingManager::isPurchasing());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Reply for unknown order TV000001 ignored"));
    // A second purchase while this one is open is refused at once.
    RunFor(2.5);
    // The 2.5 s wait takes the time guard out of play, so this refusal comes from the purchase
    // that is still open.
    Buy("0443");
    EXPECT_EQ(outcomes, std::vector<std::string>{"failed"});
    const std::string reply = "{\"result\":\"success\",\"orderId\":\"" + order + "\"}";
    auto* bridge = engine::GameObject::Find("OrlambPelluxPack");
    bridge->SendMessage("payResult", reply);
    // The first copy closes the order, so the second must add neither another success nor a
    // failure.
    bridge->SendMessage("payResult", reply);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failed", "succeeded"}));
}

TEST_F(BillingTest, NoReplyWithinTheTimeOutFailsThePurchaseAndALaterReplyIsIgnored) {
    engine::PublisherSdk::ScriptNextReply("OBPay", {Kind::None});
    // Taken before Buy, so the comparison below counts only hides that this purchase causes.
    const int hidesBefore = hides;
    Buy();
    // The id is read while the purchase is open. The late reply below therefore names the right
    // order, and it can only be ignored because that order is closed.
    const std::string order = BillingManager::pendingOrderId();
    // The two waits bracket the limit: still open one second before PURCHASE_TIMEOUT, failed by
    // one second after it.
    RunFor(BillingManager::PURCHASE_TIMEOUT - 1);
    EXPECT_TRUE(outcomes.empty());
    RunFor(2);
    EXPECT_EQ(outcomes, std::vector<std::string>{"failed"});
    EXPECT_FALSE(BillingManager::isPurchasing());
    EXPECT_GT(hides, hidesBefore) << "the loading overlay goes away";
    engine::GameObject::Find("OrlambPelluxPack")
        ->SendMessage("payResult", "{\"result\":\"success\",\"orderId\":\"" + order + "\"}");
    EXPECT_EQ(outcomes, std::vector<std::string>{"failed"});
}

TEST_F(BillingTest, DollarPricesBecomeThePricePointsOfTheChineseLanguages) {
    struct Case {
        float usd;
        int cny;
        float twd;
    };
    // The CNY prices are steps and not one fixed rate: 0.99 gives 6, but 9.99 gives 68 where ten
    // times 6 would be 60. The TWD prices here are 30 for each dollar rounded up, so 4.99 gives 5
    // * 30 = 150.
    for (const Case& c : {Case{9.99f, 68, 300}, Case{0.99f, 6, 30}, Case{4.99f, 30, 150}, Case{19.99f, 128, 600},
                          Case{59.99f, 388, 1800}}) {
        SCOPED_TRACE(c.usd);
        EXPECT_EQ(BillingManager::USDToCNY(c.usd), c.cny);
        EXPECT_EQ(BillingManager::USDToTWD(c.usd), c.twd);
    }
    using Tolvane::Language;
    struct Text {
        Language language;
        const char* text;
    };
    for (const Text& t : {Text{Language::English, "USD $1.99"}, Text{Language::ChineseTraditional, "TWD $60"},
                          Text{Language::ChineseSimplified, "CNY $12"}})
        EXPECT_EQ(BillingManager::USDToLocalizedCurrencyString(1.99f, t.language), t.text);
    EXPECT_EQ(BillingManager::USDToLocalizedCurrencyString(1.99f), "USD $1.99") << "the game's language";
    EXPECT_EQ(BillingManager::USDToLocalizedCurrency(9.99f, Language::ChineseSimplified), 68.0f);
    // Given a text, the function keeps it and puts the currency code in front. Given a number, it
    // writes two decimals, so 4.5 reads $4.50.
    EXPECT_EQ(BillingManager::PriceToPriceString("USD", "$4.99"), "USD $4.99");
    EXPECT_EQ(BillingManager::PriceToPriceString("USD", 4.5), "USD $4.50");
}

} // namespace
