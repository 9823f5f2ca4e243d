#pragma once

#include <functional>
#include <string>
#include <vector>

// Alerts as log lines: showing one logs "Alert: <title> | <message> | <button>, <button>..." and keeps it
// until the input script's "alert-button <index>" (or a test) dismisses the alert shown last with that
// button, which tells its handler on the main thread. Button 0 is the cancel button.
typedef std::function<void(int buttonIndex)> DeviceAlertHandler;
void ShowDeviceAlert(const std::string& title, const std::string& message,
                     const std::vector<std::string>& buttons, DeviceAlertHandler handler);
int GetShownDeviceAlertCount();
// The buttons of the alert shown last (empty when none).
std::vector<std::string> GetShownDeviceAlertButtons();
// False when no alert is shown or the index is not one of its buttons.
bool DismissDeviceAlert(int buttonIndex);
void ResetDeviceAlerts();
