#pragma once

#include "Runtime/GfxDevice/GfxDeviceGLESCommon.h"

#include <cstring>
#include <map>
#include <vector>

class DynamicGLES2VBO;
class GLES2VBO;
class GpuProgramParameters;
struct FixedFunctionStateGLES20;
struct RenderSurfaceGLES20;

struct TextureCombinersGLES20 : TextureCombinersBase
{
    const PassTextureStage* stages = nullptr;
};

struct GlesApi;
struct GLES20DeviceTraits
{
    using Api = GlesApi;
    using BlendState = DeviceBlendState;
    static constexpr bool kSeparateStencil = true;
    using VBO = GLES2VBO;
    using DynamicVBO = DynamicGLES2VBO;
    using Surface = RenderSurfaceGLES20;
    static constexpr const char* kRenderTextureSource = "Runtime/GfxDevice/opengles20/RenderTextureGLES20";
    static GLESStateTables StateTables();
    static const GlesApi& Framebuffers();
    static void SetTargets(GfxDevice& device, Surface* color, Surface* depth, int face, unsigned framebuffer);
    static const Api& GL();
    static bool CanTargetTakeColor();
};

// The OpenGL ES 2.0 device: GL state behind caches, fixed-function state drawn through generated programs.
class GfxDeviceGLES20 : public GfxDeviceGLESCommon<GLES20DeviceTraits>
{
public:
    GfxDeviceGLES20();
    ~GfxDeviceGLES20() override;

    void InvalidateCombinerCache() override {}
    const float* GetProjectionMatrix() const override { return m_DeviceProjection.GetPtr(); }
    const float* GetDeviceProjectionMatrix() const override { return m_DeviceProjection.GetPtr(); }
    void SetRendererProperties(const GfxRendererProperties& properties) override;
    bool IsShaderActive(int shaderType) const override;
    bool IsPositionRequiredForAnyTexGen() const override;
    bool IsNormalRequiredForAnyTexGen() const override;

#include "Runtime/GfxDevice/GfxDeviceGLESOverrides.h"

    // Told by the vertex buffers before each draw.
    void SetVertexDataHasColors(bool hasColors)
    {
        m_VertexDataHasColors = hasColors;
    }
    // The fixed-function key of the current state.
    void BuildFixedFunctionKey(FixedFunctionStateGLES20& key) const;
    // Grab, read-back and surfaces bind through this framebuffer (made on first use).
    int GetAlphaTestFunction() const
    {
        return m_AlphaFunc;
    }
    float GetAlphaReference() const
    {
        return m_AlphaRef;
    }
    int GetBoundUnitCount() const
    {
        return m_TextureUnitCount;
    }
    int GetLightCount() const
    {
        return m_LightCount;
    }
    uint32_t GetTexGenPositionMask() const
    {
        return m_TexGenPositionMask;
    }
    ProgramVariant* GetUserProgram() const
    {
        return m_UserProgram;
    }

    struct ImmediateVertexData
    {
        float vertex[3];
        float normal[3];
        uint32_t color;
        float texCoords[8][3];
    };
    size_t GetImmediateVertexCount() const
    {
        return m_Immediate.vertexCount;
    }

private:
    // Draws the batch so far when it ends on a whole primitive (kept out of the per-vertex path).
    __attribute__((noinline)) void FlushFullImmediateBatch();
    void ClearImmediateBatch();
    __attribute__((noinline)) void PushImmediateState();
    // A batch is drawn on its own before it passes 2047 vertices.
    static constexpr size_t kImmediateCapacity = 2048;
    struct TextureUnit
    {
        TextureID texture;
        int dimension;
        uint32_t colorCombiner;
        uint32_t alphaCombiner;
        float constantColor[4];
        int texGen;
        Matrix4x4f matrix;
        float bias;
        bool identity;
        bool texGenPositions;
        bool texGenNormals;
    };
    void ResetUnit(TextureUnit& unit);
    void UpdateWorldView() const;
    void UploadStateMatrices(const BuiltinMatrixParamIndex* table);
    void UploadRendererProperties(GpuProgramParameters& params);
    void ApplyTextureMatrices(const BuiltinMatrixParamIndex* table);

    int m_BlendOp = -1, m_BlendOpAlpha = -1;
    int m_NormalizationMode = -1;
    bool m_LightingOn = false;
    bool m_SeparateSpecular = false;
    float m_MatDiffuse[4], m_MatAmbient[4], m_MatSpecular[4], m_MatEmission[4], m_AmbientLight[4];
    float m_Shininess = -1.0f;
    int m_ColorMaterial = -1;
    float m_FFColor[4];
    TextureUnit m_Units[kMaxSupportedTextureUnits];
    int m_TextureUnitCount = 0;
    uint32_t m_TexGenPositionMask = 0;
    uint32_t m_TexGenNormalMask = 0;
    int m_LightCount = 0;
    int m_LightTypes[8];
    mutable Matrix4x4f m_Projection, m_DeviceProjection, m_WorldView;
    mutable uint32_t m_MatrixDirty = 7;
    bool m_VertexDataHasColors = true;
    ProgramVariant* m_UserProgram = nullptr;
    const PropertySheet* m_Properties = nullptr;
    GfxRendererProperties m_RendererProperties;

    // A batch's vertex: its position and which of the batch's states (normal, colour, texture
    // coordinates) it was given with. Each state is kept once, however many vertices share it.
    struct ImmediatePosition
    {
        float x, y, z;
        uint32_t state;
    };
    struct
    {
        std::vector<ImmediatePosition> vertices; // kImmediateCapacity entries, the first vertexCount used
        size_t vertexCount = 0;
        std::vector<ImmediateVertexData> states;
        uint32_t stateIndex = 0;
        bool stateChanged = true; // the next vertex starts a new state
        ImmediateVertexData current;
        int primitive = kPrimitiveTriangles;
        std::vector<uint16_t> quadIndices;
        unsigned quadIndexBuffer = 0;
    } m_Immediate;
};

// The fog parameters uniform: (density x 1.2011224, density x 1.442695, -1 / (end - start), end / (end -
// start)), the last two 0 unless linear fog spans more than 0.0001.
void GfxFogParamsToUniform(const GfxFogParams& fog, float out[4]);
// Fills the capability record for the current context and prints the renderer lines.
void InitGLES20Caps();
// The device of API level 2 on the current context (its functions loaded); null when GL cannot serve it.
GfxDevice* CreateGLES20GfxDevice();
// The device of an API level (2: this device, 1: the OpenGL ES 1.1 device; other levels none).
GfxDevice* CreateGfxDeviceForAPILevelGLES(int apiLevel);

// Render surfaces and the texture upload of this device.
struct RenderSurfaceGLES20 : RenderSurfaceBase
{
    unsigned renderbuffer = 0;
};
int GetCurrentTargetFormatGLES20();
bool CanCurrentTargetTakeColorGLES20();
void ResetRenderTargetStateGLES20();
