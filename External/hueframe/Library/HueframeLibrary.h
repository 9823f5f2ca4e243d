#pragma once

// Library start-up, from the first shader construction: global maximum LOD, the global property sheet and
// the six default texture environments. Runs once until CleanupHueframe.
void InitializeHueframe();
// Releases the global sheet, the default environments, the property names, the tags and the keywords.
void CleanupHueframe();
bool IsHueframeInitialized();

// The global maximum shader LOD (the largest signed 32-bit value after start-up).
int GetGlobalMaximumShaderLOD();
void SetGlobalMaximumShaderLOD(int lod);
