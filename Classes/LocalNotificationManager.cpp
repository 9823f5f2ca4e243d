/*
 * Schedules local notifications for scripts and later finds, changes or cancels them.
 * OurNotificationBase fills a notification using the current counter, and Add gives it a date,
 * schedules it and keeps the returned identity under that number. CancelNotification works through
 * this table, while the matching calls search the platform's schedule by body, tag or language and
 * do not consult it. The badge and permission calls go straight to the platform.
 */
#include "Classes/LocalNotificationManager.h"
#include "Classes/PluginNatives.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceScreen.h"
#include "PlatformDependent/iPhonePlayer/iPhoneNotifications.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/WallClock.h"

#include <fstream>

// The extern declarations in the header give these constants external linkage; a const pointer at
// this level would otherwise be local to this file.
const char* const kNotificationIdKey = "NotificationId";
const char* const kNotificationLangKey = "NotificationLang";
const char* const kNotificationTagKey = "NotificationTag";

namespace
{
const int kNotificationNotMade = -10;
// Shorter search texts match nothing, so an empty body or tag cannot select notifications. The
// size is in UTF-8 bytes: "a" is too short, a single "é" is enough.
const size_t kShortestNotificationMatch = 2;

double NotificationClockNow()
{
    return GetWallClockSeconds();
}

std::string DefaultTimeZoneName()
{
    // The first line of the file names the zone; a missing file or an empty line falls back to
    // UTC.
    std::ifstream file("/etc/timezone");
    std::string name;
    if (std::getline(file, name) && !name.empty())
        return name;
    return "UTC";
}

const NotificationInfoValue* FindNotificationInfo(const LocalNotification& n, const char* key)
{
    // The result points into n's own map, so it must not be used after n is gone.
    auto it = n.userInfo.find(key);
    return it != n.userInfo.end() ? &it->second : nullptr;
}

int CancelScheduledWhere(bool (*matches)(const LocalNotification&, const std::string&),
                         const std::string& text)
{
    int cancelled = 0;
    // Only cancellations that the platform confirms are counted.
    for (const LocalNotification& n : GetScheduledLocalNotifications())
        if (matches(n, text) && CancelLocalNotification(n.identity))
            ++cancelled;
    return cancelled;
}

bool NotificationBodyIs(const LocalNotification& n, const std::string& body)
{
    return n.alertBody == body;
}

bool NotificationTagIs(const LocalNotification& n, const std::string& tag)
{
    const NotificationInfoValue* value = FindNotificationInfo(n, kNotificationTagKey);
    // An entry that holds a number never matches, whatever its text.
    return value != nullptr && !value->isNumber && value->text == tag;
}
} // namespace

LocalNotificationManager& LocalNotificationManager::SharedManager()
{
    static LocalNotificationManager manager;
    return manager;
}

std::string LocalNotificationManager::GetLocale()
{
    const std::vector<std::string>& languages = GetDeviceFacts().languages;
    // With no preferred language the empty text is stored and compared like any other.
    return languages.empty() ? std::string() : languages.front();
}

LocalNotification LocalNotificationManager::OurNotificationBase(const std::string& body,
                                                                const std::string& action,
                                                                const std::string& tag)
{
    if (m_NotificationCounter < 0)
        m_NotificationCounter = 0;
    LocalNotification n;
    n.timeZone = DefaultTimeZoneName();
    n.alertBody = body;
    n.alertAction = action;
    n.hasAction = true;
    n.soundName = kLocalNotificationDefaultSound;
    n.badgeNumber = 1;
    NotificationInfoValue id;
    id.isNumber = true;
    // This must be the number under which Add files the notification, so the counter may not
    // change between the two calls.
    id.number = m_NotificationCounter;
    n.userInfo[kNotificationIdKey] = id;
    n.userInfo[kNotificationLangKey].text = GetLocale();
    // Untagged notifications carry an empty tag, which no search by tag can reach because of the
    // shortest match length.
    n.userInfo[kNotificationTagKey].text = tag;
    return n;
}

int LocalNotificationManager::Add(LocalNotification notification, double fireDate)
{
    notification.fireDate = fireDate;
    m_OurNotifications[m_NotificationCounter] = ScheduleLocalNotification(notification);
    // Returns the number just used and moves on: the first notification is stored under 0, returns
    // 0 and leaves the counter at 1.
    return m_NotificationCounter++;
}

int LocalNotificationManager::AddNotification(int seconds, const std::string& body, const std::string& action)
{
    // The delay becomes an absolute time: 30 seconds at clock time 1000 gives 1030.
    return Add(OurNotificationBase(body, action, ""), NotificationClockNow() + seconds);
}

int LocalNotificationManager::AddNotificationWithTag(int seconds, const std::string& body,
                                                     const std::string& action, const std::string& tag)
{
    return Add(OurNotificationBase(body, action, tag), NotificationClockNow() + seconds);
}

int LocalNotificationManager::AddNotificationByDate(double fireDate, const std::string& body,
                                                    const std::string& action)
{
    return Add(OurNotificationBase(body, action, ""), fireDate);
}

