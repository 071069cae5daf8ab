// Player registration and the version-update check against the loopback server.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/NativeServices.h"
#include "tests/social/OnlineFixture.h"

using quillrun::testing::HostileMode;
using Tolvane::ServerPlayerManager;

// Checks two conversations with the loopback server at start-up. Registration posts the device and
// version, stores the player id from the reply and raises an event; the version check fetches the
// latest version number and prompts if it is higher than the app's own. In both, Step or a direct
// call starts the request, and Settle has to deliver the reply before anything is checked. What is
// kept in the preferences survives RelaunchOnline, which is how a second start knows it is already
// registered.
class RegistrationTest : public OnlineTest {
protected:
    // The step gives the new component a frame in which to start; the reply still needs Settle.
    void StartPlayer() {
        Make<ServerPlayerManager>("ServerPlayerManager");
        Step();
    }
    int registered = 0;
    // Subscribed while the fixture is constructed, before SetUp runs, so no registration event can
    // be missed.
    engine::EventToken token = ServerPlayerManager::registerSucceedEvent.Subscribe([this] { ++registered; });
};

TEST_F(RegistrationTest, AFirstStartRegistersOnceAndTheNextStartSendsNothing) {
    engine::AppInfo::SetVersionForTests("2.10");
    StartPlayer();
    ASSERT_TRUE(Settle());
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/players");
    const auto fields = requests[0].FormFields();
    // ASSERT, because the lines below index the fields and must not run on a shorter list.
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0].first, "udid");
    EXPECT_EQ(fields[0].second, engine::DeviceInfo::uniqueIdentifier());
    EXPECT_EQ(fields[0].second.size(), 32u);
    EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"game_id", "5"}));
    EXPECT_EQ(fields[2], (std::pair<std::string, std::string>{"channel", "2"}));
    // The version is sent as its digits joined together, so "2.10" becomes 210.
    EXPECT_EQ(fields[3], (std::pair<std::string, std::string>{"version", "210"}));
    EXPECT_EQ(ServerPlayerManager::playerId(), 57);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ServerPlayerManager::PREFS_PLAYER_ID), 57);
    EXPECT_EQ(registered, 1);
    EXPECT_TRUE(Logged("ServerPlayerManager:OnPostNewPlayerComplete - Successfully registered as playerId=57"));

    const std::string udid = engine::DeviceInfo::uniqueIdentifier();
    RelaunchOnline();
    StartPlayer();
    ASSERT_TRUE(Settle());
    // The stored id 57 is found at the second start, so the count stays at the one request of the
    // first.
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(ServerPlayerManager::playerId(), 57);
    // The install keeps its id.
    EXPECT_EQ(engine::DeviceInfo::uniqueIdentifier(), udid);
}

TEST_F(RegistrationTest, ARegistrationIsSentOnceWhileInFlightAndAReplyWithoutAnIdChangesNothing) {
    server.SetRegistrationReply({{"name", "no id here"}});
    ServerPlayerManager::PostNewPlayer();
    // Dropped, because the first request is still in flight; the server sees one request.
    ServerPlayerManager::PostNewPlayer();
    EXPECT_TRUE(ServerPlayerManager::isRegistering());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_FALSE(ServerPlayerManager::isRegistering());
    EXPECT_EQ(ServerPlayerManager::playerId(), 0);
    // No key is written for a reply without an id, so the preferences never claim a registration
    // that did not happen.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(ServerPlayerManager::PREFS_PLAYER_ID));
    EXPECT_EQ(registered, 0);

    // A failed registration is not retried in the process, and the flag clears for the next try.
    server.SetHostileMode(HostileMode::ServerError);
    ServerPlayerManager::PostNewPlayer();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(ServerPlayerManager::isRegistering());
    EXPECT_EQ(registered, 0);
    // One request for each of the two attempts; the failed one is not repeated by itself.
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(RegistrationTest, TheGameServicesAccountIsMarkedPostedOnlyOnceTheServerAcceptedIt) {
    engine::GameServices::ScriptNextSignIn(engine::SignInAnswer::Succeed("p-17", "Ada"));
    Tolvane::PlayGameCenterManager::TryAuthentication(true);
    Step(2);
    ASSERT_TRUE(Tolvane::PlayGameCenterManager::isAuthenticated);
    // Refused by the server: the flag stays unset.
    server.SetHostileMode(HostileMode::ServerError);
    ServerPlayerManager::PostNewPlayer();
    ASSERT_TRUE(Settle());
    auto fields = server.requests().back().FormFields();
    // When signed in, the account id and name come right after the device id, in the places where
    // game_id and channel stand otherwise.
    EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"playgames_id", "p-17"}));
    EXPECT_EQ(fields[2], (std::pair<std::string, std::string>{"name", "Ada"}));
    // Compared with 1 and not with 0, so any value other than "posted" passes.
    EXPECT_NE(engine::PlayerPrefs::GetInt(ServerPlayerManager::PREFS_POSTED_PLAY_GAME_CENTER_ID), 1);

    server.SetHostileMode(HostileMode::None);
    ServerPlayerManager::PostNewPlayer();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ServerPlayerManager::PREFS_POSTED_PLAY_GAME_CENTER_ID), 1);
    // A later sign-in event then sends nothing.
    const std::size_t sent = server.requestCount();
    // With the flag set there is nothing left to tell the server, so the request count stays the
    // same.
    ServerPlayerManager::CheckPlayGameCenterUpdatedPlayer();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.requestCount(), sent);
}

