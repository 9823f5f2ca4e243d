#pragma once

// Fills the script bindings' camera services with the engine's camera component, the render manager's
// current camera and the main-camera search.
void InstallCameraScriptServices();
