/*
 * Times the same kind of loop against two stores, GameSave and the engine's PlayerPrefs, so that
 * their figures can be compared. Each test hands a report format and a loop to Measure, which
 * reads the clock around the loop and passes the finished line to Report for the on-screen text
 * and the log. Load tests first store a random value under their key, outside the timed span, so
 * that the reads have an entry to find. The keys are fixed, so a test run again writes over the
 * value of its earlier run.
 */
#include "samples/save/GameSaveSpeedTest.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/random/RandomUtils.h"
#include "services/save/GameSave.h"

ENGINE_REGISTER_TYPE(GameSaveSpeedTest, "GameSaveSpeedTest", engine::Script, ENGINE_METHOD(TestSaveInt),
                     ENGINE_METHOD(TestLoadInt), ENGINE_METHOD(TestSaveString), ENGINE_METHOD(TestLoadString),
                     ENGINE_METHOD(TestSaveIntList), ENGINE_METHOD(TestLoadIntList),
                     ENGINE_METHOD(TestSaveIntDictionary), ENGINE_METHOD(TestLoadIntDictionary),
                     ENGINE_METHOD(TestSetInt), ENGINE_METHOD(TestGetInt), ENGINE_METHOD(TestSetString),
                     ENGINE_METHOD(TestGetString))

using Tolvane::GameSave;
using Tolvane::RandomUtils;
using Tolvane::SyncPolicy;

namespace {
constexpr int NAME_LENGTH = 12;

// Integer tests of both stores draw from here, so they work on values of the same range.
int RandomInt() { return RandomUtils::Range(1, 999); }
std::string RandomName() { return RandomUtils::GetRandomName(NAME_LENGTH); }
// Drawn anew on each call, so two runs of a list test need not time the same data.
std::vector<int> RandomList() { return RandomUtils::GetRandomIntListRandomLength(10, 99, 0, 100); }
std::map<int, int> RandomDictionary() { return RandomUtils::GetRandomIntDictionaryRandomLength(10, 99, 0, 100, 0, 100); }
} // namespace

// The text component is optional: without one the message still reaches the log. `failed` changes
// the log level, not the text shown.
void GameSaveSpeedTest::Report(const std::string& message, bool failed) {
    if (engine::Text* t = _resultText.Get()) t->text = message;
    if (failed) {
        engine::Log::Error(message);
    } else {
        engine::Log::Info(message);
    }
}

// `operation` is called once and must loop itself, so the cost of calling through std::function is
// not paid per repetition. With 10000 repetitions and a total of 0.5 s, the average reported is
// 0.00005 s.
void GameSaveSpeedTest::Measure(std::string_view format, const std::function<void(int)>& operation) {
    // The count is a public, serialised field, so it can arrive as 0 or less; 0 would otherwise
    // end up as the divisor of the average.
    if (_repeat < 1) {
        Report(engine::Format("GameSaveSpeedTest: the repeat count must be at least 1, not {0}.", _repeat), true);
        return;
    }
    // One copy serves the loop, the division and the report, so the three agree even if the field
    // changes while the operation runs.
    const int repeat = _repeat;
    // Kept in double: the span is a small difference between two readings that grow with uptime,
    // and float would round it away.
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    operation(repeat);
    const double total = engine::Time::realtimeSinceStartupAsDouble() - start;
    Report(engine::Format(format, repeat, total, total / repeat), false);
}

// Tests whose value is drawn inside the timed span draw it in `operation`, once.

void GameSaveSpeedTest::TestSaveInt() {
    Measure("GameSave.SetInt x {0} = {1}s, average {2}s per save", [](int repeat) {
        const int v = RandomInt();
        // Key and value stay the same throughout, so from the second pass on each write repeats
        // what was just stored.
        for (int i = 0; i < repeat; ++i) GameSave::SetInt("TestInt", v, SyncPolicy::AutoSync);
    });
}

void GameSaveSpeedTest::TestLoadInt() {
    // This write comes before Measure, so it is not timed; it also happens when Measure then
    // refuses the count.
    GameSave::SetInt("TestInt", RandomInt(), SyncPolicy::AutoSync);
    Measure("GameSave.GetInt x {0} = {1}s, average {2}s per load", [](int repeat) {
        // The loaded value is dropped, since the time of the call is what counts; 0 is the
        // fallback argument.
        for (int i = 0; i < repeat; ++i) GameSave::GetInt("TestInt", 0);
    });
}

