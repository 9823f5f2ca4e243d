#pragma once

#include <cstdint>
#include <vector>

// An append-only buffer of 32-bit values in doubling cells.
class GrowBuffer
{
public:
    GrowBuffer();
    ~GrowBuffer();
    GrowBuffer(const GrowBuffer&) = delete;
    GrowBuffer& operator=(const GrowBuffer&) = delete;

    void Add(uint32_t value);
    uint32_t GetCount() const { return m_Total; }
    // All values in order in one new array (null when empty); the caller frees it with delete[].
    uint32_t* Collapse() const;

private:
    struct Cell
    {
        uint32_t* data;
        uint32_t capacity;
        uint32_t used;
        Cell* next;
    };
    Cell* m_First;
    Cell* m_Current;
    uint32_t m_Total = 0;
};

// Stable least-significant-byte-first sort giving ranks; later sorts refine the earlier order.
class RadixRanker
{
public:
    // Indices of the values in ascending order.
    const uint32_t* Sort(const uint32_t* values, uint32_t count, bool isSigned);
    const uint32_t* GetRanks() const { return m_Ranks.data(); }

private:
    std::vector<uint32_t> m_Ranks;
    std::vector<uint32_t> m_Spare;
};

// Face adjacency of a triangle list: for each face its vertices and, per edge, the neighbour.
class Adjacency
{
public:
    enum
    {
        kNoNeighbour = 0xFFFFFFFFu
    };
    struct Face
    {
        uint32_t ref[3];
        uint32_t link[3]; // neighbour face in bits 0-29, its shared edge in bits 30-31
    };

    // False when an edge is shared by three or more faces.
    bool Init(uint32_t faceCount, const uint32_t* faces32, const uint16_t* faces16);
    const std::vector<Face>& GetFaces() const { return m_Faces; }

private:
    std::vector<Face> m_Faces;
};

// Greedy stripping of a triangle list into strips that keep every triangle's facing, joined into one.
class Stripper
{
public:
    bool Init(uint32_t faceCount, const uint32_t* faces32, const uint16_t* faces16);
    bool Compute();
    void Release();

    uint32_t GetStripCount() const { return m_StripCount; }
    const std::vector<uint32_t>& GetLengths() const { return m_Lengths; }
    const std::vector<uint32_t>& GetVertices() const { return m_Vertices; }
    // Strips before they were joined (for inspection).
    uint32_t GetUnjoinedStripCount() const { return m_UnjoinedCount; }

private:
    uint32_t ComputeBestStrip(uint32_t face, GrowBuffer& lengths, GrowBuffer& vertices);
    uint32_t TrackStrip(uint32_t face, uint32_t oldest, uint32_t middle, uint32_t* vertices, uint32_t* faces,
                        std::vector<uint8_t>& tags, int parity) const;

    Adjacency m_Adjacency;
    std::vector<uint8_t> m_Tags;
    uint32_t m_StripCount = 0;
    uint32_t m_UnjoinedCount = 0;
    std::vector<uint32_t> m_Lengths;
    std::vector<uint32_t> m_Vertices;
    bool m_Ready = false;
};

// Registers the stripper with the mesh code (SetTriangleStripper).
void RegisterTriangleStripper();
