#pragma once

#include <string>

// The keychain natives' shared wrapper and the installation's identifier.
// GetUUID's text: the "uuid" item's account, made once per installation of the keychain.
std::string GetInstallationUUID();
// Closes the shared wrapper (tests).
void ResetKeychainNatives();
