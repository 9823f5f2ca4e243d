/*
 * Feeds vertex and index data to OpenGL ES 2.0 and issues the indexed draws, for static or
 * streamed meshes and for geometry rebuilt on the fly. A mesh is packed into one interleaved
 * staging block, copied into one or three buffers, and drawn through attribute pointers that may
 * be recorded in vertex array objects. Dynamic geometry is lent out as a chunk to write into,
 * released with its real counts, then drawn; custom index lists borrow scratch memory from the
 * same pool. Both paths set attributes through one binding function, which trusts a shared mask of
 * enabled arrays, so code that toggles arrays elsewhere must keep that mask in step. After a
 * context loss the Recreate methods make new GL names without deleting the old ones.
 */
#include "Runtime/GfxDevice/opengles20/VBOGLES20.h"
#include "External/hueframe/Library/ChannelAssigns.h"
#include "Platform/GLES/GlesApi.h"
#include "Runtime/GfxDevice/DrawGLESCommon.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
// Bit i is set while attribute array i is enabled in the vertex array state now bound. GL is not
// asked, so a stale mask would leave arrays wrongly on or off.
uint32_t gEnabledArrays = 0;

// The cast is unchecked, so the real device must be the ES 2.0 one whenever this code runs.
GfxDeviceGLES20& Device()
{
    return static_cast<GfxDeviceGLES20&>(GetRealGfxDevice());
}

struct ChannelFormat
{
    int components;
    GLenum type;
    bool normalized;
};
// Indexed by source channel, not by attribute location. The byte channel is normalized, so a
// stored 255 reaches the shader as 1.0.
const ChannelFormat kChannelFormats[kShaderChannelCount] = {
    {3, GL_FLOAT, false}, {3, GL_FLOAT, false}, {4, GL_UNSIGNED_BYTE, true},
    {2, GL_FLOAT, false}, {2, GL_FLOAT, false}, {4, GL_FLOAT, false}};

// Inputs 1 (position), 2 (colour), 3 (normal) and 5..12 (texture coordinates) and their attributes.
const int kInputs[] = {kVertexCompVertex, kVertexCompColor, kVertexCompNormal, 5, 6, 7, 8, 9, 10, 11, 12};
// Closes the gap at input 4, which has no attribute: inputs 1 to 3 become locations 0 to 2, and
// inputs 5 to 12 become locations 3 to 10.
int AttributeOfInput(int input)
{
    return input <= kVertexCompNormal ? input - 1 : input - 2;
}

// Returns uninitialized memory aligned to 32 bytes and at least 32 bytes long, or null on failure.
// The caller owns it and releases it with free.
uint8_t* AllocateStaging(int size)
{
    void* p = nullptr;
    if (posix_memalign(&p, 32, size_t(std::max(size, 32))) != 0)
        return nullptr;
    return static_cast<uint8_t*>(p);
}

// Rounds up to the next multiple, leaving exact multiples alone: 2400 to a multiple of 1024 gives
// (2400 + 1023) / 1024 = 3, so 3072. The multiple must not be zero.
uint32_t RoundUp(uint32_t value, uint32_t multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

// Call it right after the GL draw, since the time recorded runs from start to this call.
void AddDraw(int primitives, int vertices, int64_t start)
{
    Device().GetFrameStats().AddDrawCall(primitives, vertices, GetGfxHostTicks() - start);
}
} // namespace

uint32_t GetEnabledVertexArraysGLES20()
{
    return gEnabledArrays;
}

// Only overwrites the record; no GL call is made, so the caller must already have put the arrays
// in that state.
void SetEnabledVertexArraysGLES20(uint32_t mask)
{
    gEnabledArrays = mask;
}

void ResetVertexArraysGLES20()
{
    const GlesApi& gl = GLES();
    // Enable flags belong to the bound vertex array object, so the default one must be bound first
    // or the loop would clear the arrays of a cached object instead.
    if (GetGraphicsCaps().hasVertexArrayObject && gl.BindVertexArrayOES)
        gl.BindVertexArrayOES(0);
    for (int i = 0; i < 16; ++i)
        gl.DisableVertexAttribArray(i);
    gEnabledArrays = 0;
}

