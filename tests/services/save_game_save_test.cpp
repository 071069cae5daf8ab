/*
 * Drives the static GameSave store against real files and checks three things: the values read
 * back, what the file holds and which events were raised. The fixture records the policy of each
 * event, and its Restart drops cached state so that the next access reads the disk again; a
 * typical case writes, restarts and reads. Writes pass through a background writer, so cases that
 * look at the disk or make a write fail have to wait for it at the right moment. A second fixture
 * builds on the first to check a coin grant made when the app version changes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "economy/CurrencyDisplays.h"
#include "economy/CurrencyManager.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/DurableWriter.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Stores.h"
#include "services/save/GameSave.h"
#include "services/save/SaveComponents.h"
#include "tests/services/ServicesFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::SaveFile;
using Tolvane::DateTime;
using Tolvane::GameSave;
using Tolvane::SyncPolicy;

// A record kept in the save through the type registry.
class SavedProfile : public engine::DataAsset {
public:
    std::string nickname;
    int level = 0;
    std::vector<int> badges;
    // This is the only place that names the record's fields to a visitor, so a member added above
    // without a line here is not visited.
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("nickname", nickname);
        v.Field("level", level);
        v.Field("badges", badges);
    }
};

using engine::testing::ReadFileText;

// The policies in events stand in the order they were raised. A test clears the vector just before
// the step it measures and compares it whole, which catches surplus events as well as missing
// ones.
class GameSaveTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The lambda captures this, so the subscription must not outlive the fixture object.
        token = GameSave::gameSaveSaved.Subscribe([this](SyncPolicy p) { events.push_back(p); });
    }
    void TearDown() override {
        // Released before the base class tears down, so an event raised there no longer reaches
        // this fixture.
        token.Release();
        // The clocks are static, and one case installs a fake device clock that would otherwise
        // carry over into later tests.
        engine::Clocks::Reset();
        ServicesTest::TearDown();
    }
    // What a new process on the same data folder sees: stores read from disk again.
    void Restart() {
        // Flush has to come before Reload, which would otherwise drop preferences that were set
        // but not yet on disk.
        engine::PlayerPrefs::Flush();
        engine::PlayerPrefs::Reload();
        SaveFile::ClearCache();
        GameSave::ResetForTests();
    }
    // A failed ASSERT returns from this helper only: the test is marked as failed, but the caller
    // carries on with its next line.
    void LoadMain() { ASSERT_TRUE(engine::Engine::LoadScene("Main")); }
    // Keys come in the order the save keeps them, and tests compare that order: Timestamp first, a
    // newly added key last.
    std::vector<std::string> Keys() { return SaveFile::GetKeys(GameSave::path()); }

    engine::EventToken token;
    std::vector<SyncPolicy> events;
};

// Asking isNew() is itself what creates the save here, so one question accounts for the file, its
// two keys and the single event.
TEST_F(GameSaveTest, IsNewHoldsForTheWholeFirstProcessOnly) {
    EXPECT_TRUE(GameSave::isNew());
    // The writer thread creates the file, so its existence can be checked only once the queue has
    // drained.
    engine::DurableWriter::WaitAll();
    EXPECT_TRUE(fs::exists(GameSave::path()));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Timestamp", "IsNew"}));
    EXPECT_EQ(events, std::vector<SyncPolicy>{SyncPolicy::AutoSync}) << "creating the save is a write";
    GameSave::SetInt("coins", 100, SyncPolicy::NoSync);
    EXPECT_TRUE(GameSave::isNew()) << "still the process that created it";

    Restart();
    EXPECT_FALSE(GameSave::isNew());
    EXPECT_EQ(SaveFile::TypeOf("IsNew", GameSave::path()), "bool") << "false is stored, not deleted";
    EXPECT_EQ(GameSave::GetInt("coins"), 100);
    // The first restart still had to turn the stored IsNew from true to false. Only from the
    // second one on is there nothing left to write, which is why the events are cleared here and
    // not earlier.
    Restart();
    events.clear();
    EXPECT_FALSE(GameSave::isNew());
    EXPECT_TRUE(events.empty()) << "a later process changes nothing";
}

// Setting an old save aside happens once, at the first read. What this launch stores afterwards
// (250 and 1) has to survive both the loading of "Main" and the next launch, where the flag in the
// preferences already stands at 1.
TEST_F(GameSaveTest, TheFirstLaunchResetKeepsWhatThisLaunchWrote) {
    // An earlier install left a save behind (restored by a backup, say).
    {
        // Written through SaveWriter and not GameSave, so the file is in place before GameSave
        // does its set-up.
        engine::SaveWriter old(GameSave::path());
        old.Write("tutorialStep", 999);
        ASSERT_TRUE(old.Save());
    }
    // The launch writes before "Main" comes up (the currency store owns "coins",
    // so a key of its own stands for what the launch wrote).
    {
        LogCapture log;
        // This first read triggers the move, so the log capture must already be open. The result
        // is the default 0, not the 999 in the old file.
        EXPECT_EQ(GameSave::GetInt("tutorialStep"), 0) << "the earlier install's save is set aside at the first use";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "moved aside"));
    }
    EXPECT_TRUE(GameSave::isNew());
    // Under a dated name, never deleted.
    std::vector<fs::path> aside;
    // The end of the name varies, so the folder is searched by prefix. Exactly one match shows
    // that the move ran once.
    for (const auto& entry : fs::directory_iterator(GameSave::path().parent_path())) {
        if (entry.path().filename().string().starts_with("GameSave.data.before-first-launch-")) {
            aside.push_back(entry.path());
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    // Matches the raw text, so the spacing and the field order of the file format are part of this
    // check.
    EXPECT_NE(ReadFileText(aside[0]).find("\"tutorialStep\": {\"type\": \"int\", \"value\": 999}"),
              std::string::npos);
    GameSave::SetInt("tutorialStep", 250, SyncPolicy::NoSync);
    GameSave::IncrementInt("TestInt");
    LoadMain();
    EXPECT_EQ(GameSave::GetInt("tutorialStep"), 250);
    EXPECT_EQ(GameSave::GetInt("TestInt"), 1);
    EXPECT_TRUE(GameSave::isNew());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GameSaveResset"), 1);

    // The next launch neither resets nor forgets.
    Restart();
    LoadMain();
    EXPECT_EQ(GameSave::GetInt("tutorialStep"), 250);
    EXPECT_FALSE(GameSave::isNew());
}

// A missing reset flag alone must not make an existing save look like one from an earlier install:
// the 250 stays and the flag is set to 1 again.
TEST_F(GameSaveTest, LostPreferencesDoNotWipeTheSave) {
    GameSave::SetInt("coins", 250);
    // Leaves no preference change pending. Otherwise the flush that opens the next Restart could
    // write a complete file over the torn one.
    Restart();
    // The preference file is torn: its reset flag is gone with the rest.
    { std::ofstream(engine::PlayerPrefs::FilePath(), std::ios::trunc) << "{\"version\":1,\"entr"; }
    Restart();
    EXPECT_EQ(GameSave::GetInt("coins"), 250);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GameSaveResset"), 1);
}

TEST_F(GameSaveTest, TheResetterAloneForcesTheSetUp) {
    LoadMain();
    // Checked ahead of isNew(), which would create the save by itself and hide a scene that failed
    // to do so.
    EXPECT_TRUE(fs::exists(GameSave::path())) << "the resetter in \"Main\" set the save up";
    EXPECT_TRUE(GameSave::isNew());
}

// Several values are written as one shape and read as the other, such as SetIntArray with
// GetIntList and SetBoolList with GetBoolArray, so both shapes must share one stored form.
TEST_F(GameSaveTest, TypedValuesComeBackAsStored) {
    // A leap day, a millisecond part and an explicit Utc kind are details that a coarser stored
    // format would lose.
    const DateTime date(2024, 2, 29, 13, 45, 10, 250, Tolvane::DateTimeKind::Utc);
    ASSERT_TRUE(GameSave::SetInt("i", -7));
    ASSERT_TRUE(GameSave::SetBool("b", true));
    ASSERT_TRUE(GameSave::SetFloat("f", 0.1f));
    // Holds a two-byte UTF-8 character, quotes, a newline and a bar, which must all survive
    // escaping. The space after \xA9 also ends the hex escape; a hex digit there would be read as
    // part of it.
    ASSERT_TRUE(GameSave::SetString("s", "h\xC3\xA9 \"q\"\n|x"));
    ASSERT_TRUE(GameSave::SetDateTime("d", date));
    ASSERT_TRUE(GameSave::SetIntArray("ia", {3, -1, 42}));
    ASSERT_TRUE(GameSave::SetBoolList("bl", {true, false}));
    ASSERT_TRUE(GameSave::SetStringList("sl", {"a", "", "b c"}));
    ASSERT_TRUE(GameSave::SetIntDictionary("dict", std::map<int, int>{{2, 7}, {1, 5}}));
    ASSERT_TRUE(GameSave::Set("idle_mission_timers", std::map<int, DateTime>{{3, date}}));
    Restart();
    EXPECT_EQ(GameSave::GetInt("i"), -7);
    EXPECT_TRUE(GameSave::GetBool("b"));
    // Compared exactly: 0.1f has no exact binary form, so the stored text needs enough digits to
    // yield the same float again.
    EXPECT_EQ(GameSave::GetFloat("f"), 0.1f);
    EXPECT_EQ(GameSave::GetString("s"), "h\xC3\xA9 \"q\"\n|x");
    EXPECT_EQ(GameSave::GetDateTime("d"), date);
    // Checked apart from the value, so the test does not depend on whether equality also compares
    // kinds.
    EXPECT_EQ(GameSave::GetDateTime("d").kind(), Tolvane::DateTimeKind::Utc);
    EXPECT_EQ(GameSave::GetIntList("ia"), (std::vector<int>{3, -1, 42}));
    EXPECT_EQ(GameSave::GetBoolArray("bl"), (std::vector<bool>{true, false}));
    EXPECT_EQ(GameSave::GetStringArray("sl"), (std::vector<std::string>{"a", "", "b c"}));
    EXPECT_EQ(GameSave::GetIntDictionary("dict"), (std::map<int, int>{{1, 5}, {2, 7}}));
    // The extra parentheses keep the commas in the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((GameSave::Get<std::map<int, DateTime>>("idle_mission_timers")), (std::map<int, DateTime>{{3, date}}));
}

// For an absent key the two extra arguments are a fill value and a count, so 7 and 3 give {7, 7,
// 7}. A stored empty collection is a value in its own right and comes back empty whatever fill is
// passed.
TEST_F(GameSaveTest, AbsentCollectionsAreFilledAndStoredEmptyOnesAreNot) {
    EXPECT_EQ(GameSave::GetIntList("none", 7, 3), (std::vector<int>{7, 7, 7}));
    EXPECT_EQ(GameSave::GetIntList("none", 7, 0), std::vector<int>{});
    EXPECT_EQ(GameSave::GetStringArray("none", "x", 2), (std::vector<std::string>{"x", "x"}));
    // A filled dictionary numbers its keys from 1, not 0: value 5 and count 3 give the keys 1, 2
    // and 3.
    EXPECT_EQ(GameSave::GetIntDictionary("none", 5, 3), (std::map<int, int>{{1, 5}, {2, 5}, {3, 5}}));
    GameSave::SetIntList("empty", {});
    GameSave::SetIntDictionary("emptyDict", std::map<int, int>{});
    EXPECT_EQ(GameSave::GetIntList("empty", 7, 3), std::vector<int>{});
    EXPECT_EQ(GameSave::GetIntDictionary("emptyDict", 5, 3), (std::map<int, int>{}));
    EXPECT_EQ(GameSave::GetInt("none", 4), 4);
    EXPECT_EQ(GameSave::GetString("none", "d"), "d");
    // An absent record comes back as a null pointer, not as a default object, so callers have to
    // test it before use.
    EXPECT_EQ(GameSave::GetObject<SavedProfile>("none"), nullptr);
}

// An edit that changes nothing still returns true but raises no event and leaves the timestamp
// alone. True therefore means that the wanted state holds, not that something was written.
TEST_F(GameSaveTest, EditingWritesOnlyWhenSomethingChanges) {
    GameSave::SetIntList("owned", {1, 2});
    // This overload sets a single entry, key 4 to value 9, and starts the dictionary when none is
    // stored yet.
    GameSave::SetIntDictionary("levels", 4, 9, SyncPolicy::ForceSync);
    EXPECT_EQ(GameSave::GetIntDictionary("levels"), (std::map<int, int>{{4, 9}}));
    // Pin "Timestamp" far from now to see whether a write happens.
    engine::SaveWriter pin(GameSave::path());
    pin.Write("Timestamp", DateTime(2000, 1, 1));
    ASSERT_TRUE(pin.Save());
    events.clear();

    // The 2 is already in the list, the 8 is not in it and level 1 has no entry, so none of these
    // three calls has work to do.
    EXPECT_TRUE(GameSave::AddIntList("owned", 2));
    EXPECT_TRUE(GameSave::RemoveIntList("owned", 8));
    EXPECT_TRUE(GameSave::RemoveIntDictionary("levels", 1));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(GameSave::GetDateTime("Timestamp"), DateTime(2000, 1, 1));

    EXPECT_TRUE(GameSave::AddIntList("owned", 3, SyncPolicy::ForceSync));
    EXPECT_TRUE(GameSave::RemoveIntList("owned", 1));
    EXPECT_TRUE(GameSave::RemoveIntDictionary("levels", 4, SyncPolicy::NoSync));
    // An absent counter starts from 0 and the default step is 1, so this call and the next give 0
    // + 1 + 5 = 6.
    EXPECT_TRUE(GameSave::IncrementInt("count"));
    EXPECT_TRUE(GameSave::IncrementInt("count", 5));
    // {1, 2} gains 3 at the end and loses 1, which leaves {2, 3}.
    EXPECT_EQ(GameSave::GetIntList("owned"), (std::vector<int>{2, 3}));
    EXPECT_EQ(GameSave::GetIntDictionary("levels", 0, 2), (std::map<int, int>{})) << "stored empty";
    EXPECT_EQ(GameSave::GetInt("count"), 6);
    // Five edits that change something give five events in call order, with AutoSync where the
    // call named no policy.
    EXPECT_EQ(events, (std::vector<SyncPolicy>{SyncPolicy::ForceSync, SyncPolicy::AutoSync, SyncPolicy::NoSync,
                                               SyncPolicy::AutoSync, SyncPolicy::AutoSync}));
}

TEST_F(GameSaveTest, EveryWriteStampsTheDeviceLocalTime) {
    auto device = std::make_shared<engine::FakeDeviceClock>(DateTime(2025, 6, 1, 8, 0, 0).ToUtcTime());
    engine::Clocks::SetDeviceClock(device);
    // The forty days between the two clocks make a stamp taken from the wrong one impossible to
    // overlook.
    engine::Clocks::SetTrustedOffset(std::chrono::hours(24 * 40)); // the trusted clock disagrees
    GameSave::SetInt("Highscore", 12);
    const DateTime stamp = GameSave::GetDateTime("Timestamp");
    // Exact equality relies on the fake clock standing still between the write and this line.
    EXPECT_EQ(stamp, DateTime::Now());
    EXPECT_EQ(stamp.kind(), Tolvane::DateTimeKind::Local);
    EXPECT_EQ(Keys().back(), "Highscore");
    engine::Clocks::SetTrustedOffset({});
}

TEST_F(GameSaveTest, DeleteAndResetRaiseTheirEvents) {
    GameSave::SetInt("a", 1);
    events.clear();
    EXPECT_TRUE(GameSave::DeleteKey("a", SyncPolicy::ForceSync));
    // Unlike a list or dictionary edit without effect, deleting a key that is not there still
    // raises its event.
    EXPECT_TRUE(GameSave::DeleteKey("never", SyncPolicy::NoSync));
    EXPECT_FALSE(GameSave::HasKey("a"));
    EXPECT_EQ(events, (std::vector<SyncPolicy>{SyncPolicy::ForceSync, SyncPolicy::NoSync}));

    GameSave::SetInt("b", 2);
    // After this restart the save is no longer new, so the later true from isNew() can only come
    // from ResetSave.
    Restart();
    EXPECT_FALSE(GameSave::isNew());
    events.clear();
    EXPECT_TRUE(GameSave::ResetSave());
    EXPECT_EQ(events, std::vector<SyncPolicy>{SyncPolicy::AutoSync});
    EXPECT_TRUE(GameSave::isNew());
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Timestamp", "IsNew"}));
}

// A write the writer thread cannot do is logged at the end of the frame and its
// change kept in memory; saves after it are written before they return, so their
// callers hear of the failure, and the first that lands carries the kept change.
TEST_F(GameSaveTest, AFailedWriteIsLoggedKeptAndReportedToTheSavesAfterIt) {
    GameSave::SetInt("coins", 10);
    // Brings the 10 to disk first, so that only the next write meets the obstacle.
    ASSERT_TRUE(engine::Stores::FlushAll());
    events.clear();
    // A directory under the temporary file's name keeps that file from being opened, so the
    // failure comes from the file system itself.
    fs::create_directory(engine::DurableFile::TemporaryFor(GameSave::path())); // the write cannot start
    LogCapture log;
    EXPECT_TRUE(GameSave::SetInt("coins", 20)) << "handed to the writer thread";
    EXPECT_EQ(events.size(), 1u);
    // The failure is logged as a frame ends, so a frame is needed on both sides of the wait: one
    // before the writer has run into it, one after.
    Step();
    engine::DurableWriter::WaitAll();
    Step();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "its changes are kept in memory"));
    EXPECT_EQ(GameSave::GetInt("coins"), 20);

    events.clear();
    EXPECT_FALSE(GameSave::SetInt("coins", 30, SyncPolicy::ForceSync));
    // Would turn the kept 20 into 21, but a refused save leaves memory as it was.
    EXPECT_FALSE(GameSave::IncrementInt("coins"));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "coins"));
    EXPECT_EQ(GameSave::GetInt("coins"), 20) << "memory holds what was accepted, not the failed saves";
    fs::remove(engine::DurableFile::TemporaryFor(GameSave::path()));
    EXPECT_TRUE(GameSave::SetInt("other", 1));
    // Reads the file without waiting for the writer, so it passes only if the SetInt above wrote
    // it itself.
    EXPECT_TRUE(SaveFile::LoadRawString(GameSave::path())->find("\"value\": 20") != std::string::npos)
        << "written before the call returned, with the kept change";
    Restart();
    EXPECT_EQ(GameSave::GetInt("coins"), 20);
    EXPECT_EQ(GameSave::GetInt("other"), 1);
}

// With the folder unwritable until the shutdown's wait, the shutdown retries the kept write.
TEST_F(GameSaveTest, TheShutdownRetriesAFailedWrite) {
    GameSave::SetInt("coins", 10);
    ASSERT_TRUE(engine::Stores::FlushAll());
    fs::create_directory(engine::DurableFile::TemporaryFor(GameSave::path()));
    LogCapture log;
    EXPECT_TRUE(GameSave::SetInt("coins", 20));
    // Lets the background attempt fail while the directory is still in its way.
    engine::DurableWriter::WaitAll();
    // A failed flush reports false and still keeps the change, so the second call can write the 20
    // once the directory is gone.
    EXPECT_FALSE(engine::Stores::FlushAll()) << "still failing";
    fs::remove(engine::DurableFile::TemporaryFor(GameSave::path()));
    EXPECT_TRUE(engine::Stores::FlushAll());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "written again"));
    Restart();
    EXPECT_EQ(GameSave::GetInt("coins"), 20);
}

// Reads never convert here: the string "12" does not become 12. The int read gives its default 3,
// the list read fills {1, 1} as for an absent key, and the stored string stays untouched.
TEST_F(GameSaveTest, AnotherStoredTypeReadsAsTheDefaultWithAWarning) {
    GameSave::SetString("coins", "12");
    LogCapture log;
    EXPECT_EQ(GameSave::GetInt("coins", 3), 3);
    EXPECT_EQ(GameSave::GetIntList("coins", 1, 2), (std::vector<int>{1, 1}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"coins\""));
    EXPECT_EQ(GameSave::GetString("coins"), "12");
}

TEST_F(GameSaveTest, AnUnreadableSaveIsMovedAsideAndThePreviousOneComesBack) {
    GameSave::SetInt("coins", 10);
    // Without the wait both changes could reach the disk together, and the previous generation
    // would then hold no coins.
    engine::DurableWriter::WaitAll(); // each write its own generation
    GameSave::SetInt("gems", 3);
    Restart();
    { std::ofstream(GameSave::path(), std::ios::trunc) << "{\"format\": \"quillrun-save\", \"version\": 1, \"entr"; }
    {
        // Opened ahead of the first read, because the recovery and its messages happen there.
        LogCapture log;
        EXPECT_FALSE(GameSave::isNew()) << "the previous generation is this install's save";
        EXPECT_EQ(GameSave::GetInt("coins"), 10) << "it was written before the last write, of gems";
        // Only the damaged generation held gems, so going back loses that one write.
        EXPECT_EQ(GameSave::GetInt("gems"), 0);
        const fs::path aside = GameSave::path().string() + ".bad";
        EXPECT_TRUE(log.Contains(LogLevel::Error, aside.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "went back to the previous save"));
        // The cut-off text is still found under the new name, so the damaged file is kept for
        // inspection.
        EXPECT_NE(ReadFileText(aside).find("\"entr"), std::string::npos);
    }
    // With no good generation left, a new save begins.
    Restart();
    { std::ofstream(GameSave::path(), std::ios::trunc) << "{"; }
    { std::ofstream(engine::DurableFile::PreviousFor(GameSave::path()), std::ios::trunc) << "{"; }
    LogCapture log;
    EXPECT_TRUE(GameSave::isNew());
    EXPECT_EQ(GameSave::GetInt("coins"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "starting a new save"));
}

TEST_F(GameSaveTest, RecordsGoThroughTheTypeRegistry) {
    SavedProfile profile;
    profile.nickname = "Ada";
    profile.level = 4;
    profile.badges = {1, 3};
    ASSERT_TRUE(GameSave::SetObject("profile", profile));
    Restart();
    auto loaded = GameSave::GetObject<SavedProfile>("profile");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->nickname, "Ada");
    EXPECT_EQ(loaded->badges, (std::vector<int>{1, 3}));
    SavedProfile into;
    EXPECT_TRUE(GameSave::GetInto("profile", into));
    EXPECT_EQ(into.level, 4);
    // GetInto fills an object the caller owns, so absence shows in the return value instead of a
    // null pointer.
    EXPECT_FALSE(GameSave::GetInto("absent", into));
}

TEST_F(GameSaveTest, LogWritesTheRawSaveOrSaysThereIsNone) {
    LogCapture log;
    GameSave::Log();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "\"format\": \"quillrun-save\""));
    // Removes the file without telling GameSave, so the next log call finds nothing to print.
    SaveFile::DeleteFile(GameSave::path());
    log.Clear();
    GameSave::LogBytes();
    // Matched exactly as spelled, so this text and the logged message have to change together.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "GameSaveManger:Log - save file not exists."));
}

class BackwardCompatibleTest : public GameSaveTest {
protected:
    void SetUp() override {
        GameSaveTest::SetUp();
        // The currency store of the permanent objects, holding no coins.
        engine::GameObject::Create("CurrencyManager")->AddComponent<Tolvane::CurrencyGameSaveManager>();
        CurrencyManager::SetCoins(0);
    }
    // Plays one launch of the given version and returns the whole coin balance afterwards, not the
    // amount granted.
    int Launch(const std::string& version, int coins = 30) {
        engine::AppInfo::SetVersionForTests(version);
        Tolvane::BackwardCompatible::compensated = false; // a new process
        engine::GameObject* go = engine::GameObject::Create("BackwardCompatible");
        // The amount is set before the frame runs, so it is in place when the component gets its
        // turn.
        go->AddComponent<Tolvane::BackwardCompatible>()->coins = coins;
        Step();
        engine::Destroy(go);
        // A further frame lets the destruction finish before the next launch creates its own
        // object.
        Step();
        return CurrencyManager::coinCount();
    }
    void TearDown() override {
        // The version is static, so it is put back for the tests that follow.
        engine::AppInfo::SetVersionForTests("1.0.0");
        GameSaveTest::TearDown();
    }
};

// From 0 coins, version 1.0 brings 30 and its repeat nothing, 1.1 brings 60 and its repeat
// nothing, and 1.2 with an amount of 0 stays at 60. Two grants thus mean two announcements.
TEST_F(BackwardCompatibleTest, GrantsOncePerVersionChange) {
    std::vector<std::pair<int, float>> shown;
    auto fx = CoinFxPanel::addCoinsShown.Subscribe([&](int c, float d) { shown.emplace_back(c, d); });
    EXPECT_EQ(Launch("1.0"), 30) << "no stored version counts as a change";
    EXPECT_EQ(engine::PlayerPrefs::GetString("LastVersion"), "1.0");
    EXPECT_EQ(Launch("1.0"), 30) << "the same version again grants nothing";
    EXPECT_EQ(Launch("1.1"), 60);
    EXPECT_EQ(Launch("1.1"), 60);
    EXPECT_EQ(shown, (std::vector<std::pair<int, float>>{{30, 2.0f}, {30, 2.0f}}));
    EXPECT_EQ(Launch("1.2", 0), 60) << "no amount, nothing granted";
}

} // namespace

// The class sits in an unnamed namespace, yet its name can still be used here because this is the
// same source file. The record test needs this registration to store and rebuild the type.
ENGINE_REGISTER_TYPE(SavedProfile, "Tests.SavedProfile", engine::DataAsset)
