#pragma once

#include <cstdint>

// Shader keywords are numbered 0..63 so that a set of them is one 64-bit mask. Index 64 (what a
// keyword gets once 64 are known) selects no bit.
enum
{
    kMaxShaderKeywords = 64,
};

enum BuiltinShaderKeyword
{
    kKeywordSpot = 0,
    kKeywordDirectional,
    kKeywordDirectionalCookie,
    kKeywordPoint,
    kKeywordPointCookie,
    kKeywordShadowsOff,
    kKeywordShadowsDepth,
    kKeywordShadowsScreen,
    kKeywordShadowsCube,
    kKeywordShadowsSoft,
    kKeywordShadowsSplitSpheres,
    kKeywordShadowsNative,
    kKeywordLightmapOff,
    kKeywordLightmapOn,
    kKeywordDirLightmapOff,
    kKeywordDirLightmapOn,
    kKeywordVertexLightOn,
    kKeywordSoftParticlesOn,
    kKeywordHDRLightPrepassOn,
    kBuiltinKeywordCount
};

typedef uint64_t ShaderKeywordSet;

// The index of a keyword text (case-sensitive), entering it when fewer than 64 are known; 64 otherwise.
int GetShaderKeywordIndex(const char* text);
// Frees the keyword map; the next use fills it with the built-in keywords again.
void CleanupShaderKeywords();

// Bit operations that ignore indices outside 0..63.
inline bool IsKeywordEnabled(ShaderKeywordSet set, int index)
{
    return index >= 0 && index < kMaxShaderKeywords && (set & (ShaderKeywordSet(1) << index)) != 0;
}
inline void EnableKeyword(ShaderKeywordSet& set, int index)
{
    if (index >= 0 && index < kMaxShaderKeywords)
        set |= ShaderKeywordSet(1) << index;
}
inline void DisableKeyword(ShaderKeywordSet& set, int index)
{
    if (index >= 0 && index < kMaxShaderKeywords)
        set &= ~(ShaderKeywordSet(1) << index);
}

// The process-wide active keyword set that the render loops switch and variant selection reads.
ShaderKeywordSet& GetActiveShaderKeywords();
inline bool IsShaderKeywordActive(int index)
{
    return IsKeywordEnabled(GetActiveShaderKeywords(), index);
}
inline void EnableShaderKeyword(int index)
{
    EnableKeyword(GetActiveShaderKeywords(), index);
}
inline void DisableShaderKeyword(int index)
{
    DisableKeyword(GetActiveShaderKeywords(), index);
}