// GL ties each pointer to the array buffer bound at the time of the call, so the vertex buffer
// must be bound first. With a buffer bound, info.offset holds byte offsets into it; with none
// bound, it holds real addresses.
void BindChannelsGLES20(const ChannelAssigns& channels, const ChannelInfoGLES& info, int stride,
                        uint32_t channelsToSkip)
{
    const GlesApi& gl = GLES();
    const uint32_t inputs = GetBoundInputsGLES(channels, channelsToSkip);
    // Works on a copy of the mask so that GL is called only for arrays whose state changes; the
    // result is stored back at the end.
    uint32_t enabled = gEnabledArrays;
    for (int input : kInputs)
    {
        const int location = AttributeOfInput(input);
        const uint32_t bit = 1u << location;
        const int source = channels.GetSourceForTarget(input);
        if ((inputs & (1u << input)) && source >= 0 && source < kShaderChannelCount)
        {
            if (!(enabled & bit))
                gl.EnableVertexAttribArray(location);
            const ChannelFormat& f = kChannelFormats[source];
            gl.VertexAttribPointer(location, f.components, f.type, f.normalized, stride,
                                   reinterpret_cast<const void*>(info.offset[source]));
            enabled |= bit;
        }
        else if (enabled & bit)
        {
            // An array left on from an earlier draw would still be read through its old pointer,
            // so unused ones are switched off.
            gl.DisableVertexAttribArray(location);
            enabled &= ~bit;
        }
    }
    // Texture generation needs the position or normal in the shader, so that channel is also fed
    // through the stage's texture coordinate attribute. This runs after the main loop because it
    // must replace whatever pointer the loop set there; the normal pass comes last and wins if a
    // stage asks for both.
    GfxDevice& device = GetRealGfxDevice();
    const uint32_t read = channels.GetSourceMap();
    for (int pass = 0; pass < 2; ++pass)
    {
        const int channel = pass == 0 ? kShaderChannelVertex : kShaderChannelNormal;
        const bool any =
            pass == 0 ? device.IsPositionRequiredForAnyTexGen() : device.IsNormalRequiredForAnyTexGen();
        if (!any || !(read & (1u << channel)))
            continue;
        for (int stage = 0; stage < 8; ++stage)
        {
            const bool needed = pass == 0 ? device.IsPositionRequiredForTexGen(stage)
                                          : device.IsNormalRequiredForTexGen(stage);
            if (!needed)
                continue;
            // Stage 0 is location 3, the same slot that AttributeOfInput gives to input 5.
            const int location = 3 + stage;
            if (!(enabled & (1u << location)))
                gl.EnableVertexAttribArray(location);
            gl.VertexAttribPointer(location, 3, GL_FLOAT, GL_FALSE, stride,
                                   reinterpret_cast<const void*>(info.offset[channel]));
            enabled |= 1u << location;
        }
    }
    gEnabledArrays = enabled;
}

// Packs the present channels of each vertex back to back in channel order, with no padding, and
// returns the stride in bytes. With a null out it only measures, which lets the caller size its
// block before the second call fills it.
int InterleaveVertexData(const VertexBufferData& data, uint8_t* out)
{
    int stride = 0;
    for (int c = 0; c < kShaderChannelCount; ++c)
        if (data.channels[c])
            stride += GetVertexChannelSize(c);
    if (!out)
        return stride;
    for (int v = 0; v < data.vertexCount; ++v)
        for (int c = 0; c < kShaderChannelCount; ++c)
        {
            if (!data.channels[c])
                continue;
            const int size = GetVertexChannelSize(c);
            // The source may be interleaved or separate arrays, as each channel is stepped by its
            // own stride. The index is widened before multiplying so that large meshes do not
            // overflow an int.
            std::memcpy(out,
                        static_cast<const uint8_t*>(data.channels[c]) + size_t(v) * data.GetChannelStride(c),
                        size);
            out += size;
        }
    return stride;
}

// GLES2VBO
// ----------------------------------------------------------------------------------------------------

GLES2VBO::GLES2VBO() = default;

GLES2VBO::~GLES2VBO()
{
    ReleaseGLObjects();
    free(m_Staging);
}

// Drops the recorded attribute setups of every cache; later draws build them again on demand.
void GLES2VBO::DeleteVertexArrays()
{
    const GlesApi& gl = GLES();
    for (auto& cache : m_VAOs)
    {
        for (auto& entry : cache)
            if (gl.DeleteVertexArraysOES)
                gl.DeleteVertexArraysOES(1, &entry.second);
        cache.clear();
    }
}

// Writes the same staging block into each buffer. Storage is reallocated only when sizeChanged is
// set; otherwise it must already exist with exactly m_StagingSize bytes.
void GLES2VBO::UploadBuffers(bool sizeChanged)
{
    const GlesApi& gl = GLES();
    for (int i = 0; i < m_BufferCount; ++i)
    {
        gl.BindBuffer(GL_ARRAY_BUFFER, m_Buffers[i]);
        if (sizeChanged)
            gl.BufferData(GL_ARRAY_BUFFER, m_StagingSize, m_Staging, m_Usage);
        else
            gl.BufferSubData(GL_ARRAY_BUFFER, 0, m_StagingSize, m_Staging);
    }
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    m_UploadedSize = m_StagingSize;
}

