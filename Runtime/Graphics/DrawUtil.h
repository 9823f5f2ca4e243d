#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include <cstdint>

class ChannelAssigns;
class Mesh;
class VBO;

// Draws sub-mesh index of the mesh through its shared vertex buffer (nothing when the mesh has no indices).
void DrawMeshSubset(const ChannelAssigns& channels, Mesh& mesh, int subMeshIndex);
// Draws one sub-mesh through the given buffer; the index is clamped to the last sub-mesh.
void DrawMeshSubsetRaw(VBO& vbo, Mesh& mesh, const ChannelAssigns& channels, int subMeshIndex,
                       uint32_t missingChannels);
// Draws with the given world matrix (every sub-mesh for index -1) under the current camera's view, then
// gives the device its view and world matrices back.
void DrawMeshWithMatrix(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix,
                        int subMeshIndex, int transformType);
void DrawMeshNow(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex);

// The immediate-mode matrix state of the script bindings.
struct MatrixStack
{
    enum
    {
        kCapacity = 16
    };
    Matrix4x4f matrices[kCapacity];
    int32_t depth;

    MatrixStack();
};
