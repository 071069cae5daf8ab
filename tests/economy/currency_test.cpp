/*
 * Checks the coin, gem and extra currency balances that CurrencyManager holds and a
 * CurrencyGameSaveManager store reads from and writes to GameSave. A change needs a live store; it
 * is saved first and then announced to listeners, and sums stop at the int limits. The fixture
 * records save policies and change events in lists, so the tests can check how many writes and
 * events a call causes as well as the final balance. CurrencyItem sits on top: it keeps whole and
 * fractional amounts and pays into the manager when obtained.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "economy/CurrencyItem.h"
#include "economy/SerializableItem.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "services/save/GameSaveSync.h"
#include "tests/economy/EconomyFixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Tolvane::CurrencyGameSaveManager;
using Tolvane::CurrencyItem;
using Tolvane::GameSave;
using Tolvane::ItemType;
using Tolvane::SyncPolicy;

class CurrencyTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // Subscribed before a test creates its store, so the writes and events of the store's own
        // start are recorded too.
        saved = GameSave::gameSaveSaved.Subscribe([this](SyncPolicy p) { policies.push_back(p); });
        coins = CurrencyManager::coinsChanged.Subscribe([this](int b) { coinEvents.push_back(b); });
        gems = CurrencyManager::gemsChanged.Subscribe([this](int b) { gemEvents.push_back(b); });
    }
    void TearDown() override {
        // The handlers push into members of this fixture, so they are released before the base
        // tear-down can raise anything more.
        saved.Release();
        coins.Release();
        gems.Release();
        EconomyTest::TearDown();
    }
    // The store, then the events and writes of its start cleared.
    CurrencyGameSaveManager* ReadyStore() {
        // Creating the store on a fresh install writes three start balances. Clearing the lists
        // afterwards lets a test compare them with exactly what its own calls cause.
        auto* store = CreateStore();
        policies.clear();
        coinEvents.clear();
        gemEvents.clear();
        return store;
    }

    engine::EventToken saved, coins, gems;
    std::vector<SyncPolicy> policies;
    std::vector<int> coinEvents, gemEvents;
};

TEST_F(CurrencyTest, AFreshInstallStoresTheStartBalancesAndALaterLaunchReadsThem) {
    GameSave::EnsureSetUp();
    // The save's own set-up has run by now. Clearing here leaves only the store's writes in the
    // list checked below.
    policies.clear();
    auto* store = CreateStore();
    EXPECT_EQ(CurrencyManager::coinCount(), 100);
    EXPECT_EQ(CurrencyManager::gemCount(), 10);
    EXPECT_EQ(CurrencyManager::extraCurrencyCount(), 0);
    // The default of -1 differs from the expected values, so a missing key cannot pass for a
    // stored 0.
    EXPECT_EQ(GameSave::GetInt("coins", -1), 100);
    EXPECT_EQ(GameSave::GetInt("gems", -1), 10);
    EXPECT_EQ(GameSave::GetInt("extraCurrency", -1), 0);
    // One save per balance, and only the last asks for a sync, so the start causes one sync
    // request and not three.
    EXPECT_EQ(policies, (std::vector<SyncPolicy>{SyncPolicy::NoSync, SyncPolicy::NoSync, SyncPolicy::ForceSync}));
    EXPECT_TRUE(coinEvents.empty() && gemEvents.empty()) << "the start raises no change event";

    CurrencyManager::AddCoins(25);
    Relaunch(store->gameObject());
    policies.clear();
    coinEvents.clear();
    CreateStore();
    // 100 + 25 = 125 shows that the later launch reads the saved balance and does not hand out the
    // start balance again.
    EXPECT_EQ(CurrencyManager::coinCount(), 125);
    EXPECT_EQ(CurrencyManager::gemCount(), 10);
    EXPECT_TRUE(policies.empty()) << "a later launch writes nothing";
    EXPECT_TRUE(coinEvents.empty());
}

TEST_F(CurrencyTest, SpendsSettleByAmountWithTheirEventsAndCounters) {
    struct Case {
        int balance;
        int spend;
        bool succeeds;
        int after;
        bool changes; // an event, a write and a count
    };
    // The rows pin the edges. Spending the whole balance works and one more fails; zero succeeds
    // but causes no event, write or count. A negative spend fails instead of adding coins, and
    // this includes INT_MIN, whose negation does not fit in an int.
    const Case cases[] = {
        {100, 30, true, 70, true},         {100, 100, true, 0, true},    {100, 101, false, 100, false},
        {100, 0, true, 100, false},        {100, -1, false, 100, false}, {0, INT_MIN, false, 0, false},
        {INT_MAX, INT_MAX, true, 0, true},
    };
    ReadyStore();
    for (const Case& c : cases) {
        SCOPED_TRACE("spend " + std::to_string(c.spend) + " of " + std::to_string(c.balance));
        CurrencyManager::SetCoins(c.balance);
        // Cleared after SetCoins, so that nothing recorded while the balance is prepared is taken
        // for an effect of the spend.
        policies.clear();
        coinEvents.clear();
        // The counter runs on from row to row, so each row is checked by the difference and not by
        // a fixed total.
        const int countBefore = CurrencyManager::totalCoinsSpent();
        std::vector<std::string> calls;
        // The success callback records the balance it sees. For 30 of 100 it must note "ok:70", so
        // the spend has to be settled before the callback runs.
        CurrencyManager::SpendCoins(
            c.spend, [&] { calls.push_back("ok:" + std::to_string(CurrencyManager::coinCount())); },
            [&] { calls.push_back("failed"); });
        EXPECT_EQ(calls, std::vector<std::string>{c.succeeds ? "ok:" + std::to_string(c.after) : "failed"});
        EXPECT_EQ(CurrencyManager::coinCount(), c.after);
        EXPECT_EQ(GameSave::GetInt("coins", -1), c.after);
        EXPECT_EQ(coinEvents, c.changes ? std::vector<int>{c.after} : std::vector<int>{});
        EXPECT_EQ(policies, c.changes ? std::vector<SyncPolicy>{SyncPolicy::ForceSync} : std::vector<SyncPolicy>{});
        EXPECT_EQ(CurrencyManager::totalCoinsSpent(), countBefore + (c.changes ? 1 : 0));
    }
    // The failure callback writes -1 into the list of gem events. A list of just that -1 shows
    // both that the callback ran once and that no gem event was raised.
    CurrencyManager::SpendGems(11, {}, [&] { gemEvents.push_back(-1); });
    EXPECT_EQ(CurrencyManager::gemCount(), 10);
    EXPECT_EQ(gemEvents, std::vector<int>{-1});
    // The spend counter is kept in PlayerPrefs and not in the game save with the balances.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TotalCoinsSpent"), CurrencyManager::totalCoinsSpent());
}

TEST_F(CurrencyTest, BalancesSaturateInsteadOfWrapping) {
    ReadyStore();
    CurrencyManager::SetCoins(INT_MAX - 5);
    // The sum would be 5 above INT_MAX; plain int addition would overflow there, so the balance
    // must stop at the limit.
    CurrencyManager::AddCoins(10);
    EXPECT_EQ(CurrencyManager::coinCount(), INT_MAX);
    EXPECT_EQ(GameSave::GetInt("coins"), INT_MAX);
    CurrencyManager::AddCoins(INT_MAX);
    EXPECT_EQ(CurrencyManager::coinCount(), INT_MAX);

    CurrencyManager::SetGems(20);
    CurrencyManager::AddGems(-50);
    EXPECT_EQ(CurrencyManager::gemCount(), -30) << "a negative add may take the balance below 0";
    CurrencyManager::SetGems(INT_MIN + 1);
    // The low end holds as well: INT_MIN + 1 - 10 would fall 9 below the smallest int.
    CurrencyManager::AddGems(-10);
    EXPECT_EQ(CurrencyManager::gemCount(), INT_MIN);

    // Extra currency differs from gems here: a negative add at 0 leaves the balance at 0 and does
    // not take it below.
    CurrencyManager::AddExtraCurrency(-5);
    CurrencyManager::AddExtraCurrency(0);
    EXPECT_EQ(CurrencyManager::extraCurrencyCount(), 0);
    CurrencyManager::SetExtraCurrency(INT_MAX);
    CurrencyManager::AddExtraCurrency(1);
    EXPECT_EQ(CurrencyManager::extraCurrencyCount(), INT_MAX);

    // A doubled reward near the limit saturates too.
    CurrencyManager::SetCoins(0);
    // Twice INT_MAX - 1 does not fit in an int, so the limit has to hold while the reward is
    // doubled and not only when it is added to the balance.
    Tolvane::Reward(Tolvane::SerializableItem(ItemType::Coin, INT_MAX - 1)).ObtainDouble();
    EXPECT_EQ(CurrencyManager::coinCount(), INT_MAX);
}

TEST_F(CurrencyTest, WithoutAStoreEveryChangeIsLoggedAndRefused) {
    LogCapture log;
    std::vector<std::string> calls;
    EXPECT_FALSE(CurrencyManager::AddCoins(50));
    EXPECT_FALSE(CurrencyManager::AddGems(5, "game_end"));
    EXPECT_FALSE(CurrencyManager::SetExtraCurrency(3));
    CurrencyManager::SpendCoins(
        0, [&] { calls.push_back("ok"); }, [&] { calls.push_back("failed"); });
    CurrencyItem item(ItemType::Coin, 10);
    EXPECT_FALSE(item.Obtain());
    EXPECT_FALSE(Tolvane::Item::TryObtain(ItemType::Coin, 10));
    EXPECT_EQ(CurrencyManager::coinCount(), 0);
    EXPECT_EQ(CurrencyManager::gemCount(), 0);
    EXPECT_EQ(CurrencyManager::extraCurrencyCount(), 0);
    EXPECT_FALSE(GameSave::HasKey("coins"));
    EXPECT_TRUE(coinEvents.empty());
    EXPECT_EQ(calls, std::vector<std::string>{"ok"}) << "a spend of nothing changes nothing and may succeed";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CurrencyManager:AddCoins - no currency store"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CurrencyManager:AddGems - no currency store"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CurrencyManager:SetExtraCurrency - no currency store"));
    // The prefix covers both the general event and the one with the event name appended,
    // gem_rewarded_game_end.
    for (const auto& e : Events()) EXPECT_FALSE(e.starts_with("gem_rewarded")) << "a refused gain is not reported";

    CurrencyManager::SpendCoins(
        5, [&] { calls.push_back("ok"); }, [&] { calls.push_back("failed"); });
    // The earlier "ok" is still in the list, so only the newest entry is compared.
    EXPECT_EQ(calls.back(), "failed");
}

TEST_F(CurrencyTest, AReplacedSaveReloadsTheBalancesWithoutEvents) {
    ReadyStore();
    // Written straight to the save, past the manager, as happens when a whole save is replaced.
    GameSave::SetInt("coins", 4321);
    GameSave::SetInt("gems", 77);
    EXPECT_EQ(CurrencyManager::coinCount(), 100) << "the balance is held, not read on each ask";
    Tolvane::GameSaveSync::gameSaveUpdated.Raise();
    EXPECT_EQ(CurrencyManager::coinCount(), 4321);
    EXPECT_EQ(CurrencyManager::gemCount(), 77);
    EXPECT_EQ(CurrencyManager::extraCurrencyCount(), 0);
    EXPECT_TRUE(coinEvents.empty() && gemEvents.empty());
}

TEST_F(CurrencyTest, ChangesAreStoredBeforeListenersHearOfThem) {
    ReadyStore();
    std::vector<int> storedWhenHeard;
    // The listener reads the save while the event is being raised. With the right order it sees
    // 100 + 5 = 105 and then 105 - 15 = 90; if events came before the write, it would see 100 and
    // 105.
    auto token =
        CurrencyManager::coinsChanged.Subscribe([&](int) { storedWhenHeard.push_back(GameSave::GetInt("coins")); });
    CurrencyManager::AddCoins(5);
    CurrencyManager::SpendCoins(15);
    EXPECT_EQ(storedWhenHeard, (std::vector<int>{105, 90}));
    EXPECT_EQ(coinEvents, (std::vector<int>{105, 90}));
}

TEST_F(CurrencyTest, CurrencyItemsKeepWholeAndFractionalAmounts) {
    struct Case {
        CurrencyItem item;
        int amount;
        float floatAmount;
        std::string amountString;
    };
    CurrencyItem zeroFloat(ItemType::Coin, 7);
    // A float amount of 0 counts as not set: the item falls back to its whole amount, so the
    // last-mentioned 7 returns as 7.0 and as the text "7".
    zeroFloat.floatAmount(0.0f);
    // Whole amounts are the float rounded to the nearest integer, with halves going to the even
    // one: 2.5 gives 2, 3.5 gives 4 and 1234567.5 gives 1234568. The text is built from the float
    // amount, so it keeps the fraction that the whole amount loses.
    const Case cases[] = {
        {CurrencyItem(ItemType::Coin, 2.5f), 2, 2.5f, "2.5"},
        {CurrencyItem(ItemType::Coin, 3.5f), 4, 3.5f, "3.5"},
        {CurrencyItem(ItemType::Gem, 100), 100, 100.0f, "100"},
        {CurrencyItem(ItemType::Money, 4.99f), 5, 4.99f, "USD $4.99"},
        {zeroFloat, 7, 7.0f, "7"},
        {CurrencyItem(), 1, 1.0f, "1"},
        // Large amounts are plain numbers, never an exponent form.
        {CurrencyItem(ItemType::Coin, 1000000), 1000000, 1.0e6f, "1000000"},
        {CurrencyItem(ItemType::Gem, 1234567.0f), 1234567, 1234567.0f, "1234567"},
        {CurrencyItem(ItemType::Money, 1234567.5f), 1234568, 1234567.5f, "USD $1234567.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.ToString());
        EXPECT_EQ(c.item.amount(), c.amount);
        EXPECT_FLOAT_EQ(c.item.floatAmount(), c.floatAmount);
        EXPECT_EQ(c.item.amountString(), c.amountString);
    }
    CurrencyItem three(ItemType::Coin, 3);
    three.SubtractAmount(5);
    EXPECT_EQ(three.amount(), 3) << "a currency item ignores a negative result";
    // Adding does not round up as the constructor does: 3 + 1.75 keeps 4.75 as the float amount
    // but gives 4 as the whole one, while an item made from 4.99 has 5.
    three.AddFloatAmount(1.75f);
    EXPECT_EQ(three.amount(), 4);
    EXPECT_FLOAT_EQ(three.floatAmount(), 4.75f);
    EXPECT_EQ(Tolvane::CoinItem(5).type(), ItemType::Coin);
    EXPECT_EQ(Tolvane::GemItem().amount(), 1);
    EXPECT_EQ(CurrencyItem(ItemType::Gem, 5).ToDisplayString(), "5 Gems");
    EXPECT_EQ(CurrencyItem(ItemType::Coin, 1).ToDisplayString(), "1 Coin");
    // Float amounts beyond 32 bits hold at the limit instead of turning into another number.
    EXPECT_EQ(CurrencyItem(ItemType::Coin, 1e20f).amount(), INT32_MAX);
    EXPECT_EQ(CurrencyItem(ItemType::Coin, -1e20f).amount(), INT32_MIN);
    // The setter must hold at the limit like the constructor; 5e9 is more than twice INT32_MAX.
    three.SetFloatAmount(5e9f);
    EXPECT_EQ(three.amount(), INT32_MAX);
}

TEST_F(CurrencyTest, ObtainingWithAnEventNameReportsTheReward) {
    ReadyStore();
    std::vector<std::string> obtained;
    // The items below are temporaries that are gone after their statement, so the listener keeps
    // their text and not the pointer.
    auto token = CurrencyItem::obtained.Subscribe([&](const Tolvane::Item* i) { obtained.push_back(i->ToString()); });
    EXPECT_TRUE(CurrencyItem(ItemType::Gem, 5).Obtain("game_end"));
    EXPECT_TRUE(CurrencyItem(ItemType::Coin, 40).Obtain());
    EXPECT_EQ(CurrencyManager::gemCount(), 15);
    EXPECT_EQ(CurrencyManager::coinCount(), 140);
    EXPECT_EQ(obtained.size(), 2u);
    const auto events = Events();
    // One named gain sends two events, a general one and one with the event name appended.
    EXPECT_NE(std::find(events.begin(), events.end(), "gem_rewarded"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "gem_rewarded_game_end"), events.end());
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("coin_"); }),
              0)
        << "obtaining without an event name reports nothing";

    // The balance is 140 coins, so 150 is too much and exactly 140 is enough. A consumable is not
    // a currency and is answered with false.
    EXPECT_FALSE(CurrencyManager::CheckCurrency(Tolvane::SerializableItem(ItemType::Coin, 150)));
    EXPECT_TRUE(CurrencyManager::CheckCurrency(Tolvane::SerializableItem(ItemType::Coin, 140)));
    EXPECT_FALSE(CurrencyManager::CheckCurrency(Tolvane::SerializableItem(ItemType::Consumable, 1)));
    bool spent = false;
    CurrencyManager::SpendCurrency(Tolvane::SerializableItem(ItemType::Gem, 15), [&] { spent = true; }, {});
    EXPECT_TRUE(spent);
    EXPECT_EQ(CurrencyManager::gemCount(), 0);
    // Analytics asks for balances through this provider, which must give the current 140 and not
    // the start value of 100.
    EXPECT_EQ(Tolvane::GameAnalytics::balanceProvider()(Tolvane::GameAnalytics::ITEM_COIN), 140);
}

} // namespace
