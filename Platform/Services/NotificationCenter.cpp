/*
 * Keeps the schedule of local notifications in memory and mirrors it to a JSON file. Public calls
 * that use the schedule first go through LoadedNotificationCentre, which reads the file once per
 * path; those that change the list then queue the whole of it for writing. Identities come from a
 * counter that is set above the highest one found in the file. Firing takes the due notifications
 * out and saves the rest before it calls the device and the application delegate.
 */
#include "Platform/Services/NotificationCenter.h"
#include "Platform/Device/AtomicFileWrite.h"
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceScreen.h"
#include "Runtime/Utilities/DurableWrites.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include "Runtime/Utilities/WallClock.h"

#include <algorithm>
#include <nlohmann/json.hpp>

const char* const kLocalNotificationDefaultSound = "default";

namespace
{
struct NotificationCenterState
{
    bool loaded = false;
    std::string path;
    std::vector<LocalNotification> scheduled;
    // Starts at 1, leaving 0, the default in LocalNotification, to mean not scheduled yet.
    uint64_t nextIdentity = 1;
};

NotificationCenterState& NotificationCentre()
{
    static NotificationCenterState state;
    return state;
}

double NotificationNow()
{
    return GetWallClockSeconds();
}

NotificationCenterState& LoadedNotificationCentre()
{
    NotificationCenterState& state = NotificationCentre();
    const std::string path = GetLocalNotificationsPath();
    if (state.loaded && state.path == path)
        return state;
    // Starts from a fresh state so that neither the schedule nor the identity counter of another
    // path carries over.
    state = NotificationCenterState();
    state.loaded = true;
    state.path = path;
    // A change queued earlier may not have reached the file yet; reading before it does would
    // restore an older schedule.
    WaitForDurableWrites(path);
    std::string text;
    // A missing file is the normal first start and gives an empty schedule without a message; only
    // one that exists but can't be read or parsed is reported.
    if (IsFileCreated(path) &&
        (!ReadTextFile(text, path) || !ParseLocalNotificationsText(text, state.scheduled)))
    {
        ErrorString(FormatString("The local notifications file %s is damaged; no notification is scheduled",
                                 path.c_str()));
        // The parser appends as it goes, so entries ahead of the bad one may be in the list
        // already.
        state.scheduled.clear();
    }
    // Stored identities 3 and 7 make the next one 8. The counter itself isn't saved: had 7 been
    // cancelled before a restart, 7 would not be skipped and the next identity would be 4.
    for (const LocalNotification& n : state.scheduled)
        state.nextIdentity = std::max(state.nextIdentity, n.identity + 1);
    return state;
}

void SaveNotificationCentre(NotificationCenterState& state)
{
    // The text is made here, so the queued write holds the schedule as it is at this call,
    // whatever changes afterwards.
    QueueFileWriteAtomically(
        state.path, FormatLocalNotificationsText(state.scheduled), 0600,
        FormatString("The local notifications file %s could not be written", state.path.c_str()));
}
} // namespace

std::string FormatLocalNotificationsText(const std::vector<LocalNotification>& notifications)
{
    nlohmann::json list = nlohmann::json::array();
    for (const LocalNotification& n : notifications)
    {
        nlohmann::json info = nlohmann::json::object();
        // The JSON type carries isNumber: the number 5 is written bare and the text "5" in quotes,
        // and the parser tells them apart by that.
        for (const auto& entry : n.userInfo)
            info[entry.first] = entry.second.isNumber ? nlohmann::json(entry.second.number)
                                                      : nlohmann::json(entry.second.text);
        list.push_back({{"identity", n.identity},
                        {"fireDate", n.fireDate},
                        {"timeZone", n.timeZone},
                        {"alertBody", n.alertBody},
                        {"alertAction", n.alertAction},
                        {"hasAction", n.hasAction},
                        {"soundName", n.soundName},
                        {"badgeNumber", n.badgeNumber},
                        {"userInfo", info}});
    }
    // The replace handler puts a replacement character where a string isn't valid UTF-8; the
    // default handler would throw.
    return nlohmann::json({{"scheduled", list}})
               .dump(1, ' ', false, nlohmann::json::error_handler_t::replace) +
           "\n";
}

