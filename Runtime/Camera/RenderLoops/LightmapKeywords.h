#pragma once

#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Math/Vector4.h"

// The run-time lightmap table of the level's lightmap settings: three texture IDs per lightmap index.
typedef LightmapSettings::TextureIDs LightmapTextures;
struct LightmapTable
{
    const LightmapTextures* entries = nullptr;
    int count = 0;
    int mode = 0; // 1 dual, 2 directional
};
// The level's table (empty without lightmap settings).
LightmapTable GetLightmapTable();

// The lightmap keywords, textures and scale-offset of one object; true when it is lightmapped.
bool SetupLightmaps(const LightmapTable& table, int lightmapIndex, const Vector4f& st, bool setMatrix);
// Shadows are never drawn here: "SHADOWS_OFF" on, the other shadow keywords off.
void SetNoShadowsKeywords();
