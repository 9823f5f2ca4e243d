#pragma once

#include <string>
#include <vector>

// The manager checks used whenever managers are loaded. Results are error texts; empty means success.

// Resolves the five managers needed before a graphics device exists (player settings, input, build
// settings, render manager, quality settings) from the main data file.
std::string PreloadGlobalManagers(const std::string& path);
// Resolves global managers 0-17 from the file, creating default ones that it does not hold.
std::string PlayerLoadGlobalManagers(const std::string& path);
// Fills every slot from the live managers; a global slot with none or several is an error.
std::string VerifyGlobalManagers();
// Fills every slot after a level's managers were loaded, repairing what is missing or doubled.
void CheckLevelManagers(const std::vector<int>& managerInstanceIDs);
