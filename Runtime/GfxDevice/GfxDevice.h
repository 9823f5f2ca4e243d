#pragma once

#include "External/hueframe/Library/ChannelAssigns.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <string>

class DynamicVBO;
class GfxDevice;
class GpuProgram;
class ImageView;
class ProgramVariant;
class PropertySheet;
class RenderTexture;
class ShaderErrors;
class VBO;
struct FloatOrProperty;
struct IndexBufferData;
struct PassTextureStage;
struct VectorOrProperty;
struct VertexBufferData;

// One mesh to skin: the owner's record, copied unchanged by the device, whose output the device points at
// the mapped target buffer when there is one.
struct SkinMeshInfo
{
    void* outVertices = nullptr;
    int outStride = 0;
    VBO* target = nullptr;
    void* meshData = nullptr; // the mesh code's own data
};

// The skinning routine and its completion step come from the mesh code.
typedef bool (*DeformSkinnedMeshFunc)(SkinMeshInfo& info);
typedef void (*ReleaseSkinScratchFunc)(SkinMeshInfo& info);
void SetSkinningFunctions(DeformSkinnedMeshFunc deform, ReleaseSkinScratchFunc release);

enum
{
    kStaticBatchIndexCapacity = 49152,
    kMaxSupportedTextureUnits = 8,
    kMaxSupportedTextureCoords = 8,
};

// Builds the program of an OpenGL ES 2.0 text (the text after its "!!GLES" marker); installed by the device.
typedef GpuProgram* (*GlslProgramFactoryFunc)(GfxDevice& device, const std::string& text,
                                              ProgramVariant& owner);

// The one abstract graphics device. The base keeps the device-independent state and implements the
// operations common to every API; everything that touches the graphics API is pure here.
class GfxDevice
{
public:
    GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;
    virtual ~GfxDevice();