// Rebuilds the staging block and the buffers from the given channels. The block is kept
// afterwards, both to refill buffers after a context loss and to serve as write memory when
// buffers cannot be mapped.
void GLES2VBO::UpdateVertexData(const VertexBufferData& buffer)
{
    const GlesApi& gl = GLES();
    m_Data = buffer;
    m_Usage = m_StreamMode == 1 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    m_VertexStride = InterleaveVertexData(buffer, nullptr);
    // 32 zeroed bytes precede the vertices, so 100 vertices with a stride of 24 take 2432 bytes.
    const int size = m_VertexStride * buffer.vertexCount + 32;
    free(m_Staging);
    m_Staging = AllocateStaging(size);
    m_StagingSize = size;
    m_StagingLost = false;
    std::memset(m_Staging, 0, 32);
    InterleaveVertexData(buffer, m_Staging + 32);
    // Channel offsets count from the start of the buffer and so include the lead: if the first
    // present channel takes 12 bytes, the first two offsets are 32 and 44.
    int offset = 32;
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        m_Channels.present[c] = buffer.channels[c] != nullptr;
        m_Channels.offset[c] = m_Channels.present[c] ? uintptr_t(offset) : 0;
        if (m_Channels.present[c])
            offset += GetVertexChannelSize(c);
    }
    // A streamed mesh rotates through three buffers, so that a new write need not touch the one
    // the last draw used; other meshes need just one.
    const int wanted = m_StreamMode == 1 ? 3 : 1;
    // Newly generated names have no storage yet, so fresh forces a full allocation even when the
    // size matches the previous upload.
    bool fresh = false;
    if (m_BufferCount == 0)
    {
        gl.GenBuffers(wanted, m_Buffers);
        m_BufferCount = wanted;
        fresh = true;
    }
    else if (m_BufferCount != wanted)
    {
        if (wanted > m_BufferCount)
            gl.GenBuffers(wanted - m_BufferCount, m_Buffers + m_BufferCount);
        else
        {
            gl.DeleteBuffers(m_BufferCount - wanted, m_Buffers + wanted);
            // Zero marks a slot as having no buffer, which is what IsVertexBufferLost tests.
            std::fill(m_Buffers + wanted, m_Buffers + 3, 0u);
        }
        m_BufferCount = wanted;
        fresh = true;
    }
    UploadBuffers(fresh || size != m_UploadedSize);
    for (int i = 0; i < m_BufferCount; ++i)
        Device().GetFrameStats().AddBufferUpload(m_StagingSize);
    m_CurrentBuffer = 0;
    // Cached vertex array objects recorded the old stride and offsets, and would draw the new data
    // with the old layout.
    DeleteVertexArrays();
}

// Indices are 16-bit, two bytes each. The copy in m_Indices stays in memory so that Recreate can
// refill the buffer; a negative count is stored as an empty list.
void GLES2VBO::UpdateIndexData(const IndexBufferData& buffer)
{
    const GlesApi& gl = GLES();
    if (!m_IndexBuffer)
        gl.GenBuffers(1, &m_IndexBuffer);
    m_IndexCount = buffer.count;
    m_Indices.resize(size_t(std::max(buffer.count, 0)));
    if (buffer.count > 0 && buffer.indices)
        std::memcpy(m_Indices.data(), buffer.indices, size_t(buffer.count) * 2);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m_Indices.size() * 2), m_Indices.data(),
                  GL_STATIC_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    Device().GetFrameStats().AddBufferUpload(int64_t(m_Indices.size() * 2));
}

