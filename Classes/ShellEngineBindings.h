#pragma once

// Fills the shell's engine interface with the player runtime, the script host and the graphics device,
// and gives the player the device's frame steps where no graphics device code has set them.
void InstallEngineIntoShell();
// The script bindings' particle-system services: play (prewarming allowed) and stop.
void InstallParticleSystemScriptServices();
