/*
 * Implements the device-independent half of the graphics device: property resolution, skinning,
 * static and dynamic batching, frame statistics, the VBO list and the life of the current device.
 * Whatever reaches the graphics API goes through virtual calls on the derived device or through a
 * VBO. Both kinds of batch follow begin, append, end: begin resets the counters, each append
 * checks space before it writes, and end sets the world matrix, draws and adds to the statistics.
 * Skinning records, the static batch index buffer, the texture ID counter and the installed hooks
 * are process-wide, not per device. No lock guards them; only the texture ID counter is atomic.
 */
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/BatchGeometry.h"
#include "External/hueframe/Library/FloatOrProperty.h"
#include "External/hueframe/Library/ShaderChannels.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>

GfxDevice* gGfxDevice = nullptr;

namespace
{
// These hooks stay null until other code installs them, and each null is handled: without a create
// routine InitializeGfxDevice returns false, without a deform routine SkinMesh returns false, and
// the release and unload steps are simply skipped.
CreateGLSurfaceAndDeviceFunc s_CreateDeviceFunc = nullptr;
DeformSkinnedMeshFunc s_DeformSkinnedMesh = nullptr;
ReleaseSkinScratchFunc s_ReleaseSkinScratch = nullptr;
UnloadGpuResourcesFunc s_UnloadGpuResources = nullptr;

// Skinning records of the batch in progress.
struct SkinningState
{
    dynamic_array<SkinMeshInfo> records{kMemSkinning};
    bool insideBatch = false;
};

SkinningState& GetSkinningState()
{
    // A local static is constructed at the first call instead of at program load, so its labelled
    // array is not built during static initialisation.
    static SkinningState state;
    return state;
}

std::atomic<uint32_t> s_TextureIDCounter{0};

// The process-wide batch index buffer, allocated on first use.
uint16_t* s_BatchIndices = nullptr;

uint16_t* GetBatchIndexBuffer()
{
    // The buffer has a fixed size of 49152 * 2 = 98304 bytes and never grows, which is why
    // StaticBatchMesh must check the capacity before it appends. The test and the assignment are
    // not synchronised, so static batching belongs on one thread.
    if (!s_BatchIndices)
        s_BatchIndices =
            static_cast<uint16_t*>(AllocateLabelled(kStaticBatchIndexCapacity * sizeof(uint16_t),
                                                    kMemBatchedGeometry, "Runtime/GfxDevice/GfxDevice", 367));
    return s_BatchIndices;
}

double GetSecondsNow()
{
    return double(GetGfxHostTicks()) * 1e-9;
}

// A strip of n indices makes n - 2 triangles and a list makes n / 3, so 12 indices count as 10 or
// 4. In a joined strip the bridge and padding indices are counted too, so the result includes
// their degenerate triangles.
int PrimitiveCount(int topology, uint32_t indexCount)
{
    if (topology == kPrimitiveTriangleStrip)
        return indexCount >= 2 ? int(indexCount - 2) : 0;
    return int(indexCount / 3);
}

// Indices a strip of count indices adds to a buffer that holds existing ones: the two-index bridge, the
// indices, and one more when the count is odd.
uint32_t StripIndicesNeeded(uint32_t existing, uint32_t count)
{
    // An empty mesh needs no bridge or padding. Otherwise the total stays even: 5 indices in an
    // empty buffer take 0 + 5 + 1 = 6, and 5 more take 2 + 5 + 1 = 8, giving 14. Each mesh
    // therefore starts at an even position, which keeps its winding, as strips flip orientation
    // with every triangle.
    if (count == 0)
        return 0;
    return (existing ? 2 : 0) + count + (count & 1);
}

} // namespace

int64_t GetGfxHostTicks()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SetSkinningFunctions(DeformSkinnedMeshFunc deform, ReleaseSkinScratchFunc release)
{
    s_DeformSkinnedMesh = deform;
    s_ReleaseSkinScratch = release;
}

GfxDevice::GfxDevice()
{
    // The table pointers have no initialiser in the class, so they must be set here. Pointing them
    // at the device's own default array matches what SetCurrentBuiltinMatrixParams does for null,
    // so readers never meet a null table.
    for (const BuiltinMatrixParamIndex*& table : m_BuiltinMatrixParams)
        table = m_DefaultBuiltinMatrixParams;
}

GfxDevice::~GfxDevice()
{
    m_VBOList.Clear();
}

void GfxDevice::SetBlendStateWithProperties(const DeviceBlendState* state, const FloatOrProperty& alphaRef,
                                            const PropertySheet* properties)
{
    SetBlendState(state, alphaRef.Resolve(properties));
}

