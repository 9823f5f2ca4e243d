/*
 * Draws meshes and short-lived geometry through ES 1.1 client vertex arrays. GLESVBO keeps an
 * interleaved CPU copy of a mesh and, unless its stream mode is 1, uploads it to a buffer object.
 * DynamicGLESVBO lends its own memory in GetChunk, takes the written counts in ReleaseChunk and
 * draws from that memory in DrawChunk. Both describe their channels as offsets for
 * BindChannelsGLES, then call PrepareDrawCall and issue the draw. They share gEnabledArrays, a
 * mirror of the arrays enabled in GL that saves redundant calls and holds only while other code
 * leaves those arrays alone or calls ResetVertexArraysGLES.
 */
#include "Runtime/GfxDevice/opengles/GLESVBO.h"
#include "External/hueframe/Library/ChannelAssigns.h"
#include "Platform/GLES/GlesApi1.h"
#include "Runtime/GfxDevice/DrawGLESCommon.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

int InterleaveVertexData(const VertexBufferData& data, uint8_t* out);

namespace
{
enum
{
    kArrayVertex = 1 << 0,
    kArrayNormal = 1 << 1,
    kArrayColor = 1 << 2,
    // A bit position, unlike the masks above: unit 2 uses bit 3 + 2 = 5.
    kArrayTexCoord0 = 3,
    // Counted in quads: 16380 x 4 = 65520 vertices, which 16-bit indices can still address.
    kQuadCapacity = 16380,
};

uint32_t gEnabledArrays = 0;

// The cast is unchecked, so the real device has to be a GfxDeviceGLES whenever this is called.
GfxDeviceGLES& Device()
{
    return static_cast<GfxDeviceGLES&>(GetRealGfxDevice());
}

struct ChannelFormat
{
    int components;
    GLenum type;
};
const ChannelFormat kChannelFormats[kShaderChannelCount] = {
    {3, GL_FLOAT}, {3, GL_FLOAT}, {4, GL_UNSIGNED_BYTE}, {2, GL_FLOAT}, {2, GL_FLOAT}, {4, GL_FLOAT}};

// posix_memalign wants a multiple of the pointer size, so an alignment of 4 becomes 8 on a 64-bit
// build. The size is raised to at least the alignment, so an empty mesh still gets a non-null
// block. The caller releases it with free(); failure gives null.
uint8_t* AllocateAligned(size_t size, size_t alignment)
{
    void* p = nullptr;
    alignment = std::max(alignment, sizeof(void*));
    if (posix_memalign(&p, alignment, std::max<size_t>(size, alignment)) != 0)
        return nullptr;
    return static_cast<uint8_t*>(p);
}

// Calls GL only when the wanted state differs from the bit, and changes the two together so the
// mask stays true. For texture coordinates the caller must already have selected the unit.
void SetArray(uint32_t& enabled, uint32_t bit, GLenum state, bool on)
{
    const Gles1Api& gl = GLES1();
    if (on && !(enabled & bit))
    {
        gl.EnableClientState(state);
        enabled |= bit;
    }
    else if (!on && (enabled & bit))
    {
        gl.DisableClientState(state);
        enabled &= ~bit;
    }
}

void SetTexCoordArray(uint32_t& enabled, int unit, bool on, int components, GLenum type, int stride,
                      uintptr_t pointer)
{
    const Gles1Api& gl = GLES1();
    const uint32_t bit = 1u << (kArrayTexCoord0 + unit);
    // A unit that is off and stays off returns before the unit is selected, so unused units cost
    // no GL calls.
    if (!on && !(enabled & bit))
        return;
    gl.ClientActiveTexture(GL_TEXTURE0 + unit);
    if (on)
        gl.TexCoordPointer(components, type, stride, reinterpret_cast<const void*>(pointer));
    SetArray(enabled, bit, GL_TEXTURE_COORD_ARRAY, on);
}

} // namespace

uint32_t GetEnabledVertexArraysGLES()
{
    return gEnabledArrays;
}

