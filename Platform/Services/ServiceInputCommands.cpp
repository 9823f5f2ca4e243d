#include "Platform/Services/ServiceInputCommands.h"
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceScreen.h"
#include "Platform/Device/RunLoop.h"
#include "Platform/Services/DeviceAlerts.h"
#include "Platform/Services/NotificationCenter.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdlib>

const char* const kDeviceReachabilityChangedNotification = "kVantleReachabilityChanged";

namespace
{
bool ParseServiceNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != nullptr && *end == 0;
}
} // namespace

void RegisterServiceInputCommands()
{
    RegisterInputScriptCommand("reachability",
                               [](const std::string& argument)
                               {
                                   if (argument != "0" && argument != "1" && argument != "2")
                                       return false;
                                   const int status = argument[0] - '0';
                                   RunLoop::Main().PerformOnMainThread(
                                       [status]
                                       {
                                           DeviceFacts facts = GetDeviceFacts();
                                           facts.reachability = status;
                                           SetDeviceFacts(facts);
                                           PostDeviceNotification(kDeviceReachabilityChangedNotification,
                                                                  nullptr);
                                       },
                                       false);
                                   return true;
                               });
    RegisterInputScriptCommand(
        "fire-local-notifications",
        [](const std::string& argument)
        {
            double seconds = -1.0;
            if (!argument.empty() && (!ParseServiceNumber(argument, seconds) || seconds < 0))
                return false;
            RunLoop::Main().PerformOnMainThread([seconds] { FireLocalNotifications(seconds); }, false);
            return true;
        });
    RegisterInputScriptCommand("alert-button",
                               [](const std::string& argument)
                               {
                                   double index = 0;
                                   if (!ParseServiceNumber(argument, index) || index < 0 || index > 16)
                                       return false;
                                   RunLoop::Main().PerformOnMainThread(
                                       [index]
                                       {
                                           if (!DismissDeviceAlert((int)index))
                                               ErrorString("alert-button: no alert shown has that button");
                                       },
                                       false);
                                   return true;
                               });
}