void GfxDevice::SetWorldMatrixAndType(const float matrix[16], int transformType)
{
    SetWorldMatrix(matrix);
    // Two facts are packed in transformType: the scale bits are passed on as the normalization
    // mode, and bit 3 (value 8) becomes the backface flag.
    SetNormalizationBackface(transformType & (kUniformScaleTransform | kNonUniformScaleTransform),
                             ((transformType >> 3) & 1) != 0);
}

void GfxDevice::SetInverseScale(float invScale)
{
    m_BuiltinParamValues.SetVectorParam(kShaderVecScale, Vector4f(0.0f, 0.0f, 0.0f, invScale));
}

void GfxDevice::SetMaterialWithProperties(const VectorOrProperty& ambient, const VectorOrProperty& diffuse,
                                          const VectorOrProperty& specular, const VectorOrProperty& emission,
                                          const FloatOrProperty& shininess, const PropertySheet* properties)
{
    const Vector4f a = ambient.Resolve(properties);
    const Vector4f d = diffuse.Resolve(properties);
    const Vector4f s = specular.Resolve(properties);
    const Vector4f e = emission.Resolve(properties);
    SetMaterial(a.GetPtr(), d.GetPtr(), s.GetPtr(), e.GetPtr(), shininess.Resolve(properties));
}

void GfxDevice::SetColorWithProperties(const VectorOrProperty& color, const PropertySheet* properties)
{
    const Vector4f c = color.Resolve(properties);
    SetColor(c.GetPtr());
}

void GfxDevice::EnableFogWithProperties(int fogMode, const FloatOrProperty& fogStart,
                                        const FloatOrProperty& fogEnd, const FloatOrProperty& fogDensity,
                                        const VectorOrProperty& fogColor, const PropertySheet* properties)
{
    // The values are gathered in a local struct; m_FogParams is not written here, so keeping it
    // current is up to the device's EnableFog.
    GfxFogParams fog;
    fog.mode = fogMode;
    const Vector4f color = fogColor.Resolve(properties);
    for (int i = 0; i < 4; ++i)
        fog.color[i] = color[i];
    fog.start = fogStart.Resolve(properties);
    fog.end = fogEnd.Resolve(properties);
    fog.density = fogDensity.Resolve(properties);
    EnableFog(fog);
}

// Skinning -----------------------------------------------------------------------------------------------

void GfxDevice::BeginSkinning(int maxSkinCount)
{
    SkinningState& state = GetSkinningState();
    // Reserving up front spares the record array from growing during the batch. The count is only
    // a hint: zero or a negative value reserves nothing, and SkinMesh may add more records than
    // announced.
    if (maxSkinCount > 0 && state.records.capacity() < size_t(maxSkinCount))
        state.records.reserve(size_t(maxSkinCount));
    state.insideBatch = true;
}

// Copies the record, points its output at the mapped target, runs the deform routine, then unmaps
// and releases the scratch data. With a null target the caller's own outVertices and outStride are
// used. True means a deform routine was installed and called.
bool GfxDevice::SkinMesh(const SkinMeshInfo& skin, VBO* target)
{
    SkinMeshInfo record = skin;
    record.target = target;
    if (target)
    {
        VertexBufferData mapped;
        if (!target->MapVertexStream(mapped))
        {
            // The release step runs on this path too, so the owner's scratch data is given back
            // even though no record was stored.
            if (s_ReleaseSkinScratch)
                s_ReleaseSkinScratch(record);
            return false;
        }
        // The first non-null channel, in channel order, is taken as the start of the output
        // vertex. This relies on that channel lying at the beginning of an interleaved stream.
        void* start = nullptr;
        for (void* channel : mapped.channels)
        {
            if (channel)
            {
                start = channel;
                break;
            }
        }
        record.outVertices = start;
        record.outStride = mapped.stride ? mapped.stride : target->GetVertexStride();
    }
    SkinningState& state = GetSkinningState();
    state.records.push_back(record);
    // This reference points into the array and is valid only until the next push_back may move the
    // storage, so it must not outlive the call.
    SkinMeshInfo& stored = state.records.back();
    const bool skinned = s_DeformSkinnedMesh != nullptr;
    if (skinned)
        s_DeformSkinnedMesh(stored);
    // Unmapping has to follow the deform call, which writes through the mapped pointer in
    // outVertices.
    if (target)
        target->UnmapVertexStream();
    if (s_ReleaseSkinScratch)
        s_ReleaseSkinScratch(stored);
    return skinned;
}

void GfxDevice::EndSkinning()
{
    SkinningState& state = GetSkinningState();
    state.records.clear();
    state.insideBatch = false;
}

