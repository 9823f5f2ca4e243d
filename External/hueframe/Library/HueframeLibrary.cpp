/*
 * Holds the state shared by the whole library: the LOD limit, the global property sheet and one
 * default texture environment per dimension. InitializeHueframe builds it once, and
 * CleanupHueframe tears it down and clears the flag so that a later start-up builds it again.
 * Outside that span the sheet and environment getters return null.
 */
#include "External/hueframe/Library/HueframeLibrary.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/ShaderTags.h"
#include "External/hueframe/Library/TexEnv.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <climits>

namespace
{
bool s_Initialized = false;
int s_GlobalMaximumLOD = INT_MAX;
PropertySheet* s_GlobalProperties = nullptr;
TexEnv* s_DefaultTexEnvs[kTexDimCount] = {};
} // namespace

void InitializeHueframe()
{
    if (s_Initialized)
        return;
    s_Initialized = true;
    // Start-up overwrites a limit that was set before it.
    s_GlobalMaximumLOD = INT_MAX;
    s_GlobalProperties = new PropertySheet();
    for (int dimension = 0; dimension < kTexDimCount; ++dimension)
    {
        s_DefaultTexEnvs[dimension] = new TexEnv();
        s_DefaultTexEnvs[dimension]->SetDimensions(dimension, dimension);
    }
}

void CleanupHueframe()
{
    // The sheet is reference counted, so this gives up the library's reference instead of deleting
    // it.
    if (s_GlobalProperties)
        s_GlobalProperties->Release();
    s_GlobalProperties = nullptr;
    for (TexEnv*& env : s_DefaultTexEnvs)
    {
        delete env;
        env = nullptr;
    }
    CleanupShaderPropertyNames();
    CleanupShaderTags();
    CleanupShaderKeywords();
    s_Initialized = false;
}

bool IsHueframeInitialized()
{
    return s_Initialized;
}

int GetGlobalMaximumShaderLOD()
{
    return s_GlobalMaximumLOD;
}

void SetGlobalMaximumShaderLOD(int lod)
{
    s_GlobalMaximumLOD = lod;
}

PropertySheet* GetGlobalProperties()
{
    return s_GlobalProperties;
}

TexEnv* GetDefaultTexEnv(int dimension)
{
    // An unknown dimension falls back to the environment for kTexDimAny, keeping the array index
    // in range.
    if (dimension < 0 || dimension >= kTexDimCount)
        dimension = kTexDimAny;
    return s_DefaultTexEnvs[dimension];
}
