#pragma once

// Registers the texture classes with the class registry.
void RegisterTextureClasses();
// The texture classes in the player's registration, and the texture members of the player's hook tables,
// the screenshot and GUI services and the unloading of GPU resources. Called after the shader and camera
// hooks are installed (it extends their services).
void InstallTexturePlayerHooks();
// Unloads GPU data: 1 releases render textures, 4 reloads textures, 2 goes to the shaders.
void UnloadTextureGpuResources(int flags);
