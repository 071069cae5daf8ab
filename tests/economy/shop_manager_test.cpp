// Buying shop records by each road (money through the SDK stand-in, coins, gems,
// videos under the daily limit) with the shipped table: balances, dialogs,
// callbacks, analytics and stored keys; the spender tier and the shop's states.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/Consumables.h"
#include "economy/ads/LocalAdsAgents.h"
#include "economy/shop/ShopManager.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/time/DateTimeUtils.h"
#include "services/data/Database.h"
#include "services/save/GameSave.h"
#include "services/state/StateManager.h"
#include "tests/economy/AdsFixture.h"
#include "ui/Message.h"

namespace {

using Tolvane::ItemType;
using Tolvane::ShopData;
using Tolvane::ShopDatabase;
using Tolvane::UI::MessageFormat;
using Tolvane::UI::MessageManager;
using Tolvane::UI::MessagePtr;
using Kind = engine::SdkReply::Kind;
using State = Tolvane::StateManagement::State;
using Tolvane::StateManagement::StateManager;

constexpr int HANDFUL_OF_COINS = 101; // 1000 coins for 0.99 on "0441"
constexpr int BAG_OF_COINS = 102;     // 4500 coins for 3.99 on "0442"
constexpr int COIN_BUNDLE = 111;      // 1500 coins for 10 gems
constexpr int FREE_COINS = 121;       // 250 coins for a video, 3 a day
constexpr int HANDFUL_OF_GEMS = 201;  // 10 gems for 1250 coins
constexpr int TINY_DASH = 301;        // consumable 1 for 300 coins
constexpr int REMOVE_ADS = 401;       // no forced ads for 0.99 on "0446"

class ShopManagerTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Tolvane::DatabaseManager::ResetForTests();
        ShopDatabase::ResetForTests();
        ShopManager::ResetForTests();
        CreateStore();
        Step();
        CreateAds();
        engine::GameObject::Create("VetriskLoader")->AddComponent<VetriskLoader>();
        Drain();
        RunFor(3); // clear of the purchase guard's first window
        CurrencyManager::SetCoins(0);
        CurrencyManager::SetGems(0);
        shown = MessageManager::messageShown.Subscribe([this](MessagePtr m) { posted.push_back(m); });
        engine::AnalyticsService::ClearSent();
    }
    void TearDown() override {
        shown.Release();
        Tolvane::DatabaseManager::ResetForTests();
        ShopManager::ResetForTests();
        engine::Clocks::Reset();
        AdsTest::TearDown();
    }
    void Buy(int id) {
        ShopManager::TryPurchase(
            id, [this] { outcomes.push_back("succeeded"); }, [this] { outcomes.push_back("failed"); });
    }
    static float Total() { return Tolvane::GameSave::GetFloat(ShopManager::GS_TOTAL_REAL_MONEY_SPENT); }

    std::vector<std::string> outcomes;
    std::vector<MessagePtr> posted;
    engine::EventToken shown;
};

TEST_F(ShopManagerTest, AMoneyPackIsGrantedOnlyWhenTheStorePaysAndCountsTowardTheTotal) {
    engine::PublisherSdk::ScriptNextReply("OBPay", {Kind::Fail});
    Buy(HANDFUL_OF_COINS);
    Drain();
    EXPECT_EQ(outcomes, std::vector<std::string>{"failed"});
    EXPECT_EQ(CurrencyManager::coinCount(), 0);
    EXPECT_FLOAT_EQ(Total(), 0.0f);

    RunFor(2.5);
    outcomes.clear();
    int totalChanged = 0;
    std::vector<int> completed;
    auto t1 = ShopManager::totalRealMoneySpentChanged.Subscribe([&] { ++totalChanged; });
    auto t2 = ShopManager::purchaseCompleted.Subscribe([&](const ShopData* d) {
        completed.push_back(d->id);
        EXPECT_EQ(outcomes, std::vector<std::string>{"succeeded"}) << "the buyer hears first";
    });
    engine::PublisherSdk::ScriptNextReply("OBPay", {Kind::Success});
    Buy(HANDFUL_OF_COINS);
    Drain();
    EXPECT_EQ(outcomes, std::vector<std::string>{"succeeded"});
    EXPECT_EQ(completed, std::vector<int>{HANDFUL_OF_COINS});
    EXPECT_EQ(totalChanged, 1);
    EXPECT_EQ(CurrencyManager::coinCount(), 1000);
    EXPECT_FLOAT_EQ(Total(), 0.99f);
    EXPECT_EQ(ShopManager::tier(), 3);
    EXPECT_EQ(Events(), (std::vector<std::string>{"coin_acquired", "transaction", "purchase"}));
}

