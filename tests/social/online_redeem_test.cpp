// Redeem codes against the loopback server: grants, the device's used list, the
// server's refusals, hostile codes and rewards, and the hidden button's gesture.
#include <algorithm>
#include <array>

#include <gtest/gtest.h>

#include "services/prefs/PlayerPrefsX.h"
#include "tests/social/OnlineFixture.h"

using quillrun::testing::RedeemCode;

namespace {
// Sends typed codes through OnRedeemCodeConfirm to the loopback server and checks what the replies
// do to the balances, the device's list of used codes, the analytics events and the activity
// indicator. Rewards builds the reply's item list with type, amount and id all as text. The
// fixture stocks four codes covering single use, reuse, an empty list and unusable items, and
// Redeem runs one of them from confirmation to the last reply.
nlohmann::json Rewards(std::initializer_list<std::array<const char*, 3>> items) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [type, amount, id] : items) list.push_back({{"type", type}, {"amount", amount}, {"id", id}});
    return list;
}
} // namespace

class RedeemTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        CreateStore();
        coinsBefore = CurrencyManager::coinCount();
        gemsBefore = CurrencyManager::gemCount();
        // The second value tells whether the code is reusable. Only reusable codes that granted
        // something go on the device's list.
        server.AddRedeemCode("GOLD1", {Rewards({{"1", "100", "0"}, {"2", "5", "0"}}), false});
        server.AddRedeemCode("ALL", {Rewards({{"2", "50", "0"}}), true});
        server.AddRedeemCode("EMPTY", {nlohmann::json::array(), true});
        // Of the five items only the last can be granted: the others have an unknown type, an
        // amount of 0, a negative amount and an id without a record.
        server.AddRedeemCode("ODD", {Rewards({{"999", "5", "0"}, {"1", "0", "0"}, {"1", "-3", "0"}, {"7", "1", "4242"},
                                              {"1", "7", "0"}}), false});
    }
    // Clearing first ties LastDialogContent to this code alone, and shows when a code opened no
    // dialog at all.
    void Redeem(const std::string& code) {
        dialogs.clear();
        RedeemCodeManager::OnRedeemCodeConfirm(code);
        ASSERT_TRUE(Settle());
    }
    std::string LastDialogContent() const { return dialogs.empty() ? "<none>" : dialogs.back()->content; }
    // Counts everything sent so far, so after a second attempt an unchanged number means no new
    // event.
    int RedeemEvents() const {
        int n = 0;
        for (const auto& e : engine::AnalyticsService::sent()) n += e.name == "redeem_code";
        return n;
    }
    int coinsBefore = 0, gemsBefore = 0;
};

TEST_F(RedeemTest, ASingleUseCodeGrantsItsItemsOnceAndTheServerRefusesItsSecondUse) {
    Redeem("gold1");
    EXPECT_EQ(server.requests().back().target, "/redeem/gold1"); // as typed
    EXPECT_EQ(CurrencyManager::coinCount(), coinsBefore + 100);
    EXPECT_EQ(CurrencyManager::gemCount(), gemsBefore + 5);
    ASSERT_EQ(RedeemEvents(), 1);
    const auto& event = engine::AnalyticsService::sent().back();
    // The event carries the code in upper case, although the request path kept it as typed.
    EXPECT_EQ(std::get<std::string>(*event.params.Find("code")), "GOLD1");
    EXPECT_FALSE(engine::ActivityIndicator::isAnimating());
    // Not reusable: nothing kept on the device.
    EXPECT_TRUE(Tolvane::PlayerPrefsX::GetStringArray(RedeemCodeManager::PREFS_USED_CODES).empty());

    Redeem("GOLD1");
    EXPECT_EQ(CurrencyManager::coinCount(), coinsBefore + 100);
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back()->title, "Redeem Failed");
    EXPECT_EQ(LastDialogContent(), "Redeem code has already been used.");
    EXPECT_EQ(server.RedeemedCount("GOLD1"), 1);
    EXPECT_FALSE(engine::ActivityIndicator::isAnimating());
}

TEST_F(RedeemTest, AReusableCodeIsRefusedOnItsSecondUseOnThisDeviceEvenWhenTheServerGrantsIt) {
    Redeem("all");
    EXPECT_EQ(CurrencyManager::gemCount(), gemsBefore + 50);
    // Stored in upper case, so "all" and "ALL" count as the same code.
    EXPECT_EQ(Tolvane::PlayerPrefsX::GetStringArray(RedeemCodeManager::PREFS_USED_CODES), std::vector<std::string>{"ALL"});
    Redeem("ALL");
    // The second request does go out and the server grants it; the refusal happens on the device
    // once the reply is in.
    EXPECT_EQ(server.RedeemedCount("ALL"), 2);
    EXPECT_EQ(CurrencyManager::gemCount(), gemsBefore + 50);
    EXPECT_EQ(LastDialogContent(), "This code has already been redeemed on this device.");
    EXPECT_EQ(RedeemEvents(), 1);
}

