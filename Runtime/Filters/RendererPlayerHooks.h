#pragma once

// The renderer, mesh filter and mesh renderer classes with what the player, level loading and animation
// need of them.
void RegisterRendererClasses();
void InstallRendererPlayerHooks();
