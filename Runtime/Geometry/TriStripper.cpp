/*
 * Turns a triangle list into one long triangle strip that keeps each triangle's facing. Adjacency
 * sorts all edges to pair up faces that share one, and Stripper then grows strips greedily from
 * the least connected faces, trying three start edges in both directions. Finished strips collect
 * in GrowBuffers and are joined with repeated vertices. Init has to succeed before Compute does
 * any work. The mesh code reaches all this through the registered EngineStripper, which hands out
 * one Stripper per job.
 */
#include "Runtime/Geometry/TriStripper.h"
#include "Runtime/Utilities/TriangleStrip.h"
#include <algorithm>
#include <cstring>

// GrowBuffer ---------------------------------------------------------------------------------------------

GrowBuffer::GrowBuffer()
{
    // The first cell always exists, so Add and Collapse need no null check for it. It holds 1024
    // values.
    m_First = new Cell{new uint32_t[4096 / sizeof(uint32_t)], 4096 / sizeof(uint32_t), 0, nullptr};
    m_Current = m_First;
}

GrowBuffer::~GrowBuffer()
{
    for (Cell* cell = m_First; cell;)
    {
        Cell* next = cell->next;
        delete[] cell->data;
        delete cell;
        cell = next;
    }
}

void GrowBuffer::Add(uint32_t value)
{
    // A full cell is followed by one of twice its size (1024, 2048, 4096 values), so values
    // already stored are never moved or copied while adding.
    if (m_Current->used == m_Current->capacity)
    {
        const uint32_t capacity = m_Current->capacity * 2;
        Cell* cell = new Cell{new uint32_t[capacity], capacity, 0, nullptr};
        m_Current->next = cell;
        m_Current = cell;
    }
    m_Current->data[m_Current->used++] = value;
    ++m_Total;
}

uint32_t* GrowBuffer::Collapse() const
{
    if (m_Total == 0)
        return nullptr;
    // The buffer itself stays as it was; the new array belongs to the caller.
    uint32_t* out = new uint32_t[m_Total];
    uint32_t at = 0;
    for (const Cell* cell = m_First; cell; cell = cell->next)
    {
        std::memcpy(out + at, cell->data, cell->used * sizeof(uint32_t));
        at += cell->used;
    }
    return out;
}

// RadixRanker --------------------------------------------------------------------------------------------

const uint32_t* RadixRanker::Sort(const uint32_t* values, uint32_t count, bool isSigned)
{
    // The ranks start over only when count exceeds every earlier one. Otherwise the sort goes on
    // from the previous order, which is how several keys are combined; such chained sorts must use
    // the same count, since the old ranks index into values.
    if (count > m_Ranks.size())
    {
        m_Ranks.resize(count);
        m_Spare.resize(count);
        for (uint32_t i = 0; i < count; ++i)
            m_Ranks[i] = i;
    }
    // One pass fills the histograms of all four bytes, because the counts do not depend on the
    // order of the values. It also checks whether the current ranks already give ascending order,
    // in which case they are returned untouched.
    uint32_t histogram[4][256] = {};
    bool sorted = true;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t v = values[i];
        for (int b = 0; b < 4; ++b)
            ++histogram[b][(v >> (8 * b)) & 0xFF];
        if (i > 0 && sorted)
        {
            const uint32_t previous = values[m_Ranks[i - 1]], current = values[m_Ranks[i]];
            sorted = isSigned ? int32_t(previous) <= int32_t(current) : previous <= current;
        }
    }
    if (sorted)
        return m_Ranks.data();

    for (int pass = 0; pass < 4; ++pass)
    {
        const uint32_t* counts = histogram[pass];
        uint32_t firstNonZero = 0;
        for (int b = 0; b < 256; ++b)
            if (counts[b])
            {
                firstNonZero = counts[b];
                break;
            }
        // If the first bucket in use holds every value, they all share this byte and the pass
        // would not change the order.
        if (firstNonZero == count)
            continue;
        uint32_t offsets[256];
        // In the top byte, 128 to 255 mark negative numbers, so those buckets are placed first.
        // For {5, -1} the top bytes are 0x00 and 0xFF: bucket 255 starts at 0 and bucket 0 at 1,
        // giving ranks 1, 0.
        if (isSigned && pass == 3)
        {
            uint32_t running = 0;
            for (int b = 128; b < 256; ++b)
            {
                offsets[b] = running;
                running += counts[b];
            }
            for (int b = 0; b < 128; ++b)
            {
                offsets[b] = running;
                running += counts[b];
            }
        }
        else
        {
            uint32_t running = 0;
            for (int b = 0; b < 256; ++b)
            {
                offsets[b] = running;
                running += counts[b];
            }
        }
        // Walking the values in their current order and filling each bucket upwards keeps equal
        // bytes in that order; the later passes and chained sorts depend on it.
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint32_t id = m_Ranks[i];
            m_Spare[offsets[(values[id] >> (8 * pass)) & 0xFF]++] = id;
        }
        // The swap exchanges the two buffers, so a pointer returned by an earlier Sort must not be
        // used after the next one.
        m_Ranks.swap(m_Spare);
    }
    return m_Ranks.data();
}