bool GfxDevice::IsInsideSkinning() const
{
    return GetSkinningState().insideBatch;
}

// Static batching ----------------------------------------------------------------------------------------

void GfxDevice::BeginStaticBatching(const ChannelAssigns& channels, int topology)
{
    // The buffer is fetched before the clock is read, so a first-use allocation does not count
    // towards the batch's time.
    GetBatchIndexBuffer();
    m_StaticBatch.startTicks = GetGfxHostTicks();
    m_StaticBatch.channels = channels;
    m_StaticBatch.topology = topology;
    m_StaticBatch.indexCount = 0;
    m_StaticBatch.vertexCount = 0;
    m_StaticBatch.meshCount = 0;
    // Starting the minimum at the largest value and the maximum at 0 lets the first mesh set both.
    m_StaticBatch.minVertex = 0xFFFFFFFFu;
    m_StaticBatch.maxVertex = 0;
    m_StaticBatch.active = true;
}

bool GfxDevice::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices,
                                uint32_t indexCount)
{
    if (!m_StaticBatch.active)
    {
        ErrorString("StaticBatchMesh called outside a static batch");
        return false;
    }
    const bool strip = m_StaticBatch.topology == kPrimitiveTriangleStrip;
    const uint32_t needed = strip ? StripIndicesNeeded(m_StaticBatch.indexCount, indexCount) : indexCount;
    // The sum is made in 64 bits so it cannot wrap. With 49000 indices held, a list mesh of 300
    // gives 49300 > 49152 and is refused. All checks come before any counter changes, so a refused
    // mesh leaves the batch as it was and ready to be ended.
    if (uint64_t(m_StaticBatch.indexCount) + needed > uint64_t(kStaticBatchIndexCapacity))
    {
        ErrorString(FormatString("Static batch index buffer full: %u indices do not fit beside %u of %d",
                                 needed, m_StaticBatch.indexCount, int(kStaticBatchIndexCapacity)));
        return false;
    }
    if (indexCount && !indices)
        return false;

    // Meshes may come from scattered ranges of the VBO, so the vertex sum and the range differ.
    // Ranges 100 to 123 and 40 to 49 give vertexCount 34, minVertex 40 and maxVertex 124, one past
    // the last vertex.
    m_StaticBatch.vertexCount += vertexCount;
    m_StaticBatch.minVertex = std::min(m_StaticBatch.minVertex, firstVertex);
    m_StaticBatch.maxVertex = std::max(m_StaticBatch.maxVertex, firstVertex + vertexCount);
    // The append routine returns the new total, so it is assigned, unlike the dynamic version,
    // whose result is added.
    m_StaticBatch.indexCount =
        AppendStaticBatchIndices(GetBatchIndexBuffer(), m_StaticBatch.indexCount, indices, indexCount, strip);
    ++m_StaticBatch.meshCount;
    return true;
}

void GfxDevice::EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, int transformType)
{
    if (!m_StaticBatch.active)
        return;
    m_StaticBatch.active = false;
    // The matrix is applied even when the batch turns out to be empty, so the device's world
    // matrix is the same after this call either way.
    SetWorldMatrixAndType(matrix.GetPtr(), transformType);
    if (m_StaticBatch.indexCount == 0)
        return;
    const bool strip = m_StaticBatch.topology == kPrimitiveTriangleStrip;
    vbo.DrawCustomIndexed(m_StaticBatch.channels, GetBatchIndexBuffer(), m_StaticBatch.indexCount, strip,
                          m_StaticBatch.minVertex, m_StaticBatch.maxVertex, m_StaticBatch.vertexCount, 0);
    m_Stats.AddBatch(PrimitiveCount(m_StaticBatch.topology, m_StaticBatch.indexCount),
                     int(m_StaticBatch.vertexCount), int(m_StaticBatch.meshCount),
                     GetGfxHostTicks() - m_StaticBatch.startTicks);
}

const uint16_t* GfxDevice::GetStaticBatchIndices() const
{
    // Null until the first static batch, and again after DestroyGfxDevice. Only the first
    // GetStaticBatchIndexCount entries belong to the current batch.
    return s_BatchIndices;
}

// Dynamic batching ---------------------------------------------------------------------------------------

