/*
 * Stands in for a real graphics device in tests: work reaches it through the GfxDevice interface,
 * is noted as text lines, and part of it is also kept as plain state that getters return. Draws go
 * through two buffer classes that hold vertices and indices in ordinary vectors and refer back to
 * the device that owns the record. A test typically sets up the device, clears the record, runs
 * the code under test, then looks at the lines, the state or the buffer contents. Switches for
 * mapping, chunks and program texts let it exercise failure paths as well.
 */
#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/VBO.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Declared early because both buffer classes hold a reference to the device, while the device in
// turn owns a RecordingDynamicVBO. Up to the full definition the type is incomplete, so inline
// bodies in the buffer classes can bind the reference but cannot call the device.
class RecordingGfxDevice;

// A vertex buffer that keeps its data in memory and reports its draws to the recording device.
class RecordingVBO : public VBO
{
public:
    // Only binds the reference; the device has to outlive the buffer.
    explicit RecordingVBO(RecordingGfxDevice& device) : m_Device(device) {}

    void UpdateVertexData(const VertexBufferData& buffer) override;
    void UpdateIndexData(const IndexBufferData& buffer) override;
    void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, bool strip,
                 uint32_t firstVertex, uint32_t vertexCount, uint32_t channelsToSkip) override;
    // The index list comes from the caller and is kept in its own vector, so it can be read back
    // separately from the list that GetIndices returns.
    void DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                           bool strip, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                           uint32_t vertexCount, uint32_t channelsToSkip) override;
    void Recreate() override;
    // A false return is the case SetMapFails lets a test force; callers must then leave outData
    // alone and not write through it.
    bool MapVertexStream(VertexBufferData& outData) override;
    void UnmapVertexStream() override;
    // Constant, because the data sits in ordinary memory that no device reset takes away. Code
    // that rebuilds buffers on loss therefore does not see a loss reported here.
    bool IsVertexBufferLost() const override { return false; }
    // The vertex vector counts bytes, the index vector counts 16-bit elements, hence the factor 2.
    // With 48 vertex bytes and 6 indices the result is 48 + 12 = 60. The list of the last custom
    // draw is left out.
    int GetRuntimeMemorySize() const override { return int(m_Vertices.size() + m_Indices.size() * 2); }

    // Makes the next MapVertexStream calls fail.
    void SetMapFails(bool fails) { m_MapFails = fails; }
    // Refers to the live storage, so a later upload shows through it; copy the vector to compare
    // the contents before and after.
    const std::vector<uint8_t>& GetVertexBytes() const { return m_Vertices; }
    const std::vector<uint16_t>& GetIndices() const { return m_Indices; }
    uint32_t GetChannelMask() const { return m_ChannelMask; }
    int GetVertexCount() const { return m_VertexCount; }
    // Indices of the last custom-indexed draw.
    const std::vector<uint16_t>& GetLastCustomIndices() const { return m_LastCustomIndices; }

private:
    // A reference member cannot be rebound, so a buffer stays with one device for life and cannot
    // be assigned.
    RecordingGfxDevice& m_Device;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    std::vector<uint16_t> m_LastCustomIndices;
    uint32_t m_ChannelMask = 0;
    int m_VertexCount = 0;
    bool m_MapFails = false;
};

// The device's dynamic buffer: chunks in plain memory.
class RecordingDynamicVBO : public DynamicVBO
{
public:
    explicit RecordingDynamicVBO(RecordingGfxDevice& device) : m_Device(device) {}

    // The two maxima limit what the caller may write through the returned pointers; the counts
    // really used are given afterwards to ReleaseChunk.
    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    // Takes no vertex or index count, so it depends on the chunk having been released with its
    // actual counts first.
    void DrawChunk(const ChannelAssigns& channels, int statisticsCount) override;
    void Recreate() override;

    // Makes the next GetChunk calls fail.
    void SetChunkFails(bool fails) { m_ChunkFails = fails; }
    const std::vector<uint8_t>& GetVertexBytes() const { return m_Vertices; }
    const std::vector<uint16_t>& GetIndices() const { return m_Indices; }

private:
    RecordingGfxDevice& m_Device;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    bool m_ChunkFails = false;
};

// The recording device's program for an OpenGL ES 2.0 text: keeps the text; fails when the device was
// told to fail texts containing a marker.
class RecordingGpuProgram : public GpuProgramGL
{
public:
    // The caller decides about failure and passes the verdict in: the constructor receives neither
    // the device nor its marker.
    RecordingGpuProgram(const std::string& text, bool failed);
    // Deliberately empty, so applying a program adds no line to the record.
    void ApplyGpuProgram() override {}
};

// A device that records every call it gets (one line per call: the operation's name and its arguments) and
// keeps the state its getters report, so that the code above the device can be tested without a GPU.
class RecordingGfxDevice : public GfxDevice
{
public:
    // Renderer type 8 (OpenGL ES 2.0) unless told otherwise.
    explicit RecordingGfxDevice(int renderer = kGfxRendererOpenGLES20Mobile);
    ~RecordingGfxDevice() override;