// Adjacency ----------------------------------------------------------------------------------------------

namespace
{
// Edge e of a face: 0 = (A, B), 1 = (A, C), 2 = (B, C).
const int kEdgeVertices[3][2] = {{0, 1}, {0, 2}, {1, 2}};

// Matches the edge in either direction and returns its number, or -1 when the face does not have
// it.
int FindEdge(const Adjacency::Face& face, uint32_t a, uint32_t b)
{
    for (int e = 0; e < 3; ++e)
    {
        const uint32_t x = face.ref[kEdgeVertices[e][0]], y = face.ref[kEdgeVertices[e][1]];
        if ((x == a && y == b) || (x == b && y == a))
            return e;
    }
    return -1;
}
} // namespace

bool Adjacency::Init(uint32_t faceCount, const uint32_t* faces32, const uint16_t* faces16)
{
    m_Faces.assign(faceCount, Face{});
    const uint32_t edgeCount = faceCount * 3;
    // Three parallel arrays with one record per edge, at f * 3 + e. The smaller vertex goes first,
    // so that two faces running along an edge in opposite directions yield the same pair.
    std::vector<uint32_t> firsts(edgeCount), seconds(edgeCount), owners(edgeCount);
    for (uint32_t f = 0; f < faceCount; ++f)
    {
        Face& face = m_Faces[f];
        for (int i = 0; i < 3; ++i)
        {
            // The 16-bit list is used when both are given.
            face.ref[i] = faces16 ? faces16[f * 3 + i] : faces32[f * 3 + i];
            face.link[i] = kNoNeighbour;
        }
        for (int e = 0; e < 3; ++e)
        {
            const uint32_t a = face.ref[kEdgeVertices[e][0]], b = face.ref[kEdgeVertices[e][1]];
            firsts[f * 3 + e] = std::min(a, b);
            seconds[f * 3 + e] = std::max(a, b);
            owners[f * 3 + e] = f;
        }
    }
    RadixRanker ranker;
    // Sorted from the least to the most important key: the result is ordered by second vertex,
    // then first, then face, which puts equal edges next to each other.
    ranker.Sort(owners.data(), edgeCount, true);
    ranker.Sort(firsts.data(), edgeCount, true);
    const uint32_t* ranks = ranker.Sort(seconds.data(), edgeCount, true);

    uint32_t start = 0;
    while (start < edgeCount)
    {
        const uint32_t first = firsts[ranks[start]], second = seconds[ranks[start]];
        uint32_t end = start + 1;
        while (end < edgeCount && firsts[ranks[end]] == first && seconds[ranks[end]] == second)
            ++end;
        // A run of one is an open edge and keeps kNoNeighbour; a run of two links its faces; a
        // longer one has no single neighbour to store, so the whole list is refused.
        if (end - start > 2)
            return false;
        if (end - start == 2)
        {
            const uint32_t f0 = owners[ranks[start]], f1 = owners[ranks[start + 1]];
            const int e0 = FindEdge(m_Faces[f0], first, second), e1 = FindEdge(m_Faces[f1], first, second);
            if (e0 < 0 || e1 < 0)
                return false;
            // The face number has to fit in 30 bits. Face 5 reached over its edge 2 is stored as 5
            // | 2 << 30 = 0x80000005. Edge numbers stop at 2, so no link can equal kNoNeighbour,
            // whose top bits are 3.
            m_Faces[f0].link[e0] = f1 | (uint32_t(e1) << 30);
            m_Faces[f1].link[e1] = f0 | (uint32_t(e0) << 30);
        }
        start = end;
    }
    return true;
}

// Stripper -----------------------------------------------------------------------------------------------

bool Stripper::Init(uint32_t faceCount, const uint32_t* faces32, const uint16_t* faces16)
{
    // Results of an earlier list go first, so a failed Init leaves nothing old to read and Compute
    // refuses to run.
    Release();
    if (!faces32 && !faces16)
        return false;
    m_Ready = m_Adjacency.Init(faceCount, faces32, faces16);
    return m_Ready;
}

void Stripper::Release()
{
    m_Tags.clear();
    m_Lengths.clear();
    m_Vertices.clear();
    m_StripCount = m_UnjoinedCount = 0;
    m_Ready = false;
}

