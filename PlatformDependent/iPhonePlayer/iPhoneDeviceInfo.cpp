#include "PlatformDependent/iPhonePlayer/iPhoneDeviceInfo.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceUserDefaults.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{
int gDeviceGeneration = -1;
int gSystemLanguage = -1;
std::string gDeviceModel;
bool gDeviceModelRead = false;

const struct
{
    const char* code;
    int number;
} kLanguages[] = {
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},  {"hr", 31},
    {"cs", 7},  {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14},
    {"de", 15}, {"el", 16}, {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20},
    {"it", 21}, {"ja", 22}, {"ko", 23}, {"lv", 24}, {"lt", 25}, {"no", 26}, {"pl", 27}, {"pt", 28},
    {"ro", 29}, {"ru", 30}, {"sr", 31}, {"sk", 32}, {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36},
    {"tr", 37}, {"uk", 38}, {"vi", 39},
};

} // namespace

int DeviceGenerationFromMachineName(const std::string& machine)
{
    static const struct
    {
        const char* name;
        int number;
    } table[] = {{"iPhone1,1", 1},  {"iPhone1,2", 2}, {"iPhone2,1", 3}, {"iPhone3,1", 8}, {"iPhone3,2", 8},
                 {"iPhone4,1", 11}, {"iPod1,1", 4},   {"iPod2,1", 5},   {"iPod3,1", 6},   {"iPod4,1", 9},
                 {"iPad1,1", 7},    {"iPad2,1", 10},  {"iPad2,2", 10},  {"iPad2,3", 10}};
    for (const auto& entry : table)
        if (machine == entry.name)
            return entry.number;
    if (machine.compare(0, 6, "iPad3,") == 0)
        return 12;
    return 0;
}

int GetDeviceGeneration()
{
    if (gDeviceGeneration < 0)
        gDeviceGeneration = DeviceGenerationFromMachineName(GetDeviceFacts().machine);
    return gDeviceGeneration;
}

int SystemLanguageFromLanguageCode(const std::string& code)
{
    if (code.size() < 2)
        return 40;
    const char first = (char)std::tolower((unsigned char)code[0]);
    const char second = (char)std::tolower((unsigned char)code[1]);
    for (const auto& language : kLanguages)
        if (language.code[0] == first && language.code[1] == second)
            return language.number;
    return 40;
}

int GetSystemLanguage()
{
    if (gSystemLanguage < 0)
    {
        DeviceUserDefaults::Value languages;
        if (GetStandardUserDefaults().Get("AppleLanguages", languages) &&
            languages.kind == DeviceUserDefaults::kStringArray && !languages.items.empty())
            gSystemLanguage = SystemLanguageFromLanguageCode(languages.items[0]);
        else
            gSystemLanguage = 40;
    }
    return gSystemLanguage;
}

std::string GetSearchPathDirectory(int directory)
{
    switch (directory)
    {
    case 5:
        return GetLibraryDirectory();
    case 9:
        return GetDocumentsDirectory();
    case 13:
        return GetCachesDirectory();
    default:
        return std::string();
    }
}

int QueryProcessorCountSysctl()
{
    int count = GetDeviceFacts().processorCount;
    if (count > 0)
        return count;
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? (int)online : 1;
}

const char* GetDeviceModel()
{
    if (!gDeviceModelRead)
    {
        gDeviceModel = GetDeviceFacts().model;
        gDeviceModelRead = true;
    }
    return gDeviceModel.c_str();
}

int ReachabilityFromFlags(unsigned int flags)
{
    const unsigned int kReachable = 2, kConnectionRequired = 4, kWWAN = 0x40000;
    const bool reachable = (flags & kReachable) && (!(flags & kConnectionRequired) || (flags & kWWAN));
    if (!reachable)
        return 0;
    return (flags & kWWAN) ? 1 : 2;
}

int GetInternetReachability()
{
    // The simulated network's flags for the zero address.
    switch (GetDeviceFacts().reachability)
    {
    case 1:
        return ReachabilityFromFlags(2 | 0x40000);
    case 2:
        return ReachabilityFromFlags(2);
    default:
        return ReachabilityFromFlags(0);
    }
}

bool IsSystemVersionInRange(const char* lowest, const char* limit)
{
    const std::string& version = GetDeviceFacts().systemVersion;
    return CompareVersionStrings(version, lowest ? lowest : "") >= 0 &&
           CompareVersionStrings(version, limit ? limit : "") < 0;
}

bool AddSkipBackupAttribute(const char* path)
{
    if (!path)
        return false;
    const unsigned char value = 1;
    // Linux keeps attributes of users in the "user." namespace.
    if (setxattr(path, "user.com.apple.MobileBackup", &value, 1, 0) != 0)
    {
        WarningString(
            FormatString("Could not mark '%s' to be left out of backups: %s", path, std::strerror(errno)));
        return false;
    }
    return true;
}

void ResetDeviceInfoCaches()
{
    gDeviceGeneration = -1;
    gSystemLanguage = -1;
    gDeviceModelRead = false;
}
