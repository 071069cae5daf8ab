// The local stand-ins for the phone's services: analytics lines, pending notices,
// remote settings, links and alerts.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/AnalyticsService.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/NativeServices.h"
#include "engine/platform/RemoteSettings.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

// The services keep static state, so what an earlier test left in them is reset after the base
// fixture has set up.
class PlatformServicesTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AnalyticsService::ClearSent();
        LocalNotifications::ResetForTests();
        NativeServices::ResetForTests();
    }

    // Returns a last line even when it has no line end, which the torn line test relies on, and an
    // empty list when the file cannot be opened.
    std::vector<std::string> FileLines(const std::string& name) {
        std::ifstream in(DataFolder::Get() / name);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(PlatformServicesTest, AnalyticsEventsAreAppendedAsOrderedJsonLines) {
    AnalyticsParams params;
    params.Add("amount", 5).Add("ratio", 0.5).Add("double", true).Add("event", "revive");
    // The first amount wins, so the event carries 5. Set does replace, and it keeps the place:
    // double stays third with its new value.
    params.Add("amount", 7); // an Add never replaces
    params.Set("double", false);
    AnalyticsService::SendCustom("coin_spent_revive", &params);
    AnalyticsParams fields;
    fields.Set("store_type", "soft");
    AnalyticsService::SendStandard("store_opened", fields);
    // Without parameters the line has no "params" member at all, and the recorded event says so
    // through hasParams.
    AnalyticsService::SendCustom("ad_insterstitial_start");

    const auto lines = FileLines(AnalyticsService::FileName());
    ASSERT_EQ(lines.size(), 3u);
    // A parameter may itself be called "event", because parameters sit in their own object and
    // cannot clash with the event's name.
    EXPECT_EQ(lines[0], R"({"event":"coin_spent_revive","kind":"custom",)"
                        R"("params":{"amount":5,"ratio":0.5,"double":false,"event":"revive"}})");
    EXPECT_EQ(lines[1], R"({"event":"store_opened","kind":"standard","fields":{"store_type":"soft"}})");
    EXPECT_EQ(lines[2], R"({"event":"ad_insterstitial_start","kind":"custom"})");
    ASSERT_EQ(AnalyticsService::sent().size(), 3u);
    EXPECT_FALSE(AnalyticsService::sent()[2].hasParams);
}

TEST_F(PlatformServicesTest, AnalyticsDebugLogsEveryEvent) {
    AnalyticsService::SetDebug(true);
    AnalyticsService::SendCustom("intro");
    // Turned off before the second event, which must leave no log line; the flag is static, so
    // this also keeps it from later tests.
    AnalyticsService::SetDebug(false);
    AnalyticsService::SendCustom("quiet");
    EXPECT_TRUE(log().Contains(LogLevel::Info, "\"intro\""));
    EXPECT_FALSE(log().Contains(LogLevel::Info, "quiet"));
}

TEST_F(PlatformServicesTest, PendingNoticesAndBadgeSurviveARestart) {
    // The device time is under the test's control, so the firing time can be compared exactly, 60
    // seconds after the clock's reading.
    auto fake = std::make_shared<FakeDeviceClock>(UtcTime(Ticks100ns(1'000'000'000)));
    Clocks::SetDeviceClock(fake);
    LocalNotifications::ScheduleAfter("Come back!", 1, 60.0);
    LocalNotifications::SetBadge(3);

    LocalNotifications::ResetForTests(); // a new process reads the file
    const auto pending = LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].body, "Come back!");
    EXPECT_EQ(pending[0].badge, 1);
    EXPECT_EQ(pending[0].fireAt, fake->UtcNow() + std::chrono::seconds(60));
    // The badge set on its own (3) and the badge a notice carries (1) are stored apart.
    EXPECT_EQ(LocalNotifications::badge(), 3);

    LocalNotifications::CancelAll();
    // Reading the file again shows that the cancellation was saved and not just made in memory.
    LocalNotifications::ResetForTests();
    EXPECT_TRUE(LocalNotifications::Pending().empty());
    Clocks::Reset();
}

TEST_F(PlatformServicesTest, RemoteSettingsReadTheLocalFileWithDefaults) {
    {
        // The block closes the stream, so the file is complete before Reload reads it.
        std::ofstream out(DataFolder::Get() / RemoteSettings::FileName());
        out << R"({"iap_tier": 2, "ads_on": true, "bad": "text"})";
    }
    RemoteSettings::Reload();
    EXPECT_EQ(RemoteSettings::GetInt("iap_tier"), 2);
    EXPECT_TRUE(RemoteSettings::GetBool("ads_on"));
    EXPECT_EQ(RemoteSettings::GetInt("retention_tier", 7), 7);
    // A value of an unsupported type is skipped with a warning that names it, while the entries
    // beside it stay usable.
    EXPECT_FALSE(RemoteSettings::HasKey("bad"));
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "bad"));
    RemoteSettings::SetInt("retention_tier", 4);
    EXPECT_EQ(RemoteSettings::GetInt("retention_tier"), 4);
}