// With indexBuffer 0, indices is a client memory address; otherwise it is a byte offset into that
// buffer. The cache argument picks the set of vertex array objects used, so ordinary and custom
// indexed draws do not share them.
void GLES2VBO::Draw(const ChannelAssigns& channels, const void* indices, unsigned indexBuffer,
                    uint32_t indexCount, bool strip, uint32_t vertexCount, uint32_t channelsToSkip, int cache)
{
    const GlesApi& gl = GLES();
    GfxDeviceGLES20& device = Device();
    // Colour counts as fed only if the mesh has it and the assignment routes it to the colour
    // input. The device has to know this before PrepareDrawCall.
    const bool colorFed = channels.GetSourceForTarget(kVertexCompColor) == kShaderChannelColor &&
                          (channels.GetTargetMap() & (1u << kVertexCompColor)) &&
                          m_Channels.present[kShaderChannelColor];
    bool usedVAO = false;
    uint32_t savedMask = 0;
    bool bound = false;
    const unsigned vertexBuffer = m_Buffers[m_CurrentBuffer];
    // A cached object is keyed by the source map alone. Anything that alters the attribute setup
    // without showing in that key, such as texture generation or skipped channels, must therefore
    // take the plain path.
    if (GetGraphicsCaps().hasVertexArrayObject && gl.GenVertexArraysOES && m_VAOUsable && vertexBuffer &&
        channels.IsDirectlyWired() && !device.IsPositionRequiredForAnyTexGen() &&
        !device.IsNormalRequiredForAnyTexGen() && channelsToSkip == 0)
    {
        savedMask = gEnabledArrays;
        usedVAO = true;
        auto& map = m_VAOs[cache];
        auto it = map.find(channels.GetSourceMap());
        if (it != map.end())
        {
            gl.BindVertexArrayOES(it->second);
            device.SetVertexDataHasColors(colorFed);
            // The element buffer binding is part of the vertex array object, and custom draws may
            // bring a different buffer each time, so it is set again on a cache hit.
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
            bound = true;
        }
        else
        {
            GLuint vao = 0;
            gl.GenVertexArraysOES(1, &vao);
            map[channels.GetSourceMap()] = vao;
            gl.BindVertexArrayOES(vao);
            // A new vertex array object starts with all arrays disabled. Clearing the mask makes
            // the binding below enable every array it needs; otherwise arrays that were on in the
            // default object would be skipped.
            gEnabledArrays = 0;
        }
    }
    if (!bound)
    {
        device.SetVertexDataHasColors(colorFed);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        BindChannelsGLES20(channels, m_Channels, m_VertexStride, channelsToSkip);
    }
    device.PrepareDrawCall();
    const int64_t start = GetGfxHostTicks();
    gl.DrawElements(strip ? GL_TRIANGLE_STRIP : GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_SHORT,
                    indices);
    // A strip of 6 indices counts as 4 triangles, a list of 6 as 2.
    AddDraw(strip ? int(indexCount) - 2 : int(indexCount / 3), int(vertexCount), start);
    // Going back to the default object brings back its own enabled arrays, so the mask saved
    // before the switch is the right one again.
    if (usedVAO)
    {
        gl.BindVertexArrayOES(0);
        gEnabledArrays = savedMask;
    }
}

void GLES2VBO::DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount,
                       bool strip, uint32_t, uint32_t vertexCount, uint32_t channelsToSkip)
{
    if (!m_IndexBuffer || IsVertexBufferLost())
        return;
    // The index buffer is bound during the draw, so GL reads this pointer as a byte offset rather
    // than an address.
    Draw(channels, reinterpret_cast<const void*>(uintptr_t(firstIndexByte)), m_IndexBuffer, indexCount, strip,
         vertexCount, channelsToSkip, 0);
}

// Draws this mesh's vertices with the caller's index list. The indices are copied into the dynamic
// buffers' scratch memory first, so the caller's array is not needed after the call.
void GLES2VBO::DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                                 bool strip, uint32_t, uint32_t, uint32_t vertexCount,
                                 uint32_t channelsToSkip)
{
    if (!indices || indexCount == 0 || IsVertexBufferLost())
        return;
    DynamicGLES2VBO& dynamic = static_cast<DynamicGLES2VBO&>(Device().GetDynamicVBO());
    const uint32_t bytes = indexCount * 2;
    void* memory = dynamic.GetScratchBuffer(GL_ELEMENT_ARRAY_BUFFER, bytes);
    if (!memory)
        return;
    std::memcpy(memory, indices, bytes);
    const unsigned buffer = dynamic.CommitScratchBuffer(bytes);
    // A committed buffer of 0 means that the scratch is plain client memory, so its address goes
    // to GL in place of an offset.
    Draw(channels, buffer ? nullptr : memory, buffer, indexCount, strip, vertexCount, channelsToSkip, 2);
    GLES().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// For use after the GL context was lost: the old names are overwritten, not deleted, as they mean
// nothing in the new context. Vertices come back only from an intact staging block; without one
// the buffers stay 0 and draws are skipped.
void GLES2VBO::Recreate()
{
    const GlesApi& gl = GLES();
    if (m_BufferCount > 0 && m_Staging && !m_StagingLost)
    {
        gl.GenBuffers(m_BufferCount, m_Buffers);
        UploadBuffers(true);
    }
    else
        std::fill(m_Buffers, m_Buffers + 3, 0u);
    m_CurrentBuffer = 0;
    if (m_IndexCount > 0 || m_IndexBuffer)
    {
        gl.GenBuffers(1, &m_IndexBuffer);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m_Indices.size() * 2), m_Indices.data(),
                      GL_STATIC_DRAW);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    for (auto& cache : m_VAOs)
        cache.clear(); // their names died with the old context
}