bool GfxDevice::BeginDynamicBatching(const ChannelAssigns& channels, uint32_t channelMask,
                                     uint32_t maxVertices, uint32_t maxIndices, int topology)
{
    DynamicBatchState& batch = m_DynamicBatch;
    // Cleared first, so that a failed GetChunk leaves no active batch: DynamicBatchMesh then logs
    // an error and EndDynamicBatching does nothing.
    batch.active = false;
    batch.startTicks = GetGfxHostTicks();
    batch.channels = channels;
    // Bits beyond the known channels are dropped, so the stride and the chunk are derived from the
    // same mask that DynamicBatchMesh tests.
    batch.channelMask = channelMask & ((1u << kShaderChannelCount) - 1);
    batch.stride = uint32_t(GetVertexChannelsStride(batch.channelMask));
    batch.topology = topology;
    batch.maxVertices = maxVertices;
    batch.maxIndices = maxIndices;
    batch.vertexCount = batch.indexCount = batch.meshCount = 0;
    void* vertices = nullptr;
    void* indices = nullptr;
    const int mode = topology == kPrimitiveTriangleStrip ? kDrawIndexedTriangleStrip : kDrawIndexedTriangles;
    if (!GetDynamicVBO().GetChunk(batch.channelMask, maxVertices, maxIndices, mode, &vertices, &indices))
    {
        batch.outVertices = nullptr;
        batch.outIndices = nullptr;
        return false;
    }
    batch.outVertices = static_cast<uint8_t*>(vertices);
    batch.outIndices = static_cast<uint16_t*>(indices);
    batch.active = true;
    return true;
}

void GfxDevice::DynamicBatchMesh(const Matrix4x4f& matrix, const VertexBufferData& vertices,
                                 uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices,
                                 uint32_t firstIndex, uint32_t indexCount)
{
    DynamicBatchState& batch = m_DynamicBatch;
    if (!batch.active)
    {
        ErrorString("DynamicBatchMesh called without a dynamic batch");
        return;
    }
    const bool strip = batch.topology == kPrimitiveTriangleStrip;
    const uint32_t neededIndices = strip ? StripIndicesNeeded(batch.indexCount, indexCount) : indexCount;
    // Both limits are those requested in BeginDynamicBatching. With maxVertices 300 and 290 held,
    // a mesh of 12 is refused, as 302 > 300.
    if (uint64_t(batch.vertexCount) + vertexCount > batch.maxVertices ||
        uint64_t(batch.indexCount) + neededIndices > batch.maxIndices || (indexCount && !indices))
    {
        ErrorString(FormatString("Dynamic batch chunk full: mesh of %u vertices and %u indices refused",
                                 vertexCount, indexCount));
        return;
    }

    // The batch's layout is the channels of its mask: a mesh must have each of them.
    VertexBufferData streams = vertices;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        // Channels outside the mask are nulled in the local copy, so the streams handed to the
        // transform match the batch stride and the caller's struct stays untouched. A missing
        // channel is refused here, before any index is written, so the counts still agree.
        if (!(batch.channelMask & (1u << channel)))
            streams.channels[channel] = nullptr;
        else if (!streams.channels[channel])
        {
            ErrorString(FormatString("Dynamic batch mesh lacks vertex channel %d of the batch", channel));
            return;
        }
    }
    // The index offset is passed in bytes: firstIndex 6 becomes 12. This call needs vertexCount as
    // it was before this mesh, because that is where the mesh's vertices will start in the chunk;
    // so the counter is raised only after both writes.
    batch.indexCount += AppendDynamicBatchIndices(batch.outIndices + batch.indexCount, indices,
                                                  firstIndex * uint32_t(sizeof(uint16_t)), indexCount, firstVertex,
                                                  batch.vertexCount, strip, batch.indexCount > 0);
    // With 24 vertices held and a stride of 32, writing starts at byte 768.
    TransformVerticesForBatch(batch.outVertices + size_t(batch.vertexCount) * batch.stride, matrix, streams,
                              int(firstVertex), int(vertexCount));
    batch.vertexCount += vertexCount;
    ++batch.meshCount;
}

void GfxDevice::EndDynamicBatching(int transformType)
{
    DynamicBatchState& batch = m_DynamicBatch;
    if (!batch.active)
        return;
    batch.active = false;
    DynamicVBO& vbo = GetDynamicVBO();
    // The chunk was requested at its maximum size, so the counts really used are reported before
    // the draw. An empty batch takes this path too, since its chunk must still be released.
    vbo.ReleaseChunk(batch.vertexCount, batch.indexCount);
    // The vertices were already transformed by each mesh's matrix as they were appended, so a
    // world matrix other than the identity would transform them twice.
    SetWorldMatrixAndType(Matrix4x4f::identity.GetPtr(), transformType);
    const int primitives = PrimitiveCount(batch.topology, batch.indexCount);
    vbo.DrawChunk(batch.channels, primitives);
    m_Stats.AddBatch(primitives, int(batch.vertexCount), int(batch.meshCount),
                     GetGfxHostTicks() - batch.startTicks);
}

