// Consent, the scheduling pass at pause and quit, and the clear on return.
#include "engine/core/Engine.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PreferenceStore.h"
#include "services/analytics/GameAnalytics.h"
#include "services/notifications/NotificationsManager.h"
#include "services/save/GameSave.h"
#include "tests/services/ServicesFixture.h"

namespace {

using engine::LocalNotifications;
using Tolvane::NotificationsManager;

class NotificationsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Tolvane::GameSave::ResetForTests();
        Tolvane::GameAnalytics::ResetForTests();
        LocalNotifications::ResetForTests();
        // Events sent by earlier tests would otherwise be counted in the on and off list of the
        // toggle test.
        engine::AnalyticsService::ClearSent();
    }
    NotificationsManager* Make() {
        auto* go = engine::GameObject::Create("NotificationsManager");
        return go->AddComponent<NotificationsManager>();
    }
    std::vector<std::pair<std::string, int>> Pending() {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& p : LocalNotifications::Pending()) out.emplace_back(p.body, p.badge);
        return out;
    }
};

TEST_F(NotificationsTest, AFreshInstallSchedulesNothingAndLeavesTheBadgeAlone) {
    Make();
    LocalNotifications::SetBadge(4);
    Step();
    // Nothing has switched notifications on, so the pause neither schedules nor resets the badge
    // of 4 set above.
    engine::Engine::Pause(true);
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(LocalNotifications::badge(), 4);
}

TEST_F(NotificationsTest, PauseSchedulesTheRemindersAndResumeClearsThem) {
    NotificationsManager::SetIsEnabled(true);
    auto* manager = Make();
    // The subscriber adds its notice during the scheduling pass, next to the reminder that comes
    // from the manager. The token is held to the end of the test so that the later pauses find the
    // subscriber too.
    auto token = NotificationsManager::scheduleNotificationsStarted.Subscribe(
        [] { NotificationsManager::ScheduleLocalNotification("Free coins is available, come back to collect!", 600); });
    Step();
    // A badge other than zero lets the check after the resume show that it was cleared.
    LocalNotifications::SetBadge(2);

    engine::Engine::Pause(true);
    // The subscriber's notice comes first and the manager's own reminder after it, and each
    // carries a badge of 1 rather than a running count.
    const std::vector<std::pair<std::string, int>> expected = {{"Free coins is available, come back to collect!", 1},
                                                               {"Battle awaits in the Arena!", 1}};
    EXPECT_EQ(Pending(), expected);
    engine::Engine::Pause(false);
    engine::Engine::Pause(true); // a second pass does not pile up
    EXPECT_EQ(Pending(), expected);

    engine::Engine::Pause(false);
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(LocalNotifications::badge(), 0);

    // With the flag off the manager's own reminder drops out and the subscriber's notice is the
    // one left.
    manager->_scheduleRetendNotification = false;
    engine::Engine::Pause(true);
    EXPECT_EQ(Pending().size(), 1u);
}

TEST_F(NotificationsTest, ToggleReportsAndSwitchingOffCancelsEverything) {
    Make();
    Step();
    bool toggledTo = false;
    auto token = NotificationsManager::toggled.Subscribe([&](bool on) { toggledTo = on; });
    // A fresh install starts switched off, so the first toggle turns it on.
    NotificationsManager::Toggle();
    EXPECT_TRUE(toggledTo);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(NotificationsManager::PREFS_NOTIFICATION_LOCAL_ENABLED), 1);
    EXPECT_TRUE(Pending().empty()) << "a notice with no text is never scheduled";

    NotificationsManager::ScheduleLocalNotification("Idle rewards are full, come back to collect them!", 60);
    NotificationsManager::ScheduleLocalNotification("", 60);
    LocalNotifications::SetBadge(1);
    // Of the two requests just made, the one with the empty text is dropped.
    EXPECT_EQ(Pending().size(), 1u);
    NotificationsManager::Toggle();
    EXPECT_FALSE(toggledTo);
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(LocalNotifications::badge(), 0);

    std::vector<std::string> names;
    for (const auto& e : engine::AnalyticsService::sent()) {
        // Reading the parameter as a bool throws if it was sent as another type, so the kind is
        // checked along with the value.
        if (e.name == "notification_toggled") names.push_back(std::get<bool>(*e.params.Find("enabled")) ? "on" : "off");
    }
    EXPECT_EQ(names, (std::vector<std::string>{"on", "off"}));
}

} // namespace
