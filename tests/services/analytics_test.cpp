// What the analytics facade sends: names, parameters and their order, and the
// once-a-day launch event across processes.
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/time/DateTime.h"
#include "services/analytics/GameAnalytics.h"
#include "services/save/GameSave.h"
#include "tests/services/ServicesFixture.h"

namespace {

using engine::AnalyticsEvent;
using engine::AnalyticsService;
using engine::AnalyticsValue;
using Tolvane::AnalyticsItem;
using Tolvane::GameAnalytics;
using Tolvane::GameSave;

// "name(k=v,k=v)" with standard fields after a '|'.
std::string Describe(const AnalyticsEvent& e) {
    // Shared by the standard fields and the custom parameters. Entries keep their stored order, so
    // a change of parameter order fails a test just as a wrong value does.
    auto values = [](const engine::AnalyticsParams& p) {
        std::string out;
        for (const auto& entry : p.entries()) {
            if (!out.empty()) out += ",";
            out += entry.name + "=";
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    // The branch is chosen at compile time for the type held. Strings go in
                    // unquoted, bools are spelled out as true or false, and numbers are left to
                    // Format.
                    if constexpr (std::is_same_v<V, std::string>) {
                        out += v;
                    } else if constexpr (std::is_same_v<V, bool>) {
                        out += v ? "true" : "false";
                    } else {
                        out += engine::Format("{0}", v);
                    }
                },
                entry.value);
        }
        return out;
    };
    std::string text = e.name;
    if (e.standard) text += "|" + values(e.fields);
    // Depends on hasParams and not on the count, so an event with an empty parameter set reads
    // "share_sender_success()" while one without a set has no brackets at all.
    if (e.hasParams) text += "(" + values(e.params) + ")";
    return text;
}

// Adds a settable device clock and fixed balances to the services fixture, and compares sent
// events as text.
class AnalyticsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        fake = std::make_shared<engine::FakeDeviceClock>(Utc(2026, 3, 10, 9));
        engine::Clocks::SetDeviceClock(fake);
        // Comes after the base SetUp, which has made a new temporary data folder, so saves read
        // from here on cannot be an earlier test's.
        GameSave::ResetForTests();
        GameAnalytics::ResetForTests();
        // Coins answer 120 and any other type 7, so a balance taken from the wrong currency shows
        // up. Spending does not change these numbers.
        GameAnalytics::balanceProvider() = [](int type) { return type == GameAnalytics::ITEM_COIN ? 120 : 7; };
        AnalyticsService::ClearSent();
    }
    void TearDown() override {
        // The provider and the subscription are held by static state and would outlive the test,
        // so both are removed before the engine shuts down.
        GameAnalytics::balanceProvider() = nullptr;
        basicToken.Release();
        engine::Clocks::Reset();
        ServicesTest::TearDown();
    }
    static engine::UtcTime Utc(int y, int mo, int d, int h) {
        return Tolvane::DateTime(y, mo, d, h, 0, 0, Tolvane::DateTimeKind::Utc).ToUtcTime();
    }
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsService::sent()) out.push_back(Describe(e));
        return out;
    }
    // A new process on the same data folder.
    void Relaunch() {
        // Runs one frame before the in-memory state is dropped. The engine and the stored
        // preferences stay, so the next Init finds what the previous run saved.
        Step();
        GameSave::ResetForTests();
        GameAnalytics::ResetForTests();
        AnalyticsService::ClearSent();
    }
    // Answers the request for basic data with a newly built dictionary, which is moved into the
    // facade. The token is kept in a member so that TearDown can end the subscription.
    void WithBasicData() {
        basicToken = GameAnalytics::basicDictionaryRequred().Subscribe([] {
            engine::AnalyticsParams basic;
            basic.Add("levels", 3).Add("game_count", 9);
            GameAnalytics::SetBasicDataDict(std::move(basic));
        });
    }

    std::shared_ptr<engine::FakeDeviceClock> fake;
    engine::EventToken basicToken;
};

// The days parameter is the count before this launch is added: the first day sends 0 and stores 1,
// the next sends 1 and stores 2.
TEST_F(AnalyticsTest, LaunchIsSentOnTheFirstStartOfEachDay) {
    GameAnalytics::Init();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"launch(days=0)"}));
    EXPECT_EQ(GameSave::GetInt(GameAnalytics::GS_LAUNCHED_DAY_COUNT), 1);

    // From 09:00 to 14:00 UTC, still 10 March; the 24 hours added further down lead to 14:00 on 11
    // March.
    fake->Advance(std::chrono::hours(5));
    Relaunch();
    GameAnalytics::Init();
    EXPECT_TRUE(Sent().empty()) << "a second start on the same day";

    fake->Advance(std::chrono::hours(24));
    Relaunch();
    GameAnalytics::Init();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"launch(days=1)"}));
    EXPECT_EQ(GameSave::GetInt(GameAnalytics::GS_LAUNCHED_DAY_COUNT), 2);
}