void GameSaveSpeedTest::TestSaveString() {
    Measure("GameSave.SetString x {0} = {1}s, average {2}s per save", [](int repeat) {
        const std::string n = RandomName();
        for (int i = 0; i < repeat; ++i) GameSave::SetString("TestString", n, SyncPolicy::AutoSync);
    });
}

void GameSaveSpeedTest::TestLoadString() {
    GameSave::SetString("TestString", RandomName(), SyncPolicy::AutoSync);
    Measure("GameSave.GetString x {0} = {1}s, average {2}s per load", [](int repeat) {
        for (int i = 0; i < repeat; ++i) GameSave::GetString("TestString", "");
    });
}

void GameSaveSpeedTest::TestSaveIntList() {
    Measure("GameSave.SetIntList x {0} = {1}s, average {2}s per save", [](int repeat) {
        // Building the list is part of the total. It is spread over all repetitions, so it weighs
        // more on the average when the count is small.
        const std::vector<int> l = RandomList();
        for (int i = 0; i < repeat; ++i) GameSave::SetIntList("TestIntList", l, SyncPolicy::AutoSync);
    });
}

void GameSaveSpeedTest::TestLoadIntList() {
    GameSave::SetIntList("TestIntList", RandomList(), SyncPolicy::AutoSync);
    Measure("GameSave.GetIntList x {0} = {1}s, average {2}s per load", [](int repeat) {
        for (int i = 0; i < repeat; ++i) GameSave::GetIntList("TestIntList", 0, 0);
    });
}

void GameSaveSpeedTest::TestSaveIntDictionary() {
    Measure("GameSave.SetIntDictionary x {0} = {1}s, average {2}s per save", [](int repeat) {
        const std::map<int, int> d = RandomDictionary();
        for (int i = 0; i < repeat; ++i) GameSave::SetIntDictionary("TestIntDictionary", d, SyncPolicy::AutoSync);
    });
}

void GameSaveSpeedTest::TestLoadIntDictionary() {
    // The dictionary is built and stored before the clock starts, unlike in the save test, where
    // building it is timed.
    GameSave::SetIntDictionary("TestIntDictionary", RandomDictionary(), SyncPolicy::AutoSync);
    Measure("GameSave.GetIntDictionary x {0} = {1}s, average {2}s per load", [](int repeat) {
        for (int i = 0; i < repeat; ++i) GameSave::GetIntDictionary("TestIntDictionary", 0, 0);
    });
}

void GameSaveSpeedTest::TestSetInt() {
    Measure("PlayerPrefs.SetInt x {0} = {1}s, average {2}s per save", [](int repeat) {
        const int v = RandomInt();
        // These writes take no SyncPolicy, and no explicit save call follows them, so the figure
        // covers the SetInt calls alone.
        for (int i = 0; i < repeat; ++i) engine::PlayerPrefs::SetInt("TestInt", v);
    });
}

void GameSaveSpeedTest::TestGetInt() {
    engine::PlayerPrefs::SetInt("TestInt", RandomInt());
    Measure("PlayerPrefs.GetInt x {0} = {1}s, average {2}s per load", [](int repeat) {
        for (int i = 0; i < repeat; ++i) engine::PlayerPrefs::GetInt("TestInt");
    });
}

void GameSaveSpeedTest::TestSetString() {
    Measure("PlayerPrefs.SetString x {0} = {1}s, average {2}s per save", [](int repeat) {
        // The name is drawn once, as in TestSaveString, so both string save tests carry the same
        // extra cost.
        const std::string n = RandomName();
        for (int i = 0; i < repeat; ++i) engine::PlayerPrefs::SetString("TestString", n);
    });
}

void GameSaveSpeedTest::TestGetString() {
    engine::PlayerPrefs::SetString("TestString", RandomName());
    Measure("PlayerPrefs.GetString x {0} = {1}s, average {2}s per load", [](int repeat) {
        for (int i = 0; i < repeat; ++i) engine::PlayerPrefs::GetString("TestString");
    });
}
