/*
 * Reads settings from a text file in the application bundle and checks the two that the offer wall
 * needs. GetOfferWallSettings runs each value through ReadBuildSetting and then its format check,
 * and hands out the pair only when both pass. The file is read again on each call, so nothing is
 * cached between them.
 */
#include "Classes/BuildConfiguration.h"
#include "Platform/Device/DeviceText.h"
#include "PlatformDependent/iPhonePlayer/iPhoneMisc.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <cctype>

bool ReadBuildSetting(const std::string& key, std::string& value)
{
    std::string text;
    const std::string path = AppendPathName(GetApplicationBundlePath(), "BuildConfiguration.txt");
    if (!IsFileCreated(path) || !ReadTextFile(text, path))
        return false;
    // The line walk isn't stopped after a match, so this flag makes the remaining lines be skipped
    // and the first of several equal keys wins. Without a match, value stays as the caller left
    // it.
    bool found = false;
    ForEachDeviceTextLine(text,
                          [&](const std::string& raw, int)
                          {
                              const std::string line = StripDeviceTextComment(raw);
                              size_t eq = line.find('=');
                              if (found || eq == std::string::npos ||
                                  TrimDeviceText(line.substr(0, eq)) != key)
                                  return;
                              // Only the first equals sign separates, so "key = a=b" gives "a=b".
                              // A key with nothing after the sign counts as found, with an empty
                              // value.
                              value = TrimDeviceText(line.substr(eq + 1));
                              found = true;
                          });
    return found;
}

bool IsUUIDText(const std::string& text)
{
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // The dashes split the 32 hex digits into groups of 8, 4, 4, 4 and 12; digits of either
        // case pass.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit((unsigned char)text[i]))
            return false;
    }
    return true;
}

bool IsOfferWallSecretKey(const std::string& text)
{
    if (text.size() != 20)
        return false;
    for (char c : text)
        if (!std::isalnum((unsigned char)c))
            return false;
    return true;
}

bool GetOfferWallSettings(std::string& applicationID, std::string& secretKey)
{
    // Local copies keep the caller's strings untouched on failure. The identifier is checked
    // first, so when both settings are bad only its warning appears.
    std::string id, key;
    if (!ReadBuildSetting("OfferWallApplicationID", id) || !IsUUIDText(id))
    {
        WarningString(
            "The build has no valid OfferWallApplicationID setting; the offer wall is not connected");
        return false;
    }
    if (!ReadBuildSetting("OfferWallSecretKey", key) || !IsOfferWallSecretKey(key))
    {
        WarningString("The build has no valid OfferWallSecretKey setting; the offer wall is not connected");
        return false;
    }
    applicationID = id;
    secretKey = key;
    return true;
}
