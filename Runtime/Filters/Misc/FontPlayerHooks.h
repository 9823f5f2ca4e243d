#pragma once

// Registers Font and installs the font and text-mesh members of the engine's GUI services.
void InstallFontPlayerHooks();
void RegisterFontClasses();
