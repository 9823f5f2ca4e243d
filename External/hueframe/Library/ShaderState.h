#pragma once

#include "External/hueframe/Library/FloatOrProperty.h"
#include "External/hueframe/Library/ParsedShader.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

class ChannelAssigns;
class Program;
class PropertySheet;

// One fixed-function texture stage of a pass: the parsed stage's fields, built from it.
struct PassTextureStage : ParsedTextureStage
{
    void Build(const ParsedTextureStage& parsed);
};

// The fixed-function state and programs of one ordinary pass.
class ShaderState
{
public:
    enum
    {
        kProgramSlotCount = 3,
    };

    ShaderState() = default;
    ShaderState(const ShaderState&) = delete;
    ShaderState& operator=(const ShaderState&) = delete;
    ~ShaderState();

    // Fills the state from the parser's snapshot, creating the device state objects.
    void Build(const ParserState& parsed);
    // Offers a program for a slot: held when supported, else the state becomes unable to run.
    void SetProgram(int slot, Program* program, ChannelAssigns& passChannels);
    bool CanRun() const;
    void Apply(const PropertySheet* sheet) const;
    void ReleasePrograms();

    Program* GetProgram(int slot) const { return m_Programs[slot]; }
    bool HasUnsupportedProgram() const { return m_HasUnsupportedProgram; }

    const DeviceBlendState* blendState = nullptr;
    const DeviceDepthState* depthState = nullptr;
    const DeviceRasterState* rasterState = nullptr;
    FloatOrProperty alphaRef;
    FloatOrProperty shininess;
    bool lighting = false;
    bool alphaToMask = false;
    VectorOrProperty color{0, 0, 0, 1};
    VectorOrProperty diffuse{0, 0, 0, 1};
    VectorOrProperty ambient{0, 0, 0, 1};
    VectorOrProperty specular{0, 0, 0, 1};
    VectorOrProperty emission{0, 0, 0, 1};
    bool separateSpecular = false;
    FloatOrProperty fogStart{0.0f};
    FloatOrProperty fogEnd{1.0f};
    FloatOrProperty fogDensity{1.0f};
    VectorOrProperty fogColor{0, 0, 0, 0};
    int fogMode = 0; // -1: the scene's fog mode
    int colorMaterial = 0;

private:
    Program* m_Programs[kProgramSlotCount] = {nullptr, nullptr, nullptr};
    bool m_HasUnsupportedProgram = false;
};

// The scene's fog mode, published by the render settings (0 when fog is off); passes whose fog mode is
// global use it.
void SetSceneFogMode(int mode);
int GetSceneFogMode();
