#include "Runtime/Mono/Host/AccountProbes.h"
#include "Classes/HTTPSlots.h"
#include "Classes/LocalNotificationManager.h"
#include "Classes/RatingPrompt.h"
#include "Classes/XCCaller.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/RunLoop.h"
#include "Platform/Services/AnalyticsKit.h"
#include "Platform/Services/DeviceAlerts.h"
#include "Platform/Services/Keychain.h"
#include "Platform/Services/NotificationCenter.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include "Runtime/Utilities/WallClock.h"

#include <cmath>
#include <string>

namespace
{
// The device the account tests run on: device-file lines over the defaults, with their sandbox and their
// loads' pace; the keychain and the HTTP slots start afresh.
MonoBoolean AccountUseDevice(MonoString* lines)
{
    DeviceFacts facts;
    const bool ok = ParseDeviceFacts(ManagedStringToString(lines), facts, "test");
    SetDeviceFacts(facts);
    PreloadManager::SetCompletesEachFrame(facts.loadsEachFrame);
    // The sandbox is the launcher's to set, as the player's does from the same fact.
    if (!facts.sandbox.empty())
        SetSandboxRoot(facts.sandbox);
    ResetKeychain();
    ResetHTTPSlots();
    return ok;
}

// Changes the device's reachability only (0 none, 1 carrier network, 2 local network).
void AccountSetReachability(int status)
{
    DeviceFacts facts = GetDeviceFacts();
    facts.reachability = status;
    SetDeviceFacts(facts);
}

// One short turn of the main run loop, where the URL loading finishes its transfers.
void AccountPumpRunLoop()
{
    RunLoop::Main().RunInMode(0.005, false);
}

// Native callbacks into the game's scripts, as the application's launch sets them up.
void AccountInitCallbacks()
{
    XCCallerInit();
}

// The scheduled local notifications, one line each: the notice's id, its alert body and action, and the
// whole seconds from now until it fires.
MonoString* AccountScheduledNotices()
{
    const double now = GetWallClockSeconds();
    std::string lines;
    for (const LocalNotification& notification : GetScheduledLocalNotifications())
    {
        const auto id = notification.userInfo.find(kNotificationIdKey);
        lines += (id != notification.userInfo.end() ? std::to_string((long long)id->second.number)
                                                    : std::string("-"));
        lines += "\t" + notification.alertBody + "\t" + notification.alertAction + "\t" +
                 std::to_string(std::llround(notification.fireDate - now)) + "\n";
    }
    return StringToManagedString(lines);
}

// No notification scheduled, the numbering from 0, no alert and a fresh rating prompt.
void AccountResetNotices()
{
    CancelAllLocalNotifications();
    LocalNotificationManager::SharedManager().Reset();
    ResetDeviceAlerts();
    RatingPrompt::ResetShared();
}

// What the analytics stand-in was handed, one line each: kind, name, then key=value pairs, tab-separated;
// forgotten afterwards.
MonoString* AccountTakeAnalytics()
{
    std::string lines;
    for (const AnalyticsRecord& record : GetAnalyticsRecords())
    {
        lines += record.kind + "\t" + record.name;
        for (const auto& parameter : record.parameters)
            lines += "\t" + parameter.first + "=" + parameter.second;
        lines += "\n";
    }
    ResetAnalyticsKit();
    return StringToManagedString(lines);
}

MonoBoolean AccountDismissAlert(int buttonIndex)
{
    return DismissDeviceAlert(buttonIndex);
}

void AddAccountProbe(const char* name, const void* body)
{
    mono_add_internal_call((std::string("VantleHost.AccountProbe::") + name).c_str(), body);
}
} // namespace

void RegisterAccountProbes()
{
    AddAccountProbe("UseDevice", reinterpret_cast<const void*>(&AccountUseDevice));
    AddAccountProbe("SetReachability", reinterpret_cast<const void*>(&AccountSetReachability));
    AddAccountProbe("PumpRunLoop", reinterpret_cast<const void*>(&AccountPumpRunLoop));
    AddAccountProbe("InitCallbacks", reinterpret_cast<const void*>(&AccountInitCallbacks));
    AddAccountProbe("ScheduledNotices", reinterpret_cast<const void*>(&AccountScheduledNotices));
    AddAccountProbe("ResetNotices", reinterpret_cast<const void*>(&AccountResetNotices));
    AddAccountProbe("DismissAlert", reinterpret_cast<const void*>(&AccountDismissAlert));
    AddAccountProbe("TakeAnalytics", reinterpret_cast<const void*>(&AccountTakeAnalytics));
}
