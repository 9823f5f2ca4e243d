#pragma once

// The draw calls, quad index lists and channel inputs as both GL ES devices make them; included after the
// device's GL header. Quads draw as two triangles each through the quad index list.

#include "External/hueframe/Library/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstddef>
#include <cstdint>

template <class Api>
void DrawChunkGLES(const Api& gl, int renderMode, uint32_t vertexCount, uint32_t indexCount,
                   const void* indices, const void* quadIndices)
{
    switch (renderMode)
    {
    case kDrawIndexedTriangles:
        gl.DrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_SHORT, indices);
        break;
    case kDrawTriangleStrip:
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, GLsizei(vertexCount));
        break;
    case kDrawQuads:
        gl.DrawElements(GL_TRIANGLES, GLsizei(vertexCount / 2 * 3), GL_UNSIGNED_SHORT, quadIndices);
        break;
    case kDrawIndexedTriangleStrip:
        gl.DrawElements(GL_TRIANGLE_STRIP, GLsizei(indexCount), GL_UNSIGNED_SHORT, indices);
        break;
    }
}

// Draws n immediate vertices of an engine primitive; the number of primitives drawn (0 for other kinds).
template <class Api> int DrawImmediateGLES(const Api& gl, int primitive, size_t n, const void* quadIndices)
{
    switch (primitive)
    {
    case kPrimitiveTriangles:
        gl.DrawArrays(GL_TRIANGLES, 0, GLsizei(n));
        return int(n / 3);
    case kPrimitiveTriangleStrip:
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, GLsizei(n));
        return int(n) - 2;
    case kPrimitiveQuads:
        gl.DrawElements(GL_TRIANGLES, GLsizei(n / 2 * 3), GL_UNSIGNED_SHORT, quadIndices);
        return int(n / 2);
    case kPrimitiveLines:
        gl.DrawArrays(GL_LINES, 0, GLsizei(n));
        return int(n / 2);
    }
    return 0;
}

// The quad index list of quadCount quads: quad q with first vertex v = 4q gives (v+1, v+2, v) and
// (v+2, v+3, v).
inline void FillQuadIndicesGLES(uint16_t* out, int quadCount)
{
    for (int q = 0; q < quadCount; ++q)
    {
        uint16_t* i = out + size_t(q) * 6;
        const uint16_t v = uint16_t(q * 4);
        i[0] = v + 1;
        i[1] = v + 2;
        i[2] = v;
        i[3] = v + 2;
        i[4] = v + 3;
        i[5] = v;
    }
}

// A dynamic chunk released with more vertices or indices than it was asked for is logged (as the caller's
// line) and counts as empty: its contents cannot be trusted.
inline void CheckReleasedChunkGLES(uint32_t& vertices, uint32_t& indices, uint32_t maxVertices,
                                   uint32_t maxIndices, const char* file = __builtin_FILE(),
                                   int line = __builtin_LINE())
{
    if (vertices <= maxVertices && indices <= maxIndices)
        return;
    LogMessage(FormatString("Dynamic vertex chunk released with %u vertices and %u indices, more than the "
                            "%u and %u it was asked for",
                            vertices, indices, maxVertices, maxIndices),
               0, file, line, kLogModeError);
    vertices = indices = 0;
}

// Whether a dynamic chunk of maxVertices can be lent: 16-bit indices reach it and, for quads, the quad
// index list of quadCapacity quads covers it (else logged as the caller's line).
inline bool CanLendChunkGLES(uint32_t maxVertices, int renderMode, int quadCapacity,
                             const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    if (maxVertices > 65536)
    {
        LogMessage(FormatString("Dynamic vertex chunk of %u vertices is more than 16-bit indices reach",
                                maxVertices),
                   0, file, line, kLogModeError);
        return false;
    }
    if (renderMode == kDrawQuads && maxVertices > uint32_t(quadCapacity) * 4)
    {
        LogMessage(FormatString("Dynamic quad chunk of %u vertices is more than the %d-quad index list",
                                maxVertices, quadCapacity),
                   0, file, line, kLogModeError);
        return false;
    }
    return true;
}

// The channel inputs a draw binds: the assignments' targets less those of the skipped channels.
inline uint32_t GetBoundInputsGLES(const ChannelAssigns& channels, uint32_t channelsToSkip)
{
    static const int kSkipInput[kShaderChannelCount] = {
        kVertexCompVertex, kVertexCompNormal, kVertexCompColor, 5, 6, -1};
    uint32_t inputs = channels.GetTargetMap();
    for (int c = 0; c < kShaderChannelCount; ++c)
        if ((channelsToSkip & (1u << c)) && kSkipInput[c] >= 0)
            inputs &= ~(1u << kSkipInput[c]);
    return inputs;
}
