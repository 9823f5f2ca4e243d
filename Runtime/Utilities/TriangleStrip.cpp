/*
 * Turns 16-bit triangle strips into plain triangle lists, and passes 32-bit lists to a registered
 * stripper to go the other way. Callers count first, size the output from that, then convert;
 * counting and converting apply the same repeated-index test, so the sizes agree. The stripper
 * pointer is the one piece of shared state.
 */
#include "Runtime/Utilities/TriangleStrip.h"
#include <atomic>

namespace
{
std::atomic<TriangleStripper*> s_Stripper{nullptr};

template <class Index> void StripToTriangles(const uint16_t* strip, int indexCount, Index* out)
{
    for (int j = 0; j + 2 < indexCount; ++j)
    {
        const uint16_t a = strip[j], b = strip[j + 1], c = strip[j + 2];
        // A skipped candidate still advances j, so the odd and even positions of later triangles
        // are unaffected.
        if (a == b || a == c || b == c)
            continue;
        // Strip 0 1 2 3 gives 0 1 2 at j = 0 and 2 1 3 at j = 1.
        if (j & 1)
        {
            *out++ = b;
            *out++ = a;
        }
        else
        {
            *out++ = a;
            *out++ = b;
        }
        *out++ = c;
    }
}
} // namespace

int CountTrianglesInStrip(const uint16_t* strip, int indexCount)
{
    int count = 0;
    for (int j = 0; j + 2 < indexCount; ++j)
    {
        const uint16_t a = strip[j], b = strip[j + 1], c = strip[j + 2];
        if (a != b && a != c && b != c)
            ++count;
    }
    return count;
}

void StripToTriangles16(const uint16_t* strip, int indexCount, uint16_t* out)
{
    StripToTriangles(strip, indexCount, out);
}

void StripToTriangles32(const uint16_t* strip, int indexCount, uint32_t* out)
{
    StripToTriangles(strip, indexCount, out);
}

void SetTriangleStripper(TriangleStripper* stripper)
{
    s_Stripper.store(stripper);
}

TriangleStripper* GetTriangleStripper()
{
    return s_Stripper.load();
}

int StripifyToSingleStrip(const uint32_t* triangles, int indexCount, StripSink* sink, void* userData)
{
    TriangleStripper* stripper = GetTriangleStripper();
    if (!stripper || indexCount < 3)
        return 0;
    // One or two leftover indices are ignored: 7 indices make 2 triangles.
    void* job = stripper->Setup(indexCount / 3, triangles);
    if (!job)
        return 0;
    int stripCount = 0;
    const uint32_t* lengths = nullptr;
    const uint32_t* indices = nullptr;
    int result = 0;
    if (stripper->Stripify(job, stripCount, lengths, indices) && stripCount == 1 && lengths && indices)
    {
        // The sink runs before Release because the strip's indices are valid only until then.
        sink(userData, indices, (int)lengths[0]);
        result = 1;
    }
    stripper->Release(job);
    return result;
}
