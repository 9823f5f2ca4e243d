#pragma once

#include "Runtime/GfxDevice/GpuProgram.h"

#include <cstdint>
#include <string>

// The fixed-function state of one draw, the key of the generated programs.
struct FixedFunctionStateGLES20
{
    FixedFunctionStateGLES20();

    uint32_t colorCombiner[8];
    uint32_t alphaCombiner[8];
    bool isCubeTexture[8];
    int32_t texGenMode[8];
    int32_t textureStageCount;
    bool lightingOn;
    bool specularOn;
    bool onlyDirectionalLights;
    int8_t lightCount;
    int8_t fogMode;
    int8_t alphaTestFunction;
    bool useUniformColor;
    bool ambientAndDiffuseFromVertexColor;
    bool emissionFromVertexColor;
};

// A generated program; its shaders belong to the shader caches.
struct FixedFunctionProgramGLES20
{
    FixedFunctionProgramGLES20(unsigned vertexShader, unsigned fragmentShader);
    ~FixedFunctionProgramGLES20();
    FixedFunctionProgramGLES20(const FixedFunctionProgramGLES20&) = delete;
    FixedFunctionProgramGLES20& operator=(const FixedFunctionProgramGLES20&) = delete;

    unsigned program = 0;
    unsigned vertexShader = 0;
    unsigned fragmentShader = 0;
    GpuProgramParameters params;
};

std::string BuildVertexShaderSourceGLES20(const FixedFunctionStateGLES20& state);
std::string BuildFragmentShaderSourceGLES20(const FixedFunctionStateGLES20& state);
// One combiner line of a stage; width 0 all channels, 1 RGB, 2 alpha.
void AddCombinerCodeGLES20(std::string& out, int stage, uint32_t word, int width);
void AddCombinerArgumentGLES20(std::string& out, int stage, int width, int operand, int source);

// The cached program of a key, generated, compiled and linked on the first request.
FixedFunctionProgramGLES20* GetFixedFunctionProgramGLES20(const FixedFunctionStateGLES20& state);
// Deletes every cached shader and program.
void ClearFixedFunctionCachesGLES20();
struct FixedFunctionCacheSizes
{
    size_t programs = 0;
    size_t vertexShaders = 0;
    size_t fragmentShaders = 0;
};
FixedFunctionCacheSizes GetFixedFunctionCacheSizesGLES20();
