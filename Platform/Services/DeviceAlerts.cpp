/*
 * Shown alerts live in one in-memory stack: showing pushes onto the back and dismissing pops from
 * the back, so a new alert covers the older ones until it is answered. The stack has no lock, so
 * its callers must stay on one thread.
 */
#include "Platform/Services/DeviceAlerts.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
struct ShownDeviceAlert
{
    std::vector<std::string> buttons;
    DeviceAlertHandler handler;
};

std::vector<ShownDeviceAlert>& ShownDeviceAlerts()
{
    static std::vector<ShownDeviceAlert> alerts;
    return alerts;
}
} // namespace

void ShowDeviceAlert(const std::string& title, const std::string& message,
                     const std::vector<std::string>& buttons, DeviceAlertHandler handler)
{
    std::string names;
    for (const std::string& button : buttons)
        names += (names.empty() ? "" : ", ") + button;
    LogString(FormatString("Alert: %s | %s | %s", title.c_str(), message.c_str(), names.c_str()));
    ShownDeviceAlerts().push_back(ShownDeviceAlert{buttons, std::move(handler)});
}

int GetShownDeviceAlertCount()
{
    return (int)ShownDeviceAlerts().size();
}

std::vector<std::string> GetShownDeviceAlertButtons()
{
    return ShownDeviceAlerts().empty() ? std::vector<std::string>() : ShownDeviceAlerts().back().buttons;
}

bool DismissDeviceAlert(int buttonIndex)
{
    std::vector<ShownDeviceAlert>& alerts = ShownDeviceAlerts();
    if (alerts.empty() || buttonIndex < 0 || buttonIndex >= (int)alerts.back().buttons.size())
        return false;
    // The alert leaves the stack before its handler runs, so the handler may show another alert or
    // dismiss the next one; the moved copy keeps the buttons and the handler alive for the call.
    ShownDeviceAlert alert = std::move(alerts.back());
    alerts.pop_back();
    LogString(FormatString("Alert dismissed with %s", alert.buttons[buttonIndex].c_str()));
    if (alert.handler)
        alert.handler(buttonIndex);
    return true;
}

void ResetDeviceAlerts()
{
    // The handlers of alerts dropped here are not called.
    ShownDeviceAlerts().clear();
}
