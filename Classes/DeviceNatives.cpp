/*
 * Answers the plugin's native calls about the device, mostly from the device facts, and passes
 * notifications, alerts, payment queries and backup marks on to the platform services. Text
 * results go out through CopyResultString, and those built on CopyFactOrNull or CopyLocaleAnswer
 * are null when there is no answer. The hardware address, uptime and language list are worked out
 * in plain C++ functions that the exported calls wrap.
 */
#include "Classes/DeviceNatives.h"
#include "Classes/DeviceLocale.h"
#include "Classes/PluginNatives.h"
#include "Platform/Device/DeviceClock.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Services/DeviceAlerts.h"
#include "Platform/Services/NotificationCenter.h"
#include "Platform/Services/StoreKit.h"
#include "PlatformDependent/iPhonePlayer/iPhoneDeviceInfo.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/WallClock.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <string>

namespace
{
char* CopyFactOrNull(const std::string& text)
{
    return text.empty() ? nullptr : CopyResultString(text);
}

typedef bool (*LocaleQuery)(const std::string&, std::string&);
char* CopyLocaleAnswer(LocaleQuery query)
{
    std::string answer;
    return query(GetDeviceFacts().locale, answer) ? CopyResultString(answer) : nullptr;
}

// Logs the message with an "Error: " prefix but returns it bare, so the failure text takes the
// place of the address in the caller's result.
std::string MacAddressFailure(const char* text)
{
    ErrorString(FormatString("Error: %s", text));
    return text;
}
} // namespace

std::string GetDeviceMacAddress()
{
    const std::string& named = GetDeviceFacts().networkInterface;
    // Checked first so that a configured name the system does not know gets its own failure text
    // instead of ending as a search without a match.
    if (!named.empty() && if_nametoindex(named.c_str()) == 0)
        return MacAddressFailure("if_nametoindex failure");
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return MacAddressFailure("sysctl mgmtInfoBase failure");
    std::string answer;
    for (ifaddrs* entry = list; entry != nullptr && answer.empty(); entry = entry->ifa_next)
    {
        // getifaddrs gives separate entries for an interface's addresses and may leave the address
        // null; the AF_PACKET entry is the one that carries the hardware address.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET)
            continue;
        // A configured name must match exactly and may even be the loopback; the loopback flag
        // counts only when no name is set.
        if (named.empty() ? (entry->ifa_flags & IFF_LOOPBACK) != 0 : named != entry->ifa_name)
            continue;
        const sockaddr_ll* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        if (link->sll_halen != 6)
            continue;
        const unsigned char* b = link->sll_addr;
        answer = FormatString("%02X:%02X:%02X:%02X:%02X:%02X", b[0], b[1], b[2], b[3], b[4], b[5]);
    }
    freeifaddrs(list);
    return answer.empty() ? MacAddressFailure("sysctl msgBuffer failure") : answer;
}

int GetSystemUpTime()
{
    std::ifstream stat("/proc/stat");
    std::string key;
    long long bootTime = 0;
    while (stat >> key)
    {
        if (key == "btime")
        {
            stat >> bootTime;
            break;
        }
        // Skips the rest of a line that starts with another key, so that the next read lands on a
        // key again.
        stat.ignore(1 << 20, '\n');
    }
    // Covers a file that did not open, a missing btime line and an unreadable number.
    if (bootTime <= 0)
        return -1;
    // The machine's uptime, plus what a device clock set to another date has gained on it: a day moved on is
    // a day up.
    const double up = std::floor(GetMachineWallClockSeconds() + DeviceClockGain()) - double(bootTime);
    // With a machine clock of 1000500.7, a gain of 86400 and a btime of 1000000 the result is
    // 86900. The range is tested before the cast because converting a double that int cannot hold
    // is undefined.
    return up >= 0 && up <= double(INT_MAX) ? int(up) : -1;
}

