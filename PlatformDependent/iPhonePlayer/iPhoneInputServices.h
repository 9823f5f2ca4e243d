#pragma once

// Lends the platform's input, keyboard, device and notification code to the script bindings, and sets
// the shell's input members and the player's input hooks.
void InstallPlatformInputIntoScriptHost();
void InstallPlatformInputIntoShell();
