// The save demo and speed test as shipped in "SaveDemo": what the buttons write, show and
// log, and that none of it reaches the player's own save and preferences.
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/gui/Text.h"
#include "engine/platform/PreferenceStore.h"
#include "samples/save/GameSaveDemo.h"
#include "samples/save/GameSaveSpeedTest.h"
#include "tests/samples/DemoFixture.h"

namespace {

using Tolvane::GameSave;
using Tolvane::SyncPolicy;

// A missing object or text gives a marker with the path instead of a null access, so the
// comparison fails with a message that names it.
std::string TextAt(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<missing " + path + ">";
}

// Gives the form the demo logs a list in: 3, 14 and 15 become "3,14,15", and an empty list an
// empty string.
std::string Joined(const std::vector<int>& items) {
    std::string out;
    for (int v : items) out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

const std::string COINS = "Canvas/CoinsValue";

// Moves on by 0.125 seconds at every reading, so any two readings differ and a timed span is never
// zero. Now() is const in the interface, which is why the stored time is mutable.
class SteppingClock final : public engine::IClock {
public:
    double Now() const override { return now_ += 0.125; }

private:
    mutable double now_ = 0.0;
};
const std::string GEMS = "Canvas/GemsValue";

class SaveDemoTest : public DemoSceneTest {
protected:
    // Looked up on every call, because opening the scene again replaces the object and a kept
    // pointer would refer to the old one.
    GameSaveDemo* demo() { return engine::FindObjectOfType<GameSaveDemo>(); }
    GameSaveSpeedTest* speed() { return engine::FindObjectOfType<GameSaveSpeedTest>(); }
};

// One click makes two writes, coins with NoSync and then gems with AutoSync; the order of the
// recorded policies shows which is which.
TEST_F(SaveDemoTest, CoinsAndGemsAreStoredWithTheirPoliciesAndShownInBothTexts) {
    Open("SaveDemo");
    EXPECT_EQ(TextAt(COINS), "0");
    EXPECT_EQ(TextAt(GEMS), "0");
    std::vector<SyncPolicy> policies;
    auto token = GameSave::gameSaveSaved.Subscribe([&](SyncPolicy p) { policies.push_back(p); });
    Click("Canvas/ChangeCoinGemButton/Face");
    // The default of -1 lies outside the accepted range, so a key that was never written fails the
    // checks below.
    const int coins = GameSave::GetInt("Coins", -1), gems = GameSave::GetInt("Gems", -1);
    EXPECT_GE(coins, 1);
    EXPECT_LE(coins, 99998);
    EXPECT_GE(gems, 1);
    EXPECT_LE(gems, 99998);
    EXPECT_EQ(TextAt(COINS), std::to_string(coins));
    EXPECT_EQ(TextAt(GEMS), std::to_string(gems));
    EXPECT_EQ(policies, (std::vector<SyncPolicy>{SyncPolicy::NoSync, SyncPolicy::AutoSync}));

    Click("Canvas/DeleteGameSaveButton/Face");
    EXPECT_EQ(TextAt(COINS), "0");
    EXPECT_EQ(TextAt(GEMS), "0");
    // The texts show 0 for a stored 0 as well; only the key check proves that the entry is gone.
    EXPECT_FALSE(GameSave::HasKey("Coins"));
}

// The contents are random, so five rounds are checked against their limits, 1 to 9 entries with
// values from 0 to 99, and against what the save returns.
TEST_F(SaveDemoTest, ListAndDictionaryAreLoggedAsReadBackAndEqualWhatWasStored) {
    Open("SaveDemo");
    for (int round = 0; round < 5; ++round) {
        // Emptied before each click, so that the single line expected afterwards is the one this
        // click logged.
        log.Clear();
        Click("Canvas/SaveRandomListButton/Face");
        const std::vector<int> list = GameSave::GetIntList("RandomList");
        EXPECT_GE(list.size(), 1u);
        EXPECT_LE(list.size(), 9u);
        for (int v : list) EXPECT_TRUE(v >= 0 && v < 100) << v;
        ASSERT_EQ(Lines().size(), 1u);
        EXPECT_NE(Lines()[0].find(Joined(list)), std::string::npos) << Lines()[0];
        EXPECT_EQ(Lines()[0].find('='), std::string::npos) << "logged under an empty name: " << Lines()[0];

        log.Clear();
        Click("Canvas/SaveRandomDictionaryButton/Face");
        const std::map<int, int> dict = GameSave::GetIntDictionary("RandomDictionary");
        EXPECT_GE(dict.size(), 1u);
        EXPECT_LE(dict.size(), 9u);
        ASSERT_EQ(Lines().size(), 1u);
        // Every stored entry appears in the line, in key order.
        std::size_t at = 0;
        // Each search starts behind the previous match, so the entries must appear in the map's
        // key order and not merely somewhere in the line.
        for (const auto& [key, value] : dict) {
            EXPECT_TRUE(key >= 0 && key < 100 && value >= 0 && value < 100);
            // Key and value must be whole numbers with no digit between them: key 5 with value 42
            // matches "5: 42" but not "15: 42".
            const std::regex entry("\\b" + std::to_string(key) + "\\b\\D+\\b" + std::to_string(value) + "\\b");
            std::smatch m;
            const std::string rest = Lines()[0].substr(at);
            ASSERT_TRUE(std::regex_search(rest, m, entry)) << key << " " << value << " in " << Lines()[0];
            at += static_cast<std::size_t>(m.position(0) + m.length(0));
        }
    }
}

TEST_F(SaveDemoTest, PrintingLogsTheSaveFileAsTextAndAsBytes) {
    Open("SaveDemo");
    Click("Canvas/ChangeCoinGemButton/Face");
    // Read from disk before printing, so the log is compared with the file itself and not with the
    // save's values in memory.
    const std::string file = engine::testing::ReadFileText(GameSave::path());
    ASSERT_FALSE(file.empty());
    log.Clear();
    Click("Canvas/PrintGameSaveButton/Face");
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], file);

