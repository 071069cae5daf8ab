// A child process writes to the game save in a loop and is killed with SIGKILL
// at random moments. After every kill the file must open and parse, and hold
// the state either of the last write the child saw succeed or of the one after.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/SaveFile.h"
#include "services/save/GameSave.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/KilledChild.h"

namespace {

using engine::SaveFile;
using Tolvane::GameSave;

constexpr int KEYS = 8;
constexpr int KILLS = 200;

std::string Key(int i) { return "k" + std::to_string(i); }

// The save's progress counts writes: round r sets k0..k7 to r + 1 in turn, so
// the state after n writes has k_i = n / KEYS + (i < n % KEYS ? 1 : 0).
// The number of writes the file's values stand for, or -1 when they are not
// the state after any number of writes.
long long WritesIn(const std::vector<int>& values) {
    const long long round = values[KEYS - 1];
    int ahead = 0;
    while (ahead < KEYS && values[ahead] == round + 1) ++ahead;
    for (int i = ahead; i < KEYS; ++i) {
        if (values[i] != round) return -1;
    }
    return round * KEYS + ahead;
}

std::vector<int> ReadValues() {
    SaveFile::ClearCache();
    std::vector<int> values;
    for (int i = 0; i < KEYS; ++i) values.push_back(SaveFile::Load<int>(Key(i), 0, GameSave::path()));
    return values;
}

[[noreturn]] void WriteForever(int ackFd, long long writes) {
    for (;;) {
        const int round = static_cast<int>(writes / KEYS);
        const int i = static_cast<int>(writes % KEYS);
        if (!GameSave::SetInt(Key(i), round + 1)) _exit(3);
        ++writes;
        if (::write(ackFd, &writes, sizeof writes) != sizeof writes) _exit(4);
    }
}

class SaveCrashTest : public ServicesTest {};

TEST_F(SaveCrashTest, EveryKillLeavesTheOldOrTheNewSave) {
    GameSave::EnsureSetUp();
    for (int i = 0; i < KEYS; ++i) ASSERT_TRUE(GameSave::SetInt(Key(i), 0));
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    long long acknowledged = 0;
    long long totalWrites = 0;
    int killedMidWrite = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        const auto last = engine::testing::RunAndKill<long long>([&](int ackFd) { WriteForever(ackFd, acknowledged); },
                                                                 std::chrono::microseconds(delayUs(random)));
        ASSERT_TRUE(last) << "kill " << kill;
        const long long ack = *last;

        const auto raw = SaveFile::LoadRawString(GameSave::path());
        ASSERT_TRUE(raw) << "kill " << kill << ": no save file";
        ASSERT_EQ(SaveFile::Validate(*raw), std::nullopt) << "kill " << kill << ": torn file\n" << *raw;
        const long long onDisk = WritesIn(ReadValues());
        ASSERT_TRUE(onDisk == ack || onDisk == ack + 1)
            << "kill " << kill << ": the child saw " << ack << " writes succeed, the file holds " << onDisk;
        killedMidWrite += onDisk == ack + 1;
        totalWrites += onDisk - acknowledged;
        acknowledged = onDisk;
    }
    EXPECT_FALSE(std::filesystem::exists(GameSave::path().string() + ".bad"));
    RecordProperty("writes", std::to_string(totalWrites));
    RecordProperty("killedAfterTheLastAcknowledgedWrite", std::to_string(killedMidWrite));
}

} // namespace
