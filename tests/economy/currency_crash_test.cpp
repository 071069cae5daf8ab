// A child process earns and spends coins in a loop and is killed with SIGKILL
// at random moments. After every kill the balance a new launch reads back must
// be the start plus the gains minus the spends the child saw confirmed, or
// that plus the one change it was making when it died; never anything else.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/platform/SaveFile.h"
#include "tests/economy/EconomyFixture.h"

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
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            EarnAndSpendForever(pipeFds[1], changes);
        }
        ::close(pipeFds[1]);
        Ack ack{};
        ASSERT_EQ(::read(pipeFds[0], &ack, sizeof ack), static_cast<ssize_t>(sizeof ack));
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;
        Ack next{};
        while (::read(pipeFds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next)) ack = next;
        ::close(pipeFds[0]);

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