bool JoinPreferredLanguages(int count, std::string& text)
{
    if (count < 1)
        return false;
    text.clear();
    const std::vector<std::string>& languages = GetDeviceFacts().languages;
    // A count of 2 over "en", "fr", "de" gives "en,fr". A count beyond the list gives the whole
    // list, and an empty list gives true with an empty text.
    for (int i = 0; i < count && i < (int)languages.size(); ++i)
        text += (i ? "," : "") + languages[i];
    return true;
}

PLUGIN_NATIVE char* GetBundleIdentifier()
{
    return CopyFactOrNull(GetDeviceFacts().bundleIdentifier);
}

PLUGIN_NATIVE char* GetApplicationName()
{
    return CopyFactOrNull(GetDeviceFacts().bundleName);
}

PLUGIN_NATIVE char* GetApplicationVersion()
{
    return CopyFactOrNull(GetDeviceFacts().bundleVersion);
}

PLUGIN_NATIVE char* GetDeviceType()
{
    return CopyFactOrNull(GetDeviceFacts().machine);
}

PLUGIN_NATIVE char* GetDeviceOS()
{
    return CopyResultString("iPhone OS");
}

PLUGIN_NATIVE char* GetDeviceOSVersion()
{
    return CopyFactOrNull(GetDeviceFacts().systemVersion);
}

PLUGIN_NATIVE char* GetLanguages(int count)
{
    std::string text;
    return JoinPreferredLanguages(count, text) ? CopyResultString(text) : nullptr;
}

PLUGIN_NATIVE char* GetCurrentCurrencySymbol()
{
    return CopyLocaleAnswer(&GetLocaleCurrencySymbol);
}

PLUGIN_NATIVE char* GetCurrentCurrencyCode()
{
    return CopyLocaleAnswer(&GetLocaleCurrencyCode);
}

PLUGIN_NATIVE char* GetCurrentLanguageCode()
{
    return CopyLocaleAnswer(&GetLocaleLanguageCode);
}

PLUGIN_NATIVE char* GetCurrentCountryCode()
{
    return CopyLocaleAnswer(&GetLocaleCountryCode);
}

PLUGIN_NATIVE char* GetCurrentLocale()
{
    return CopyFactOrNull(GetDeviceFacts().locale);
}

PLUGIN_NATIVE char* KXGetUserLocation()
{
    // The answer is the country name derived from the locale setting, not a measured position.
    return CopyLocaleAnswer(&GetLocaleCountryName);
}

PLUGIN_NATIVE char* KXGetMacAddress()
{
    return CopyResultString(GetDeviceMacAddress());
}

PLUGIN_NATIVE int GetOSUpTime()
{
    return GetSystemUpTime();
}

PLUGIN_NATIVE int GetReachability()
{
    return GetInternetReachability();
}

PLUGIN_NATIVE NativeBool CanMakePayments()
{
    return ToNativeBool(SKPaymentQueue::CanMakePayments());
}

PLUGIN_NATIVE NativeBool CanHaveIAP()
{
    return ToNativeBool(SKPaymentQueue::CanMakePayments());
}

PLUGIN_NATIVE void Notify(const char* text)
{
    // Must come before the scheduling below, or the new notification would be cancelled as well.
    CancelAllLocalNotifications();
    LocalNotification notification;
    notification.fireDate = GetWallClockSeconds();
    notification.alertBody = NativeArgumentText(text);
    notification.hasAction = false;
    notification.soundName = kLocalNotificationDefaultSound;
    notification.badgeNumber = 1;
    ScheduleLocalNotification(notification);
}

PLUGIN_NATIVE void Alert(const char* message)
{
    ShowDeviceAlert("", NativeArgumentText(message), {"OK"}, nullptr);
}

PLUGIN_NATIVE NativeBool AddSkipBackupAttributeToItem(const char* path)
{
    const std::string target = NativeArgumentText(path);
    // An empty path answers false without reaching the backup service.
    return ToNativeBool(!target.empty() && AddSkipBackupAttribute(target.c_str()));
}
