#pragma once
// The social fixture with a loopback server of the game's protocol started for the
// test and the server client pointed at it, with the online managers' statics reset.
// Waits are bounded in real time, never fixed sleeps.
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/platform/ActivityIndicator.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/NativeServices.h"
#include "services/online/ServerSettings.h"
#include "social/online/InitializeCheckManager.h"
#include "social/online/RedeemCodeManager.h"
#include "social/online/ServerLeaderboardManager.h"
#include "social/online/ServerManager.h"
#include "social/online/ServerPlayerManager.h"
#include "tests/social/SocialFixture.h"
#include "tests/support/server/TestServer.h"

class OnlineTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        ResetOnline();
        ASSERT_TRUE(server.Start());
        PointAtServer();
    }
    void TearDown() override {
        server.Stop();
        // Nothing of this test reaches the next one.
        engine::AppInfo::SetVersionForTests("1.0.0");
        engine::Clocks::Reset();
        engine::NativeServices::ResetForTests();
        ResetOnline();
        SocialTest::TearDown();
    }

    static void ResetOnline() {
        Tolvane::ServerManager::ResetForTests();
        Tolvane::ServerPlayerManager::ResetForTests();
        Tolvane::InitializeCheckManager::ResetForTests();
        Tolvane::ServerLeaderboardManager::ResetForTests();
        RedeemCodeManager::ResetForTests();
        engine::ActivityIndicator::ResetForTests();
    }

    // The client on this test's server, after a relaunch too.
    void PointAtServer() {
        auto& settings = Tolvane::ServerSettings::current();
        settings.domain = server.baseUrl();
        settings.offlineMode = false;
        settings.debugMode = false;
        engine::HttpClientOptions options;
        options.totalTimeout = std::chrono::seconds(10);
        engine::HttpClient::SetOptions(options);
    }

    void RelaunchOnline() {
        Relaunch();
        ResetOnline();
        Tolvane::ServerPlayerManager::Load();
        PointAtServer();
    }

    // Steps frames until the predicate holds, for at most `limit` of real time.
    bool StepUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            std::this_thread::yield();
        }
        return true;
    }
    // Steps until nothing is in flight (every reply delivered), then one more frame.
    bool Settle() {
        const bool ok = StepUntil([] { return engine::HttpClient::inFlight() == 0; });
        Step();
        return ok;
    }

    quillrun::testing::TestServer server;
};
