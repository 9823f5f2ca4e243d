#pragma once

#include <string>

// The engine's integer preferences in the standard user defaults, and the conversion between engine
// strings (UTF-8) and platform strings.

bool UserDefaultsSetInt(const char* key, int value);
// Installed as the engine's UserDefaultsGetInt and UserDefaultsSynchronize.
int iPhoneUserDefaultsGetInt(const char* key, int defaultValue);
void iPhoneUserDefaultsSynchronize();

// A platform string: always well-formed text.
class PlatformString
{
public:
    PlatformString() {}
    const std::string& UTF8() const { return m_UTF8; }
    bool IsEmpty() const { return m_UTF8.empty(); }

private:
    friend PlatformString MakePlatformString(const char* text);
    std::string m_UTF8;
};

// The empty platform string for null or ill-formed UTF-8.
PlatformString MakePlatformString(const char* text);
PlatformString MakePlatformStringFromEngineString(const std::string& text);
// Null gives the empty string.
std::string MakeEngineString(const PlatformString* text);

// Installs the clock and the preferences into the engine's platform services.
void InstallShellPlatformServices();