TEST_F(RedeemTest, AnEmptyRewardListShowsNotFoundAndStoresNothing) {
    Redeem("EMPTY");
    EXPECT_EQ(LastDialogContent(), "No redeem code found.");
    // EMPTY is marked reusable too, but a reply that grants nothing does not use the code up.
    EXPECT_TRUE(Tolvane::PlayerPrefsX::GetStringArray(RedeemCodeManager::PREFS_USED_CODES).empty());
    EXPECT_EQ(RedeemEvents(), 0);
    // An unknown code: the server's own text.
    Redeem("NOPE");
    EXPECT_EQ(LastDialogContent(), "Invalid redeem code.");
}

TEST_F(RedeemTest, HostileCodesAreRefusedWithoutARequest) {
    // The code becomes part of the path, as in /redeem/gold1, so slashes, spaces, percent signs,
    // question marks and letters beyond ASCII are turned down before a request is built. The plain
    // letters in the list number thirteen, one over the limit.
    for (const std::string code : {"", "../players", "A B", "ABCDEFGHIJKLM", "CODE%2F", "ÄBC", "A?b=1"}) {
        Redeem(code);
        EXPECT_EQ(LastDialogContent(), "No redeem code found.") << code;
    }
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(engine::ActivityIndicator::isAnimating());
    Redeem("ABCDEFGHIJKL"); // twelve is the longest
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(RedeemTest, RewardsOfUnknownTypesAmountsOrRecordsAreSkippedAndTheRestGranted) {
    Redeem("ODD");
    // Bad items are skipped one by one, so the 7 coins behind them still arrive.
    EXPECT_EQ(CurrencyManager::coinCount(), coinsBefore + 7);
    EXPECT_TRUE(Logged("unknown item type 999"));
    EXPECT_TRUE(Logged("with amount 0 was skipped"));
    EXPECT_TRUE(Logged("with amount -3 was skipped"));
    EXPECT_TRUE(Logged("names no record with id 4242"));
    EXPECT_EQ(RedeemEvents(), 1);
}

TEST_F(RedeemTest, EachReplyKeepsTheCodeOfItsOwnRequest) {
    // Both requests are under way before either reply is read. A single shared "current code"
    // would report GOLD1 for both.
    RedeemCodeManager::OnRedeemCodeConfirm("all");
    RedeemCodeManager::OnRedeemCodeConfirm("gold1");
    ASSERT_TRUE(Settle());
    std::vector<std::string> codes;
    for (const auto& e : engine::AnalyticsService::sent()) {
        if (e.name == "redeem_code") codes.push_back(std::get<std::string>(*e.params.Find("code")));
    }
    // Sorted because the test does not depend on which reply arrives first.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string>{"ALL", "GOLD1"}));
    EXPECT_EQ(Tolvane::PlayerPrefsX::GetStringArray(RedeemCodeManager::PREFS_USED_CODES), std::vector<std::string>{"ALL"});
    EXPECT_FALSE(engine::ActivityIndicator::isAnimating());
}

TEST_F(RedeemTest, OfflineOrNoConnectionGrantsNothing) {
    server.Stop();
    Redeem("GOLD1");
    EXPECT_EQ(LastDialogContent(), "Please make sure you have Internet connection and try again later.");
    // In offline mode the attempt ends silently, while a failed connection shows a message.
    Tolvane::ServerSettings::current().offlineMode = true;
    Redeem("GOLD1");
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(CurrencyManager::coinCount(), coinsBefore);
    EXPECT_FALSE(engine::ActivityIndicator::isAnimating());
}

TEST_F(RedeemTest, ThreeQuickTapsOnTheHiddenButtonOpenTheDialog) {
    auto* button = Make<Tolvane::UI::RedeemCodeButton>("RedeemCodeButton");
    // The dialogs list is not cleared between the gestures, so the numbers below are running
    // totals.
    const auto inputDialogs = [this] {
        int n = 0;
        for (const auto& d : dialogs) n += d->format == Tolvane::UI::MessageFormat::Input;
        return n;
    };
    // 0.0, 0.6, 1.4: each tap within a second of the one before.
    RunFor(2.0);
    button->OnClick();
    RunFor(0.6);
    button->OnClick();
    RunFor(0.8);
    button->OnClick();
    // The third tap comes 1.4 s after the first and still counts, since only the gap to the
    // previous tap matters: 0.6 s and 0.8 s.
    EXPECT_EQ(inputDialogs(), 1);
    const auto& dialog = *dialogs.back();
    EXPECT_EQ(dialog.title, "Redeem");
    ASSERT_TRUE(dialog.inputValidationData);
    EXPECT_EQ(dialog.inputValidationData->characterLimit, 12);
    // 0.0, 1.2, 1.5: the second tap starts the count again.
    RunFor(2.0);
    button->OnClick();
    RunFor(1.2);
    button->OnClick();
    RunFor(0.3);
    button->OnClick();
    // The 1.2 s gap makes the second tap a new first one, so the last tap is only number two and
    // the total stays at 1.
    EXPECT_EQ(inputDialogs(), 1);
    // Once the button is not hidden a single tap is enough, which takes the total from 1 to 2.
    button->_isHidden = false;
    button->OnClick();
    EXPECT_EQ(inputDialogs(), 2);
}