// Moves to the next of the three buffers and hands out write pointers laid out like the last
// update. Returns false for meshes that are not streamed or when no memory can be had; a
// successful call is ended by UnmapVertexStream.
bool GLES2VBO::MapVertexStream(VertexBufferData& outData)
{
    if (m_StreamMode != 1 || m_BufferCount != 3)
        return false;
    const GlesApi& gl = GLES();
    const int next = (m_CurrentBuffer + 1) % 3;
    // Cached vertex array objects point into the buffer used until now, so after a switch they
    // would draw old vertices.
    if (next != m_CurrentBuffer)
        m_VAOUsable = false;
    m_CurrentBuffer = next;
    gl.BindBuffer(GL_ARRAY_BUFFER, m_Buffers[m_CurrentBuffer]);
    uint8_t* base = nullptr;
    if (GetGraphicsCaps().hasMapBuffer && gl.MapBufferOES)
    {
        base = static_cast<uint8_t*>(gl.MapBufferOES(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES));
        if (!base)
            return false;
        // The caller now writes straight into GL memory, so the staging copy would go stale. It is
        // dropped, and the flag tells UnmapVertexStream to unmap and Recreate that there is
        // nothing to restore from.
        free(m_Staging);
        m_Staging = nullptr;
        m_StagingLost = true;
    }
    else
    {
        if (!m_Staging)
            return false;
        base = m_Staging;
    }
    outData = m_Data;
    // The offsets already include the 32-byte lead, so base is the start of the whole block in
    // both cases.
    for (int c = 0; c < kShaderChannelCount; ++c)
        outData.channels[c] = m_Channels.present[c] ? base + m_Channels.offset[c] : nullptr;
    outData.stride = m_VertexStride;
    m_IsMapped = true;
    return true;
}

// Finishes the write in the way it was begun: a mapped buffer is unmapped, while a staging block
// is copied whole into the current buffer.
void GLES2VBO::UnmapVertexStream()
{
    m_IsMapped = false;
    const unsigned buffer = m_Buffers[m_CurrentBuffer];
    if (!buffer)
        return;
    const GlesApi& gl = GLES();
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    if (m_StagingLost && gl.UnmapBufferOES)
        gl.UnmapBufferOES(GL_ARRAY_BUFFER);
    else if (m_Staging)
        gl.BufferSubData(GL_ARRAY_BUFFER, 0, m_StagingSize, m_Staging);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
}

bool GLES2VBO::IsVertexBufferLost() const
{
    return m_Buffers[m_CurrentBuffer] == 0;
}

// Counts one copy of the vertex block plus two bytes per index; the three buffers of a streamed
// mesh are not multiplied in.
int GLES2VBO::GetRuntimeMemorySize() const
{
    return m_StagingSize + m_IndexCount * 2;
}