// Disables the arrays without consulting the mask, so it also works when GL and the mask have
// drifted apart. Array object 0 is bound first because the enables belong to whichever vertex
// array object is bound.
void ResetVertexArraysGLES()
{
    const Gles1Api& gl = GLES1();
    if (GetGraphicsCaps().hasVertexArrayObject && gl.BindVertexArrayOES)
        gl.BindVertexArrayOES(0);
    gl.DisableClientState(GL_VERTEX_ARRAY);
    gl.DisableClientState(GL_NORMAL_ARRAY);
    gl.DisableClientState(GL_COLOR_ARRAY);
    const int units = std::clamp(GetGraphicsCaps().maxTexUnits, 1, 8);
    for (int u = 0; u < units; ++u)
    {
        gl.ClientActiveTexture(GL_TEXTURE0 + u);
        gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    gl.ClientActiveTexture(GL_TEXTURE0);
    gEnabledArrays = 0;
}

// GL resolves each pointer against the GL_ARRAY_BUFFER bound at the time of the call, so the
// caller binds its buffer first, or 0 when the offsets are real addresses. Inputs without a source
// get their array disabled, so nothing stale from the previous draw is read.
void BindChannelsGLES(const ChannelAssigns& channels, const ChannelInfoGLES& info, int stride,
                      uint32_t channelsToSkip)
{
    const Gles1Api& gl = GLES1();
    const uint32_t inputs = GetBoundInputsGLES(channels, channelsToSkip);
    // Gives the channel feeding an input, or -1 when the input is unbound, skipped or mapped to a
    // channel out of range.
    auto source = [&](int input)
    {
        const int s = channels.GetSourceForTarget(input);
        return (inputs & (1u << input)) && s >= 0 && s < kShaderChannelCount ? s : -1;
    };
    uint32_t enabled = gEnabledArrays;
    const int position = source(kVertexCompVertex);
    if (position >= 0)
        gl.VertexPointer(3, GL_FLOAT, stride, reinterpret_cast<const void*>(info.offset[position]));
    SetArray(enabled, kArrayVertex, GL_VERTEX_ARRAY, position >= 0);
    const int color = source(kVertexCompColor);
    if (color >= 0)
        gl.ColorPointer(4, GL_UNSIGNED_BYTE, stride, reinterpret_cast<const void*>(info.offset[color]));
    SetArray(enabled, kArrayColor, GL_COLOR_ARRAY, color >= 0);
    const int normal = source(kVertexCompNormal);
    if (normal >= 0)
        gl.NormalPointer(GL_FLOAT, stride, reinterpret_cast<const void*>(info.offset[normal]));
    SetArray(enabled, kArrayNormal, GL_NORMAL_ARRAY, normal >= 0);

    GfxDevice& device = GetRealGfxDevice();
    const uint32_t read = channels.GetSourceMap();
    // Units whose texture generation needs the position or normal are fed that channel as
    // three-component coordinates in place of their mapped source. Position wins if a unit asks
    // for both.
    const bool positions = device.IsPositionRequiredForAnyTexGen() && (read & (1u << kShaderChannelVertex));
    const bool normals = device.IsNormalRequiredForAnyTexGen() && (read & (1u << kShaderChannelNormal));
    // Covers at least two units and at most eight: a cap of 1 gives 2, 4 gives 4 and 16 gives 8.
    const int units = GetGraphicsCaps().maxTexUnits > 2 ? std::min(GetGraphicsCaps().maxTexUnits, 8) : 2;
    for (int unit = 0; unit < units; ++unit)
    {
        if (positions && device.IsPositionRequiredForTexGen(unit))
            SetTexCoordArray(enabled, unit, true, 3, GL_FLOAT, stride, info.offset[kShaderChannelVertex]);
        else if (normals && device.IsNormalRequiredForTexGen(unit))
            SetTexCoordArray(enabled, unit, true, 3, GL_FLOAT, stride, info.offset[kShaderChannelNormal]);
        else
        {
            // Texture unit inputs start at 5, so unit 1 reads input 6. Without a source, format 0
            // only keeps the table index valid; no pointer is set from it.
            const int s = source(5 + unit);
            const ChannelFormat& f = kChannelFormats[s >= 0 ? s : 0];
            SetTexCoordArray(enabled, unit, s >= 0, f.components, f.type, stride,
                             s >= 0 ? info.offset[s] : 0);
        }
    }
    gl.ClientActiveTexture(GL_TEXTURE0);
    gEnabledArrays = enabled;
}

// GLESVBO
// ----------------------------------------------------------------------------------------------------

GLESVBO::GLESVBO() = default;

GLESVBO::~GLESVBO()
{
    ReleaseGLObjects();
}

// Offsets count from 0 inside a buffer object but are addresses into m_Copy without one, so this
// must run again whenever m_Buffer, m_Copy or the present channels change. Present channels are
// packed in channel order: if the first two take 12 bytes each, the third starts at 24.
void GLESVBO::SetChannelPointers()
{
    const uintptr_t base = m_Buffer ? 0 : reinterpret_cast<uintptr_t>(m_Copy);
    uintptr_t offset = 0;
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        m_Channels.offset[c] = m_Channels.present[c] ? base + offset : 0;
        if (m_Channels.present[c])
            offset += uintptr_t(GetVertexChannelSize(c));
    }
}

