/*
 * Translates between built-in shader parameter names and their indices in both directions. Index
 * to name reads the constant arrays directly and needs no set-up; name to index goes through four
 * tables that InitBuiltinShaderParamNames fills from the same arrays plus the aliases. The finders
 * share s_Tables, so before the init and after the cleanup they answer false whatever the name. An
 * array's order is its numbering, which BuiltinShaderVectorParam and the alias lists repeat by
 * value.
 */
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <algorithm>
#include <cstring>

namespace
{
// Position is index, here and in the three name arrays below: glstate_matrix_texture0 is 7, so
// texture matrix i is at 7 + i, up to 14. A list shorter than its count still compiles, with null
// at the end, and the strcmp in Fill would then read a null name.
const char* const kStateMatrixNames[kShaderInstanceMatCount] = {
    "glstate_matrix_mvp",
    "glstate_matrix_modelview0",
    "_Object2World",
    "glstate_matrix_projection",
    "_World2Object",
    "glstate_matrix_transpose_modelview0",
    "glstate_matrix_invtrans_modelview0",
    "glstate_matrix_texture0",
    "glstate_matrix_texture1",
    "glstate_matrix_texture2",
    "glstate_matrix_texture3",
    "glstate_matrix_texture4",
    "glstate_matrix_texture5",
    "glstate_matrix_texture6",
    "glstate_matrix_texture7",
    "_glesNormalMatrix",
};

// Inserting or moving a name shifts the ones after it, so the enum in the header and
// kVectorAliases must move along. The texel sizes start at 63 in the order of kTextureNames, but
// only for its first twelve: vantle_LightmapThird, texture 11, is at 74, while _DitherMaskLOD,
// texture 12, is at 77 because two other names come between.
const char* const kVectorNames[kShaderVecCount] = {
    "vantle_LightColor0",
    "vantle_LightColor1",
    "vantle_LightColor2",
    "vantle_LightColor3",
    "vantle_LightPosition0",
    "vantle_LightPosition1",
    "vantle_LightPosition2",
    "vantle_LightPosition3",
    "glstate_light0_spotDirection",
    "glstate_light1_spotDirection",
    "glstate_light2_spotDirection",
    "glstate_light3_spotDirection",
    "vantle_LightAtten0",
    "vantle_LightAtten1",
    "vantle_LightAtten2",
    "vantle_LightAtten3",
    "glstate_lightmodel_ambient",
    "_WorldSpaceLightPos0",
    "_LightColor0",
    "_WorldSpaceCameraPos",
    "_ProjectionParams",
    "_ScreenParams",
    "_ZBufferParams",
    "_LightPositionRange",
    "vantle_Ambient",
    "vantle_LightmapFade",
    "_ShadowOffsets0",
    "_ShadowOffsets1",
    "_ShadowOffsets2",
    "_ShadowOffsets3",
    "_LightShadowData",
    "vantle_LightShadowBias",
    "_LightSplitsNear",
    "_LightSplitsFar",
    "vantle_ShadowSplitSpheres0",
    "vantle_ShadowSplitSpheres1",
    "vantle_ShadowSplitSpheres2",
    "vantle_ShadowSplitSpheres3",
    "vantle_ShadowSplitSqRadii",
    "vantle_ShadowFadeCenterAndType",
    "vantle_Scale",
    "vantle_SHAr",
    "vantle_SHAg",
    "vantle_SHAb",
    "vantle_SHBr",
    "vantle_SHBg",
    "vantle_SHBb",
    "vantle_SHC",
    "_Time",
    "_SinTime",
    "_CosTime",
    "_PiTime",
    "vantle_4LightPosX0",
    "vantle_4LightPosY0",
    "vantle_4LightPosZ0",
    "vantle_4LightAtten0",
    "vantle_LightmapST",
    "vantle_FogStart",
    "vantle_FogEnd",
    "vantle_FogDensity",
    "vantle_FogColor",
    "vantle_ColorSpaceGrey",
    "vantle_NPOTScale",
    "white_TexelSize",
    "black_TexelSize",
    "red_TexelSize",
    "gray_TexelSize",
    "grey_TexelSize",
    "grayscaleRamp_TexelSize",
    "greyscaleRamp_TexelSize",
    "bump_TexelSize",
    "lightmap_TexelSize",
    "vantle_Lightmap_TexelSize",
    "vantle_LightmapInd_TexelSize",
    "vantle_LightmapThird_TexelSize",
    "_LightTextureB0_TexelSize",
    "_GUIClipTexture_TexelSize",
    "_DitherMaskLOD_TexelSize",
    "vantle_RandomRotation16_TexelSize",
    "_glesFFColor",
    "_glesTextureEnvColor0",
    "_glesTextureEnvColor1",
    "_glesTextureEnvColor2",
    "_glesTextureEnvColor3",
    "_glesTextureEnvColor4",
    "_glesTextureEnvColor5",
    "_glesTextureEnvColor6",
    "_glesTextureEnvColor7",
    "_glesFrontMaterial.emission",
    "_glesFrontMaterial.ambient",
    "_glesFrontMaterial.diffuse",
    "_glesFrontMaterial.specular",
    "_glesFrontMaterial.shininess",
    "_glesAlphaTestReference",
    "_glesFogColor",
    "_glesFogParams",
};

const char* const kMatrixNames[kShaderMatCount] = {
    "_WorldToCamera",     "_CameraToWorld", "_World2Shadow",         "_World2Shadow1",
    "_World2Shadow2",     "_World2Shadow3", "vantle_LightmapMatrix", "_Projector",
    "_ProjectorDistance", "_ProjectorClip", "_GUIClipTextureMatrix", "_LightMatrix0",
};

const char* const kTextureNames[kShaderTexEnvCount] = {
    "white",
    "black",
    "red",
    "gray",
    "grey",
    "grayscaleRamp",
    "greyscaleRamp",
    "bump",
    "lightmap",
    "vantle_Lightmap",
    "vantle_LightmapInd",
    "vantle_LightmapThird",
    "_DitherMaskLOD",
    "vantle_RandomRotation16",
};

// The name is a bare pointer; the entries made here point at string literals, so there is nothing
// to free.
struct NameAlias
{
    const char* name;
    int index;
};

// Second names for the lights' colour, position and attenuation slots; the spot directions at 8 to
// 11 already carry their glstate names in kVectorNames.
const NameAlias kVectorAliases[] = {
    {"glstate_light0_diffuse", 0},      {"glstate_light1_diffuse", 1},
    {"glstate_light2_diffuse", 2},      {"glstate_light3_diffuse", 3},
    {"glstate_light0_position", 4},     {"glstate_light1_position", 5},
    {"glstate_light2_position", 6},     {"glstate_light3_position", 7},
    {"glstate_light0_attenuation", 12}, {"glstate_light1_attenuation", 13},
    {"glstate_light2_attenuation", 14}, {"glstate_light3_attenuation", 15},
};

// Both the bare name and the one ending in 0 lead to index 2, _World2Shadow.
const NameAlias kMatrixAliases[] = {
    {"vantle_World2Shadow", 2},  {"vantle_World2Shadow0", 2}, {"vantle_World2Shadow1", 3},
    {"vantle_World2Shadow2", 4}, {"vantle_World2Shadow3", 5},
};

typedef dynamic_array<NameAlias> NameTable;

struct BuiltinNameTables
{
    NameTable stateMatrices{kMemRenderer};
    NameTable vectors{kMemRenderer};
    NameTable matrices{kMemRenderer};
    NameTable textures{kMemRenderer};
};

// Null means the tables are not built; there is no separate flag.
BuiltinNameTables* s_Tables = nullptr;

void Fill(NameTable& table, const char* const* names, int count, const NameAlias* aliases, int aliasCount)
{
    table.reserve(size_t(count + aliasCount));
    for (int i = 0; i < count; ++i)
        table.push_back(NameAlias{names[i], i});
    for (int i = 0; i < aliasCount; ++i)
        table.push_back(aliases[i]);
    // Sorting moves entries away from their array position, which is why each one stores its
    // index.
    std::sort(table.begin(), table.end(),
              [](const NameAlias& a, const NameAlias& b) { return strcmp(a.name, b.name) < 0; });
}

bool FindIn(const NameTable& table, const char* name, int& outIndex)
{
    for (const NameAlias& entry : table)
    {
        // The match is exact and case-sensitive: _World2Shadow does not find _World2Shadow1.
        if (strcmp(entry.name, name) == 0)
        {
            outIndex = entry.index;
            return true;
        }
    }
    return false;
}
} // namespace

