#pragma once

// The script host's interfaces the lighting and render code fills: the light's fields and setters for the
// Light bindings, the render manager's OnRenderObject list for script behaviours, and the cameras' call of
// the scripts' "CullAllTerrains".
void InstallRenderScriptServices();
