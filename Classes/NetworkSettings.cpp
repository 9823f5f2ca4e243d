#include "Classes/NetworkSettings.h"
#include "Classes/BuildConfiguration.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdlib>
#include <sstream>

namespace
{
bool ParseBoundedNumber(const std::string& text, long low, long high, long& out)
{
    if (text.empty() || text.size() > 5)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    out = std::strtol(text.c_str(), nullptr, 10);
    return out >= low && out <= high;
}

void RefuseNetworkSetting(const char* name)
{
    WarningString(std::string("The build's ") + name + " setting is malformed; the default is kept");
}
} // namespace

void ApplyNetworkBuildSettings()
{
    MasterServerSettings& settings = GetMasterServerSettings();
    std::string value;
    if (ReadBuildSetting("MasterServerHostName", value))
    {
        if (value.empty() || value.find_first_of(" \t") != std::string::npos)
            RefuseNetworkSetting("MasterServerHostName");
        else
            settings.hostName = value;
    }
    long number = 0;
    if (ReadBuildSetting("MasterServerPort", value))
    {
        if (ParseBoundedNumber(value, 1, 65535, number))
            settings.port = static_cast<uint16_t>(number);
        else
            RefuseNetworkSetting("MasterServerPort");
    }
    if (ReadBuildSetting("MasterServerRequestValue", value))
    {
        uint8_t bytes[3] = {};
        std::stringstream parts(value);
        std::string part;
        int count = 0;
        bool valid = true;
        while (valid && std::getline(parts, part, ','))
        {
            const size_t first = part.find_first_not_of(' ');
            const size_t last = part.find_last_not_of(' ');
            part = first == std::string::npos ? "" : part.substr(first, last - first + 1);
            valid = count < 3 && ParseBoundedNumber(part, 0, 255, number);
            if (valid)
                bytes[count++] = static_cast<uint8_t>(number);
        }
        if (valid && count == 3)
            std::copy(bytes, bytes + 3, settings.requestValue);
        else
            RefuseNetworkSetting("MasterServerRequestValue");
    }
}