// The index is not checked, here or in the three getters below; it must lie between 0 and the
// array's count less one.
const char* GetBuiltinStateMatrixParamName(int index)
{
    return kStateMatrixNames[index];
}

// Gives the primary name, never an alias: glstate_light0_diffuse finds index 0, but index 0
// answers vantle_LightColor0.
const char* GetBuiltinVectorParamName(int index)
{
    return kVectorNames[index];
}

const char* GetBuiltinMatrixParamName(int index)
{
    return kMatrixNames[index];
}

const char* GetBuiltinTexturePropName(int index)
{
    return kTextureNames[index];
}

void InitBuiltinShaderParamNames()
{
    // A repeated call keeps the tables already built, so no entry is added twice.
    if (s_Tables)
        return;
    s_Tables = VANTLE_NEW(BuiltinNameTables, kMemRenderer)();
    Fill(s_Tables->stateMatrices, kStateMatrixNames, kShaderInstanceMatCount, nullptr, 0);
    // The alias count comes from the array's size, so a new alias is counted by itself; this table
    // holds 96 + 12 = 108 entries.
    Fill(s_Tables->vectors, kVectorNames, kShaderVecCount, kVectorAliases,
         int(sizeof(kVectorAliases) / sizeof(kVectorAliases[0])));
    Fill(s_Tables->matrices, kMatrixNames, kShaderMatCount, kMatrixAliases,
         int(sizeof(kMatrixAliases) / sizeof(kMatrixAliases[0])));
    Fill(s_Tables->textures, kTextureNames, kShaderTexEnvCount, nullptr, 0);
}

void CleanupBuiltinShaderParamNames()
{
    VANTLE_DELETE(s_Tables, kMemRenderer);
    // Cleared so that the finders answer false instead of reading freed tables, and a later init
    // builds them anew.
    s_Tables = nullptr;
}

bool AreBuiltinShaderParamNamesInitialized()
{
    return s_Tables != nullptr;
}

bool FindBuiltinStateMatrixParam(const char* name, int& outIndex)
{
    // The pointer is tested first, so a call before the init gives the same false as an unknown
    // name; AreBuiltinShaderParamNamesInitialized tells the two apart.
    return s_Tables && FindIn(s_Tables->stateMatrices, name, outIndex);
}

bool FindBuiltinVectorParam(const char* name, int& outIndex)
{
    return s_Tables && FindIn(s_Tables->vectors, name, outIndex);
}

bool FindBuiltinMatrixParam(const char* name, int& outIndex)
{
    return s_Tables && FindIn(s_Tables->matrices, name, outIndex);
}

bool FindBuiltinTexturePropName(const char* name, int& outIndex)
{
    return s_Tables && FindIn(s_Tables->textures, name, outIndex);
}