    log.Clear();
    Click("Canvas/PrintBytesButton/Face");
    ASSERT_EQ(Lines().size(), 1u);
    std::string bytes;
    // Everything but digits becomes a space, and the numbers left are turned back into characters:
    // 65 and 66 would give "AB". The separators of the log line therefore do not matter.
    std::stringstream numbers(std::regex_replace(Lines()[0], std::regex("[^0-9]+"), " "));
    for (int b; numbers >> b;) bytes.push_back(static_cast<char>(b));
    EXPECT_EQ(bytes, file);
}

// Asking for a scene this program does not have logs an error naming it and leaves the current
// scene active. The three steps give a requested change the time to happen if there were one.
TEST_F(SaveDemoTest, TheGameServicesDemoIsNotInThisProgramSoTheDemoStaysUp) {
    ExpectErrorLog("\"PlayGameServicesDemoScene\"");
    Open("SaveDemo");
    Click("Canvas/GoToPlayGameCenterDemoButton/Face");
    Step(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"PlayGameServicesDemoScene\""));
    ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "SaveDemo");
    EXPECT_NE(demo(), nullptr);
}

// The save's event outlives the scene, so each demo has to drop its subscription when it goes. A
// count of 2 after the second opening would mean the old demo still listens.
TEST_F(SaveDemoTest, TheDemoAnswersEachWriteOnceAfterTheSceneIsOpenedAgain) {
    Open("SaveDemo");
    ASSERT_EQ(GameSave::gameSaveSaved.Count(), 1u);
    ASSERT_NE(engine::SceneManager::LoadSceneNow("SaveDemo"), nullptr);
    Step(2);
    EXPECT_EQ(GameSave::gameSaveSaved.Count(), 1u);
    // The old demo is gone; the new one still follows the writes.
    GameSave::SetInt("Coins", 77, SyncPolicy::AutoSync);
    // One subscriber alone does not say whose it is; the changed text shows that it belongs to the
    // demo now in the scene.
    EXPECT_EQ(TextAt(COINS), "77");
}

