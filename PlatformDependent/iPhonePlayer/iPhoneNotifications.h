#pragma once

#include "PlatformDependent/iPhonePlayer/NotificationPayload.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the system reports about notifications, kept for scripts: the push token, the text of a failed
// registration, and one record per notification that arrived while the application ran.

struct RemoteNotificationRecord
{
    std::string alertBody;
    bool hasAction = true;
    int32_t badgeNumber = 0;
    std::string soundName;
    // Every top-level key other than "aps" with its value; null when there is none.
    std::unique_ptr<PayloadValue> userInfo;
};

struct LocalNotificationRecord
{
    explicit LocalNotificationRecord(const std::string& notification) : notification(notification) {}
    std::string notification;
};

void SetDeviceToken(const uint8_t* bytes, int length);
int GetDeviceTokenLength();
const uint8_t* GetDeviceTokenBytes();
void PlatformRegisterForRemoteNotifications(int types);
void SetRemoteNotificationRegistrationError(const std::string& description);
const std::string& GetRemoteNotificationRegistrationError();

RemoteNotificationRecord* ParseRemoteNotification(const PayloadValue& payload);

// The application delegate's callbacks: a delivered local notification; a remote one's payload text,
// read with the bounded reader (a bad payload is logged and dropped; false then).
void ReceiveLocalNotification(const std::string& notification);
bool ReceiveRemoteNotification(const std::string& payload);
const std::vector<std::unique_ptr<LocalNotificationRecord>>& GetLocalNotifications();
const std::vector<std::unique_ptr<RemoteNotificationRecord>>& GetRemoteNotifications();

// The calendar tables of the local-notification vocabulary, built at start-up for a system version.
void BuildCalendarTables(const std::string& systemVersion);
int GetCalendarTableSize();
// The platform identifier of a calendar number (empty when not in the table), and the reverse (-1).
std::string CalendarIdentifierForNumber(int number);
int CalendarNumberForIdentifier(const std::string& identifier);

// Forgets everything (tests).
void ResetNotifications();