    virtual void InvalidateState() = 0;
    virtual void InvalidateCombinerCache() = 0;
    virtual void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) = 0;
    virtual void SetRenderTargetFlipped(bool) {}
    virtual bool IsRenderTargetFlipped() const { return false; }

    virtual DeviceBlendState* CreateBlendState(const BlendStateDesc& desc) = 0;
    virtual DeviceDepthState* CreateDepthState(const DepthStateDesc& desc) = 0;
    virtual DeviceStencilState* CreateStencilState(const StencilStateDesc& desc) = 0;
    virtual DeviceRasterState* CreateRasterState(const RasterStateDesc& desc) = 0;

    virtual void SetBlendStateWithProperties(const DeviceBlendState* state, const FloatOrProperty& alphaRef,
                                             const PropertySheet* properties);
    virtual void SetBlendState(const DeviceBlendState* state, float alphaRef) = 0;
    virtual void SetRasterState(const DeviceRasterState* state) = 0;
    virtual void SetDepthState(const DeviceDepthState* state) = 0;
    virtual void SetStencilState(const DeviceStencilState* state, int stencilRef) = 0;
    virtual void SetSRGBWrite(bool) {}
    virtual bool GetSRGBWrite() const { return false; }
    virtual void SetUserBackfaceMode(bool enable) = 0;

    virtual void SetWorldMatrixAndType(const float matrix[16], int transformType);
    virtual void SetWorldMatrix(const float matrix[16]) = 0;
    // The world matrix becomes the identity.
    virtual void SetViewMatrix(const float matrix[16]) = 0;
    virtual void SetProjectionMatrix(const Matrix4x4f& matrix) = 0;
    virtual void GetWorldViewMatrix(Matrix4x4f& outMatrix) const = 0;
    virtual const float* GetWorldMatrix() const = 0;
    virtual const float* GetViewMatrix() const = 0;
    virtual const float* GetProjectionMatrix() const = 0;
    virtual const float* GetDeviceProjectionMatrix() const = 0;
    // Built-in vector vantle_Scale = (0, 0, 0, value).
    virtual void SetInverseScale(float invScale);
    virtual void SetNormalizationBackface(int mode, bool backface) = 0;

    virtual void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) = 0;
    virtual void SetMaterialWithProperties(const VectorOrProperty& ambient, const VectorOrProperty& diffuse,
                                           const VectorOrProperty& specular, const VectorOrProperty& emission,
                                           const FloatOrProperty& shininess, const PropertySheet* properties);
    virtual void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                             const float emission[4], float shininess) = 0;
    virtual void SetColorWithProperties(const VectorOrProperty& color, const PropertySheet* properties);
    virtual void SetColor(const float color[4]) = 0;

    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void GetViewport(int outValues[4]) const = 0;
    virtual void SetScissorRect(int x, int y, int width, int height) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() const = 0;
    virtual void GetScissorRect(int outValues[4]) const = 0;

    virtual TextureCombinersHandle CreateTextureCombiners(int count, const PassTextureStage* stages,
                                                          const PropertySheet* properties,
                                                          bool separateSpecular) = 0;
    virtual void DeleteTextureCombiners(TextureCombinersHandle& combiners) = 0;
    virtual void SetTextureCombiners(TextureCombinersHandle combiners, const PropertySheet* properties) = 0;
    virtual void SetTexture(int unit, TextureID texture, int dimension) = 0;
    virtual void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                                  bool hasMipMap) = 0;
    virtual void SetTextureBias(int unit, float bias) = 0;
    virtual void SetTextureTransform(int unit, int dimension, int texGen, bool identity,
                                     const float matrix[16]) = 0;
    // Values for the next draw only (the OpenGL ES 2.0 device uploads them into its program).
    virtual void SetRendererProperties(const GfxRendererProperties& properties) = 0;

    // A program for a text the device can use, or null (messages for unknown texts go to the error list).
    virtual GpuProgram* CreateGpuProgram(const std::string& source, ProgramVariant& owner,
                                         ShaderErrors& errors);
    void SetGlslProgramFactory(GlslProgramFactoryFunc factory) { m_GlslProgramFactory = factory; }
    virtual void SetShaders(ProgramVariant* vertexProgram, ProgramVariant* fragmentProgram,
                            const PropertySheet* properties) = 0;
    virtual bool IsShaderActive(int shaderType) const = 0;
    virtual void DestroySubProgram(ProgramVariant* program) = 0;

    virtual void DisableLights(int startLight) = 0;
    virtual void SetLight(int light, const GfxVertexLight& data) = 0;
    virtual void SetAmbient(const float ambient[4]) = 0;

    virtual void EnableFogWithProperties(int fogMode, const FloatOrProperty& fogStart,
                                         const FloatOrProperty& fogEnd, const FloatOrProperty& fogDensity,
                                         const VectorOrProperty& fogColor, const PropertySheet* properties);
    virtual void EnableFog(const GfxFogParams& fog) = 0;
    virtual void DisableFog() = 0;

    virtual VBO* CreateVBO() = 0;
    virtual void DeleteVBO(VBO* vbo) = 0;
    virtual DynamicVBO& GetDynamicVBO() = 0;

    virtual void BeginSkinning(int maxSkinCount);
    virtual bool SkinMesh(const SkinMeshInfo& skin, VBO* target);
    virtual void EndSkinning();

    virtual void BeginStaticBatching(const ChannelAssigns& channels, int topology);
    // Appends one mesh's indices; false (nothing appended, error logged) when they do not fit the batch index
    // buffer, strip bridges included: end the batch and start a new one for the mesh.
    virtual bool StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices,
                                 uint32_t indexCount);
    virtual void EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, int transformType);

    virtual bool BeginDynamicBatching(const ChannelAssigns& channels, uint32_t channelMask,
                                      uint32_t maxVertices, uint32_t maxIndices, int topology);
    virtual void DynamicBatchMesh(const Matrix4x4f& matrix, const VertexBufferData& vertices,
                                  uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices,
                                  uint32_t firstIndex, uint32_t indexCount);
    virtual void EndDynamicBatching(int transformType);

    virtual RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int format,
                                                         uint32_t createFlags) = 0;
    virtual RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height,
                                                         int depthFormat, uint32_t createFlags) = 0;
    virtual void DestroyRenderSurface(RenderSurfaceHandle& surface) = 0;
    virtual bool SetRenderTargets(int count, RenderSurfaceHandle* colorSurfaces,
                                  RenderSurfaceHandle depthSurface, int cubeFace) = 0;
    virtual bool SetRenderTargetsWithFlags(int count, RenderSurfaceHandle* colorSurfaces,
                                           RenderSurfaceHandle depthSurface, int cubeFace, uint32_t flags);
    virtual void DiscardContents(RenderSurfaceHandle&) {}
    virtual RenderSurfaceHandle GetActiveRenderColorSurface(int index) const = 0;
    virtual RenderSurfaceHandle GetActiveRenderDepthSurface() const = 0;
    virtual bool IsRenderTargetSupported(int width, int height, int format, int depthFormat) const;

    // Unique for the life of the process; safe from any thread.
    virtual TextureID CreateTextureID();
    virtual void FreeTextureID(TextureID) {}
    virtual void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize,
                                 int width, int height, int format, int mipCount, uint32_t uploadFlags,
                                 int skipMipLevels) = 0;
    virtual void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel,
                                        int x, int y, int width, int height, int format) = 0;
    virtual void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize,
                                   int size, int format, int mipCount) = 0;
    virtual void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                 int depth, int format, int mipCount) = 0;
    virtual void DeleteTexture(TextureID texture) = 0;

    virtual void BeginFrame() {}
    virtual void EndFrame() {}
    virtual void PresentFrame() = 0;
    virtual bool IsValidState() { return true; }
    virtual bool HandleInvalidState() { return true; }
    virtual void FinishRendering() = 0;
    // Told once, after the first level is loaded and before the first frame is drawn.
    virtual void FirstFrameNotification() {}
    virtual uint32_t InsertFence() { return 0; }
    virtual uint32_t GetCurrentFence() const { return 0; }
    virtual void WaitOnFence(uint32_t) {}

    virtual void ImmediateVertex(float x, float y, float z) = 0;
    virtual void ImmediateNormal(float x, float y, float z) = 0;
    virtual void ImmediateColor(float r, float g, float b, float a) = 0;
    virtual void ImmediateTexCoordAll(float x, float y, float z) = 0;
    virtual void ImmediateTexCoord(int unit, float x, float y, float z) = 0;
    virtual void ImmediateBegin(int primitive) = 0;
    virtual void ImmediateEnd() = 0;

    virtual bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) = 0;
    virtual bool ReadbackImage(ImageView& image, int left, int bottom, int width, int height, int destX,
                               int destY) = 0;
    virtual void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y,
                                       int width, int height) = 0;
    virtual void PrepareDrawCall() = 0;

    virtual bool IsPositionRequiredForTexGen(int unit) const = 0;
    virtual bool IsNormalRequiredForTexGen(int unit) const = 0;
    virtual bool IsPositionRequiredForAnyTexGen() const = 0;
    virtual bool IsNormalRequiredForAnyTexGen() const = 0;

    virtual void ResetFrameStats();
    virtual void BeginFrameStats();
    virtual void EndFrameStats();
    virtual void SaveStats();
    virtual void RestoreStats();

    virtual void ReleaseAllGpuResources() = 0;
    virtual int GetDefaultRenderTextureFormat() const { return kRTFormatARGB32; }
    virtual int GetDefaultHDRRenderTextureFormat() const { return kRTFormatARGBHalf; }

    // Device-independent state.
    BuiltinShaderParamValues& GetBuiltinParamValues() { return m_BuiltinParamValues; }
    const BuiltinShaderParamValues& GetBuiltinParamValues() const { return m_BuiltinParamValues; }
    const GfxFogParams& GetFogParams() const { return m_FogParams; }
    GfxDeviceStats& GetFrameStats() { return m_Stats; }
    const GfxDeviceStats& GetFrameStats() const { return m_Stats; }
    const GfxDeviceStats& GetSavedStats() const { return m_SavedStats; }
    int GetRenderer() const { return m_Renderer; }
    RenderTexture* GetActiveRenderTexture() const { return m_ActiveRenderTexture; }
    void SetActiveRenderTexture(RenderTexture* texture) { m_ActiveRenderTexture = texture; }
    const BuiltinMatrixParamIndex* GetDefaultBuiltinMatrixParams() const
    {
        return m_DefaultBuiltinMatrixParams;
    }
    const BuiltinMatrixParamIndex* GetCurrentBuiltinMatrixParams(int i) const
    {
        return m_BuiltinMatrixParams[i];
    }
    void SetCurrentBuiltinMatrixParams(int i, const BuiltinMatrixParamIndex* table)
    {
        m_BuiltinMatrixParams[i] = table ? table : m_DefaultBuiltinMatrixParams;
    }
    bool UsesOpenGLTextureCoords() const { return m_UsesOpenGLTextureCoords; }
    bool UsesHalfTexelOffset() const { return m_UsesHalfTexelOffset; }
    bool IsInsideSkinning() const;
    bool IsStaticBatching() const { return m_StaticBatch.active; }
    bool IsDynamicBatching() const { return m_DynamicBatch.active; }
    List<ListNode<VBO>>& GetVBOList() { return m_VBOList; }
    static int GetStaticBatchIndexCapacity() { return kStaticBatchIndexCapacity; }
    // Indices collected by the static batch in progress.
    uint32_t GetStaticBatchIndexCount() const { return m_StaticBatch.indexCount; }
    const uint16_t* GetStaticBatchIndices() const;

