#pragma once

// Registers the camera classes with the engine and fills the player's render hooks, the level loader's
// culler flush and the camera members of the screenshot and grab-pass services.
void RegisterCameraClasses();
void InstallCameraPlayerHooks();