// Frees the GL objects only; the staging block and the index copy remain. Buffer names that are
// already 0 do no harm, since GL ignores them when deleting.
void GLES2VBO::ReleaseGLObjects()
{
    const GlesApi& gl = GLES();
    DeleteVertexArrays();
    if (m_BufferCount > 0)
        gl.DeleteBuffers(m_BufferCount, m_Buffers);
    std::fill(m_Buffers, m_Buffers + 3, 0u);
    if (m_IndexBuffer)
        gl.DeleteBuffers(1, &m_IndexBuffer);
    m_IndexBuffer = 0;
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Dynamic buffers
// ---------------------------------------------------------------------------------------------

struct DynamicBufferRing
{
    DynamicBufferRing(GLenum target, uint32_t size, int count, bool map);
    ~DynamicBufferRing();
    void* Begin(uint32_t size);
    void End(uint32_t size);
    // Zero until the first End after construction or Recreate; afterwards, the buffer filled last.
    unsigned Current() const { return current >= 0 ? names[current] : 0; }
    void Recreate();
    uint32_t NextSize() const { return sizes[next]; }

    GLenum target;
    std::vector<GLuint> names;
    // Bytes of storage each slot has in GL; used only outside map mode once constructed, where End
    // raises it as a slot grows.
    std::vector<uint32_t> sizes;
    bool mapMode;
    bool mapped = false;
    int next = 0;
    int current = -1;
    uint8_t* staging = nullptr;
    uint32_t capacity = 0;
    // Size asked for in the last Begin, which End uses when it is given 0.
    uint32_t pending = 0;
};

DynamicBufferRing::DynamicBufferRing(GLenum t, uint32_t size, int count, bool map)
    : target(t), names(size_t(count), 0u), sizes(size_t(count), RoundUp(size, 8)), mapMode(map)
{
    const GlesApi& gl = GLES();
    const uint32_t rounded = RoundUp(size, 8);
    // No staging is needed when the buffer itself can be mapped; if mapping turns out to lack its
    // entry point, Begin allocates some because capacity is still 0.
    if (!(mapMode && GetGraphicsCaps().hasMapBuffer))
    {
        staging = static_cast<uint8_t*>(calloc(rounded, 1));
        capacity = rounded;
    }
    gl.GenBuffers(count, names.data());
    if (!mapMode)
        for (int i = 0; i < count; ++i)
        {
            gl.BindBuffer(target, names[i]);
            gl.BufferData(target, rounded, staging, GL_DYNAMIC_DRAW);
        }
    gl.BindBuffer(target, 0);
}

DynamicBufferRing::~DynamicBufferRing()
{
    GLES().DeleteBuffers(GLsizei(names.size()), names.data());
    free(staging);
}

// Returns memory for at least size bytes, to be written and then handed over with End before the
// next Begin. Earlier contents are not kept.
void* DynamicBufferRing::Begin(uint32_t size)
{
    const GlesApi& gl = GLES();
    pending = size;
    const bool canMap = GetGraphicsCaps().hasMapBuffer && gl.MapBufferOES;
    if (!(mapMode && canMap) && capacity < size)
    {
        free(staging);
        capacity = RoundUp(size, 8);
        staging = static_cast<uint8_t*>(calloc(capacity, 1));
    }
    if (mapMode && canMap)
    {
        gl.BindBuffer(target, names[0]);
        // Asking for storage anew with no data lets the driver give fresh memory while earlier
        // draws still read the old, so mapping need not wait for them.
        gl.BufferData(target, size, nullptr, GL_STREAM_DRAW);
        mapped = true;
        return gl.MapBufferOES(target, GL_WRITE_ONLY_OES);
    }
    if (mapMode)
    {
        gl.BindBuffer(target, names[0]);
        gl.BufferData(target, 0, nullptr, GL_STREAM_DRAW);
    }
    mapped = false;
    return staging;
}

// A size of 0 stands for the full size given to Begin. When mapped, the size does not matter, as
// the data is already in place.
void DynamicBufferRing::End(uint32_t size)
{
    const GlesApi& gl = GLES();
    if (size == 0)
        size = pending;
    if (mapMode)
    {
        gl.BindBuffer(target, names[0]);
        if (mapped)
            gl.UnmapBufferOES(target);
        else
            gl.BufferData(target, size, staging, GL_STREAM_DRAW);
        current = next = 0;
    }
    else
    {
        current = next;
        next = (next + 1) % int(names.size());
        gl.BindBuffer(target, names[current]);
        // A slot grows but does not shrink: 10240 bytes into a slot of 8096 reallocate it to
        // 10240, and a later 9000 bytes then fit with a plain copy.
        if (sizes[current] < size)
        {
            gl.BufferData(target, size, staging, GL_DYNAMIC_DRAW);
            sizes[current] = size;
        }
        else
            gl.BufferSubData(target, 0, size, staging);
    }
    gl.BindBuffer(target, 0);
    mapped = false;
    pending = 0;
}

// Storage is allocated again at the sizes the slots had grown to, with undefined contents. Map
// mode skips this because each use defines its own storage.
void DynamicBufferRing::Recreate()
{
    const GlesApi& gl = GLES();
    gl.GenBuffers(GLsizei(names.size()), names.data());
    if (!mapMode)
        for (size_t i = 0; i < names.size(); ++i)
        {
            gl.BindBuffer(target, names[i]);
            gl.BufferData(target, sizes[i], nullptr, GL_DYNAMIC_DRAW);
        }
    gl.BindBuffer(target, 0);
    current = -1;
    next = 0;
}

// The renderer string selects one of three strategies: plain client memory without GL buffers, one
// mapped buffer each for vertices and indices, or a small and a large ring for each target. Even
// entries of m_Rings hold the first ring of a target and odd entries the second.
DynamicGLES2VBO::DynamicGLES2VBO()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const std::string& renderer = caps.rendererString;
    if (renderer.find("Adreno") != std::string::npos)
    {
        m_ClientMemory = true;
        m_ClientVertexSize = 8096;
        m_ClientVertices = AllocateStaging(int(m_ClientVertexSize));
        m_ClientIndexSize = 4096;
        m_ClientIndices = AllocateStaging(int(m_ClientIndexSize));
    }
    else if (renderer.find("PowerVR") != std::string::npos)
    {
        m_Rings[0] = new DynamicBufferRing(GL_ARRAY_BUFFER, 32768, 1, true);
        m_Rings[2] = new DynamicBufferRing(GL_ELEMENT_ARRAY_BUFFER, 8096, 1, true);
    }
    else
    {
        m_Rings[0] = new DynamicBufferRing(GL_ARRAY_BUFFER, 8096, 32, false);
        m_Rings[1] = new DynamicBufferRing(GL_ARRAY_BUFFER, 32768, 32, false);
        m_Rings[2] = new DynamicBufferRing(GL_ELEMENT_ARRAY_BUFFER, 4096, 16, false);
        m_Rings[3] = new DynamicBufferRing(GL_ELEMENT_ARRAY_BUFFER, 16384, 32, false);
    }
}

DynamicGLES2VBO::~DynamicGLES2VBO()
{
    for (DynamicBufferRing* ring : m_Rings)
        delete ring;
    free(m_ClientVertices);
    free(m_ClientIndices);
    if (m_QuadIndexBuffer)
        GLES().DeleteBuffers(1, &m_QuadIndexBuffer);
}

