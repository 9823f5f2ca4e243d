/*
 * Merges vertices at equal positions in one pass over a temporary chained hash table, compacting
 * the position array in place as it goes. Indices are validated first, so a refusal leaves both
 * input arrays untouched, and they are rewritten through remap only after at least one merge.
 * Unique vertices keep their first-seen order.
 */
#include "Runtime/Utilities/VertexWelding.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cstring>

namespace
{
inline uint32_t FloatBits(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof(bits));
    return bits;
}

inline uint32_t HashPosition(const Vector3f& p)
{
    uint32_t h = (FloatBits(p.y) * 11u + FloatBits(p.x) - FloatBits(p.z) * 17u) & 0x7FFFFFFFu;
    return h ^ (h >> 12) ^ (h >> 22);
}

void IdentityRemap(dynamic_array<uint16_t>& remap, size_t count)
{
    remap.resize(count);
    for (size_t i = 0; i < count; ++i)
        remap[i] = (uint16_t)i;
}
} // namespace

bool WeldVertices(dynamic_array<Vector3f>& positions, dynamic_array<uint16_t>& indices,
                  dynamic_array<uint16_t>& remap)
{
    const size_t n = positions.size();
    if (n > 65536)
    {
        ErrorString(FormatString("WeldVertices: %zu vertices are more than 16-bit indices can name", n));
        remap.clear();
        return false;
    }
    for (size_t i = 0; i < indices.size(); ++i)
    {
        if (indices[i] >= n)
        {
            ErrorString(FormatString("WeldVertices: index %u at %zu is out of range (vertex count %zu)",
                                     (unsigned)indices[i], i, n));
            IdentityRemap(remap, n);
            return false;
        }
    }

    // The smallest power of two not below n lets a mask pick the bucket: 5 vertices give 8 buckets
    // and mask 7. One block holds the bucket heads and, after them, a link for each vertex.
    size_t buckets = 1;
    while (buckets < n)
        buckets <<= 1;
    int32_t* table = static_cast<int32_t*>(VANTLE_MALLOC(kMemDefaultTemp, (buckets + n) * sizeof(int32_t)));
    int32_t* heads = table;
    int32_t* links = table + buckets;
    for (size_t b = 0; b < buckets; ++b)
        heads[b] = -1;
    remap.resize(n);

    const uint32_t mask = (uint32_t)(buckets - 1);
    Vector3f* p = positions.data();
    int32_t unique = 0;
    for (size_t j = 0; j < n; ++j)
    {
        const Vector3f v = p[j];
        const uint32_t bucket = HashPosition(v) & mask;
        int32_t found = -1;
        // Chains hold compacted indices, so p[c] is a vertex already kept.
        for (int32_t c = heads[bucket]; c != -1; c = links[c])
        {
            if (p[c].x == v.x && p[c].y == v.y && p[c].z == v.z)
            {
                found = c;
                break;
            }
        }
        if (found >= 0)
        {
            remap[j] = (uint16_t)found;
            continue;
        }
        remap[j] = (uint16_t)unique;
        // unique is at most j, so this never overwrites a vertex still to be read.
        p[unique] = v;
        links[unique] = heads[bucket];
        heads[bucket] = unique;
        ++unique;
    }
    VANTLE_FREE(kMemDefaultTemp, table);

    // Nothing moved and remap is already the identity, so the indices stand.
    if ((size_t)unique == n)
        return false;
    positions.resize((size_t)unique);
    for (uint16_t& index : indices)
        index = remap[index];
    return true;
}
