#pragma once
// The local-notifications service of this desktop build: a stand-in for the phone's
// scheduler. Pending notices and the app-icon badge live in "notifications.json" in
// the data folder, so a test (or a later launch) can read what was asked; nothing is
// shown on the desktop.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Clocks.h"

namespace engine {

struct PendingNotification {
    std::string body;
    int badge = 0;
    UtcTime fireAt;
};

class LocalNotifications {
public:
    static bool IsInitialized();
    static void Initialize();
    // Schedules a notice after a delay (device clock) or at an instant.
    static void ScheduleAfter(std::string body, int badge, double delaySeconds);
    static void ScheduleAt(std::string body, int badge, UtcTime fireAt);
    static void CancelAll();
    static int badge();
    static void SetBadge(int number);
    // What is pending, in the order it was scheduled.
    static std::vector<PendingNotification> Pending();
    static const char* FileName() { return "notifications.json"; }
    // Forgets the in-memory state so the next call reads the data folder again.
    static void ResetForTests();
};

} // namespace engine