// One speed test button: the method name is also the stem of its object path, as "TestSaveInt" in
// "Canvas/TestSaveIntButton/Face".
struct SpeedCase {
    const char* method;
    const char* format; // with the count, total and average captured
    // True for the load tests too, since they store a value before they read it.
    bool writesGameSave;
};

// Each pattern has to match the whole log line. The last test uses the same table to press every
// speed test button.
const SpeedCase SPEED_CASES[] = {
    {"TestSaveInt", R"(GameSave\.SetInt x (\d+) = (\S+)s, average (\S+)s per save)", true},
    {"TestLoadInt", R"(GameSave\.GetInt x (\d+) = (\S+)s, average (\S+)s per load)", true},
    {"TestSaveString", R"(GameSave\.SetString x (\d+) = (\S+)s, average (\S+)s per save)", true},
    {"TestLoadString", R"(GameSave\.GetString x (\d+) = (\S+)s, average (\S+)s per load)", true},
    {"TestSaveIntList", R"(GameSave\.SetIntList x (\d+) = (\S+)s, average (\S+)s per save)", true},
    {"TestLoadIntList", R"(GameSave\.GetIntList x (\d+) = (\S+)s, average (\S+)s per load)", true},
    {"TestSaveIntDictionary", R"(GameSave\.SetIntDictionary x (\d+) = (\S+)s, average (\S+)s per save)", true},
    {"TestLoadIntDictionary", R"(GameSave\.GetIntDictionary x (\d+) = (\S+)s, average (\S+)s per load)", true},
    {"TestSetInt", R"(PlayerPrefs\.SetInt x (\d+) = (\S+)s, average (\S+)s per save)", false},
    {"TestGetInt", R"(PlayerPrefs\.GetInt x (\d+) = (\S+)s, average (\S+)s per load)", false},
    {"TestSetString", R"(PlayerPrefs\.SetString x (\d+) = (\S+)s, average (\S+)s per save)", false},
    {"TestGetString", R"(PlayerPrefs\.GetString x (\d+) = (\S+)s, average (\S+)s per load)", false},
};

TEST_F(SaveDemoTest, EverySpeedTestReportsItsCountTotalAndAverageAndWritesRefreshTheDemo) {
    Open("SaveDemo");
    // A count that differs from the 1 written by a load test, so the two numbers of writes can be
    // told apart.
    speed()->_repeat = 7;
    // A real clock that moves on at every reading, so the totals are not zero.
    engine::Time::SetClock(std::make_shared<SteppingClock>());
    for (const SpeedCase& c : SPEED_CASES) {
        SCOPED_TRACE(c.method);
        // The list and its subscription last for one row, so the writes of one speed test are not
        // counted for the next.
        std::vector<SyncPolicy> writes;
        auto token = GameSave::gameSaveSaved.Subscribe([&](SyncPolicy p) { writes.push_back(p); });
        // A marker the demo would never show: any refresh replaces it with the coin count, which
        // is 0 here because no coins were saved.
        engine::GameObject::Find(COINS)->GetComponent<engine::Text>()->text = "stale";
        log.Clear();
        Click(std::string("Canvas/") + c.method + "Button/Face");
        ASSERT_EQ(Lines().size(), 1u);
        std::smatch m;
        const std::string line = Lines()[0];
        ASSERT_TRUE(std::regex_match(line, m, std::regex(c.format))) << line;
        EXPECT_EQ(m[1], "7");
        const double total = std::strtod(m[2].str().c_str(), nullptr);
        const double average = std::strtod(m[3].str().c_str(), nullptr);
        EXPECT_GE(total, 0.0);
        // Both numbers are read back from printed text, so the average may differ from a seventh
        // of the total by a rounding share that grows with the total.
        EXPECT_NEAR(average, total / 7, 1e-12 + total * 1e-6);
        EXPECT_EQ(TextAt("Canvas/Result"), line);
        // The save tests write with AutoSync (the timed writes 7 times, a load test once
        // beforehand) and each write refreshes the demo's texts; the preference tests write none.
        if (c.writesGameSave) {
            const std::size_t expected = std::string(c.method).starts_with("TestSave") ? 7u : 1u;
            EXPECT_EQ(writes, std::vector<SyncPolicy>(expected, SyncPolicy::AutoSync));
            EXPECT_EQ(TextAt(COINS), "0");
        } else {
            EXPECT_TRUE(writes.empty());
            EXPECT_EQ(TextAt(COINS), "stale");
        }
    }
    // Left behind by the preference and list tests, which shows that the timed calls really stored
    // something.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("TestInt"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("TestString"));
    EXPECT_GE(GameSave::GetIntList("TestIntList").size(), 10u);
}

