#pragma once

#include "Runtime/GfxDevice/ChannelInfoGLES.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <map>

class ChannelAssigns;

void BindChannelsGLES20(const ChannelAssigns& channels, const ChannelInfoGLES& info, int stride,
                        uint32_t channelsToSkip);
void ResetVertexArraysGLES20();
// The attribute arrays the binding code has enabled (bit n: location n).
uint32_t GetEnabledVertexArraysGLES20();
void SetEnabledVertexArraysGLES20(uint32_t mask);

// Interleaves the present channels into out; the stride of one vertex.
int InterleaveVertexData(const VertexBufferData& data, uint8_t* out);

class GLES2VBO : public VBO
{
public:
    GLES2VBO();
    ~GLES2VBO() override;

    void UpdateVertexData(const VertexBufferData& buffer) override;
    void UpdateIndexData(const IndexBufferData& buffer) override;
    void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, bool strip,
                 uint32_t firstVertex, uint32_t vertexCount, uint32_t channelsToSkip) override;
    void DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                           bool strip, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                           uint32_t vertexCount, uint32_t channelsToSkip) override;
    void Recreate() override;
    bool MapVertexStream(VertexBufferData& outData) override;
    void UnmapVertexStream() override;
    bool IsVertexBufferLost() const override;
    int GetRuntimeMemorySize() const override;
    void ReleaseGLObjects() override;

    unsigned GetCurrentBuffer() const { return m_Buffers[m_CurrentBuffer]; }
    unsigned GetIndexBuffer() const { return m_IndexBuffer; }

private:
    void Draw(const ChannelAssigns& channels, const void* indices, unsigned indexBuffer, uint32_t indexCount,
              bool strip, uint32_t vertexCount, uint32_t channelsToSkip, int cache);
    void DeleteVertexArrays();
    void UploadBuffers(bool sizeChanged);

    ChannelInfoGLES m_Channels;
    VertexBufferData m_Data;
    dynamic_array<uint16_t> m_Indices; // kept for Recreate
    int m_IndexCount = 0;
    unsigned m_Buffers[3] = {0, 0, 0};
    int m_BufferCount = 0;
    int m_CurrentBuffer = 0;
    unsigned m_IndexBuffer = 0;
    unsigned m_Usage = 0;
    uint8_t* m_Staging = nullptr;
    int m_StagingSize = 0;
    int m_UploadedSize = 0;
    std::map<uint32_t, unsigned> m_VAOs[3];
    bool m_VAOUsable = true;
    bool m_StagingLost = false; // written through a GL mapping: the vertex bytes exist only on the GPU
};

struct DynamicBufferRing;

class DynamicGLES2VBO : public DynamicVBO
{
public:
    DynamicGLES2VBO();
    ~DynamicGLES2VBO() override;

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const ChannelAssigns& channels, int statisticsCount) override;
    void Recreate() override;

    // Scratch memory for array (GL_ARRAY_BUFFER) or index data; Commit gives the GL buffer to draw from
    // (0 with client memory, where the memory itself is drawn from).
    void* GetScratchBuffer(unsigned target, uint32_t size);
    unsigned CommitScratchBuffer(uint32_t size = 0);
    bool UsesClientMemory() const { return m_ClientMemory; }
    unsigned GetQuadIndexBuffer();

    // The ring a request of bytes goes to: 0 small, 1 large (vertex rings for array data).
    int ChooseRing(unsigned target, uint32_t size) const;

private:
    DynamicBufferRing* Ring(unsigned target, uint32_t size);

    bool m_ClientMemory = false;
    DynamicBufferRing* m_Rings[4] = {nullptr, nullptr, nullptr, nullptr}; // small/large vertex, index
    DynamicBufferRing* m_PendingVertexRing = nullptr;
    DynamicBufferRing* m_PendingIndexRing = nullptr;
    DynamicBufferRing* m_PendingScratch = nullptr;
    uint8_t* m_ClientVertices = nullptr;
    uint32_t m_ClientVertexSize = 0;
    uint8_t* m_ClientIndices = nullptr;
    uint32_t m_ClientIndexSize = 0;
    uint32_t m_MaxVertices = 0;
    uint32_t m_MaxIndices = 0;
    int m_ChannelOffsets[kShaderChannelCount] = {0, 0, 0, 0, 0, 0};
    unsigned m_QuadIndexBuffer = 0;
};

enum
{
    kDynamicQuadCapacity = 16380,
};