TEST_F(ShopManagerTest, ALatePaymentCompletesItsOwnRecordNotTheOneStartedAfterIt) {
    engine::PublisherSdk::ScriptNextReply("OBPay", {Kind::Success, 30});
    std::vector<std::string> order;
    ShopManager::TryPurchase(BAG_OF_COINS, [&] { order.push_back("bag"); }, [&] { order.push_back("bag failed"); });
    CurrencyManager::SetCoins(300);
    ShopManager::TryPurchase(TINY_DASH, [&] { order.push_back("dash"); }, [&] { order.push_back("dash failed"); });
    EXPECT_EQ(order, std::vector<std::string>{"dash"});
    EXPECT_EQ(Tolvane::ConsumableManager::GetAmount(1), 1);
    Step(40);
    EXPECT_EQ(order, (std::vector<std::string>{"dash", "bag"}));
    EXPECT_EQ(CurrencyManager::coinCount(), 4500) << "the bag's coins, not a second dash";
    EXPECT_EQ(Tolvane::ConsumableManager::GetAmount(1), 1);
    EXPECT_FLOAT_EQ(Total(), 3.99f);
}

TEST_F(ShopManagerTest, CoinsAndGemsAreSpentExactlyAndAShortfallAsksToBuyMore) {
    struct Case {
        const char* what;
        int id, coins, gems;
        const char* outcome;
        int coinsAfter, gemsAfter;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"dash at its price", TINY_DASH, 300, 0, "succeeded", 0, 0,
         {"item_acquired", "coin_spent", "coin_spent_buy_consumable"}},
        {"dash one coin short", TINY_DASH, 299, 0, "failed", 299, 0, {}},
        {"gems for coins", HANDFUL_OF_GEMS, 1300, 0, "succeeded", 50, 10,
         {"gem_acquired", "coin_spent", "coin_spent_buy_gem"}},
        {"coins for gems", COIN_BUNDLE, 0, 10, "succeeded", 1500, 0,
         {"coin_acquired", "gem_spent", "gem_spent_buy_coin"}},
        {"coins for too few gems", COIN_BUNDLE, 0, 9, "failed", 0, 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurrencyManager::SetCoins(c.coins);
        CurrencyManager::SetGems(c.gems);
        outcomes.clear();
        posted.clear();
        engine::AnalyticsService::ClearSent();
        Buy(c.id);
        EXPECT_EQ(outcomes, std::vector<std::string>{c.outcome});
        EXPECT_EQ(CurrencyManager::coinCount(), c.coinsAfter);
        EXPECT_EQ(CurrencyManager::gemCount(), c.gemsAfter);
        EXPECT_EQ(Events(), c.events);
        if (std::string(c.outcome) == "failed") {
            ASSERT_EQ(posted.size(), 1u);
            EXPECT_EQ(posted[0]->format, MessageFormat::Confirm);
            EXPECT_EQ(posted[0]->title, c.id == TINY_DASH ? "Not Enough Coin!" : "Not Enough Gem!");
            EXPECT_EQ(posted[0]->content, "Buy some now?");
            int opened = 0;
            ItemType kind = ItemType::None;
            auto t = ShopManager::uiToggled.Subscribe([&](ItemType k, bool show) {
                kind = k;
                opened += show;
            });
            posted[0]->confirmCallback();
            EXPECT_EQ(opened, 1);
            EXPECT_EQ(kind, c.id == TINY_DASH ? ItemType::Coin : ItemType::Gem);
            ShopManager::ToggleUI(kind, false);
        } else {
            EXPECT_TRUE(posted.empty());
        }
        MessageManager::ClearMessageStack();
    }
    EXPECT_FLOAT_EQ(Total(), 0.0f) << "currency purchases never count as real money";
}

TEST_F(ShopManagerTest, VideoCoinsAreLimitedToThreeClaimsADayOnTheTrustedClock) {
    auto device = std::make_shared<engine::FakeDeviceClock>(engine::UtcTime(std::chrono::seconds(1'800'000'000)));
    engine::Clocks::SetDeviceClock(device);
    const std::string countKey = "RewardedVideoClaimCount" + std::to_string(FREE_COINS);
    const std::string dateKey = "RewardedVideoLastClaimDateTime" + std::to_string(FREE_COINS);
    for (int claim = 1; claim <= 3; ++claim) {
        SCOPED_TRACE(claim);
        outcomes.clear();
        Buy(FREE_COINS);
        ASSERT_TRUE(engine::PublisherSdk::CompleteVideo());
        Drain();
        EXPECT_EQ(outcomes, std::vector<std::string>{"succeeded"});
        EXPECT_EQ(engine::PlayerPrefs::GetInt(countKey), claim);
        RunFor(1);
    }
    EXPECT_EQ(CurrencyManager::coinCount(), 750);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(dateKey));
    outcomes.clear();
    Buy(FREE_COINS);
    EXPECT_TRUE(outcomes.empty()) << "no callback for a reached limit";
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->title, "No More Claims");
    EXPECT_EQ(posted[0]->content, "Come back tomorrow to claim again.");
    MessageManager::ClearMessageStack();

    // A skipped video fails the purchase once and counts no claim.
    device->Advance(std::chrono::hours(24));
    Buy(FREE_COINS);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(countKey), 0) << "a new local date resets the count";
    ASSERT_TRUE(engine::PublisherSdk::SkipVideo());
    Drain();
    EXPECT_EQ(outcomes, std::vector<std::string>{"failed"});
    EXPECT_EQ(CurrencyManager::coinCount(), 750);
    outcomes.clear();
    RunFor(1);
    Buy(FREE_COINS);
    ASSERT_TRUE(engine::PublisherSdk::CompleteVideo());
    Drain();
    EXPECT_EQ(outcomes, std::vector<std::string>{"succeeded"});
    EXPECT_EQ(engine::PlayerPrefs::GetInt(countKey), 1);
    EXPECT_EQ(CurrencyManager::coinCount(), 1000);
}

