#pragma once

#include "Platform/Services/NotificationCenter.h"

#include <map>
#include <string>

// The game's scheduler of local notifications: each one it makes carries "NotificationId" (the counter
// when it was made), "NotificationLang" (the first preferred language then) and "NotificationTag".
// Numbering and the table of what it made last only as long as the process.
class LocalNotificationManager
{
public:
    static LocalNotificationManager& SharedManager();
    static std::string GetLocale();

    LocalNotification OurNotificationBase(const std::string& body, const std::string& action,
                                          const std::string& tag);
    int AddNotification(int seconds, const std::string& body, const std::string& action);
    int AddNotificationWithTag(int seconds, const std::string& body, const std::string& action,
                               const std::string& tag);
    int AddNotificationByDate(double fireDate, const std::string& body, const std::string& action);
    void CancelNotification(int number);
    // Forgets the numbering and the table (tests: a new process).
    void Reset();

private:
    int Add(LocalNotification notification, double fireDate);
    std::map<int, uint64_t> m_OurNotifications;
    int m_NotificationCounter = 0;
};

extern const char* const kNotificationIdKey;
extern const char* const kNotificationLangKey;
extern const char* const kNotificationTagKey;