// Hostile files in the data folder: each is logged with its name and read as
// nothing, and what the reader held stays usable.
TEST_F(PlatformServicesTest, HostileNoticeAndRemoteSettingsFilesReadAsNothing) {
    // A parser that calls itself for each level could exhaust the stack on this, so the readers
    // have to stop at a depth limit.
    const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    struct Case {
        const char* name;
        std::string text; // empty: a folder
        const char* reason;
    } cases[] = {
        {"nested 1,000,000 deep", R"({"badge": 1, "pending": )" + deep + "}", "nested deeper than"},
        {"a number beyond a double", R"({"badge": 0.4e006699})", "number"},
        {"fields of the wrong types", R"({"badge": "3", "pending": [{"body": 5, "badge": "x", "fireAtUtcTicks": []}]})",
         ""},
        {"a folder", "", "folder"},
    };
    for (const Case& c : cases) {
        for (const char* file : {LocalNotifications::FileName(), RemoteSettings::FileName()}) {
            const auto path = DataFolder::Get() / file;
            // The round before may have left a file or a folder under this name; remove_all clears
            // either.
            std::filesystem::remove_all(path);
            if (c.text.empty()) {
                std::filesystem::create_directory(path);
            } else {
                std::ofstream(path) << c.text;
            }
        }
        LogCapture captured;
        LocalNotifications::ResetForTests();
        RemoteSettings::Reload();
        // In the nested case "badge": 1 stands before the part that cannot be read, yet the result
        // is 0: nothing is kept from a file that fails.
        EXPECT_EQ(LocalNotifications::badge(), 0) << c.name;
        const auto pending = LocalNotifications::Pending();
        // Fields of the wrong types may either drop the notice or leave one with an empty body and
        // badge 0; both are accepted.
        EXPECT_TRUE(pending.empty() || (pending.size() == 1 && pending[0].body.empty() && pending[0].badge == 0))
            << c.name;
        EXPECT_FALSE(RemoteSettings::HasKey("badge")) << c.name;
        // An empty reason marks the case whose JSON is well formed, where no warning is demanded.
        if (*c.reason) {
            EXPECT_TRUE(captured.Contains(LogLevel::Warning, std::string(LocalNotifications::FileName()) + " is unreadable"))
                << c.name;
            EXPECT_TRUE(captured.Contains(LogLevel::Warning, c.reason)) << c.name;
            EXPECT_TRUE(captured.Contains(LogLevel::Warning, RemoteSettings::FileName())) << c.name;
        }
    }
}

// The torn text has no line end, so appending straight after it would join two events on one line.
// The line is ended first, and "after" then follows "next" without a blank line between them.
TEST_F(PlatformServicesTest, AnAnalyticsLineTornByAnEarlierFailureIsEndedFirst) {
    std::ofstream(DataFolder::Get() / AnalyticsService::FileName(), std::ios::binary) << R"({"event":"tor)";
    AnalyticsService::SendCustom("next");
    AnalyticsService::SendCustom("after");
    EXPECT_EQ(FileLines(AnalyticsService::FileName()),
              (std::vector<std::string>{R"({"event":"tor)", R"({"event":"next","kind":"custom"})",
                                        R"({"event":"after","kind":"custom"})"}));
    // A file that cannot take the line is reported.
    std::filesystem::remove(DataFolder::Get() / AnalyticsService::FileName());
    // A directory under the file's name cannot be opened for appending, which forces the failure.
    std::filesystem::create_directory(DataFolder::Get() / AnalyticsService::FileName());
    LogCapture captured;
    AnalyticsService::SendCustom("lost");
    EXPECT_TRUE(captured.Contains(LogLevel::Warning, "cannot append to"));
}

// Links are chosen by scheme: https and market pass, while plain http, file, javascript, shell
// text and an empty string are refused.
TEST_F(PlatformServicesTest, OnlyHttpsAndMarketLinksAreOpenedAndNoneReachAShell) {
    ExpectErrorLog("NativeServices: refused to open link '");
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/page", true},
        {"market://details?id=x", true},
        {"http://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"; rm -rf ~", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(NativeServices::OpenUrl(c.url), c.opened) << c.url;
    // Refused links leave no trace in this list, which keeps the accepted ones in the order they
    // were opened.
    EXPECT_EQ(NativeServices::openedUrls(),
              (std::vector<std::string>{"https://example.org/page", "market://details?id=x"}));
}

TEST_F(PlatformServicesTest, AlertIsAnsweredByThePresenterOrByItsDefault) {
    // Starts at a value that is no button index, so a callback that never ran would show.
    int answer = -1;
    NativeAlert alert{"Title", "Message", "Disable", "Keep", [&](int b) { answer = b; }, 1};
    // With no presenter set, the alert is answered at once with its last field, here 1.
    NativeServices::ShowAlert(alert);
    EXPECT_EQ(answer, 1);

    // A presenter takes over the answer: it closes the alert with 0, and the default 1 is not
    // used.
    NativeServices::SetAlertPresenter([](NativeAlert a) { a.onClosed(0); });
    NativeServices::ShowAlert(alert);
    EXPECT_EQ(answer, 0);
}

} // namespace
