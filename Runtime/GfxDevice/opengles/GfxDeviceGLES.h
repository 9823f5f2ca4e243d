#pragma once

#include "Runtime/GfxDevice/GfxDeviceGLESCommon.h"

#include <cstring>
#include <map>
#include <vector>

class DynamicGLESVBO;
class GLESVBO;

// State objects with their translated GL ES 1.1 values.
struct DeviceBlendStateGLES : DeviceBlendState
{
    explicit DeviceBlendStateGLES(const BlendStateDesc& desc);
    unsigned alphaFunc;
};

// A pass's texture stages as the device programs them (the stages stay the pass's).
struct TextureCombinersGLES : TextureCombinersBase
{
    const PassTextureStage* stages = nullptr;
};

struct Gles1Api;
struct Gles1Framebuffers;
struct RenderSurfaceGLES;
struct GLES1DeviceTraits
{
    using Api = Gles1Api;
    using BlendState = DeviceBlendStateGLES;
    static constexpr bool kSeparateStencil = false;
    using VBO = GLESVBO;
    using DynamicVBO = DynamicGLESVBO;
    using Surface = RenderSurfaceGLES;
    static constexpr const char* kRenderTextureSource = "Runtime/GfxDevice/opengles/RenderTextureGLES";
    static GLESStateTables StateTables();
    static Gles1Framebuffers Framebuffers();
    static void SetTargets(GfxDevice& device, Surface* color, Surface* depth, int face, unsigned framebuffer);
    static const Api& GL();
    static bool CanTargetTakeColor();
};

// The OpenGL ES 1.1 device: the fixed-function pipeline behind caches of what GL holds, texture combiners
// for the stages, texture matrices for generated coordinates.
class GfxDeviceGLES : public GfxDeviceGLESCommon<GLES1DeviceTraits>
{
public:
    GfxDeviceGLES();
    ~GfxDeviceGLES() override;

    void InvalidateCombinerCache() override;
    const float* GetProjectionMatrix() const override { return m_Projection.GetPtr(); }
    const float* GetDeviceProjectionMatrix() const override { return m_Projection.GetPtr(); }
    void SetRendererProperties(const GfxRendererProperties&) override {}
    bool IsShaderActive(int) const override { return false; }
    int GetDefaultHDRRenderTextureFormat() const override { return GetDefaultRenderTextureFormat(); }
    bool IsPositionRequiredForAnyTexGen() const override { return m_TexGenPositionMask != 0; }
    bool IsNormalRequiredForAnyTexGen() const override { return m_TexGenNormalMask != 0; }

#include "Runtime/GfxDevice/GfxDeviceGLESOverrides.h"

    // The combiner words last programmed on a unit (-1 when unknown).
    uint32_t GetCachedColorCombiner(int unit) const
    {
        return m_Units[unit].colorCombiner;
    }
    uint32_t GetCachedAlphaCombiner(int unit) const
    {
        return m_Units[unit].alphaCombiner;
    }
    bool IsUnitEnabled(int unit) const
    {
        return m_Units[unit].enabled;
    }

    // 92 bytes: position, normal, colour bytes, 8 pairs of texture coordinates.
    struct ImmediateVertexGLES
    {
        float vertex[3];
        float normal[3];
        uint32_t color;
        float texCoords[8][2];
    };

private:
    struct TextureUnit
    {
        TextureID texture;
        uint32_t colorCombiner;
        uint32_t alphaCombiner;
        int texGen;
        Matrix4x4f matrix;
        float bias;
        bool identity;
        bool identityLoaded;
        bool enabled;
        bool needsPositions;
        bool needsNormals;
    };
    void ResetUnit(TextureUnit& unit);
    void UpdateTexGenMasks(int unit);
    void LoadModelView();
    void ProgramCombiner(int unit, uint32_t colorWord, uint32_t alphaWord);

    TextureUnit m_Units[kMaxSupportedTextureUnits];
    int m_NormalizationMode = -1;
    int m_LightingOn = -1;
    int m_ColorMaterial = -1;
    float m_MatAmbient[4], m_MatDiffuse[4], m_MatSpecular[4], m_MatEmission[4];
    float m_Shininess = -1.0f;
    float m_SceneAmbient[4];
    float m_Color[4];
    int m_LightEnabled[8];
    float m_LightQuadAtten[8];
    float m_LightSpotAngle[8];
    uint32_t m_TexGenPositionMask = 0;
    uint32_t m_TexGenNormalMask = 0;
    Matrix4x4f m_Projection;
    const TextureCombinersBase* m_LastCombiners = nullptr;
    const PropertySheet* m_LastCombinerSheet = nullptr;

    struct
    {
        std::vector<ImmediateVertexGLES> vertices;
        ImmediateVertexGLES current;
        int primitive = kPrimitiveTriangles;
        std::vector<uint16_t> quadIndices;
    } m_Immediate;
};

// Fills the capability record for the current ES 1.1 context (its functions loaded) and prints the renderer
// lines.
void InitGLESCaps();
// The device of API level 1 on the current context; null when GL cannot serve it.
GfxDevice* CreateGLESGfxDevice();

// Render surfaces of this device.
struct RenderSurfaceGLES : RenderSurfaceBase
{
    unsigned renderbuffer = 0;
};
int GetCurrentTargetFormatGLES();
bool CanCurrentTargetTakeColorGLES();
void ResetRenderTargetStateGLES();
