#pragma once

// Records the physics classes with the class registry.
void RegisterDynamicsClasses();
// The player's physics: the classes join engine start; the particle systems read the gravity, the flares
// cast rays, and level loads reseed the solver.
void InstallDynamicsPlayerHooks();