// Both 0 and a negative count are refused, for a save test and a preference test alike. The
// refusal comes before any write, and the message goes to the result text as well as to the log.
TEST_F(SaveDemoTest, ARepeatCountBelowOneIsRefusedWithAMessage) {
    ExpectErrorLog("the repeat count must be at least 1");
    Open("SaveDemo");
    for (int repeat : {0, -3}) {
        speed()->_repeat = repeat;
        std::size_t writes = 0;
        auto token = GameSave::gameSaveSaved.Subscribe([&](SyncPolicy) { ++writes; });
        log.Clear();
        Click("Canvas/TestSaveIntButton/Face");
        Click("Canvas/TestGetStringButton/Face");
        EXPECT_EQ(writes, 0u);
        // Two clicks, one error each; the log is cleared for every count.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << repeat;
        EXPECT_NE(TextAt("Canvas/Result").find("at least 1"), std::string::npos) << TextAt("Canvas/Result");
    }
}

// The player's files are those of the data folder the program was given; the demo works
// in its own subfolder and leaves them byte for byte as they were.
TEST_F(SaveDemoTest, NothingTheDemoDoesTouchesThePlayersSaveOrPreferences) {
    // Written before the demo scene is opened, so it goes to the player's own save. 4321 serves as
    // the mark to look for.
    GameSave::SetInt("Coins", 4321, SyncPolicy::ForceSync);
    engine::PlayerPrefs::SetInt("Player", 1);
    // Writes the preferences out, so that there is a file to compare with later.
    engine::PlayerPrefs::Flush();
    const std::string save = engine::testing::ReadFileText(playerDir() / "GameSave.data");
    const std::string prefs = engine::testing::ReadFileText(playerDir() / "prefs.json");
    ASSERT_NE(save.find("4321"), std::string::npos);
    ASSERT_FALSE(prefs.empty());

    ExpectErrorLog("\"PlayGameServicesDemoScene\"");
    Open("SaveDemo");
    // The player's 4321 must not show up: the demo reads its own save, which is still empty.
    EXPECT_EQ(TextAt(COINS), "0");
    speed()->_repeat = 3;
    for (const char* button : {"ChangeCoinGem", "SaveRandomList", "SaveRandomDictionary", "PrintGameSave",
                               "PrintBytes", "DeleteGameSave", "UpdateUI", "GoToPlayGameCenterDemo"}) {
        // DeleteGameSave is among these buttons, the most direct way to harm the player's save if
        // the folders were shared. It is pressed before the speed tests, so their entries remain
        // for the last checks.
        Click(std::string("Canvas/") + button + "Button/Face");
    }
    for (const SpeedCase& c : SPEED_CASES) Click(std::string("Canvas/") + c.method + "Button/Face");
    Step(3);
    // The engine is closed before the files are read, so writes still pending at that point are
    // part of the comparison. TearDown calls Shutdown a second time.
    engine::Engine::Shutdown();

    EXPECT_EQ(engine::testing::ReadFileText(playerDir() / "GameSave.data"), save);
    EXPECT_EQ(engine::testing::ReadFileText(playerDir() / "prefs.json"), prefs);
    // The demo's own files must hold its entries; if it had written nothing at all, the player's
    // unchanged files would prove little.
    EXPECT_NE(engine::testing::ReadFileText(demoDir() / "GameSave.data").find("TestIntDictionary"),
              std::string::npos);
    EXPECT_NE(engine::testing::ReadFileText(demoDir() / "prefs.json").find("TestString"), std::string::npos);
}

} // namespace