// Returns 0 for the first ring of the target or 1 for the second. With fresh vertex slots of 8096
// and 32768 bytes, requests up to 16192 stay in the first ring, since 16192 is also below 32768 /
// 2. Once the next small slot has grown to 8192 or more, the second test sends requests to the
// large ring.
int DynamicGLES2VBO::ChooseRing(unsigned target, uint32_t size) const
{
    const int small = target == GL_ARRAY_BUFFER ? 0 : 2;
    DynamicBufferRing* a = m_Rings[small];
    DynamicBufferRing* b = m_Rings[small + 1];
    if (b && a && (2 * a->NextSize() < size || 2 * a->NextSize() >= b->NextSize() / 2))
        return 1;
    if (b && !a)
        return 1;
    return 0;
}

DynamicBufferRing* DynamicGLES2VBO::Ring(unsigned target, uint32_t size)
{
    const int small = target == GL_ARRAY_BUFFER ? 0 : 2;
    return m_Rings[small + ChooseRing(target, size)];
}

// Follow each call with CommitScratchBuffer before asking again, because only one pending ring is
// remembered. The memory is shared with GetChunk, and its contents do not survive a later request.
void* DynamicGLES2VBO::GetScratchBuffer(unsigned target, uint32_t size)
{
    if (m_ClientMemory)
    {
        uint8_t*& memory = target == GL_ARRAY_BUFFER ? m_ClientVertices : m_ClientIndices;
        uint32_t& capacity = target == GL_ARRAY_BUFFER ? m_ClientVertexSize : m_ClientIndexSize;
        if (capacity < size)
        {
            free(memory);
            memory = AllocateStaging(int(size));
            capacity = size;
        }
        return memory;
    }
    m_PendingScratch = Ring(target, size);
    return m_PendingScratch ? m_PendingScratch->Begin(size) : nullptr;
}

// Returns the GL buffer now holding the data, or 0 when it stayed in client memory and must be
// drawn from its address.
unsigned DynamicGLES2VBO::CommitScratchBuffer(uint32_t size)
{
    if (m_ClientMemory || !m_PendingScratch)
        return 0;
    DynamicBufferRing* ring = m_PendingScratch;
    m_PendingScratch = nullptr;
    ring->End(size);
    return ring->Current();
}

// Built on first use and kept, as the index pattern is the same for all quads: six 16-bit indices
// for each, up to kDynamicQuadCapacity quads.
unsigned DynamicGLES2VBO::GetQuadIndexBuffer()
{
    if (!m_QuadIndexBuffer)
    {
        std::vector<uint16_t> indices(size_t(kDynamicQuadCapacity) * 6);
        FillQuadIndicesGLES(indices.data(), kDynamicQuadCapacity);
        const GlesApi& gl = GLES();
        gl.GenBuffers(1, &m_QuadIndexBuffer);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(),
                      GL_STATIC_DRAW);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    return m_QuadIndexBuffer;
}

// Lends memory for a chunk; on true the caller writes interleaved vertices, then calls
// ReleaseChunk and DrawChunk. On false nothing is lent. The maxima are kept so that the release
// can be checked against them.
bool DynamicGLES2VBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices,
                               int renderMode, void** outVertices, void** outIndices)
{
    if (!CanLendChunkGLES(maxVertices, renderMode, int(kDynamicQuadCapacity)))
        return false;
    m_LendsChunk = true;
    m_LastRenderMode = renderMode;
    m_LastChunkChannels = channelMask;
    m_LastChunkStride = uint32_t(GetVertexChannelsStride(channelMask));
    m_MaxVertices = maxVertices;
    m_MaxIndices = 0;
    m_PendingVertexRing = m_PendingIndexRing = nullptr;
    // A maximum of 0 still reserves room for 8 vertices. For 100 vertices of 24 bytes, 2400 is
    // rounded up to 3072.
    const uint32_t vertexBytes = RoundUp((maxVertices ? maxVertices : 8) * m_LastChunkStride, 1024);
    void* vertices = nullptr;
    if (m_ClientMemory)
        vertices = GetScratchBuffer(GL_ARRAY_BUFFER, vertexBytes);
    else if ((m_PendingVertexRing = Ring(GL_ARRAY_BUFFER, vertexBytes)))
        vertices = m_PendingVertexRing->Begin(vertexBytes);
    if (!vertices)
    {
        m_LendsChunk = false;
        return false;
    }
    *outVertices = vertices;
    if (maxIndices && (renderMode == kDrawIndexedTriangles || renderMode == kDrawIndexedTriangleStrip))
    {
        m_MaxIndices = maxIndices;
        const uint32_t indexBytes = RoundUp(maxIndices * 2, 1024);
        void* indices = nullptr;
        if (m_ClientMemory)
            indices = GetScratchBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBytes);
        else if ((m_PendingIndexRing = Ring(GL_ELEMENT_ARRAY_BUFFER, indexBytes)))
            indices = m_PendingIndexRing->Begin(indexBytes);
        if (!indices)
        {
            // The vertex buffer may already be mapped, so it has to be closed before giving up or
            // it would stay mapped.
            if (m_PendingVertexRing)
                m_PendingVertexRing->End(0);
            m_PendingVertexRing = nullptr;
            m_LendsChunk = false;
            return false;
        }
        if (outIndices)
            *outIndices = indices;
    }
    else if (outIndices)
        *outIndices = nullptr;
    return true;
}

