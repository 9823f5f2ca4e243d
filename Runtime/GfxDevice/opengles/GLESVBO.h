/*
 * Declares two geometry holders for a fixed-function OpenGL ES device. GLESVBO keeps a GL buffer
 * name with the vertex channel layout and borrows its indices as a plain pointer. DynamicGLESVBO
 * works in chunks: GetChunk hands out vertex and index memory sized by upper limits, ReleaseChunk
 * takes the counts really written, and DrawChunk is given channels but no geometry, so it depends
 * on the chunk before it. The free functions at the top deal with GL client array state, which is
 * shared by everything that draws in the context.
 */
#pragma once

#include "Runtime/GfxDevice/ChannelInfoGLES.h"
#include "Runtime/Shaders/VBO.h"

#include <cstdint>
#include <map>

class ChannelAssigns;

// Points and enables the fixed-function client arrays the bindings read.
void BindChannelsGLES(const ChannelAssigns& channels, const ChannelInfoGLES& info, int stride,
                      uint32_t channelsToSkip);
void ResetVertexArraysGLES();
// The client arrays the binding code has enabled (bit 0 vertex, 1 normal, 2 colour, 3 + unit texture
// coordinates).
uint32_t GetEnabledVertexArraysGLES();

class GLESVBO : public VBO
{
public:
    GLESVBO();
    ~GLESVBO() override;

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
    // Counts vertex bytes alone; the index data belongs to the owner and is left out.
    int GetRuntimeMemorySize() const override { return m_VertexBytes; }
    void ReleaseGLObjects() override;

    unsigned GetBuffer() const { return m_Buffer; }

private:
    void Draw(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount, bool strip,
              uint32_t vertexCount, uint32_t channelsToSkip);
    void DeleteVertexArrays();
    void SetChannelPointers();

    ChannelInfoGLES m_Channels;
    // Must stay valid while this object can still draw from it, or be replaced through
    // UpdateIndexData.
    const uint16_t* m_Indices = nullptr; // the owner's index data
    int m_IndexCount = 0;
    unsigned m_Buffer = 0;
    int m_VertexBytes = 0;
    uint8_t* m_Copy = nullptr;
    std::map<uint32_t, unsigned> m_VAOs;
};

// Client-memory dynamic geometry of the ES 1.1 device.
class DynamicGLESVBO : public DynamicVBO
{
public:
    DynamicGLESVBO();
    ~DynamicGLESVBO() override;

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const ChannelAssigns& channels, int statisticsCount) override;

private:
    uint8_t* m_Vertices = nullptr;
    // Room held in m_Vertices, as opposed to m_MaxVertices, the limit of a chunk.
    uint32_t m_VertexCapacity = 0;
    uint16_t* m_Indices = nullptr;
    uint32_t m_IndexCapacity = 0;
    uint32_t m_MaxVertices = 0;
    uint32_t m_MaxIndices = 0;
    uint16_t* m_QuadIndices = nullptr;
};