namespace
{
// The vertex of the face that is neither a nor b.
uint32_t ThirdVertex(const Adjacency::Face& face, uint32_t a, uint32_t b)
{
    for (int i = 0; i < 3; ++i)
        if (face.ref[i] != a && face.ref[i] != b)
            return face.ref[i];
    // Reached only when a face has no vertex besides a and b, as with repeated indices.
    return face.ref[2];
}

// Tells whether the face's own winding A, B, C runs along the edge in this direction.
bool HasDirectedEdge(const Adjacency::Face& face, uint32_t from, uint32_t to)
{
    const uint32_t a = face.ref[0], b = face.ref[1], c = face.ref[2];
    return (a == from && b == to) || (c == from && a == to) || (b == from && c == to);
}
} // namespace

// Follows neighbours from one face, always leaving over the edge of the two newest vertices, as a
// strip does. It writes the vertices and faces it passes and returns the vertex count, which is
// the face count plus 2. Tagging each face as it is entered guarantees an end. The tags are the
// caller's copy, so an attempt that is not chosen marks nothing for good.
uint32_t Stripper::TrackStrip(uint32_t face, uint32_t oldest, uint32_t middle, uint32_t* vertices,
                              uint32_t* faces, std::vector<uint8_t>& tags, int parity) const
{
    const std::vector<Adjacency::Face>& all = m_Adjacency.GetFaces();
    vertices[0] = oldest;
    vertices[1] = middle;
    uint32_t length = 2;
    uint32_t faceCount = 0;
    for (;;)
    {
        const Adjacency::Face& f = all[face];
        const uint32_t newest = ThirdVertex(f, oldest, middle);
        vertices[length++] = newest;
        faces[faceCount++] = face;
        tags[face] = 1;
        const int edge = FindEdge(f, middle, newest);
        if (edge < 0 || f.link[edge] == Adjacency::kNoNeighbour)
            break;
        parity ^= 1;
        const uint32_t next = f.link[edge] & 0x3FFFFFFFu;
        if (tags[next])
            break;
        // A strip flips every second triangle, so the direction in which the next face must use
        // the shared edge alternates. After (0, 1, 2) with parity 0 the next face must contain 2
        // to 1, newest to middle; otherwise it would face the wrong way and the strip ends.
        const bool follows = parity == 0 ? HasDirectedEdge(all[next], middle, newest)
                                         : HasDirectedEdge(all[next], newest, middle);
        if (!follows)
            break;
        oldest = middle;
        middle = newest;
        face = next;
    }
    return length;
}

uint32_t Stripper::ComputeBestStrip(uint32_t face, GrowBuffer& lengths, GrowBuffer& vertexBuffer)
{
    const Adjacency::Face& f = m_Adjacency.GetFaces()[face];
    const uint32_t faceCount = uint32_t(m_Adjacency.GetFaces().size());
    // The three edges in winding order, each leading the strip out of the face over a different
    // side.
    const uint32_t starts[3][2] = {{f.ref[0], f.ref[1]}, {f.ref[2], f.ref[0]}, {f.ref[1], f.ref[2]}};

    std::vector<uint32_t> bestVertices, bestFaces;
    uint32_t bestLength = 0, bestForward = 0;
    for (const auto& start : starts)
    {
        // A strip holds at most faceCount + 2 vertices, so the buffers cover the longest possible
        // run.
        std::vector<uint32_t> vertices(faceCount + 5, 0xFFFFFFFFu), faces(faceCount + 2, 0xFFFFFFFFu);
        std::vector<uint8_t> tags = m_Tags;
        const uint32_t forward = TrackStrip(face, start[0], start[1], vertices.data(), faces.data(), tags, 0);
        // Reversing puts the start face at the end, its vertices now newest first. The second run
        // starts on that face again, rewrites the same three vertices in place and goes on past
        // its opposite side, with the tags keeping it out of faces the first run took.
        std::reverse(vertices.begin(), vertices.begin() + forward);
        std::reverse(faces.begin(), faces.begin() + (forward - 2));
        const uint32_t backward =
            TrackStrip(face, vertices[forward - 3], vertices[forward - 2], vertices.data() + forward - 3,
                       faces.data() + forward - 3, tags, 1);
        // The start face's three vertices are counted in both runs.
        const uint32_t length = forward + backward - 3;
        // On a tie the earlier start edge wins.
        if (length > bestLength)
        {
            bestLength = length;
            bestForward = forward;
            bestVertices.swap(vertices);
            bestFaces.swap(faces);
        }
    }
    for (uint32_t i = 0; i + 2 < bestLength; ++i)
        m_Tags[bestFaces[i]] = 1;

    bestVertices.resize(bestLength);
    // After the reversal the start face sits at position forward - 3 with its order turned round,
    // which is right only at an odd position. An odd forward length puts it at an even one, and
    // the whole strip would face backwards.
    if (bestForward & 1)
    {
        // For one or two triangles, swapping the middle pair is enough: (2, 1, 0) becomes (2, 0,
        // 1), the same winding as (0, 1, 2).
        if (bestLength == 3 || bestLength == 4)
            std::swap(bestVertices[1], bestVertices[2]);
        else
        {
            std::reverse(bestVertices.begin(), bestVertices.end());
            // Reversed back, the start face is at position length - forward and has to be even. If
            // it is odd, repeating the first vertex shifts everything by one at the cost of an
            // empty triangle.
            if ((bestLength - bestForward) & 1)
                bestVertices.insert(bestVertices.begin(), bestVertices.front());
        }
    }
    for (uint32_t v : bestVertices)
        vertexBuffer.Add(v);
    lengths.Add(uint32_t(bestVertices.size()));
    return uint32_t(bestVertices.size());
}

