#pragma once

// The navigation classes (layers, settings) for engine start and the content builder.
void RegisterNavMeshClasses();
// Registers them with the player and fills the player loop's navigation update.
void InstallNavMeshPlayerHooks();
