#pragma once

// Registers the screen-space GUI classes and installs the engine's GUI graphics (the immediate-mode GUI
// draws through the device).
void InstallRenderLayersPlayerHooks();
void RegisterRenderLayersClasses();
