// A child process writes to the game save in a loop and is killed with SIGKILL
// at random moments. After every kill the file must open and parse, and hold
// the state either of the last write the child saw succeed or of the one after;
// and with that newest file damaged by hand, the previous generation kept
// beside it must give the state one write earlier (or the same state, when the
// kill fell between keeping the generation and replacing the file).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/DurableFile.h"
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

std::vector<int> ReadValues(const std::filesystem::path& file) {
    SaveFile::ClearCache();
    std::vector<int> values;
    for (int i = 0; i < KEYS; ++i) values.push_back(SaveFile::Load<int>(Key(i), 0, file));
    return values;
}

// The writes a copy of the save's folder stands for once its newest file is damaged.
long long WritesAfterDamage(const std::filesystem::path& scratch) {
    namespace fs = std::filesystem;
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const fs::path file = scratch / "GameSave.data";
    fs::copy_file(engine::DurableFile::PreviousFor(GameSave::path()), engine::DurableFile::PreviousFor(file));
    { std::ofstream(file, std::ios::binary) << "{\"format\": \"quillrun-save\", \"entries\": {\"k0\": "; }
    engine::LogCapture log;
    const long long writes = WritesIn(ReadValues(file));
    if (!log.Contains(engine::LogLevel::Error, "went back to the previous save")) return -2;
    return writes;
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
        const long long onDisk = WritesIn(ReadValues(GameSave::path()));
        ASSERT_TRUE(onDisk == ack || onDisk == ack + 1)
            << "kill " << kill << ": the child saw " << ack << " writes succeed, the file holds " << onDisk;
        const long long previous = WritesAfterDamage(temp->path() / "damaged");
        ASSERT_TRUE(previous == onDisk - 1 || previous == onDisk)
            << "kill " << kill << ": the file holds " << onDisk << " writes, its previous generation " << previous;
        killedMidWrite += onDisk == ack + 1;
        totalWrites += onDisk - acknowledged;
        acknowledged = onDisk;
    }
    EXPECT_FALSE(std::filesystem::exists(GameSave::path().string() + ".bad"));
    RecordProperty("writes", std::to_string(totalWrites));
    RecordProperty("killedAfterTheLastAcknowledgedWrite", std::to_string(killedMidWrite));
}

} // namespace