// Passes the written part on to GL and records what DrawChunk needs. The pending ring pointers are
// kept on purpose, as DrawChunk asks them for the buffers just filled.
void DynamicGLES2VBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    if (!m_LendsChunk)
        return;
    m_LendsChunk = false;
    CheckReleasedChunkGLES(actualVertices, actualIndices, m_MaxVertices, m_MaxIndices);
    m_LastChunkVertices = actualVertices;
    m_LastChunkIndices = actualIndices;
    // At least 8 bytes are passed because End takes 0 to mean the whole reserved size.
    if (m_PendingVertexRing)
        m_PendingVertexRing->End(std::max(actualVertices * m_LastChunkStride, 8u));
    if (m_PendingIndexRing)
        m_PendingIndexRing->End(std::max(actualIndices * 2, 8u));
    const bool indexed =
        m_LastRenderMode == kDrawIndexedTriangles || m_LastRenderMode == kDrawIndexedTriangleStrip;
    if (actualVertices == 0 || (indexed && actualIndices == 0))
    {
        // An empty channel mask marks the chunk as having nothing to draw, and DrawChunk returns
        // at once.
        m_LastChunkChannels = 0;
        return;
    }
    // Offsets follow channel order without gaps, so the caller must have written its vertices that
    // way. With present channels of 12, 4 and 8 bytes they are 0, 12 and 16.
    int offset = 0;
    for (int c = 0; c < kShaderChannelCount; ++c)
        if (m_LastChunkChannels & (1u << c))
        {
            m_ChannelOffsets[c] = offset;
            offset += GetVertexChannelSize(c);
        }
}

// Draws the last released chunk and leaves its record untouched, so it can be drawn again with
// other assignments until the next GetChunk.
void DynamicGLES2VBO::DrawChunk(const ChannelAssigns& channels, int statisticsCount)
{
    if (m_LastChunkChannels == 0)
        return;
    const GlesApi& gl = GLES();
    GfxDeviceGLES20& device = Device();
    const unsigned vertexBuffer = m_ClientMemory ? 0 : m_PendingVertexRing->Current();
    const bool indexed =
        m_LastRenderMode == kDrawIndexedTriangles || m_LastRenderMode == kDrawIndexedTriangleStrip;
    unsigned indexBuffer = 0;
    const void* indexPointer = nullptr;
    // Quads carry no indices of their own and use the shared buffer, even when the vertices are in
    // client memory.
    if (m_LastRenderMode == kDrawQuads)
        indexBuffer = GetQuadIndexBuffer();
    else if (indexed)
    {
        if (m_ClientMemory)
            indexPointer = m_ClientIndices;
        else
            indexBuffer = m_PendingIndexRing->Current();
    }
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    device.SetVertexDataHasColors((m_LastChunkChannels & (1u << kShaderChannelColor)) != 0);
    device.PrepareDrawCall();
    ChannelInfoGLES info;
    // With no buffer bound, GL takes attribute pointers as addresses, so the start of the client
    // block is added to each offset.
    const uintptr_t base = m_ClientMemory ? reinterpret_cast<uintptr_t>(m_ClientVertices) : 0;
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        info.present[c] = (m_LastChunkChannels & (1u << c)) != 0;
        info.offset[c] = base + uintptr_t(m_ChannelOffsets[c]);
    }
    // Channels the assignment reads but the chunk lacks are skipped, as their offsets are left
    // over from earlier chunks. Source map 1011 with chunk channels 0011 gives 1000.
    const uint32_t skip = channels.GetSourceMap() & ~m_LastChunkChannels;
    BindChannelsGLES20(channels, info, int(m_LastChunkStride), skip);
    const int64_t start = GetGfxHostTicks();
    DrawChunkGLES(gl, m_LastRenderMode, m_LastChunkVertices, m_LastChunkIndices, indexPointer, nullptr);
    AddDraw(statisticsCount, int(m_LastChunkVertices), start);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void DynamicGLES2VBO::Recreate()
{
    // Clearing the name makes GetQuadIndexBuffer build the buffer again in the new context. Client
    // memory does not depend on the context and needs nothing.
    m_QuadIndexBuffer = 0;
    for (DynamicBufferRing* ring : m_Rings)
        if (ring)
            ring->Recreate();
}
