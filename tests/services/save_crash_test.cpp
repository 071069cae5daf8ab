// A child process writes to a store (the game save, the preferences) in a loop,
// handing its bytes to the writer thread, and now and then waits until they are
// on disk; it is killed with SIGKILL at random moments. After every kill the file
// must open and parse and hold the state after some number of writes the child
// made: at least as many as it last saw on disk, at most the ones it had made
// (plus the one in hand). With that file damaged by hand, the previous generation
// kept beside it must give an earlier state, never one older than the previous
// kill left there.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/DurableWriter.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SaveFile.h"
#include "engine/platform/Stores.h"
#include "services/save/GameSave.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/KilledChild.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::SaveFile;
using Tolvane::GameSave;

constexpr int KEYS = 8;
constexpr int KILLS = 200;

std::string Key(int i) { return "k" + std::to_string(i); }

// The progress counts writes: round r sets k0..k7 to r + 1 in turn, so the state
// after n writes has k_i = n / KEYS + (i < n % KEYS ? 1 : 0). The number of writes
// the values stand for, or -1 when they are not the state after any number.
long long WritesIn(const std::vector<int>& values) {
    const long long round = values[KEYS - 1];
    int ahead = 0;
    while (ahead < KEYS && values[ahead] == round + 1) ++ahead;
    for (int i = ahead; i < KEYS; ++i) {
        if (values[i] != round) return -1;
    }
    return round * KEYS + ahead;
}

// One store under test.
struct StoreCase {
    const char* name;
    const char* fileName;
    std::function<bool(const std::string& key, int value)> write; // as the game writes: handed over
    // The values as a new launch on folder reads them.
    std::function<std::vector<int>(const fs::path& folder)> readAll;
    const char* wentBack; // logged when the previous generation is used
    std::string damaged;  // a torn start of the file
};

std::vector<StoreCase> Stores() {
    return {
        {"GameSave", "GameSave.data", [](const std::string& key, int value) { return GameSave::SetInt(key, value); },
         [](const fs::path& folder) {
             SaveFile::ClearCache();
             std::vector<int> values;
             for (int i = 0; i < KEYS; ++i) values.push_back(SaveFile::Load<int>(Key(i), 0, folder / "GameSave.data"));
             return values;
         },
         "went back to the previous save", "{\"format\": \"quillrun-save\", \"entries\": {\"k0\": "},
        {"PlayerPrefs", "prefs.json",
         [](const std::string& key, int value) {
             PlayerPrefs::SetInt(key, value);
             PlayerPrefs::HandOver(); // the end of the frame
             return true;
         },
         [](const fs::path& folder) {
             const fs::path home = engine::DataFolder::Get();
             PlayerPrefs::Open(folder);
             std::vector<int> values;
             for (int i = 0; i < KEYS; ++i) values.push_back(PlayerPrefs::GetInt(Key(i)));
             PlayerPrefs::Open(home);
             return values;
         },
         "went back to the previous generation", "{\"version\": 1, \"entries\": {\"k0\": "},
    };
}

void PrintTo(const StoreCase& store, std::ostream* out) { *out << store.name; }

struct Ack {
    long long made;   // writes made
    long long onDisk; // writes the child last waited for
};

class StoreCrashTest : public ServicesTest, public ::testing::WithParamInterface<StoreCase> {
protected:
    fs::path Folder() const { return temp->path() / "data"; }

    // The writes a copy of the folder stands for once its newest file is damaged;
    // -2 when the store did not say it went back.
    long long WritesAfterDamage() {
        const fs::path scratch = temp->path() / "damaged";
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        const fs::path file = scratch / GetParam().fileName;
        fs::copy_file(engine::DurableFile::PreviousFor(Folder() / GetParam().fileName),
                      engine::DurableFile::PreviousFor(file));
        { std::ofstream(file, std::ios::binary) << GetParam().damaged; }
        engine::LogCapture log;
        const long long writes = WritesIn(GetParam().readAll(scratch));
        return log.Contains(engine::LogLevel::Error, GetParam().wentBack) ? writes : -2;
    }

    [[noreturn]] void WriteForever(int ackFd, long long writes, unsigned seed) {
        std::minstd_rand random(seed);
        Ack ack{writes, writes};
        int untilWait = 1 + static_cast<int>(random() % 16);
        for (;;) {
            const int round = static_cast<int>(writes / KEYS);
            const int i = static_cast<int>(writes % KEYS);
            if (!GetParam().write(Key(i), round + 1)) _exit(3);
            ack.made = ++writes;
            if (--untilWait == 0) {
                if (!engine::Stores::FlushAll()) _exit(6);
                ack.onDisk = writes;
                untilWait = 1 + static_cast<int>(random() % 16);
            }
            if (::write(ackFd, &ack, sizeof ack) != sizeof ack) _exit(4);
        }
    }
};

TEST_P(StoreCrashTest, EveryKillLeavesAWholeFileOfAStateTheChildMade) {
    GameSave::EnsureSetUp();
    for (int i = 0; i < KEYS; ++i) ASSERT_TRUE(GetParam().write(Key(i), 0));
    ASSERT_TRUE(engine::Stores::FlushAll());
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    long long start = 0;
    long long previousFloor = 0;
    long long lostInFlight = 0;
    long long made = 0;
    const std::uint64_t writesBefore = engine::DurableWriter::writesDone();
    for (int kill = 0; kill < KILLS; ++kill) {
        const unsigned seed = random();
        const auto last = engine::testing::RunAndKill<Ack>([&](int ackFd) { WriteForever(ackFd, start, seed); },
                                                           std::chrono::microseconds(delayUs(random)));
        ASSERT_TRUE(last) << "kill " << kill;
        const Ack ack = *last;

        const std::string raw = engine::testing::ReadFileText(Folder() / GetParam().fileName);
        ASSERT_FALSE(raw.empty()) << "kill " << kill << ": no file";
        const long long onDisk = WritesIn(GetParam().readAll(Folder()));
        ASSERT_TRUE(onDisk >= ack.onDisk && onDisk <= ack.made + 1)
            << "kill " << kill << ": the child made " << ack.made << " writes and saw " << ack.onDisk
            << " on disk; the file holds " << onDisk << "\n"
            << raw;
        lostInFlight += ack.made - onDisk;
        made += ack.made - start;
        if (!fs::exists(engine::DurableFile::PreviousFor(Folder() / GetParam().fileName))) {
            // A child killed before the writer thread replaced the parent's first file leaves no
            // previous generation yet: then the file must still be that first one.
            ASSERT_EQ(onDisk, start) << "kill " << kill << ": a newer file without a previous generation";
            continue;
        }
        const long long previous = WritesAfterDamage();
        ASSERT_TRUE(previous >= previousFloor && previous <= onDisk)
            << "kill " << kill << ": the file holds " << onDisk << " writes, its previous generation " << previous
            << " (at least " << previousFloor << " expected)";
        // The next child's first write keeps this file as the previous generation.
        previousFloor = previous;
        start = onDisk;
    }
    EXPECT_GT(made, KILLS) << "the children wrote";
    EXPECT_GT(start, 0) << "and some of it reached the disk";
    RecordProperty("writesMade", std::to_string(made));
    RecordProperty("writesOnDisk", std::to_string(start));
    RecordProperty("writesLostInFlight", std::to_string(lostInFlight));
    RecordProperty("parentWrites", std::to_string(engine::DurableWriter::writesDone() - writesBefore));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreCrashTest, ::testing::ValuesIn(Stores()),
                         [](const ::testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.name); });

} // namespace