void LocalNotificationManager::CancelNotification(int number)
{
    auto it = m_OurNotifications.find(number);
    // A number that is unknown or already cancelled is ignored.
    if (it == m_OurNotifications.end())
        return;
    CancelLocalNotification(it->second);
    m_OurNotifications.erase(it);
}

void LocalNotificationManager::Reset()
{
    // Only the bookkeeping goes; notifications already scheduled stay scheduled.
    m_OurNotifications.clear();
    m_NotificationCounter = 0;
}

PLUGIN_NATIVE int _nativeNotificationAdd(int seconds, const char* body, const char* action)
{
    return LocalNotificationManager::SharedManager().AddNotification(seconds, NativeArgumentText(body),
                                                                     NativeArgumentText(action));
}

PLUGIN_NATIVE int _nativeNotificationCancel(int number)
{
    LocalNotificationManager::SharedManager().CancelNotification(number);
    return 0;
}

PLUGIN_NATIVE int _nativeNotificationFindMatchUpdate(int seconds, const char* body, const char* action)
{
    const std::string text = NativeArgumentText(body);
    // A body that is too short returns before anything is cancelled or scheduled, so no
    // notification is made either.
    if (text.size() < kShortestNotificationMatch)
        return 0;
    // Cancelling comes first, since the new notification has the same body and would otherwise be
    // cancelled with the old ones.
    const int cancelled = CancelScheduledWhere(&NotificationBodyIs, text);
    LocalNotificationManager::SharedManager().AddNotification(seconds, text, NativeArgumentText(action));
    return cancelled;
}

PLUGIN_NATIVE int _nativeNotificationFindMatchRemoveID(const char* tag)
{
    const std::string text = NativeArgumentText(tag);
    if (text.size() < kShortestNotificationMatch)
        return 0;
    return CancelScheduledWhere(&NotificationTagIs, text);
}

PLUGIN_NATIVE int _nativeNotificationFindMatchUpdateID(int seconds, const char* tag, const char* body,
                                                       const char* action)
{
    const std::string text = NativeArgumentText(tag);
    if (text.size() < kShortestNotificationMatch)
        return 0;
    // The replacement carries the same tag, so the next call finds it again and repeated updates
    // do not pile up.
    const int cancelled = CancelScheduledWhere(&NotificationTagIs, text);
    LocalNotificationManager::SharedManager().AddNotificationWithTag(seconds, NativeArgumentText(body),
                                                                     NativeArgumentText(action), text);
    return cancelled;
}

// Cancels every scheduled notification with exactly this body.
PLUGIN_NATIVE int _nativeNotificationFindMatchRemove(const char* body)
{
    const std::string text = NativeArgumentText(body);
    if (text.size() < kShortestNotificationMatch)
        return 0;
    return CancelScheduledWhere(&NotificationBodyIs, text);
}

// Every scheduled notification with exactly this body is scheduled again, same date, with the new body.
PLUGIN_NATIVE int _nativeNotificationFindMatchReplace(const char* body, const char* newBody)
{
    const std::string text = NativeArgumentText(body);
    if (text.size() < kShortestNotificationMatch)
        return 0;
    int replaced = 0;
    // A copy is taken because the body is changed below; date, action and user info go back as
    // they were.
    for (LocalNotification n : GetScheduledLocalNotifications())
    {
        // If the old one could not be cancelled, no new one is made, which avoids showing both.
        if (n.alertBody != text || !CancelLocalNotification(n.identity))
            continue;
        n.alertBody = NativeArgumentText(newBody);
        ScheduleLocalNotification(n);
        ++replaced;
    }
    return replaced;
}

PLUGIN_NATIVE int _nativeNotificationClearWrongLanguageNotifications()
{
    const std::string language = LocalNotificationManager::GetLocale();
    int counted = 0;
    for (const LocalNotification& n : GetScheduledLocalNotifications())
    {
        const NotificationInfoValue* lang = FindNotificationInfo(n, kNotificationLangKey);
        if (lang != nullptr)
        {
            // The result counts notifications that carry a language, whether kept or cancelled.
            // With "en" preferred and three scheduled as "en", "de" and none, the second is
            // cancelled, the third is remade and the result is 2.
            ++counted;
            if (lang->isNumber || lang->text != language)
                CancelLocalNotification(n.identity);
            continue;
        }
        // One without a language is made again through the manager with the same date, body and
        // action, which gives it the current language and a new number.
        CancelLocalNotification(n.identity);
        LocalNotificationManager::SharedManager().AddNotificationByDate(n.fireDate, n.alertBody,
                                                                        n.alertAction);
    }
    return counted;
}

PLUGIN_NATIVE int _nativeNotificationClearAllNotifications()
{
    // The list is kept so that the result is the number scheduled before the cancelling began.
    const std::vector<LocalNotification> scheduled = GetScheduledLocalNotifications();
    for (const LocalNotification& n : scheduled)
        CancelLocalNotification(n.identity);
    return (int)scheduled.size();
}

PLUGIN_NATIVE void _nativeNotificationClearNotificationNumber()
{
    // Notifications made here set the badge to 1; this takes it away.
    SetDeviceBadgeNumber(0);
}

PLUGIN_NATIVE void _nativeNotificationRequestPermissionForPush()
{
    LogString("Request Notifications");
    PlatformRegisterForRemoteNotifications(7);
}
