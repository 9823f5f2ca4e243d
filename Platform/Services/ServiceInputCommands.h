#pragma once

// The input script's commands of the services, each done on the main run loop:
//   reachability <0|1|2>                the network the device reaches the internet through from now on
//   fire-local-notifications [seconds]  delivers the local notifications due within the seconds (all)
//   alert-button <index>                dismisses the alert shown last with that button
void RegisterServiceInputCommands();
// Posted (as a device notification, no object) after the reachability command changed the network.
extern const char* const kDeviceReachabilityChangedNotification;
