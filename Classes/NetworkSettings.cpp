/*
 * Replaces the master server defaults with values from the build settings. Each setting is read,
 * checked and stored on its own, so a malformed one does not stop the others from being applied.
 */
#include "Classes/NetworkSettings.h"
#include "Classes/BuildConfiguration.h"
#include "Platform/Device/DeviceText.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <vector>

namespace
{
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
        // An empty name, or one with a space or tab anywhere, is refused.
        if (value.empty() || value.find_first_of(" \t") != std::string::npos)
            RefuseNetworkSetting("MasterServerHostName");
        else
            settings.hostName = value;
    }
    int number = 0;
    if (ReadBuildSetting("MasterServerPort", value))
    {
        // The range makes the cast to 16 bits lossless and rules out port 0.
        if (ParseDeviceTextInt(value, number, 1, 65535))
            settings.port = static_cast<uint16_t>(number);
        else
            RefuseNetworkSetting("MasterServerPort");
    }
    if (ReadBuildSetting("MasterServerRequestValue", value))
    {
        const std::vector<std::string> parts = SplitDeviceTextFields(value, ',');
        // The bytes are gathered here first, so a bad part cannot leave the setting half changed:
        // "2,0,300" fails at the third part and "2,0" at the count.
        uint8_t bytes[3] = {};
        bool valid = parts.size() == 3;
        for (size_t i = 0; valid && i < parts.size(); ++i)
        {
            valid = ParseDeviceTextInt(parts[i], number, 0, 255);
            bytes[i] = static_cast<uint8_t>(number);
        }
        if (valid)
            std::copy(bytes, bytes + 3, settings.requestValue);
        else
            RefuseNetworkSetting("MasterServerRequestValue");
    }
}