protected:
    // Called by derived devices: VBOs they create and delete.
    void AddVBOToList(VBO* vbo);
    void RemoveVBOFromList(VBO* vbo);
    // Recreate every buffer in the list and the dynamic buffer.
    void RecreateAllVBOs();
    // The device-independent steps of ReleaseAllGpuResources: recreate the buffers, then unload render
    // textures, shaders and textures (flags 7) through the engine's unload routine.
    void ReleaseAllGpuResourcesBase();

    BuiltinShaderParamValues m_BuiltinParamValues;
    GfxFogParams m_FogParams;
    GfxDeviceStats m_Stats;
    GfxDeviceStats m_SavedStats;
    int m_Renderer = 0;
    RenderTexture* m_ActiveRenderTexture = nullptr;
    const BuiltinMatrixParamIndex* m_BuiltinMatrixParams[3];
    BuiltinMatrixParamIndex m_DefaultBuiltinMatrixParams[kShaderInstanceMatCount];
    bool m_UsesOpenGLTextureCoords = false;
    bool m_UsesHalfTexelOffset = false;
    List<ListNode<VBO>> m_VBOList;
    GlslProgramFactoryFunc m_GlslProgramFactory = nullptr;

private:
    struct StaticBatchState
    {
        bool active = false;
        ChannelAssigns channels;
        int topology = kPrimitiveTriangles;
        uint32_t indexCount = 0;
        uint32_t vertexCount = 0;
        uint32_t meshCount = 0;
        uint32_t minVertex = 0;
        uint32_t maxVertex = 0;
        int64_t startTicks = 0;
    };
    struct DynamicBatchState
    {
        bool active = false;
        ChannelAssigns channels;
        uint32_t channelMask = 0;
        uint32_t stride = 0;
        int topology = kPrimitiveTriangles;
        uint32_t maxVertices = 0;
        uint32_t maxIndices = 0;
        uint32_t vertexCount = 0;
        uint32_t indexCount = 0;
        uint32_t meshCount = 0;
        uint8_t* outVertices = nullptr;
        uint16_t* outIndices = nullptr;
        int64_t startTicks = 0;
    };

    StaticBatchState m_StaticBatch;
    DynamicBatchState m_DynamicBatch;
};

