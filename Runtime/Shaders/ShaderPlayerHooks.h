#pragma once

// Registers the shader, program, material and shader-name-map classes.
void RegisterShaderClasses();
// The shader system's start-up and shutdown hooks of the player, the GUI's material services and the
// shader part of unloading GPU resources.
void InstallShaderPlayerHooks();
// Unloads GPU data: flag 2 reloads every shader from its text.
void UnloadGpuResources(int flags);
