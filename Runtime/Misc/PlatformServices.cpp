#include "Runtime/Misc/PlatformServices.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>

namespace
{
double DefaultTimeSinceStartup()
{
    typedef std::chrono::steady_clock Clock;
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Preferences
{
    Mutex mutex;
    bool loaded = false;
    std::map<std::string, int> values;
};

Preferences& GetPreferences()
{
    static Preferences prefs;
    return prefs;
}

// Reads the file; lines that are not "key=integer" are skipped.
void LoadPreferences(Preferences& prefs)
{
    prefs.values.clear();
    prefs.loaded = true;
    std::ifstream in(GetDefaultPreferencesPath());
    std::string line;
    while (std::getline(in, line))
    {
        const size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0)
            continue;
        const std::string text = line.substr(eq + 1);
        char* end = nullptr;
        const long value = std::strtol(text.c_str(), &end, 10);
        if (end == text.c_str())
            continue;
        prefs.values[line.substr(0, eq)] = static_cast<int>(value);
    }
}

int DefaultUserDefaultsGetInt(const char* key, int defaultValue)
{
    Preferences& prefs = GetPreferences();
    Mutex::AutoLock lock(prefs.mutex);
    if (!prefs.loaded)
        LoadPreferences(prefs);
    auto it = prefs.values.find(key ? key : "");
    return it == prefs.values.end() ? defaultValue : it->second;
}

// Nothing here writes preferences; a flush picks up what changed on disk.
void DefaultUserDefaultsSynchronize()
{
    Preferences& prefs = GetPreferences();
    Mutex::AutoLock lock(prefs.mutex);
    LoadPreferences(prefs);
}

PlatformServices& Services()
{
    static PlatformServices services;
    return services;
}
} // namespace

void SetPlatformServices(const PlatformServices& services)
{
    Services() = services;
}

void ResetPlatformServices()
{
    Services() = PlatformServices();
    DefaultUserDefaultsSynchronize();
}

double GetTimeSinceStartup()
{
    return Services().getTimeSinceStartup ? Services().getTimeSinceStartup() : DefaultTimeSinceStartup();
}

int UserDefaultsGetInt(const char* key, int defaultValue)
{
    return Services().userDefaultsGetInt ? Services().userDefaultsGetInt(key, defaultValue)
                                         : DefaultUserDefaultsGetInt(key, defaultValue);
}

void UserDefaultsSynchronize()
{
    if (Services().userDefaultsSynchronize)
        Services().userDefaultsSynchronize();
    else
        DefaultUserDefaultsSynchronize();
}

std::string GetDefaultPreferencesPath()
{
    return GetLibraryDirectory() + "/Preferences/VantlePreferences.txt";
}