bool ParseLocalNotificationsText(const std::string& text, std::vector<LocalNotification>& notifications)
{
    notifications.clear();
    // With exceptions turned off, a syntax error yields a discarded value, which isn't an object
    // and so fails the next check.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object() || !root.contains("scheduled") || !root["scheduled"].is_array())
        return false;
    for (const nlohmann::json& item : root["scheduled"])
    {
        if (!item.is_object())
            return false;
        // Inside the loop this lambda hides the parameter of the same name. It fails for an absent
        // key as well as for a value that isn't a string.
        auto text = [&](const char* key, std::string& out)
        {
            auto it = item.find(key);
            if (it == item.end() || !it->is_string())
                return false;
            out = it->get<std::string>();
            return true;
        };
        LocalNotification n;
        auto identity = item.find("identity"), fireDate = item.find("fireDate"),
             hasAction = item.find("hasAction"), badgeNumber = item.find("badgeNumber"),
             info = item.find("userInfo");
        // Every field is required, and one bad entry rejects the whole file. The types are checked
        // before the get calls below, which throw on a mismatch. An identity of -1 fails as it
        // isn't unsigned, and a badge number of 2.0 fails as it isn't an integer.
        if (identity == item.end() || !identity->is_number_unsigned() || fireDate == item.end() ||
            !fireDate->is_number() || hasAction == item.end() || !hasAction->is_boolean() ||
            badgeNumber == item.end() || !badgeNumber->is_number_integer() || info == item.end() ||
            !info->is_object() || !text("timeZone", n.timeZone) || !text("alertBody", n.alertBody) ||
            !text("alertAction", n.alertAction) || !text("soundName", n.soundName))
            return false;
        n.identity = identity->get<uint64_t>();
        n.fireDate = fireDate->get<double>();
        n.hasAction = hasAction->get<bool>();
        n.badgeNumber = badgeNumber->get<int>();
        // User info holds numbers and texts only; a boolean, null or nested value rejects the
        // file.
        for (auto entry = info->begin(); entry != info->end(); ++entry)
        {
            NotificationInfoValue value;
            if (entry->is_number())
            {
                value.isNumber = true;
                value.number = entry->get<double>();
            }
            else if (entry->is_string())
                value.text = entry->get<std::string>();
            else
                return false;
            n.userInfo[entry.key()] = value;
        }
        notifications.push_back(n);
    }
    return true;
}

std::string GetLocalNotificationsPath()
{
    return AppendPathName(GetLibraryDirectory(), "LocalNotifications.json");
}

uint64_t ScheduleLocalNotification(const LocalNotification& notification)
{
    NotificationCenterState& state = LoadedNotificationCentre();
    LocalNotification copy = notification;
    // Replaces whatever identity the caller passed in, so scheduling the same notification twice
    // makes two entries that are cancelled separately.
    copy.identity = state.nextIdentity++;
    state.scheduled.push_back(copy);
    SaveNotificationCentre(state);
    return copy.identity;
}

bool CancelLocalNotification(uint64_t identity)
{
    NotificationCenterState& state = LoadedNotificationCentre();
    auto it = std::find_if(state.scheduled.begin(), state.scheduled.end(),
                           [&](const LocalNotification& n) { return n.identity == identity; });
    // An unknown identity leaves the schedule alone and queues no write.
    if (it == state.scheduled.end())
        return false;
    state.scheduled.erase(it);
    SaveNotificationCentre(state);
    return true;
}

void CancelAllLocalNotifications()
{
    NotificationCenterState& state = LoadedNotificationCentre();
    state.scheduled.clear();
    SaveNotificationCentre(state);
}

std::vector<LocalNotification> GetScheduledLocalNotifications()
{
    return LoadedNotificationCentre().scheduled;
}

int FireLocalNotifications(double withinSeconds)
{
    NotificationCenterState& state = LoadedNotificationCentre();
    // With the clock at 1000 and 60 seconds given, the limit is 1060: a fire date of 1060 is due
    // and 1061 is kept. Overdue notifications fall under the limit too.
    const double limit = NotificationNow() + withinSeconds;
    std::vector<LocalNotification> due, kept;
    for (const LocalNotification& n : state.scheduled)
        (withinSeconds < 0.0 || n.fireDate <= limit ? due : kept).push_back(n);
    // The stable sort keeps notifications with equal fire dates in the order they were scheduled.
    std::stable_sort(due.begin(), due.end(),
                     [](const LocalNotification& a, const LocalNotification& b)
                     { return a.fireDate < b.fireDate; });
    // The schedule is settled and saved before any delivery, so a delegate that schedules or
    // cancels works on the reduced list, and its changes are not overwritten. The loop below runs
    // over the local list, which such calls don't touch.
    state.scheduled = kept;
    if (!due.empty())
        SaveNotificationCentre(state);
    for (const LocalNotification& n : due)
    {
        // Zero leaves the current badge as it is; it doesn't clear it.
        if (n.badgeNumber != 0)
            SetDeviceBadgeNumber(n.badgeNumber);
        // Without a delegate the notification has still left the schedule and is counted in the
        // result.
        if (ApplicationDelegate* d = GetApplicationDelegate())
            d->DidReceiveLocalNotification(n.alertBody);
    }
    return (int)due.size();
}

void ResetNotificationCenter()
{
    NotificationCentre() = NotificationCenterState();
}
