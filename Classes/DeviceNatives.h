#pragma once

#include <string>

// The hardware address the device reports: the device file's network interface, else the first one that
// is not the loopback, as "%02X:%02X:%02X:%02X:%02X:%02X"; on failure its failure text.
std::string GetDeviceMacAddress();
// Seconds since the system started; -1 when the start time cannot be read.
int GetSystemUpTime();
// The first count of the preferred languages joined by ","; false for a count below 1.
bool JoinPreferredLanguages(int count, std::string& text);