TEST_F(AnalyticsTest, CustomEventsCarryTheirParametersInOrder) {
    GameAnalytics::Init();
    // Removes the launch event that Init has just sent, so the list below starts with the first
    // call under test.
    AnalyticsService::ClearSent();
    WithBasicData();
    // A spend or reward sends two events: a total with the amount alone, then one with the reason
    // joined to its name and the balance added. An empty reason still leaves the underscore, as in
    // "coin_rewarded_". None of these carry the basic data, although it is available; the last
    // three events do.
    GameAnalytics::SpendGems(5, "revive");
    GameAnalytics::SpendCoins(40, "revive");
    GameAnalytics::RewardCoins(10, "");
    GameAnalytics::AcquireCoins(100, true, 4);
    GameAnalytics::NotificationToggled(true);
    GameAnalytics::ClaimFirstPurchase();
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "gem_spent(amount=5)",
                          "gem_spent_revive(amount=5,balance=7)",
                          "coin_spent(amount=40)",
                          "coin_spent_revive(amount=40,balance=120,event=revive)",
                          "coin_rewarded(amount=10)",
                          "coin_rewarded_(amount=10,balance=120)",
                          "coin_acquired(levels=3,game_count=9,amount=100,balance=120,currency_type=premium,shop_id=4)",
                          "notification_toggled(levels=3,game_count=9,enabled=true)",
                          "first_purchase(levels=3,game_count=9,balance_coin=120,balance_gem=7)",
                      }));
}

TEST_F(AnalyticsTest, RewardTablesAndCurrencySpends) {
    GameAnalytics::Init();
    AnalyticsService::ClearSent();
    // Type 1 occurs twice and the later entry replaces the earlier, giving coins=25 and not 35.
    // Type 7 has no parameter of its own and is left out.
    const AnalyticsItem reward[] = {{1, 10}, {2, 3}, {1, 25}, {7, 1}};
    GameAnalytics::ClaimDailyLogin(4, reward, true);
    // An empty reward table adds neither coins nor gems, not even as zeros.
    GameAnalytics::ClaimAchievement("Runner", {}, false);
    GameAnalytics::SpendCurrency({2, 6}, "lootbox_buy");
    // Type 5 is neither coins nor gems, so this spend sends nothing; the two gem events come from
    // the call before.
    GameAnalytics::SpendCurrency({5, 6}, "lootbox_buy");
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "daily_login(coins=25,gems=3,double=true,day=4)",
                          "achievement(double=false,name=Runner)",
                          "gem_spent(amount=6)",
                          "gem_spent_lootbox_buy(amount=6,balance=7)",
                      }));
}

TEST_F(AnalyticsTest, StandardEventsAndTheOneTimeFirstInteraction) {
    GameAnalytics::Init();
    AnalyticsService::ClearSent();
    GameAnalytics::FirstInteraction();
    GameAnalytics::FirstInteraction();
    GameAnalytics::OfferRewardedVideoAd("revive");
    GameAnalytics::CompleteRewardedVideoAd("revive", 3);
    // One transaction gives two events, the standard one with product and currency and a custom
    // purchase with the amount alone.
    GameAnalytics::Transaction("coins_1", 0.99);
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "first_interaction|action_id=1",
                          "ad_offer|rewarded=false,ad_network=none,placement_id=revive",
                          "ad_complete|rewarded=true,ad_network=none,placement_id=revive(total_watched=3)",
                          "transaction|product_id=coins_1,amount=0.99,currency=USD",
                          "purchase(amount=0.99)",
                      }));
    // Stored preferences and static state are both cleared, which makes the one-time event due
    // again. Init is not called this time, so the event does not depend on it.
    engine::PlayerPrefs::DeleteAll();
    Relaunch();
    GameAnalytics::FirstInteraction();
    EXPECT_EQ(Sent().back(), "first_interaction|action_id=1");
}

// Nobody subscribes to the basic data request here, so the events hold their own parameters only,
// and levels or game_count from an earlier test must not appear.
TEST_F(AnalyticsTest, BasicDataIsRebuiltForEveryEvent) {
    GameAnalytics::Init();
    AnalyticsService::ClearSent();
    GameAnalytics::UseConsumable("Magnet");
    GameAnalytics::ShareSenderSucceed();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"consumable_used(name=Magnet)", "share_sender_success()"}));
}

} // namespace