// The current device (null before start-up); inline, as script calls read it on every call.
extern GfxDevice* gGfxDevice;
inline GfxDevice& GetGfxDevice()
{
    return *gGfxDevice;
}
inline GfxDevice& GetRealGfxDevice()
{
    return *gGfxDevice;
}
inline GfxDevice* GetGfxDevicePtr()
{
    return gGfxDevice;
}
inline bool IsGfxDevice()
{
    return gGfxDevice != nullptr;
}
void SetGfxDevice(GfxDevice* device);

// Device creation at engine start: the application shell registers the routine that creates the GL surface
// and the device for its API level.
typedef GfxDevice* (*CreateGLSurfaceAndDeviceFunc)();
void SetCreateGLSurfaceAndDeviceFunc(CreateGLSurfaceAndDeviceFunc func);
// Creates and stores the device, sets the active colour space (the player's setting when the device supports
// sRGB, else gamma), and returns whether a device exists; without one it prints
// "   gfx device intialization failed\n" and the engine start stops.
bool InitializeGfxDevice(int playerColorSpace);
// Destroys the device (engine shutdown).
void DestroyGfxDevice();

// Unloads GPU data of engine objects: flag 1 render textures, 2 shaders, 4 textures (set by the code that
// owns them).
typedef void (*UnloadGpuResourcesFunc)(int flags);
void SetUnloadGpuResourcesFunc(UnloadGpuResourcesFunc func);
enum
{
    kUnloadRenderTextures = 1,
    kUnloadShaders = 2,
    kUnloadTextures = 4,
    kUnloadAll = 7,
};

// Monotonic host clock ticks (nanoseconds) for draw timing.
int64_t GetGfxHostTicks();

// On while the vertex-lit loop draws its passes: the OpenGL ES 1.1 device then skips a texture-combiner
// set-up that repeats the previous one (same combiners, same property sheet).
void SetCombinerCachingActive(bool on);
bool IsCombinerCachingActive();
