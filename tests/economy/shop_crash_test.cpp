// A child process buys coin packs through the SDK stand-in in a loop, collects
// the first-purchase bonus once along the way, and is killed with SIGKILL at
// random moments after its first purchase. A purchase counts as confirmed once
// the child has seen it on disk. After every kill a new launch must read a save that holds every
// confirmed purchase and at most the one in hand, its coins and its lifetime
// total together, and the bonus (its flag with its coins, gems and dashes)
// whole or not at all, never twice.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <random>
#include <vector>

#include "economy/Consumables.h"
#include "economy/shop/FirstPurchaseManager.h"
#include "economy/shop/ShopManager.h"
#include "engine/platform/SaveFile.h"
#include "engine/platform/Stores.h"
#include "services/data/Database.h"
#include "tests/economy/AdsFixture.h"
#include "tests/support/KilledChild.h"

namespace {

using Tolvane::FirstPurchaseManager;
using Tolvane::GameSave;

constexpr int KILLS = 200;
// The shipped packs, bought in turn: record id, coins, price.
struct Pack {
    int id;
    int coins;
    float price;
};
constexpr Pack PACKS[] = {{101, 1000, 0.99f}, {102, 4500, 3.99f}, {103, 10000, 7.99f},
                          {104, 20000, 14.99f}, {105, 40000, 27.99f}};
const Pack& PackFor(int n) { return PACKS[n % 5]; }
// The child collects the bonus after this many purchases, and tries again after every later one.
constexpr int BONUS_AFTER = 12;
// The shipped bonus.
constexpr int BONUS_COINS = 2000;
constexpr int BONUS_GEMS = 20;
constexpr int BONUS_DASH = 2;
constexpr int BONUS_DASH_AMOUNT = 2;

struct Ack {
    int confirmed;      // purchases the child saw on disk
    int bonusConfirmed; // 1 once the child saw the bonus on disk
};

// What the save holds after `purchases` packs, with or without the bonus.
struct Account {
    long long coins;
    int gems;
    int dashes;
    bool flag;
    float total;
    bool operator==(const Account&) const = default;
};

class ShopCrashTest : public AdsTest {
protected:
    // A new launch on the same data folder: the save is read afresh.
    void Launch() {
        GameSave::ResetForTests();
        engine::SaveFile::ClearCache();
        CurrencyManager::ResetForTests();
        Tolvane::ConsumableManager::ResetForTests();
        Tolvane::BillingManager::ResetForTests();
        CreateStore();
    }

    static Account ReadBack() {
        return {CurrencyManager::coinCount(), CurrencyManager::gemCount(), Tolvane::ConsumableManager::GetAmount(BONUS_DASH),
                FirstPurchaseManager::isRewardObtained(), ShopManager::totalRealMoneySpent()};
    }

    Account Expected(int purchases, bool bonus) const {
        Account a{start.coins, start.gems, start.dashes, bonus, 0.0f};
        // The same float sums, in the same order, as the shop makes them.
        for (int n = 0; n < purchases; ++n) {
            a.coins += PackFor(n).coins;
            a.total = a.total + PackFor(n).price;
        }
        if (bonus) {
            a.coins += BONUS_COINS;
            a.gems += BONUS_GEMS;
            a.dashes += BONUS_DASH_AMOUNT;
        }
        return a;
    }

    static void Report(int ackFd, const Ack& ack) {
        if (::write(ackFd, &ack, sizeof ack) != sizeof ack) _exit(4);
    }

    [[noreturn]] void BuyForever(int ackFd, int purchases) {
        Launch();
        for (;;) {
            Step(1, 2.5); // past the store's double-tap guard
            bool paid = false;
            bool failed = false;
            ShopManager::TryPurchase(
                PackFor(purchases).id, [&] { paid = true; }, [&] { failed = true; });
            for (int frame = 0; frame < 10 && !paid && !failed; ++frame) Step();
            if (!paid) _exit(3);
            ++purchases;
            if (purchases >= BONUS_AFTER) FirstPurchaseManager::Reward(); // granted once, whatever the launches
            Step();
            if (!engine::Stores::FlushAll()) _exit(6);
            // Confirmed: on disk. The first report comes here too, so every child buys one pack.
            Report(ackFd, {purchases, FirstPurchaseManager::isRewardObtained() ? 1 : 0});
        }
    }

    Account start{};
};

TEST_F(ShopCrashTest, EveryKillKeepsTheConfirmedPurchasesWithTheirTotalAndTheBonusAtMostOnce) {
    Tolvane::DatabaseManager::ResetForTests();
    Tolvane::ShopDatabase::ResetForTests();
    ShopManager::ResetForTests();
    engine::Destroy(CreateStore()->gameObject());
    Step();
    CreateAds();
    engine::GameObject::Create("VetriskLoader")->AddComponent<VetriskLoader>();
    Drain();
    ASSERT_NE(Tolvane::ShopDatabase::GetData(PACKS[0].id), nullptr);
    ASSERT_TRUE(engine::Stores::FlushAll());
    Launch();
    start = ReadBack();
    ASSERT_FALSE(start.flag);
    ASSERT_EQ(start.total, 0.0f);
    engine::Destroy(engine::FindObjectOfType<Tolvane::CurrencyGameSaveManager>()->gameObject());
    Step();

    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int purchases = 0;
    bool bonus = false;
    int killedInFlight = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        const auto last = engine::testing::RunAndKill<Ack>([&](int ackFd) { BuyForever(ackFd, purchases); },
                                                           std::chrono::microseconds(delayUs(random)));
        ASSERT_TRUE(last) << "kill " << kill;
        const Ack ack = *last;
        ASSERT_GE(ack.confirmed, purchases) << "kill " << kill;

        Launch();
        const Account read = ReadBack();
        // Every confirmed purchase, and at most the one the child had in hand; the
        // bonus once the child saw it, or once it was in hand.
        int keptPurchases = -1;
        bool keptBonus = false;
        for (int k = ack.confirmed; k <= ack.confirmed + 1 && keptPurchases < 0; ++k) {
            for (const bool b : {false, true}) {
                if (b < (bonus || ack.bonusConfirmed == 1)) continue;
                if (b && k < BONUS_AFTER) continue;
                if (Expected(k, b) == read) {
                    keptPurchases = k;
                    keptBonus = b;
                }
            }
        }
        ASSERT_GE(keptPurchases, 0) << "kill " << kill << ": " << ack.confirmed << " purchases confirmed, bonus "
                                    << ack.bonusConfirmed << "; a new launch reads " << read.coins << " coins, "
                                    << read.gems << " gems, " << read.dashes << " dashes, total " << read.total
                                    << ", bonus flag " << read.flag;
        killedInFlight += keptPurchases != ack.confirmed || keptBonus != (ack.bonusConfirmed == 1);
        purchases = keptPurchases;
        bonus = keptBonus;
        engine::Destroy(engine::FindObjectOfType<Tolvane::CurrencyGameSaveManager>()->gameObject());
        Step();
    }
    EXPECT_GE(purchases, KILLS) << "every child bought a pack";
    EXPECT_TRUE(bonus) << "the bonus was collected";
    RecordProperty("purchases", std::to_string(purchases));
    RecordProperty("killedWithAWriteInFlight", std::to_string(killedInFlight));
}

} // namespace
