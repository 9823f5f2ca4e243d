#pragma once

// Registers the mesh classes with the class registry.
void RegisterMeshClasses();
// Adds the mesh classes to the player's class registration.
void InstallMeshPlayerHooks();
