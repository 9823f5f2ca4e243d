/*
 * Keeps integer preferences in the standard user defaults, converts text between engine and
 * platform strings, and installs these and other device functions as engine hooks. Text enters a
 * PlatformString only through a strict UTF-8 check, so ill-formed input gives an empty string, not
 * a partial one.
 */
#include "PlatformDependent/iPhonePlayer/iPhonePreferences.h"
#include "Platform/Device/DeviceUserDefaults.h"
#include "PlatformDependent/CommonWebPlugin/FileStreamDiskCache.h"
#include "PlatformDependent/CommonWebPlugin/VantleWebStream.h"
#include "PlatformDependent/iPhonePlayer/iPhoneDeviceInfo.h"
#include "PlatformDependent/iPhonePlayer/iPhoneMisc.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "Platform/Device/DeviceFacts.h"
#include "Runtime/Misc/PlatformServices.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Utilities/UTF8.h"

#include <cstring>

bool UserDefaultsSetInt(const char* key, int value)
{
    // A null key counts as the empty key, here and in the getter, so both reach the same entry.
    GetStandardUserDefaults().SetInteger(key ? key : "", value);
    return true;
}

int iPhoneUserDefaultsGetInt(const char* key, int defaultValue)
{
    DeviceUserDefaults::Value value;
    if (!GetStandardUserDefaults().Get(key ? key : "", value))
        return defaultValue;
    const char code = value.TypeCode();
    // strchr also matches the terminating NUL, so code 0 has to be ruled out first. The letters
    // are the integer type codes; a stored double, code d, gives the default.
    if (code == 0 || !std::strchr("cCiIsSlLqQ", code))
        return defaultValue;
    return (int)value.integer;
}

void iPhoneUserDefaultsSynchronize()
{
    GetStandardUserDefaults().Synchronize();
}

PlatformString MakePlatformString(const char* text)
{
    PlatformString result;
    if (!text)
        return result;
    // Strict: a sequence cut off at the end is as invalid as an ill-formed one.
    const size_t length = std::strlen(text);
    dynamic_array<UTF16> units;
    // One unit per byte is enough: a three-byte character becomes one UTF-16 unit and a four-byte
    // character two.
    units.resize(length);
    const uint8_t* source = reinterpret_cast<const uint8_t*>(text);
    UTF16* target = units.data();
    if (ConvertUTF8ToUTF16(&source, source + length, &target, target + length, false) != kUTF8ConversionOK)
        return result;
    // The UTF-16 text serves only as the check; the original bytes are what is kept.
    result.m_UTF8.assign(text, length);
    return result;
}

PlatformString MakePlatformStringFromEngineString(const std::string& text)
{
    // Text up to an embedded NUL, as the C string of the engine string reads.
    return MakePlatformString(text.c_str());
}

std::string MakeEngineString(const PlatformString* text)
{
    return text ? text->UTF8() : std::string();
}

void InstallShellPlatformServices()
{
    PlatformServices services;
    services.getTimeSinceStartup = &iPhoneGetTimeSinceStartup;
    services.userDefaultsGetInt = &iPhoneUserDefaultsGetInt;
    services.userDefaultsSynchronize = &iPhoneUserDefaultsSynchronize;
    SetPlatformServices(services);
    // Downloads of web URLs go over the device's URL loading; their web streams are counted each frame.
    SetWWWCreateFunction(&CreateiPhoneWWW);
    GetPlayerHooks().shell.updateWebStreams = &UpdateAllWebStreams;
    SetWebStreamSkipBackupFunction(&AddSkipBackupAttribute);
    PreloadManager::SetCompletesEachFrame(GetDeviceFacts().loadsEachFrame);
}
