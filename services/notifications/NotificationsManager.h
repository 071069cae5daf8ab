#pragma once
// The player's consent to local notifications and the moment they are scheduled:
// nothing is pending while the game is in front; when the app is paused or quits
// one pass cancels what is pending, lets each feature schedule its reminder
// (`scheduleNotificationsStarted`) and adds a re-engagement notice days ahead.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/platform/Clocks.h"
#include "foundation/singletons/Singleton.h"

namespace engine {
class FieldVisitor;
}

namespace Tolvane {

class NotificationsManager : public PersistentSingleton<NotificationsManager> {
public:
    static constexpr std::string_view PREFS_NOTIFICATION_LOCAL_ENABLED = "NoticeLocalEnabled";

    static bool isEnabled();
    // Stores the flag ("NoticeLocalEnabled" 1 or 0).
    static void SetIsEnabled(bool enabled);

    static inline engine::Event<bool> toggled;
    static inline engine::Event<> scheduleNotificationsStarted;

    // Flips the consent, raises `toggled`, reports it; switching off cancels every
    // pending notice and clears the badge.
    static void Toggle();

    // When enabled: one notice with the localised body (category Notification) and
    // the icon's badge plus one. An empty body is never scheduled.
    static void ScheduleLocalNotification(std::string_view content, int secondsFromNow);
    static void ScheduleLocalNotificationAfter(std::string_view content, double delaySeconds);
    static void ScheduleLocalNotificationAt(std::string_view content, engine::UtcTime triggerDate);
    // When enabled: cancels every pending notice and sets the badge to 0.
    static void ClearScheduledNotifications();

    // The scheduling pass of a pause or quit.
    void OnQuit();

    void VisitFields(engine::FieldVisitor& v);

    bool _scheduleRetendNotification = true;
    int _retendNotificationDays = 3;
    std::string _retendNotificationText = "Battle awaits in the Arena!";

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static inline bool _isEnabled = false;
};

} // namespace Tolvane