void GLESVBO::UpdateVertexData(const VertexBufferData& buffer)
{
    const Gles1Api& gl = GLES1();
    // With no output this call is used for the stride alone, which sizes the copy that the second
    // call fills.
    m_VertexStride = InterleaveVertexData(buffer, nullptr);
    const int size = m_VertexStride * std::max(buffer.vertexCount, 0);
    // The block is reused while the byte size stays the same; the null test covers the first
    // update and one after ReleaseGLObjects.
    if (size != m_VertexBytes || !m_Copy)
    {
        free(m_Copy);
        m_Copy = AllocateAligned(size_t(size), 32);
        m_VertexBytes = size;
    }
    InterleaveVertexData(buffer, m_Copy);
    for (int c = 0; c < kShaderChannelCount; ++c)
        m_Channels.present[c] = buffer.channels[c] != nullptr;
    // Stream mode 1 draws straight from m_Copy, so a buffer left from another mode is deleted; its
    // zero handle then makes SetChannelPointers use addresses.
    if (m_StreamMode == 1)
    {
        if (m_Buffer)
            gl.DeleteBuffers(1, &m_Buffer);
        m_Buffer = 0;
    }
    else
    {
        if (!m_Buffer)
            gl.GenBuffers(1, &m_Buffer);
        gl.BindBuffer(GL_ARRAY_BUFFER, m_Buffer);
        gl.BufferData(GL_ARRAY_BUFFER, m_VertexBytes, m_Copy, GL_STATIC_DRAW);
        gl.BindBuffer(GL_ARRAY_BUFFER, 0);
        Device().GetFrameStats().AddBufferUpload(m_VertexBytes);
    }
    SetChannelPointers();
}

// Keeps the caller's pointer, not a copy, so the indices must stay alive and in place for as long
// as DrawVBO may use them.
void GLESVBO::UpdateIndexData(const IndexBufferData& buffer)
{
    m_Indices = static_cast<const uint16_t*>(buffer.indices);
    m_IndexCount = buffer.count;
}

void GLESVBO::Draw(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount, bool strip,
                   uint32_t vertexCount, uint32_t channelsToSkip)
{
    const Gles1Api& gl = GLES1();
    GfxDeviceGLES& device = Device();
    gl.BindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    // With no element buffer bound, GL takes the indices argument as an address rather than a
    // buffer offset.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    BindChannelsGLES(channels, m_Channels, m_VertexStride, channelsToSkip);
    device.PrepareDrawCall();
    const int64_t start = GetGfxHostTicks();
    gl.DrawElements(strip ? GL_TRIANGLE_STRIP : GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_SHORT,
                    indices);
    // A strip of n indices makes n - 2 triangles and a list n / 3, so 12 indices count as 10 or 4.
    device.GetFrameStats().AddDrawCall(strip ? int(indexCount) - 2 : int(indexCount / 3), int(vertexCount),
                                       GetGfxHostTicks() - start);
    // Left bound, the buffer would turn later client memory pointers into offsets within it.
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
}

void GLESVBO::DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount,
                      bool strip, uint32_t, uint32_t vertexCount, uint32_t channelsToSkip)
{
    if (!m_Indices || IsVertexBufferLost() || !m_Copy)
        return;
    // The start is in bytes and an index takes two, so byte 12 is index 6, and drawing 30 from
    // there needs at least 36 indices.
    if (firstIndexByte / 2 + indexCount > uint32_t(std::max(m_IndexCount, 0)))
    {
        ErrorString(FormatString("Index range %u..%u is outside the mesh's %d indices", firstIndexByte / 2,
                                 firstIndexByte / 2 + indexCount, m_IndexCount));
        return;
    }
    Draw(channels, m_Indices + firstIndexByte / 2, indexCount, strip, vertexCount, channelsToSkip);
}

