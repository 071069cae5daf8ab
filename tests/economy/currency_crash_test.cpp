// A child process earns and spends coins in a loop, now and then waiting until
// its saves are on disk, and is killed with SIGKILL at random moments. After
// every kill the balance a new launch reads back must be the balance after some
// number of the changes the child made in order (plus the one in hand), no fewer
// than it last saw on disk: each change kept once or not at all, in order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <random>
#include <vector>

#include "engine/platform/SaveFile.h"
#include "engine/platform/Stores.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/support/KilledChild.h"

namespace {

using Tolvane::GameSave;

constexpr int KILLS = 200;
constexpr int GAIN = 5;
constexpr int PRICE = 7;

// Change number n: every third one is a spend, the others are gains.
bool IsSpend(long long n) { return n % 3 == 2; }

// What change n does to a balance.
int Delta(long long n, int balance) {
    if (!IsSpend(n)) return GAIN;
    return balance >= PRICE ? -PRICE : 0;
}

struct Ack {
    long long changes;
    int balance;
    long long onDisk; // changes the child last waited for
};

class CurrencyCrashTest : public EconomyTest {
protected:
    // A new launch on the same data folder: the store reads the save.
    void Launch() {
        GameSave::ResetForTests();
        engine::SaveFile::ClearCache();
        CurrencyManager::ResetForTests();
        CreateStore();
    }

    [[noreturn]] void EarnAndSpendForever(int ackFd, long long changes) {
        Launch();
        std::minstd_rand random(static_cast<unsigned>(changes) + 1);
        long long onDisk = changes;
        int untilWait = 1 + static_cast<int>(random() % 16);
        for (;;) {
            bool confirmed = false;
            if (IsSpend(changes)) {
                const int before = CurrencyManager::coinCount();
                CurrencyManager::SpendCoins(
                    PRICE, [&] { confirmed = true; }, [&] { confirmed = before < PRICE; });
            } else {
                confirmed = CurrencyManager::AddCoins(GAIN);
            }
            if (!confirmed) _exit(3);
            ++changes;
            if (--untilWait == 0) {
                if (!engine::Stores::FlushAll()) _exit(6);
                onDisk = changes;
                untilWait = 1 + static_cast<int>(random() % 16);
            }
            const Ack ack{changes, CurrencyManager::coinCount(), onDisk};
            if (::write(ackFd, &ack, sizeof ack) != sizeof ack) _exit(4);
        }
    }
};

TEST_F(CurrencyCrashTest, EveryKillKeepsAPrefixOfTheChangesNoneTwice) {
    engine::Destroy(CreateStore()->gameObject());
    ASSERT_EQ(CurrencyManager::coinCount(), 100);
    Step();
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    long long changes = 0;
    int balance = 100;
    int killedMidChange = 0;
    long long made = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        const auto last = engine::testing::RunAndKill<Ack>([&](int ackFd) { EarnAndSpendForever(ackFd, changes); },
                                                           std::chrono::microseconds(delayUs(random)));
        ASSERT_TRUE(last) << "kill " << kill;
        const Ack ack = *last;

        // The parent's own account of the balance after each change the child made.
        std::vector<int> after{balance};
        for (long long n = changes; n <= ack.changes; ++n) after.push_back(after.back() + Delta(n, after.back()));
        ASSERT_EQ(ack.balance, after[static_cast<std::size_t>(ack.changes - changes)])
            << "kill " << kill << ": the child's balance differs from the account";

        Launch();
        const int readBack = CurrencyManager::coinCount();
        long long kept = -1;
        for (long long m = ack.changes + 1; m >= ack.onDisk && kept < 0; --m) {
            if (after[static_cast<std::size_t>(m - changes)] == readBack) kept = m;
        }
        ASSERT_GE(kept, 0) << "kill " << kill << ": " << ack.changes << " changes made, " << ack.onDisk
                           << " of them seen on disk, for a balance of " << ack.balance << "; a new launch reads "
                           << readBack;
        killedMidChange += kept != ack.changes;
        made += ack.changes - changes;
        balance = readBack;
        changes = kept;
        engine::Destroy(engine::FindObjectOfType<Tolvane::CurrencyGameSaveManager>()->gameObject());
        Step();
    }
    EXPECT_GT(made, KILLS) << "the children made changes";
    EXPECT_GT(changes, 0) << "and some of them reached the disk";
    RecordProperty("changes", std::to_string(changes));
    RecordProperty("killedWithChangesInFlight", std::to_string(killedMidChange));
}

} // namespace
