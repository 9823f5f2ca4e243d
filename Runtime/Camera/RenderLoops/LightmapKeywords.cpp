/*
 * Selects lightmap textures and keywords for a draw and resets the shadow keywords.
 * GetLightmapTable takes a view of the current settings, which SetupLightmaps then indexes per
 * object.
 */
#include "Runtime/Camera/RenderLoops/LightmapKeywords.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Shaders/ShaderKeywords.h"

namespace
{
enum
{
    kTexEnvLightmap = 9,
    kTexEnvLightmapInd = 10,
    kTexEnvLightmapThird = 11,
    kMatrixLightmap = 6,
};
} // namespace

// The entries pointer is borrowed from the settings, so the table must not outlive a change to
// them.
LightmapTable GetLightmapTable()
{
    LightmapTable table;
    if (const LightmapSettings* settings = GetLightmapSettingsPtr())
    {
        const std::vector<LightmapTextures>& ids = settings->GetTextureIDTable();
        table.entries = ids.data();
        table.count = int(ids.size());
        table.mode = settings->GetLightmapsMode();
    }
    return table;
}

bool SetupLightmaps(const LightmapTable& table, int index, const Vector4f& st, bool setMatrix)
{
    // An index outside the table leaves the zero entry, which takes the same path as an object
    // without a lightmap.
    LightmapTextures entry = {0, 0, 0};
    if (index >= 0 && index < table.count && table.entries)
        entry = table.entries[index];
    if (entry.main == 0)
    {
        DisableShaderKeyword(kKeywordLightmapOn);
        EnableShaderKeyword(kKeywordLightmapOff);
        EnableShaderKeyword(kKeywordDirLightmapOff);
        DisableShaderKeyword(kKeywordDirLightmapOn);
        return false;
    }
    // On and off keywords are switched in pairs, so that exactly one of each pair is left enabled.
    EnableShaderKeyword(kKeywordLightmapOn);
    DisableShaderKeyword(kKeywordLightmapOff);
    if (table.mode == 2)
    {
        EnableShaderKeyword(kKeywordDirLightmapOn);
        DisableShaderKeyword(kKeywordDirLightmapOff);
    }
    else
    {
        EnableShaderKeyword(kKeywordDirLightmapOff);
        DisableShaderKeyword(kKeywordDirLightmapOn);
    }
    const TextureID black = BuiltinTextures::GetBlackTextureID();
    // Black stands in for a missing texture, so no texture from an earlier draw stays bound in
    // that slot.
    if (entry.indirect == 0)
        entry.indirect = black;
    if (entry.third == 0)
        entry.third = black;
    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    values.GetTexEnvParam(kTexEnvLightmap).SetTextureID(entry.main, kTexDim2D, nullptr, nullptr);
    values.GetTexEnvParam(kTexEnvLightmapInd).SetTextureID(entry.indirect, kTexDim2D, nullptr, nullptr);
    values.GetTexEnvParam(kTexEnvLightmapThird).SetTextureID(entry.third, kTexDim2D, nullptr, nullptr);
    values.SetVectorParam(kShaderVecLightmapST, st);
    if (setMatrix)
    {
        Matrix4x4f m;
        // Scale sits on the diagonal and offset in elements 12 and 13: with scale 0.5 and offset
        // 0.25, u = 1 becomes 0.75.
        m[0] = st.x;
        m[5] = st.y;
        m[12] = st.z;
        m[13] = st.w;
        values.SetMatrixParam(kMatrixLightmap, m);
    }
    return true;
}

void SetNoShadowsKeywords()
{
    EnableShaderKeyword(kKeywordShadowsOff);
    // Relies on the shadow keywords being numbered consecutively, with both ends included.
    for (int k = kKeywordShadowsDepth; k <= kKeywordShadowsNative; ++k)
        DisableShaderKeyword(k);
}
