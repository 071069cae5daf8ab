// With the server switched off the game sends nothing: a headless boot and a run
// against a listening server that the settings name but mark offline.
#include <algorithm>
#include <chrono>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/platform/HttpClient.h"
#include "social/online/InitializeCheckManager.h"
#include "social/online/ServerLeaderboardManager.h"
#include "social/online/ServerManager.h"
#include "social/online/ServerPlayerManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RunPilot.h"
#include "tests/support/server/TestServer.h"

namespace {
// A process's first boot: the managers' statics as at start.
void ResetOnlineStatics() {
    // Tests in one binary can share a process, so state left by an earlier one would otherwise
    // reach the next boot.
    Tolvane::ServerManager::ResetForTests();
    Tolvane::ServerPlayerManager::ResetForTests();
    Tolvane::InitializeCheckManager::ResetForTests();
    Tolvane::ServerLeaderboardManager::ResetForTests();
}
} // namespace

TEST(OnlineOfflineBoot, AHeadlessBootAndARunSendNothingWhileOffline) {
    quillrun::testing::TestServer server;
    ASSERT_TRUE(server.Start());
    engine::testing::TempDir data;
    {
        std::ofstream out(data.path() / Tolvane::ServerManager::LOCAL_SETTINGS_FILE);
        // With a base URL U the file reads {"domain": "U", "offlineMode": true}. U is a live
        // server, so a stray request would arrive and be counted. The inner block closes the
        // stream, which flushes the file before the pilot boots.
        out << R"({"domain": ")" << server.baseUrl() << R"(", "offlineMode": true})";
    }
    ResetOnlineStatics();
    {
        Quillrun::testing::PilotOptions options;
        options.dataDir = data.path();
        Quillrun::testing::RunPilot pilot(options);
        ASSERT_TRUE(pilot.RunUntil([&] { return pilot.runStarted(); }, 60 * 10));
        // The result is ignored on purpose: a death or 1200 frames of play both give the run time
        // to send something.
        pilot.RunUntil([&] { return pilot.dead(); }, 60 * 20);
        EXPECT_EQ(engine::HttpClient::inFlight(), 0u);
    }
    EXPECT_EQ(server.requestCount(), 0u);
    Tolvane::ServerManager::ResetForTests();
}

TEST(OnlineOfflineBoot, OnlineTheBootRegistersChecksTheVersionAndFetchesThePeriod) {
    quillrun::testing::TestServer server;
    ASSERT_TRUE(server.Start());
    engine::testing::TempDir data;
    {
        std::ofstream out(data.path() / Tolvane::ServerManager::LOCAL_SETTINGS_FILE);
        out << R"({"domain": ")" << server.baseUrl() << R"(", "offlineMode": false})";
    }
    ResetOnlineStatics();
    {
        Quillrun::testing::PilotOptions options;
        options.dataDir = data.path();
        Quillrun::testing::RunPilot pilot(options);
        // The limit is wall-clock time, not frames, because the requests travel through a real
        // server.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (server.requestCount() < 6 && std::chrono::steady_clock::now() < deadline) pilot.Frame();
    }
    std::vector<std::string> seen;
    // Query strings are cut off; without a '?', find returns npos and substr keeps the whole
    // target. Sorting then makes the comparison independent of arrival order, while a repeated or
    // absent request still fails it.
    for (const auto& r : server.requests()) seen.push_back(r.method + " " + r.target.substr(0, r.target.find('?')));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"GET /games/5", "GET /leaderboards/current", "GET /leaderboards/highscores",
                                              "GET /leaderboards/rewards", "GET /leaderboards/scores", "POST /players"}));
    Tolvane::ServerManager::ResetForTests();
}
