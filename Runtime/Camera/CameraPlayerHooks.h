#pragma once

// Registers the camera classes with the engine and fills the player's render hooks, the level loader's
// culler flush, the camera members of the screenshot services and the grab-pass services.
void RegisterCameraClasses();
void InstallCameraPlayerHooks();

class GrabPassServices;
// What grab passes use of the current camera and the temporary render-texture pool.
GrabPassServices& GetCameraGrabPassServices();
