// A child process earns and spends coins in a loop and is killed with SIGKILL
// at random moments. After every kill the balance a new launch reads back must
// be the start plus the gains minus the spends the child saw confirmed, or
// that plus the one change it was making when it died; never anything else.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <random>

#include "engine/platform/SaveFile.h"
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
            const Ack ack{changes, CurrencyManager::coinCount()};
            if (::write(ackFd, &ack, sizeof ack) != sizeof ack) _exit(4);
        }
    }
};

TEST_F(CurrencyCrashTest, EveryKillKeepsEachConfirmedChangeExactlyOnce) {
    engine::Destroy(CreateStore()->gameObject());
    ASSERT_EQ(CurrencyManager::coinCount(), 100);
    Step();
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    long long changes = 0;
    int balance = 100;
    int killedMidChange = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        const auto last = engine::testing::RunAndKill<Ack>([&](int ackFd) { EarnAndSpendForever(ackFd, changes); },
                                                           std::chrono::microseconds(delayUs(random)));
        ASSERT_TRUE(last) << "kill " << kill;
        const Ack ack = *last;

        // The parent's own account of the confirmed changes.
        for (long long n = changes; n < ack.changes; ++n) balance += Delta(n, balance);
        ASSERT_EQ(ack.balance, balance) << "kill " << kill << ": the child's balance differs from the account";
        changes = ack.changes;

        Launch();
        const int readBack = CurrencyManager::coinCount();
        const int pending = Delta(changes, balance);
        ASSERT_TRUE(readBack == balance || readBack == balance + pending)
            << "kill " << kill << ": " << changes << " changes confirmed for a balance of " << balance
            << ", a new launch reads " << readBack;
        if (readBack != balance) {
            ++killedMidChange;
            balance = readBack;
            ++changes;
        }
        engine::Destroy(engine::FindObjectOfType<Tolvane::CurrencyGameSaveManager>()->gameObject());
        Step();
    }
    EXPECT_GT(changes, KILLS) << "the children made changes";
    RecordProperty("changes", std::to_string(changes));
    RecordProperty("killedAfterAnUnconfirmedChange", std::to_string(killedMidChange));
}

} // namespace