TEST_F(ShopManagerTest, RecordsBuiltInCodeFollowTheirCostKind) {
    // No limit: nothing stored; an extra-currency price buys nothing and says nothing.
    ShopData unlimited(std::make_unique<Tolvane::CoinItem>(5), Tolvane::CurrencyItem(ItemType::RewardedVideo, 0));
    ShopManager::TryPurchase(&unlimited, [&] { outcomes.push_back("succeeded"); });
    ASSERT_TRUE(engine::PublisherSdk::CompleteVideo());
    Drain();
    EXPECT_EQ(outcomes, std::vector<std::string>{"succeeded"});
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RewardedVideoClaimCount0"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RewardedVideoLastClaimDateTime0"));

    outcomes.clear();
    ShopData extra(std::make_unique<Tolvane::CoinItem>(5), Tolvane::CurrencyItem(ItemType::ExtraCurrency, 1));
    CurrencyManager::AddExtraCurrency(10);
    ShopManager::TryPurchase(&extra, [&] { outcomes.push_back("succeeded"); }, [&] { outcomes.push_back("failed"); });
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(CurrencyManager::extraCurrencyCount(), 10);

    // A coin price with a product id is no real money.
    ShopData coinWithProduct(std::make_unique<Tolvane::GemItem>(1), Tolvane::CurrencyItem(ItemType::Coin, 1));
    coinWithProduct.productId = "0441";
    CurrencyManager::SetCoins(1);
    ShopManager::TryPurchase(&coinWithProduct);
    EXPECT_EQ(CurrencyManager::gemCount(), 1);
    EXPECT_FLOAT_EQ(Total(), 0.0f);

    // No video to show: the buyer hears of the failure once.
    Tolvane::AdsManager::SetAgentForTests(std::make_unique<Tolvane::NoAdsAgent>());
    ShopManager::TryPurchase(FREE_COINS, [&] { outcomes.push_back("succeeded"); },
                             [&] { outcomes.push_back("failed"); });
    RunFor(1);
    EXPECT_EQ(outcomes, std::vector<std::string>{"failed"});
    ShopManager::TryPurchase(9999, [&] { FAIL(); }, [&] { FAIL(); });
}

TEST_F(ShopManagerTest, TheRemoveAdsRecordRemovesForcedAds) {
    engine::PublisherSdk::ScriptNextReply("OBPay", {Kind::Success});
    Buy(REMOVE_ADS);
    Drain();
    EXPECT_EQ(outcomes, std::vector<std::string>{"succeeded"});
    EXPECT_TRUE(Tolvane::AdsManager::removedAd());
    EXPECT_FLOAT_EQ(Total(), 0.99f);
}

TEST_F(ShopManagerTest, TheTierFollowsTheTotalAtItsBounds) {
    const std::pair<float, int> cases[] = {{0.0f, 0},  {0.99f, 3}, {5.0f, 3},  {5.01f, 2},
                                           {20.0f, 2}, {20.01f, 1}, {300.0f, 1}};
    for (auto [total, tier] : cases) {
        ShopManager::totalRealMoneySpent(total);
        EXPECT_EQ(ShopManager::tier(), tier) << total;
        EXPECT_EQ(ShopManager::hasPaidRealMoney(), total > 0.0f);
    }
}

TEST_F(ShopManagerTest, OpeningTheShopRemembersTheStateItCameFromOnce) {
    StateManager::Set(State::Menu);
    ShopManager::ToggleUI(ItemType::Coin, true);
    EXPECT_EQ(StateManager::Get(), State::Shop);
    ShopManager::ToggleUI(ItemType::Gem, true);
    EXPECT_EQ(ShopManager::lastState(), State::Menu) << "re-opening inside the shop keeps the state";
    ShopManager::ToggleUI(ItemType::Gem, false);
    EXPECT_EQ(StateManager::Get(), State::Menu);
    std::vector<std::string> stores;
    for (const auto& e : engine::AnalyticsService::sent())
        if (e.name == "store_opened") stores.push_back(std::get<std::string>(*e.fields.Find("store_type")));
    EXPECT_EQ(stores, (std::vector<std::string>{"soft", "premium"}));
}

} // namespace
