/*
 * Holds the player's consent flag in memory and in the preference store, and uses it to gate the
 * scheduling and cancelling of local notices. Awake loads the flag, and Start and each resume
 * clear what an earlier pause left pending. A pause or quit runs OnQuit, which clears, raises an
 * event for other features to schedule on, and then adds its own reminder. The flag is static, so
 * the scheduling calls need no instance.
 */
#include "services/notifications/NotificationsManager.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PreferenceStore.h"
#include "services/analytics/GameAnalytics.h"
#include "services/localization/LocalizeUtils.h"

ENGINE_REGISTER_TYPE(Tolvane::NotificationsManager, "Tolvane.NotificationsManager", engine::Script)

namespace Tolvane {

namespace {

using engine::LocalNotifications;

bool PrepareBody(std::string_view content, std::string& body) {
    // Consent is checked first, so the notification system is not initialized on behalf of a
    // player who has notices switched off.
    if (!NotificationsManager::isEnabled()) return false;
    if (!LocalNotifications::IsInitialized()) LocalNotifications::Initialize();
    body = LocalizeUtils::Get(TermCategory::Notification, content);
    // A notice with nothing to say would only wake the player up.
    return !body.empty();
}

} // namespace

bool NotificationsManager::isEnabled() { return _isEnabled; }

void NotificationsManager::SetIsEnabled(bool enabled) {
    _isEnabled = enabled;
    engine::PlayerPrefs::SetInt(PREFS_NOTIFICATION_LOCAL_ENABLED, enabled ? 1 : 0);
}

void NotificationsManager::Toggle() {
    // Has to run before the flag flips: ClearScheduledNotifications does nothing once notices are
    // disabled, and the pending ones would stay.
    if (_isEnabled) ClearScheduledNotifications();
    SetIsEnabled(!_isEnabled);
    toggled.Raise(_isEnabled);
    GameAnalytics::NotificationToggled(_isEnabled);
}

void NotificationsManager::ScheduleLocalNotification(std::string_view content, int secondsFromNow) {
    ScheduleLocalNotificationAfter(content, secondsFromNow);
}

void NotificationsManager::ScheduleLocalNotificationAfter(std::string_view content, double delaySeconds) {
    std::string body;
    if (!PrepareBody(content, body)) return;
    LocalNotifications::ScheduleAfter(std::move(body), LocalNotifications::badge() + 1, delaySeconds);
}

void NotificationsManager::ScheduleLocalNotificationAt(std::string_view content, engine::UtcTime triggerDate) {
    std::string body;
    if (!PrepareBody(content, body)) return;
    LocalNotifications::ScheduleAt(std::move(body), LocalNotifications::badge() + 1, triggerDate);
}

void NotificationsManager::ClearScheduledNotifications() {
    if (!_isEnabled) return;
    LocalNotifications::CancelAll();
    LocalNotifications::SetBadge(0);
}

void NotificationsManager::OnQuit() {
    // Clearing first makes the pass repeatable: a pause followed by a quit replaces the pending
    // notices instead of doubling them. It also has to come before the event, or it would cancel
    // what the subscribers schedule.
    ClearScheduledNotifications();
    if (!_isEnabled) return;
    scheduleNotificationsStarted.Raise();
    if (_scheduleRetendNotification) {
        // Days to seconds: the default 3 days give 3 * 86400 = 259200.
        ScheduleLocalNotification(_retendNotificationText, _retendNotificationDays * 86400);
    }
}

void NotificationsManager::Awake() {
    PersistentSingleton<NotificationsManager>::Awake();
    // A duplicate that is not the singleton instance stops here and leaves the shared flag alone.
    if (!isInstance()) return;
    // With nothing stored the default 0 applies, so notices stay off until they are switched on.
    _isEnabled = engine::PlayerPrefs::GetInt(PREFS_NOTIFICATION_LOCAL_ENABLED, 0) == 1;
    if (_isEnabled) LocalNotifications::Initialize();
}

void NotificationsManager::Start() { ClearScheduledNotifications(); }

void NotificationsManager::OnApplicationPause(bool paused) {
    if (paused) {
        OnQuit();
    } else {
        ClearScheduledNotifications();
    }
}

void NotificationsManager::OnApplicationQuit() { OnQuit(); }

void NotificationsManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("_scheduleRetendNotification", _scheduleRetendNotification);
    v.Field("_retendNotificationDays", _retendNotificationDays);
    v.Field("_retendNotificationText", _retendNotificationText);
}

} // namespace Tolvane
