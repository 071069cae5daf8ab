// The cloud-save check: the replace question, the backup and the replacement, the
// event and the reload, the copy's balances after it, the copies refused with the
// local file left byte for byte, and the save-online throttle.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/SaveBytes.h"
#include "engine/platform/SaveFile.h"
#include "services/save/GameSaveSync.h"
#include "tests/social/SocialFixture.h"

using Tolvane::DateTime;
using Tolvane::GameSave;
using Tolvane::GameSaveSync;
using Tolvane::SyncPolicy;

// Hands GameSaveSync serialized copies as if the server had sent them, then answers its dialogs by
// calling their callbacks directly. The fixture puts a level 12 save on disk first, so each test
// can compare the local file's bytes before and after. Two subscriptions count the update event
// and the scene loads, which follow a replacement only after a delay. The tests therefore move
// time on with RunFor before reading those counters.
class CloudSaveTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        store = CreateStore();
        GameSave::SetInt("level", 12, SyncPolicy::NoSync);
        GameSave::isNew(false);
        // LocalBytes reads the file, not the values in memory, so the level has to be written out
        // before a test takes its "before" bytes.
        engine::SaveFile::Flush();
        sync = Make<GameSaveSync>("GameSaveSync");
        updated = GameSaveSync::gameSaveUpdated.Subscribe([this] { ++updates; });
        loaded = engine::SceneManager::sceneLoaded().Subscribe([this](engine::Scene*, engine::LoadSceneMode) { ++reloads; });
    }
    // The stamp decides the outcome: an hour ahead is offered, five hours behind is ignored. The
    // balances differ from test to test so that a replacement shows up in GetInt.
    static std::string Copy(DateTime stamp, int coins, int gems) {
        engine::SaveBytes copy;
        copy.Write(GameSave::TIMESTAMP_KEY, stamp).Write("coins", coins).Write("gems", gems).Write("owned_pets", std::vector<int>{0, 3});
        return copy.ToBytes();
    }
    std::string LocalBytes() const { return engine::SaveFile::LoadRawString(GameSave::path()).value_or("<none>"); }
    // Binary mode keeps line ends as they are, since the result is compared with raw bytes. A
    // backup that does not exist reads as an empty string.
    std::string ReadBackup() const {
        std::ifstream in(engine::SaveFile::BackupPath(GameSave::path()), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Tolvane::CurrencyGameSaveManager* store = nullptr;
    GameSaveSync* sync = nullptr;
    int updates = 0, reloads = 0;
    engine::EventToken updated, loaded;
};

TEST_F(CloudSaveTest, ANewerCopyIsOfferedAndOnConfirmReplacesTheSaveWithABackup) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("SoundDemo"));
    // Loading the scene by hand may already have counted, so only the reload after the replacement
    // is left to count.
    reloads = 0;
    const std::string before = LocalBytes();
    const std::string copy = Copy(DateTime::Now().AddHours(1), 777, 55);
    // Read back from the copy so the expected text uses the stamp as it was serialized, whatever
    // precision that keeps.
    const DateTime stamp = *engine::SaveBytes::Load<DateTime>(GameSave::TIMESTAMP_KEY, copy);
    sync->CheckServerSave(copy);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->title, "Game Progress");
    EXPECT_EQ(dialogs[0]->content, "Do you want to load previous progress with level 12?\n(Saved at " + stamp.ToString() + ")");
    // The flag is set once the copy has been looked at, before the player answers; an older copy
    // that is ignored sets it as well.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameSaveSync::PREFS_SERVER_SAVE_LOADED), 1);
    EXPECT_EQ(LocalBytes(), before); // nothing yet

    dialogs[0]->confirmCallback();
    // The backup holds the old file exactly, so it has to be taken before the copy overwrites the
    // save.
    EXPECT_EQ(ReadBackup(), before);
    EXPECT_EQ(GameSave::GetInt("coins"), 777);
    EXPECT_EQ(GameSave::GetIntList("owned_pets"), (std::vector<int>{0, 3}));
    // The values change at once on confirm, but the event comes between 0.4 and 0.6 s later and
    // the reload between 0.6 and 1.1 s.
    RunFor(0.4);
    EXPECT_EQ(updates, 0);
    RunFor(0.2);
    EXPECT_EQ(updates, 1);
    // The currency store read the copy's balances on the event.
    EXPECT_EQ(CurrencyManager::coinCount(), 777);
    EXPECT_EQ(CurrencyManager::gemCount(), 55);
    EXPECT_EQ(reloads, 0);
    RunFor(0.5);
    EXPECT_EQ(reloads, 1);
}

TEST_F(CloudSaveTest, DecliningTwiceReturnsToTheQuestionAndConfirmingTheSecondKeepsTheLocalSave) {
    const std::string before = LocalBytes();
    sync->CheckServerSave(Copy(DateTime::Now().AddHours(1), 777, 55));
    ASSERT_EQ(dialogs.size(), 1u);
    // Each answer appends a dialog: 0 asks, 1 warns about overriding, 2 asks again, 3 warns again.
    // Confirming number 3 keeps the local save and drops the pending bytes.
    dialogs[0]->cancelCallback();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1]->title, "Override Progress");
    dialogs[1]->cancelCallback();
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[2]->title, "Game Progress");
    dialogs[2]->cancelCallback();
    dialogs[3]->confirmCallback();
    EXPECT_TRUE(sync->pendingServerBytes().empty());
    // Longer than the 1.1 s within which a confirmed replacement has raised its event and
    // reloaded.
    RunFor(1.5);
    EXPECT_EQ(LocalBytes(), before);
    EXPECT_EQ(updates, 0);
}