// Render targets, textures, statistics -------------------------------------------------------------------

bool GfxDevice::SetRenderTargetsWithFlags(int count, RenderSurfaceHandle* colorSurfaces,
                                          RenderSurfaceHandle depthSurface, int cubeFace, uint32_t)
{
    return SetRenderTargets(count, colorSurfaces, depthSurface, cubeFace);
}

bool GfxDevice::IsRenderTargetSupported(int width, int height, int, int) const
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Only the size is compared; the formats are ignored. With a limit of 4096, 4096 x 4096 passes
    // and 4097 x 16 does not.
    return caps.maxRenderTextureSize >= width && caps.maxRenderTextureSize >= height;
}

TextureID GfxDevice::CreateTextureID()
{
    // fetch_add returns the old value, so adding 1 makes the first ID 1 and keeps 0 from being
    // handed out before the 32-bit counter wraps.
    return s_TextureIDCounter.fetch_add(1, std::memory_order_seq_cst) + 1;
}

void GfxDevice::ResetFrameStats()
{
    m_Stats.ResetFrame();
}

void GfxDevice::BeginFrameStats()
{
    m_Stats.timingActive = true;
    m_Stats.frameStartTime = GetSecondsNow();
}

void GfxDevice::EndFrameStats()
{
    m_Stats.timingActive = false;
    // The subtraction is done in double and only the short difference becomes a float, which keeps
    // its precision however large the clock value is. The result is added, so several begin and
    // end pairs sum up.
    m_Stats.frameTime += float(GetSecondsNow() - m_Stats.frameStartTime);
}

void GfxDevice::SaveStats()
{
    // There is a single save slot: a second save replaces the first. Restoring copies the whole
    // struct back, including the timing flag and the frame start time.
    m_SavedStats = m_Stats;
}

void GfxDevice::RestoreStats()
{
    m_Stats = m_SavedStats;
}

void GfxDevice::AddVBOToList(VBO* vbo)
{
    if (vbo)
        m_VBOList.PushBack(vbo->GetDeviceListNode());
}

void GfxDevice::RemoveVBOFromList(VBO* vbo)
{
    if (vbo)
        vbo->GetDeviceListNode().RemoveFromList();
}

void GfxDevice::RecreateAllVBOs()
{
    for (ListNode<VBO>& node : m_VBOList)
        node.GetData()->Recreate();
    // The dynamic buffer is reached through its own accessor, so it is recreated separately from
    // the list.
    GetDynamicVBO().Recreate();
}

void GfxDevice::ReleaseAllGpuResourcesBase()
{
    RecreateAllVBOs();
    if (s_UnloadGpuResources)
        s_UnloadGpuResources(kUnloadAll);
}

void SetUnloadGpuResourcesFunc(UnloadGpuResourcesFunc func)
{
    s_UnloadGpuResources = func;
}

// The current device -------------------------------------------------------------------------------------

void SetGfxDevice(GfxDevice* device)
{
    gGfxDevice = device;
}

void SetCreateGLSurfaceAndDeviceFunc(CreateGLSurfaceAndDeviceFunc func)
{
    s_CreateDeviceFunc = func;
}

bool InitializeGfxDevice(int playerColorSpace)
{
    GfxDevice* device = s_CreateDeviceFunc ? s_CreateDeviceFunc() : nullptr;
    SetGfxDevice(device);
    // The capabilities are read after the create routine has run, so values it fills in are seen.
    // The colour space is set even when no device was created.
    SetActiveColorSpace(GetGraphicsCaps().hasSRGBReadWrite ? playerColorSpace : kGammaColorSpace);
    if (!device)
        PrintConsole("   gfx device intialization failed\n");
    return device != nullptr;
}

void DestroyGfxDevice()
{
    delete gGfxDevice;
    gGfxDevice = nullptr;
    if (s_BatchIndices)
        FreeLabelled(s_BatchIndices, kMemBatchedGeometry);
    // Resetting the pointer lets the next static batch allocate afresh, so a device can be created
    // again after this. Calling it without a device is harmless, as deleting null does nothing.
    s_BatchIndices = nullptr;
}

namespace
{
// The flag is process-wide and not tied to a device, so DestroyGfxDevice leaves it as it is.
bool gCombinerCachingActive = false;
}

void SetCombinerCachingActive(bool on)
{
    gCombinerCachingActive = on;
}

bool IsCombinerCachingActive()
{
    return gCombinerCachingActive;
}
