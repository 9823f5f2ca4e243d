#pragma once

#include "Platform/Device/DeviceFacts.h"

#include <string>

// Device facts the engine and the script API ask for. The ones that cannot change while the process runs
// are computed on the first call and cached.

int GetDeviceGeneration();
// The machine name to device-generation table.
int DeviceGenerationFromMachineName(const std::string& machine);
// The engine's language number of the first preferred language (40 when unknown).
int GetSystemLanguage();
int SystemLanguageFromLanguageCode(const std::string& code);
// The first path of a search-path directory of the user domain: 5 library, 9 documents, 13 caches;
// empty for others.
std::string GetSearchPathDirectory(int directory);
int QueryProcessorCountSysctl();
const char* GetDeviceModel();
// 0 not reachable, 1 through the carrier's network, 2 through a local network.
int GetInternetReachability();
// Reachability from the flags of the reachability service.
int ReachabilityFromFlags(unsigned int flags);
// lowest <= system version < limit, compared numerically part by part.
bool IsSystemVersionInRange(const char* lowest, const char* limit);
// Keeps a file out of backups: the extended attribute "com.apple.MobileBackup" set to the byte 1.
bool AddSkipBackupAttribute(const char* path);
// Forgets the cached answers (tests).
void ResetDeviceInfoCaches();