TEST_F(CloudSaveTest, AnOlderCopyIsIgnoredAndAnEmptyQuestionReplacesAtOnce) {
    const std::string before = LocalBytes();
    sync->CheckServerSave(Copy(DateTime::Now().AddHours(-5), 1, 1));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(LocalBytes(), before);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameSaveSync::PREFS_SERVER_SAVE_LOADED), 1);

    // Without a question text there is nothing to ask, so the newer copy is applied inside
    // CheckServerSave and the coins can be read on the next lines.
    sync->_replaceWithServerSaveContent.clear();
    sync->CheckServerSave(Copy(DateTime::Now().AddHours(2), 5, 6));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(GameSave::GetInt("coins"), 5);
}

TEST_F(CloudSaveTest, CopiesThatAreNoSaveOrCarryNoTimestampLeaveTheFileByteForByte) {
    const std::string before = LocalBytes();
    engine::SaveBytes noStamp;
    noStamp.Write("coins", 999999);
    // The wrapped copy carries a stamp one hour ahead, so it would be offered if its extra braces
    // went unnoticed. The last entry is 9 << 20, or 9,437,184, opening braces.
    const std::string copies[] = {
        "", "garbage", "{\"format\": \"other\"}", "{" + Copy(DateTime::Now().AddHours(1), 9, 9) + "}", noStamp.ToBytes(),
        std::string(9 << 20, '{'),
    };
    for (const std::string& copy : copies) {
        sync->CheckServerSave(copy);
        EXPECT_TRUE(dialogs.empty());
        EXPECT_TRUE(sync->pendingServerBytes().empty());
    }
    RunFor(1.5);
    EXPECT_EQ(LocalBytes(), before);
    EXPECT_EQ(updates, 0);
    // Confirming a replacement leaves a backup, so its absence shows that none was begun.
    EXPECT_FALSE(std::filesystem::exists(engine::SaveFile::BackupPath(GameSave::path())));
}

TEST_F(CloudSaveTest, TheDebugSimulationHandsOverARealSaveWithATimestamp) {
    const std::string copy = GameSaveSync::SimulatedServerSave(4, 321, 12);
    // False is the good answer here: the simulated copy has to pass the same validation as a real
    // save.
    EXPECT_FALSE(engine::SaveFile::Validate(copy));
    EXPECT_TRUE(engine::SaveBytes::Load<DateTime>(GameSave::TIMESTAMP_KEY, copy));
    EXPECT_EQ(engine::SaveBytes::Load<int>("coins", copy), 321);
    sync->DebugSimulateServerSaveDownloaded();
    ASSERT_EQ(dialogs.size(), 1u);
}

TEST_F(CloudSaveTest, SavingOnlineIsThrottledOnRealTimeAndOnlyWhileSignedIn) {
    // Not signed in (the platform hooks are empty): nothing whatever the policy.
    sync->CheckServerSave(Copy(DateTime::Now().AddHours(-1), 1, 1));
    sync->SaveOnline(SyncPolicy::ForceSync);
    EXPECT_FALSE(sync->lastSaveOnlineTime() > 0);

    engine::GameServices::ScriptNextSignIn(engine::SignInAnswer::Succeed("p", "P"));
    Tolvane::PlayGameCenterManager::TryAuthentication(true);
    Step(2);
    ASSERT_TRUE(Tolvane::PlayGameCenterManager::IsSingedIn());
    RunFor(20);
    sync->SaveOnline(SyncPolicy::ForceSync);
    const float first = sync->lastSaveOnlineTime();
    EXPECT_GT(first, 0);
    sync->SaveOnline(SyncPolicy::NoSync);
    EXPECT_EQ(sync->lastSaveOnlineTime(), first);
    // AutoSync 3 s later waits for the rest of the 10 s: logged, then saved 7 s later.
    RunFor(3.1);
    logs.Clear();
    sync->SaveOnline(SyncPolicy::AutoSync);
    EXPECT_TRUE(Logged("GameSave:SaveOnline - Sync already run in last 10 seconds, wait for it a bit now."));
    EXPECT_TRUE(sync->hasPendingSaveOnline());
    EXPECT_EQ(sync->lastSaveOnlineTime(), first);
    // 3.1 + 6.5 = 9.6 s since the first save, still inside the 10 s window; the next second makes
    // it 10.6 and the waiting save runs.
    RunFor(6.5);
    EXPECT_EQ(sync->lastSaveOnlineTime(), first);
    RunFor(1.0);
    EXPECT_GT(sync->lastSaveOnlineTime(), first);
    EXPECT_FALSE(sync->hasPendingSaveOnline());
    // ForceSync 2 s after goes through at once.
    RunFor(2);
    const float second = sync->lastSaveOnlineTime();
    sync->SaveOnline(SyncPolicy::ForceSync);
    EXPECT_GT(sync->lastSaveOnlineTime(), second);
}