bool Stripper::Compute()
{
    if (!m_Ready)
        return false;
    const std::vector<Adjacency::Face>& faces = m_Adjacency.GetFaces();
    const uint32_t faceCount = uint32_t(faces.size());
    m_Tags.assign(faceCount, 0);
    std::vector<uint32_t> connectivity(faceCount, 0);
    for (uint32_t f = 0; f < faceCount; ++f)
        for (int e = 0; e < 3; ++e)
            if (faces[f].link[e] != Adjacency::kNoNeighbour)
                ++connectivity[f];
    RadixRanker ranker;
    // Faces with few neighbours start first, since they are the easiest to leave stranded as
    // strips of their own.
    const uint32_t* order = ranker.Sort(connectivity.data(), faceCount, true);

    GrowBuffer lengths, vertices;
    uint32_t strips = 0;
    for (uint32_t i = 0; i < faceCount; ++i)
    {
        const uint32_t f = order[i];
        if (m_Tags[f])
            continue;
        ComputeBestStrip(f, lengths, vertices);
        ++strips;
    }
    m_UnjoinedCount = strips;

    uint32_t* allLengths = lengths.Collapse();
    uint32_t* allVertices = vertices.Collapse();
    m_Vertices.clear();
    uint32_t total = 0, at = 0;
    for (uint32_t s = 0; s < strips; ++s)
    {
        const uint32_t* strip = allVertices + at;
        uint32_t length = allLengths[s];
        at += length;
        if (s > 0)
        {
            // Repeating the last vertex and the next strip's first one gives triangles of zero
            // area between the strips.
            m_Vertices.push_back(m_Vertices.back());
            m_Vertices.push_back(strip[0]);
            total += 2;
            // Each strip has to begin at an even position to keep its facing. Joining {0, 1, 2}
            // and {3, 4, 5} would start the second at 5, so a further 3 is added: 0 1 2 2 3 3 3 4
            // 5. A strip that already opens with a doubled vertex drops one copy instead, which
            // has the same effect.
            if (total & 1)
            {
                if (length > 1 && strip[0] == strip[1])
                {
                    ++strip;
                    --length;
                }
                else
                {
                    m_Vertices.push_back(strip[0]);
                    ++total;
                }
            }
        }
        m_Vertices.insert(m_Vertices.end(), strip, strip + length);
        total += length;
    }
    delete[] allLengths;
    delete[] allVertices;
    m_StripCount = strips ? 1 : 0;
    // An empty face list still succeeds, with no strips and no lengths.
    m_Lengths.assign(strips ? 1 : 0, total);
    return true;
}

// The mesh code's stripping interface ----------------------------------------------------------------------

namespace
{
// Adapts Stripper to the mesh code's job interface: Setup creates the job, Stripify runs it and
// Release deletes it. The adapter adds no data members, so jobs do not share any state through it.
class EngineStripper : public TriangleStripper
{
public:
    void* Setup(int triangleCount, const uint32_t* indices) override
    {
        Stripper* stripper = new Stripper;
        if (triangleCount <= 0 || !stripper->Init(uint32_t(triangleCount), indices, nullptr))
        {
            delete stripper;
            return nullptr;
        }
        return stripper;
    }
    bool Stripify(void* job, int& stripCount, const uint32_t*& stripLengths,
                  const uint32_t*& stripIndices) override
    {
        Stripper* stripper = static_cast<Stripper*>(job);
        if (!stripper || !stripper->Compute())
            return false;
        stripCount = int(stripper->GetStripCount());
        // Both pointers lead into the job's own vectors and hold only until it is computed again
        // or released.
        stripLengths = stripper->GetLengths().data();
        stripIndices = stripper->GetVertices().data();
        return true;
    }
    void Release(void* job) override { delete static_cast<Stripper*>(job); }
};

// Registered by address, so it has static lifetime.
EngineStripper s_Stripper;
} // namespace

void RegisterTriangleStripper()
{
    SetTriangleStripper(&s_Stripper);
}
