#pragma once

#include "External/hueframe/Library/ShaderChannels.h"
#include "Runtime/Utilities/LinkedList.h"

#include <cstddef>
#include <cstdint>

class ChannelAssigns;

// Vertex data of a mesh: a pointer per channel (null when absent), a common source stride (0: each channel
// packed by its own size) and the vertex count. A mesh also gives each channel's own stride (0: use the
// common one), its format code (7 for byte colours) and its vertex size.
struct VertexBufferData
{
    void* channels[kShaderChannelCount] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    int stride = 0;
    int vertexCount = 0;
    uint32_t vertexSize = 0;
    uint32_t channelStrides[kShaderChannelCount] = {0, 0, 0, 0, 0, 0};
    int32_t channelFormats[kShaderChannelCount] = {0, 0, 0, 0, 0, 0};

    // Bytes from one vertex of a channel to the next.
    int GetChannelStride(int channel) const
    {
        if (channelStrides[channel])
            return int(channelStrides[channel]);
        return stride ? stride : GetVertexChannelSize(channel);
    }
    uint32_t GetChannelMask() const
    {
        uint32_t mask = 0;
        for (int c = 0; c < kShaderChannelCount; ++c)
            if (channels[c])
                mask |= 1u << c;
        return mask;
    }
};

struct IndexBufferData
{
    const void* indices = nullptr;
    int count = 0;
    int bytesPerIndex = 2;
};

// One mesh's vertex and 16-bit index data on the device. Created by GfxDevice::CreateVBO, which keeps it
// in the device's list; destroyed with GfxDevice::DeleteVBO.
class VBO
{
public:
    virtual ~VBO() = default;

    virtual void UpdateVertexData(const VertexBufferData& buffer) = 0;
    virtual void UpdateIndexData(const IndexBufferData& buffer) = 0;
    virtual void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount,
                         bool strip, uint32_t firstVertex, uint32_t vertexCount, uint32_t channelsToSkip) = 0;
    virtual void DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices,
                                   uint32_t indexCount, bool strip, uint32_t vertexRangeBegin,
                                   uint32_t vertexRangeEnd, uint32_t vertexCount,
                                   uint32_t channelsToSkip) = 0;
    // Rebuilds the GPU data after the context was re-made.
    virtual void Recreate() {}
    // Channel pointers into writable vertex memory; false (nothing to write) when it cannot be mapped.
    virtual bool MapVertexStream(VertexBufferData& outData) = 0;
    virtual void UnmapVertexStream() = 0;
    virtual bool IsVertexBufferLost() const = 0;
    virtual int GetRuntimeMemorySize() const = 0;
    virtual void ReleaseGLObjects() {}

    bool IsMapped() const { return m_IsMapped; }
    void SetStreamMode(int mode) { m_StreamMode = mode; }
    int GetStreamMode() const { return m_StreamMode; }
    void SetMarker() { m_Marker = true; }
    bool GetMarker() const { return m_Marker; }
    int GetVertexStride() const { return m_VertexStride; }
    // Link in the device's list of buffers.
    ListNode<VBO>& GetDeviceListNode() { return m_DeviceListNode; }

protected:
    int m_VertexStride = 0;
    bool m_IsMapped = false;
    bool m_Marker = false;
    int m_StreamMode = 0; // 1: the vertex data is rewritten often

private:
    ListNode<VBO> m_DeviceListNode{this};
};

// Render modes of a dynamic chunk.
enum DynamicVBORenderMode
{
    kDrawIndexedTriangles = 0,
    kDrawTriangleStrip = 1,
    kDrawQuads = 2,
    kDrawIndexedTriangleStrip = 3,
};

// The device's single buffer for geometry written anew for each draw: lends a chunk, takes it back, draws it.
class DynamicVBO
{
public:
    virtual ~DynamicVBO() = default;

    virtual bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                          void** outVertices, void** outIndices) = 0;
    virtual void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) = 0;
    virtual void DrawChunk(const ChannelAssigns& channels, int statisticsCount) = 0;
    virtual void Recreate() {}

    uint32_t GetLastChunkChannels() const { return m_LastChunkChannels; }
    uint32_t GetLastChunkStride() const { return m_LastChunkStride; }
    uint32_t GetLastChunkVertices() const { return m_LastChunkVertices; }
    uint32_t GetLastChunkIndices() const { return m_LastChunkIndices; }
    int GetLastRenderMode() const { return m_LastRenderMode; }
    bool IsChunkLent() const { return m_LendsChunk; }

protected:
    uint32_t m_LastChunkChannels = 0;
    uint32_t m_LastChunkStride = 0;
    uint32_t m_LastChunkVertices = 0;
    uint32_t m_LastChunkIndices = 0;
    int m_LastRenderMode = 0;
    bool m_LendsChunk = false;
};
