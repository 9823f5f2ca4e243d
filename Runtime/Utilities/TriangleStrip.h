#pragma once

#include <cstddef>
#include <cstdint>

// Strips of 16-bit indices: every run of three at positions j, j+1, j+2 is a candidate triangle;
// candidates with a repeated index only join strips.
int CountTrianglesInStrip(const uint16_t* strip, int indexCount);
// out holds 3 x CountTrianglesInStrip indices; odd positions swap their first two indices to keep the
// winding.
void StripToTriangles16(const uint16_t* strip, int indexCount, uint16_t* out);
void StripToTriangles32(const uint16_t* strip, int indexCount, uint32_t* out);

// Appends the strip's triangles to a 32-bit index list (a vector of uint32_t).
template <class IndexVector>
void AppendStripAsTriangles(const uint16_t* strip, int indexCount, IndexVector& list)
{
    const size_t start = list.size();
    list.resize(start + 3 * (size_t)CountTrianglesInStrip(strip, indexCount));
    if (list.size() > start)
        StripToTriangles32(strip, indexCount, &list[start]);
}

// The triangle stripper the graphics code provides. One stripping job: Setup, Stripify, Release.
class TriangleStripper
{
public:
    virtual ~TriangleStripper() = default;
    // A job for the triangles, or null when they are refused.
    virtual void* Setup(int triangleCount, const uint32_t* indices) = 0;
    // The strips: their number, each one's length and all their indices one after another; pointers stay
    // valid until Release.
    virtual bool Stripify(void* job, int& stripCount, const uint32_t*& stripLengths,
                          const uint32_t*& stripIndices) = 0;
    virtual void Release(void* job) = 0;
};

// Registered once at start-up by the code that owns the stripper; null until then.
void SetTriangleStripper(TriangleStripper* stripper);
TriangleStripper* GetTriangleStripper();

// Builds one strip from a 32-bit triangle list (index count / 3 triangles): 1 when the stripper made
// exactly one strip, which is handed to sink; else 0 and sink is not called (also without a stripper).
typedef void StripSink(void* userData, const uint32_t* indices, int count);
int StripifyToSingleStrip(const uint32_t* triangles, int indexCount, StripSink* sink, void* userData);

// The same into a vector of uint32_t, which is replaced on success and left as it was otherwise.
template <class IndexVector>
int StripifyToSingleStrip(const uint32_t* triangles, int indexCount, IndexVector& strip)
{
    return StripifyToSingleStrip(
        triangles, indexCount,
        [](void* userData, const uint32_t* indices, int count)
        {
            IndexVector& out = *static_cast<IndexVector*>(userData);
            out.clear();
            out.assign(indices, indices + count);
        },
        &strip);
}
