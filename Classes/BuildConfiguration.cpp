#include "Classes/BuildConfiguration.h"
#include "PlatformDependent/iPhonePlayer/iPhoneMisc.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <cctype>

namespace
{
std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return std::string();
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}
} // namespace

bool ReadBuildSetting(const std::string& key, std::string& value)
{
    std::string text;
    const std::string path = AppendPathName(GetApplicationBundlePath(), "BuildConfiguration.txt");
    if (!IsFileCreated(path) || !ReadTextFile(text, path))
        return false;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos || Trim(line.substr(0, eq)) != key)
            continue;
        value = Trim(line.substr(eq + 1));
        return true;
    }
    return false;
}

bool IsUUIDText(const std::string& text)
{
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
    {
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