    // The record.
    const std::vector<std::string>& GetCalls() const { return m_Calls; }
    // Empties only the record. Bound state, matrices and the created-program count stay, which
    // lets a test drop the noise of its setup and still rely on that setup.
    void ClearCalls() { m_Calls.clear(); }
    // Calls whose name (the text before the first space) is the given one.
    int CountCalls(const char* name) const;
    // The last recorded line of that name, or empty.
    std::string LastCall(const char* name) const;
    // Stores the line exactly as given. It must begin with the operation's name, followed by a
    // space if arguments come after it, or CountCalls and LastCall will not match it.
    void Record(const std::string& line) { m_Calls.push_back(line); }
    // Program texts containing the marker build failed programs (empty: none fail).
    void SetFailingProgramMarker(const std::string& marker) { m_FailingProgramMarker = marker; }
    // Code that searches a text for this marker has to test for empty first, since
    // std::string::find reports an empty string as found at position 0 of any text.
    const std::string& GetFailingProgramMarker() const { return m_FailingProgramMarker; }
    int GetCreatedProgramCount() const { return m_CreatedPrograms; }
    // Public because programs are counted by a call from outside the counter itself; the number
    // only grows and is not tied to the record.
    void CountCreatedProgram() { ++m_CreatedPrograms; }

    // State that the device keeps.
    bool IsFrontFaceClockwise() const { return m_MirrorTransform == m_UserBackface; }
    int GetNormalizationMode() const { return m_NormalizationMode; }
    // Null until a state has been set. The pointer is borrowed from the device's cache and must
    // not be deleted.
    const DeviceBlendState* GetCurrentBlendState() const { return m_BlendState; }
    float GetCurrentAlphaRef() const { return m_AlphaRef; }
    const DeviceDepthState* GetCurrentDepthState() const { return m_DepthState; }
    const DeviceStencilState* GetCurrentStencilState() const { return m_StencilState; }
    const DeviceRasterState* GetCurrentRasterState() const { return m_RasterState; }
    TextureID GetBoundTexture(int unit) const;
    int GetBoundTextureDimension(int unit) const;
    // Points into the unit's own storage, so the values change when that unit's matrix does.
    const float* GetTextureMatrix(int unit) const;
    const float* GetFFColor() const { return m_Color; }
    // Gives the concrete type, through which a test reaches SetChunkFails and the stored bytes;
    // GetDynamicVBO offers only the base interface.
    RecordingDynamicVBO& GetRecordingDynamicVBO();

    void InvalidateState() override;
    void InvalidateCombinerCache() override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void SetRenderTargetFlipped(bool flipped) override;

