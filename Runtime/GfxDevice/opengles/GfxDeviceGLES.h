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

    void InvalidateState() override;
    void InvalidateCombinerCache() override;

    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetDepthState(const DeviceDepthState* state) override;

    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void GetWorldViewMatrix(Matrix4x4f& outMatrix) const override;
    const float* GetProjectionMatrix() const override { return m_Projection.GetPtr(); }
    const float* GetDeviceProjectionMatrix() const override { return m_Projection.GetPtr(); }
    void SetNormalizationBackface(int mode, bool backface) override;

    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                     const float emission[4], float shininess) override;
    void SetColor(const float color[4]) override;

    void DisableScissor() override;

    TextureCombinersHandle CreateTextureCombiners(int count, const PassTextureStage* stages,
                                                  const PropertySheet* properties,
                                                  bool separateSpecular) override;
    void DeleteTextureCombiners(TextureCombinersHandle& combiners) override;
    void SetTextureCombiners(TextureCombinersHandle combiners, const PropertySheet* properties) override;
    void SetTexture(int unit, TextureID texture, int dimension) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                          bool hasMipMap) override;
    void SetTextureBias(int unit, float bias) override;
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity,
                             const float matrix[16]) override;
    void SetRendererProperties(const GfxRendererProperties&) override {}

    void SetShaders(ProgramVariant* vertexProgram, ProgramVariant* fragmentProgram,
                    const PropertySheet* properties) override;
    bool IsShaderActive(int) const override { return false; }
    void DestroySubProgram(ProgramVariant* program) override;

    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;

    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int format,
                                                 uint32_t createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int depthFormat,
                                                 uint32_t createFlags) override;
    int GetDefaultRenderTextureFormat() const override;
    int GetDefaultHDRRenderTextureFormat() const override { return GetDefaultRenderTextureFormat(); }

    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width,
                         int height, int format, int mipCount, uint32_t uploadFlags,
                         int skipMipLevels) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                int y, int width, int height, int format) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                           int format, int mipCount) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                         int depth, int format, int mipCount) override;
    void DeleteTexture(TextureID texture) override;

    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(int primitive) override;
    void ImmediateEnd() override;

    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    void PrepareDrawCall() override;

    bool IsPositionRequiredForTexGen(int unit) const override;
    bool IsNormalRequiredForTexGen(int unit) const override;
    bool IsPositionRequiredForAnyTexGen() const override { return m_TexGenPositionMask != 0; }
    bool IsNormalRequiredForAnyTexGen() const override { return m_TexGenNormalMask != 0; }

    void ReleaseAllGpuResources() override;

    // The combiner words last programmed on a unit (-1 when unknown).
    uint32_t GetCachedColorCombiner(int unit) const { return m_Units[unit].colorCombiner; }
    uint32_t GetCachedAlphaCombiner(int unit) const { return m_Units[unit].alphaCombiner; }
    bool IsUnitEnabled(int unit) const { return m_Units[unit].enabled; }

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
