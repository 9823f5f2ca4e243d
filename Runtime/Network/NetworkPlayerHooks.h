#pragma once

// Records the networking classes with the class registry.
void RegisterNetworkClasses();
// The player's networking: its classes join engine start.
void InstallNetworkPlayerHooks();
