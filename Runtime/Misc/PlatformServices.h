#pragma once

#include <string>

// The device services the player runtime reads: the monotonic clock and the user preferences. The
// application shell installs its own; until then the defaults below serve:
//   clock        seconds of the process's monotonic clock since its first reading
//   preferences  "key=value" lines of <Library>/Preferences/VantlePreferences.txt (integers only)
struct PlatformServices
{
    double (*getTimeSinceStartup)() = nullptr;
    int (*userDefaultsGetInt)(const char* key, int defaultValue) = nullptr;
    void (*userDefaultsSynchronize)() = nullptr;
};

// Installs the services; a null member keeps the default one.
void SetPlatformServices(const PlatformServices& services);
// Back to the defaults.
void ResetPlatformServices();

double GetTimeSinceStartup();
int UserDefaultsGetInt(const char* key, int defaultValue);
void UserDefaultsSynchronize();

// The default preferences file.
std::string GetDefaultPreferencesPath();
