#pragma once

#include "External/hueframe/Library/ShaderChannels.h"
#include "Runtime/Serialize/SerializeTraits.h"

#include <cstdint>

class Matrix4x4f;

// One stream of a vertex layout: the channels it interleaves (in channel order, packed), where its
// first vertex lies, its bytes per vertex and the alignment of its start.
struct StreamInfo
{
    DECLARE_SERIALIZE_NO_PPTR(StreamInfo)
    uint32_t channelMask = 0;
    uint32_t offset = 0;
    uint32_t stride = 0;
    uint32_t align = 16;

    bool operator==(const StreamInfo& o) const
    {
        return channelMask == o.channelMask && offset == o.offset && stride == o.stride && align == o.align;
    }
};

template <class TransferFunction> void StreamInfo::Transfer(TransferFunction& transfer)
{
    TRANSFER(channelMask);
    TRANSFER(offset);
    TRANSFER(stride);
    TRANSFER(align);
}

enum
{
    kMaxVertexStreams = 4
};

// Where a channel's element of vertex 0 lies (-1: absent) and the distance between vertices.
struct ChannelInfo
{
    int32_t offset = -1;
    uint32_t stride = 0;
};

typedef StreamInfo VertexStreamsLayout[kMaxVertexStreams];

// The default layout: every channel interleaved in stream 0.
const StreamInfo* GetDefaultVertexStreamsLayout();

// A mesh's vertex store: up to six channels in up to four streams in one 32-byte aligned block, with
// 16 spare bytes past the data for word-wise readers.
class VertexData
{
public:
    DECLARE_SERIALIZE_NO_PPTR(VertexData)

    VertexData();
    ~VertexData();
    VertexData(const VertexData&) = delete;
    VertexData& operator=(const VertexData&) = delete;

    // layout null: the default layout. Channels common to the old and new sets keep their values for
    // the vertices both counts hold.
    void Resize(uint32_t vertexCount, uint32_t channels, const StreamInfo* layout = nullptr);
    // Lays the streams out for the channels and count; answers the data size.
    uint32_t UpdateStreams(const StreamInfo* layout, uint32_t channels, uint32_t vertexCount);
    void UpdateChannelInfos(ChannelInfo infos[kShaderChannelCount], uint32_t channels) const;
    void Swap(VertexData& other);
    void Clear();

    // Element 0 of the channel (null when absent) and its stride.
    uint8_t* GetChannelData(int channel, uint32_t* stride = nullptr) const;
    const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }
    const StreamInfo& GetStream(int stream) const { return m_Streams[stream]; }
    const StreamInfo* GetStreams() const { return m_Streams; }
    uint32_t GetChannelMask() const { return m_CurrentChannels; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint32_t GetVertexSize() const { return m_VertexSize; }
    uint8_t* GetDataPtr() const { return m_Data; }
    bool HasChannel(int channel) const { return (m_CurrentChannels >> channel) & 1u; }

private:
    bool SameLayout(const StreamInfo* layout) const;
    uint32_t SumOfStrides() const;
    uint8_t* AllocateBlock(uint32_t size);

    StreamInfo m_Streams[kMaxVertexStreams];
    ChannelInfo m_Channels[kShaderChannelCount];
    uint32_t m_VertexSize = 0;
    uint8_t* m_Data = nullptr;
    uint32_t m_CurrentChannels = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_DataSize = 0;

    template <class T> friend struct VertexDataTransferAccess;
};

// Copies the channels of mask for count vertices from one layout to another.
void CopyVertexChannels(const uint8_t* source, uint32_t count, const ChannelInfo* sourceInfos,
                        uint8_t* destination, const ChannelInfo* destinationInfos, uint32_t mask);

// Transforms a strided run of vertices into a packed output: positions by m, normals and tangents by
// its 3x3 part (tangent w copied), colour and texture coordinates copied.
void TransformVerticesStrided(const uint8_t* position, const uint8_t* normal, const uint8_t* color,
                              const uint8_t* uv0, const uint8_t* uv1, const uint8_t* tangent, uint8_t* out,
                              const Matrix4x4f& m, uint32_t count, uint32_t stride);