    // The returned object belongs to the device's state cache, so callers hold the pointer without
    // freeing it.
    DeviceBlendState* CreateBlendState(const BlendStateDesc& desc) override;
    DeviceDepthState* CreateDepthState(const DepthStateDesc& desc) override;
    DeviceStencilState* CreateStencilState(const StencilStateDesc& desc) override;
    DeviceRasterState* CreateRasterState(const RasterStateDesc& desc) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    // The reference value has no field of its own here, unlike the alpha reference of
    // SetBlendState, so no getter reports it.
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetSRGBWrite(bool enable) override;
    void SetUserBackfaceMode(bool enable) override;

    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    // Fills a matrix supplied by the caller, because the device stores world and view separately
    // and has no member for their product to point at.
    void GetWorldViewMatrix(Matrix4x4f& outMatrix) const override;
    const float* GetWorldMatrix() const override { return m_World.GetPtr(); }
    const float* GetViewMatrix() const override { return m_View.GetPtr(); }
    const float* GetProjectionMatrix() const override { return m_Projection.GetPtr(); }
    // Same matrix as GetProjectionMatrix: no conversion to a device-specific clip space is
    // applied, so tests can compare it with what was set.
    const float* GetDeviceProjectionMatrix() const override { return m_Projection.GetPtr(); }
    void SetNormalizationBackface(int mode, bool backface) override;

    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                     const float emission[4], float shininess) override;
    void SetColor(const float color[4]) override;

    void SetViewport(int x, int y, int width, int height) override;
    // The array parameter is really a pointer, so the compiler does not check its size; the caller
    // must provide room for four ints.
    void GetViewport(int outValues[4]) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_ScissorEnabled; }
    void GetScissorRect(int outValues[4]) const override;

    TextureCombinersHandle CreateTextureCombiners(int count, const PassTextureStage* stages,
                                                  const PropertySheet* properties,
                                                  bool separateSpecular) override;
    // Taken by reference so that the caller's handle can be changed; further copies of the handle
    // are not updated.
    void DeleteTextureCombiners(TextureCombinersHandle& combiners) override;
    void SetTextureCombiners(TextureCombinersHandle combiners, const PropertySheet* properties) override;
    void SetTexture(int unit, TextureID texture, int dimension) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                          bool hasMipMap) override;
    void SetTextureBias(int unit, float bias) override;
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity,
                             const float matrix[16]) override;
    void SetRendererProperties(const GfxRendererProperties& properties) override;

    void SetShaders(ProgramVariant* vertexProgram, ProgramVariant* fragmentProgram,
                    const PropertySheet* properties) override;
    bool IsShaderActive(int shaderType) const override;
    void DestroySubProgram(ProgramVariant* program) override;

    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;

    // Hands out a raw pointer, and this class has no list of such buffers. Each one has to be
    // given back through DeleteVBO.
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;

    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int format,
                                                 uint32_t createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int depthFormat,
                                                 uint32_t createFlags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    bool SetRenderTargets(int count, RenderSurfaceHandle* colorSurfaces, RenderSurfaceHandle depthSurface,
                          int cubeFace) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) const override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() const override { return m_ActiveDepth; }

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

    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    void FinishRendering() override;

    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(int primitive) override;
    void ImmediateEnd() override;

    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    bool ReadbackImage(ImageView& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    void PrepareDrawCall() override;

    bool IsPositionRequiredForTexGen(int unit) const override;
    bool IsNormalRequiredForTexGen(int unit) const override;
    bool IsPositionRequiredForAnyTexGen() const override;
    bool IsNormalRequiredForAnyTexGen() const override;

    void ReleaseAllGpuResources() override;

private:
    // Takes a per-unit query as a member pointer, so both ForAnyTexGen questions can share one
    // loop. Calling a virtual function through such a pointer still picks the override.
    bool AnyUnit(bool (RecordingGfxDevice::*test)(int) const) const;

    // Owns the state objects of one kind, filed under a string key, which spares the description
    // types an ordering of their own. Objects live on the heap, so pointers given out stay valid
    // while other entries are added, and become dangling if their entry is erased.
    template <class State, class Desc> struct StateCache
    {
        std::map<std::string, std::unique_ptr<State>> objects;
        State* Get(const Desc& desc);
    };
    struct TextureUnit
    {
        // The defaults describe a unit with nothing bound and no coordinate generation.
        TextureID texture = 0;
        int dimension = kTexDimNone;
        int texGen = kTexGenDisabled;
        float bias = 0.0f;
        Matrix4x4f matrix;
    };

    StateCache<DeviceBlendState, BlendStateDesc> m_BlendStates;
    StateCache<DeviceDepthState, DepthStateDesc> m_DepthStates;
    StateCache<DeviceStencilState, StencilStateDesc> m_StencilStates;
    StateCache<DeviceRasterState, RasterStateDesc> m_RasterStates;
    // These current-state pointers do not own anything; they refer to objects in the caches above
    // and must not outlast them.
    const DeviceBlendState* m_BlendState = nullptr;
    float m_AlphaRef = 0.0f;
    const DeviceDepthState* m_DepthState = nullptr;
    const DeviceStencilState* m_StencilState = nullptr;
    const DeviceRasterState* m_RasterState = nullptr;

    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
    // Together with m_UserBackface this decides the winding reported by IsFrontFaceClockwise;
    // neither flag means anything about the winding alone.
    bool m_MirrorTransform = false;
    bool m_UserBackface = false;
    int m_NormalizationMode = 0;
    int m_Viewport[4] = {0, 0, 0, 0};
    // Kept apart from the enabled flag, so the rectangle has a value even while scissoring is off.
    int m_Scissor[4] = {0, 0, 0, 0};
    bool m_ScissorEnabled = false;
    float m_Color[4] = {1, 1, 1, 1};
    // Fixed size, so a valid unit index runs from 0 to kMaxSupportedTextureUnits - 1.
    TextureUnit m_Units[kMaxSupportedTextureUnits];
    // Borrowed pointers, null while no program is set; the device does not free them through these
    // members.
    ProgramVariant* m_VertexProgram = nullptr;
    ProgramVariant* m_FragmentProgram = nullptr;
    // Members are destroyed in reverse order, so m_Calls is gone before this buffer if it still
    // exists by then. The buffer must not record anything from a destructor.
    std::unique_ptr<RecordingDynamicVBO> m_DynamicVBO;
    // Room for a single colour surface, although SetRenderTargets accepts several; the getter can
    // report no more than this one.
    RenderSurfaceHandle m_ActiveColor = nullptr;
    RenderSurfaceHandle m_ActiveDepth = nullptr;
    int m_ImmediatePrimitive = kPrimitiveTriangles;
    // Belongs to the immediate-mode batch between ImmediateBegin and ImmediateEnd, as does the
    // primitive type above.
    int m_ImmediateVertexCount = 0;
    std::vector<std::string> m_Calls;
    std::string m_FailingProgramMarker;
    int m_CreatedPrograms = 0;
};