TEST_F(RegistrationTest, OfflineTheDeviceIsNotReadAndTheEventStillComes) {
    // An empty domain counts as offline.
    Tolvane::ServerSettings::current().domain = "";
    StartPlayer();
    Step(2);
    // The event is raised even without an id, so whatever waits for registration is not held up
    // offline.
    EXPECT_EQ(registered, 1);
    EXPECT_EQ(ServerPlayerManager::playerId(), 0);
    // The missing install id file shows that the device identifier was never asked for.
    EXPECT_FALSE(std::filesystem::exists(engine::DataFolder::Get() / engine::DeviceInfo::INSTALL_ID_FILE));
    EXPECT_EQ(server.requestCount(), 0u);
}

class VersionCheckTest : public OnlineTest {
protected:
    int Prompts() const {
        int n = 0;
        for (const auto& d : dialogs) n += d->title == Tolvane::InitializeCheckManager::TERM_UPDATE_TITLE;
        return n;
    }
};

TEST_F(VersionCheckTest, ThePromptShowsOnlyForANewerVersion) {
    engine::AppInfo::SetVersionForTests("1.4.2");
    // "1.4.2" reads as 142, so 143 prompts, also when sent as text, while 142 and 141 do not. Text
    // without a number, 0 and null give no prompt, and neither does 143.5: it is larger but not a
    // whole number.
    struct Case {
        nlohmann::json latest;
        int prompts;
    } cases[] = {{143, 1}, {142, 0}, {141, 0}, {"143", 1}, {"abc", 0}, {0, 0}, {143.5, 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        // Cleared for each case, so Prompts counts this case alone.
        dialogs.clear();
        server.SetVersionAndroid(c.latest);
        Tolvane::InitializeCheckManager::StartVersionCheck();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Prompts(), c.prompts) << c.latest.dump();
    }
    // A version text without digits reads as 0.
    engine::AppInfo::SetVersionForTests("beta");
    dialogs.clear();
    server.SetVersionAndroid(1);
    Tolvane::InitializeCheckManager::StartVersionCheck();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Prompts(), 1);
}

TEST_F(VersionCheckTest, OneRequestPerProcessAndThePromptComesBackOnceAfterTheStorePage) {
    engine::AppInfo::SetVersionForTests("1.0.0");
    server.SetVersionAndroid(200);
    Make<Tolvane::InitializeCheckManager>("InitializeCheckManager");
    Step();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Prompts(), 1);
    // A second start in the same process (the scene again) asks nothing.
    Make<Tolvane::InitializeCheckManager>("InitializeCheckManager2");
    Step();
    ASSERT_TRUE(Settle());
    // Two components have started, but the check is made once per process, not once per component.
    EXPECT_EQ(server.requestCount(), 1u);

    dialogs.back()->confirmCallback();
    EXPECT_EQ(engine::NativeServices::openedUrls().back(), "market://details?id=com.tolvane.quillrun");
    // The prompt returns within 0.6 s of the first confirm. After the second confirm a full second
    // passes without another, so it comes back only once.
    RunFor(0.6);
    EXPECT_EQ(Prompts(), 2);
    dialogs.back()->confirmCallback();
    RunFor(1.0);
    EXPECT_EQ(Prompts(), 2);
}
