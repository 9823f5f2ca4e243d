#pragma once

// The draw call of a dynamic chunk's render mode, as both GL ES devices make it; included after the
// device's GL header. Quads draw as two triangles each through the quad index list.

#include "Runtime/GfxDevice/GfxDevice.h"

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