// The indices need not outlive the call, because DrawElements reads client memory before it
// returns.
void GLESVBO::DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                                bool strip, uint32_t, uint32_t, uint32_t vertexCount, uint32_t channelsToSkip)
{
    if (!indices || indexCount == 0 || IsVertexBufferLost() || !m_Copy)
        return;
    Draw(channels, indices, indexCount, strip, vertexCount, channelsToSkip);
}

// Rebuilds the buffer object from m_Copy, which is why the copy is kept after an upload. Stream
// mode 1 has no buffer to rebuild.
void GLESVBO::Recreate()
{
    if (m_StreamMode == 1 || !m_Copy)
        return;
    const Gles1Api& gl = GLES1();
    gl.GenBuffers(1, &m_Buffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    gl.BufferData(GL_ARRAY_BUFFER, m_VertexBytes, m_Copy, GL_STATIC_DRAW);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    SetChannelPointers();
}

// Lends pointers into m_Copy, not GL memory, so with a buffer object the writes reach draws only
// after UnmapVertexStream. The pointers die when the copy is reallocated or released. The vertex
// count comes from the sizes: 1600 bytes at stride 32 are 50 vertices.
bool GLESVBO::MapVertexStream(VertexBufferData& outData)
{
    if (!m_Copy)
        return false;
    outData = VertexBufferData();
    size_t offset = 0;
    for (int c = 0; c < kShaderChannelCount; ++c)
        if (m_Channels.present[c])
        {
            outData.channels[c] = m_Copy + offset;
            offset += size_t(GetVertexChannelSize(c));
        }
    outData.stride = m_VertexStride;
    outData.vertexCount = m_VertexStride ? m_VertexBytes / m_VertexStride : 0;
    m_IsMapped = true;
    return true;
}

void GLESVBO::UnmapVertexStream()
{
    m_IsMapped = false;
    // Without a buffer object draws read m_Copy directly, so there is nothing to upload.
    if (m_Buffer)
    {
        const Gles1Api& gl = GLES1();
        gl.BindBuffer(GL_ARRAY_BUFFER, m_Buffer);
        gl.BufferData(GL_ARRAY_BUFFER, m_VertexBytes, m_Copy, GL_STATIC_DRAW);
        gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    }
}

// Stream mode 1 works without a buffer object, so a zero handle counts as lost only in the other
// modes.
bool GLESVBO::IsVertexBufferLost() const
{
    return m_Buffer == 0 && m_StreamMode != 1;
}

void GLESVBO::ReleaseGLObjects()
{
    // Without a device the handle is just dropped, with no GL call; the CPU copy is freed either
    // way.
    if (m_Buffer && GetGfxDevicePtr())
        GLES1().DeleteBuffers(1, &m_Buffer);
    m_Buffer = 0;
    free(m_Copy);
    m_Copy = nullptr;
    m_VertexBytes = 0;
}

// DynamicGLESVBO
// ----------------------------------------------------------------------------------------------------

DynamicGLESVBO::DynamicGLESVBO()
{
    // Both capacities are in bytes, so the index block starts with room for 4048 indices. GetChunk
    // grows them on demand.
    m_VertexCapacity = 32768;
    m_Vertices = AllocateAligned(m_VertexCapacity, 32);
    m_IndexCapacity = 8096;
    m_Indices = reinterpret_cast<uint16_t*>(AllocateAligned(m_IndexCapacity, 4));
}

DynamicGLESVBO::~DynamicGLESVBO()
{
    free(m_Vertices);
    free(m_Indices);
    delete[] m_QuadIndices;
}

// The lent pointers hold until the next GetChunk, which reuses or reallocates the same blocks
// without keeping their contents. The mode, channels and stride are stored for ReleaseChunk and
// DrawChunk.
bool DynamicGLESVBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                              void** outVertices, void** outIndices)
{
    if (!CanLendChunkGLES(maxVertices, renderMode, int(kQuadCapacity)))
        return false;
    m_LastRenderMode = renderMode;
    m_LastChunkChannels = channelMask;
    m_LastChunkStride = uint32_t(GetVertexChannelsStride(channelMask));
    m_MaxVertices = maxVertices;
    m_MaxIndices = 0;
    // A maximum of zero still reserves eight vertices. Sizes that are a multiple of 4 but not of 8
    // are padded: 3 vertices of 12 bytes make 36, raised to 40.
    uint32_t vertexBytes = (maxVertices ? maxVertices : 8) * m_LastChunkStride;
    if (vertexBytes % 8)
        vertexBytes += 4;
    if (vertexBytes > m_VertexCapacity)
    {
        free(m_Vertices);
        m_Vertices = AllocateAligned(vertexBytes, 32);
        // A failed allocation leaves a capacity of 0, so the next request tries again.
        m_VertexCapacity = m_Vertices ? vertexBytes : 0;
    }
    if (!m_Vertices)
        return false;
    *outVertices = m_Vertices;
    const bool indexed = renderMode == kDrawIndexedTriangles || renderMode == kDrawIndexedTriangleStrip;
    if (indexed && maxIndices)
    {
        const uint32_t indexBytes = maxIndices * 2;
        if (indexBytes > m_IndexCapacity)
        {
            free(m_Indices);
            m_Indices = reinterpret_cast<uint16_t*>(AllocateAligned(indexBytes, 4));
            m_IndexCapacity = m_Indices ? indexBytes : 0;
        }
        if (!m_Indices)
            return false;
        m_MaxIndices = maxIndices;
        if (outIndices)
            *outIndices = m_Indices;
    }
    else if (outIndices)
        *outIndices = nullptr;
    m_LendsChunk = true;
    return true;
}

void DynamicGLESVBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    // A release with no chunk out is ignored, so releasing twice keeps the first counts.
    if (!m_LendsChunk)
        return;
    m_LendsChunk = false;
    CheckReleasedChunkGLES(actualVertices, actualIndices, m_MaxVertices, m_MaxIndices);
    m_LastChunkVertices = actualVertices;
    m_LastChunkIndices = actualIndices;
    const bool indexed =
        m_LastRenderMode == kDrawIndexedTriangles || m_LastRenderMode == kDrawIndexedTriangleStrip;
    // An empty channel mask marks the chunk as having nothing to draw, and DrawChunk returns on
    // it.
    if (actualVertices == 0 || (indexed && actualIndices == 0))
        m_LastChunkChannels = 0;
}

// Leaves the chunk's data and counts untouched, so it can be drawn again until the next GetChunk.
void DynamicGLESVBO::DrawChunk(const ChannelAssigns& channels, int statisticsCount)
{
    if (m_LastChunkChannels == 0)
        return;
    // Built on the first quad draw and kept until destruction: 16380 quads x 6 make 98280 indices.
    if (m_LastRenderMode == kDrawQuads && !m_QuadIndices)
    {
        m_QuadIndices = new uint16_t[kQuadCapacity * 6];
        FillQuadIndicesGLES(m_QuadIndices, kQuadCapacity);
    }
    const Gles1Api& gl = GLES1();
    GfxDeviceGLES& device = Device();
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    ChannelInfoGLES info;
    // The same packing in channel order as a mesh uses, but always with real addresses, hence the
    // two unbound buffers above.
    uintptr_t offset = reinterpret_cast<uintptr_t>(m_Vertices);
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        info.present[c] = (m_LastChunkChannels & (1u << c)) != 0;
        info.offset[c] = info.present[c] ? offset : 0;
        if (info.present[c])
            offset += uintptr_t(GetVertexChannelSize(c));
    }
    // Channels the assigns read but the chunk lacks are skipped, so their arrays are turned off:
    // sources 1011 against chunk channels 0011 (binary) skip 1000.
    BindChannelsGLES(channels, info, int(m_LastChunkStride), channels.GetSourceMap() & ~m_LastChunkChannels);
    device.PrepareDrawCall();
    const int64_t start = GetGfxHostTicks();
    DrawChunkGLES(GLES1(), m_LastRenderMode, m_LastChunkVertices, m_LastChunkIndices, m_Indices,
                  m_QuadIndices);
    device.GetFrameStats().AddDrawCall(statisticsCount, int(m_LastChunkVertices), GetGfxHostTicks() - start);
}
