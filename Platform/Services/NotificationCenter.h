#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The application's local notifications as the system keeps them: scheduled ones outlive the process
// (a file in the sandbox's Library, written atomically on every change) and are delivered by the input
// script's "fire-local-notifications [seconds]": every notification due within that many seconds from now
// (all of them without an argument), earliest first, sets the device's badge number (when it has one),
// reaches the application delegate with its alert body and leaves the schedule. Main thread only.

struct NotificationInfoValue
{
    bool isNumber = false;
    double number = 0.0;
    std::string text;
    bool operator==(const NotificationInfoValue& o) const
    {
        return isNumber == o.isNumber && number == o.number && text == o.text;
    }
};

struct LocalNotification
{
    uint64_t identity = 0; // given by the centre when scheduled
    double fireDate = 0.0; // seconds since 1970
    std::string timeZone;
    std::string alertBody;
    std::string alertAction;
    bool hasAction = true;
    std::string soundName;
    int badgeNumber = 0;
    std::map<std::string, NotificationInfoValue> userInfo;
};

extern const char* const kLocalNotificationDefaultSound;

// Schedules a copy; returns the identity it got.
uint64_t ScheduleLocalNotification(const LocalNotification& notification);
// False when no scheduled notification has the identity.
bool CancelLocalNotification(uint64_t identity);
void CancelAllLocalNotifications();
std::vector<LocalNotification> GetScheduledLocalNotifications();
// Delivers the notifications due within the seconds (negative: all) as the input script's command does.
int FireLocalNotifications(double withinSeconds);
std::string GetLocalNotificationsPath();
// Forgets what was read, so the next use reads the file of the current sandbox (tests).
void ResetNotificationCenter();
// The file's text and its reader.
std::string FormatLocalNotificationsText(const std::vector<LocalNotification>& notifications);
bool ParseLocalNotificationsText(const std::string& text, std::vector<LocalNotification>& notifications);
