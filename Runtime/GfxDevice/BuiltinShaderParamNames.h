#pragma once

// Names and indices of the built-in shader parameters: the state matrices a program receives, the
// built-in vectors, the extra matrices and the built-in textures.
enum
{
    kShaderInstanceMatCount = 16,
    kShaderVecCount = 96,
    kShaderMatCount = 12,
    kShaderTexEnvCount = 14,
};

// Built-in vector indices the device writes itself.
enum BuiltinShaderVectorParam
{
    kShaderVecLight0Diffuse = 0,
    kShaderVecLight0Position = 4,
    kShaderVecLight0SpotDirection = 8,
    kShaderVecLight0Atten = 12,
    kShaderVecLightModelAmbient = 16,
    kShaderVecWorldSpaceLightPos0 = 17,
    kShaderVecLightColor0 = 18,
    kShaderVecWorldSpaceCameraPos = 19,
    kShaderVecProjectionParams = 20,
    kShaderVecScreenParams = 21,
    kShaderVecZBufferParams = 22,
    kShaderVecLightPositionRange = 23,
    kShaderVecAmbient = 24,
    kShaderVecLightmapFade = 25,
    kShaderVecScale = 40,
    kShaderVecTime = 48,
    kShaderVecSinTime = 49,
    kShaderVecCosTime = 50,
    kShaderVecPiTime = 51,
    kShaderVecLightmapST = 56,
    kShaderVecFogStart = 57,
    kShaderVecFogEnd = 58,
    kShaderVecFogDensity = 59,
    kShaderVecFogColor = 60,
    kShaderVecColorSpaceGrey = 61,
    kShaderVecNPOTScale = 62,
    kShaderVecWhiteTexelSize = 63,
    kShaderVecFFColor = 79,
    kShaderVecFFTextureEnvColor0 = 80,
    kShaderVecFFMatEmission = 88,
    kShaderVecFFMatAmbient = 89,
    kShaderVecFFMatDiffuse = 90,
    kShaderVecFFMatSpecular = 91,
    kShaderVecFFMatShininess = 92,
    kShaderVecFFAlphaTestRef = 93,
    kShaderVecFFFogColor = 94,
    kShaderVecFFFogParams = 95,
};

const char* GetBuiltinStateMatrixParamName(int index);
const char* GetBuiltinVectorParamName(int index);
const char* GetBuiltinMatrixParamName(int index);
const char* GetBuiltinTexturePropName(int index);

// Finders over the names and their aliases; false (output untouched) when the name is not there.
bool FindBuiltinStateMatrixParam(const char* name, int& outIndex);
bool FindBuiltinVectorParam(const char* name, int& outIndex);
bool FindBuiltinMatrixParam(const char* name, int& outIndex);
bool FindBuiltinTexturePropName(const char* name, int& outIndex);

// The lookup tables: built on first property-ID request, freed by the shader-name cleanup.
void InitBuiltinShaderParamNames();
void CleanupBuiltinShaderParamNames();
bool AreBuiltinShaderParamNamesInitialized();
