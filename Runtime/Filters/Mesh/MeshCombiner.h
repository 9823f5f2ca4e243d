#pragma once

#include "Runtime/Math/Matrix4x4.h"

#include <cstddef>
#include <cstdint>

class Mesh;

// One source of a combination; instances without a mesh are skipped.
struct CombineInstance
{
    Mesh* mesh = nullptr;
    int32_t subMeshIndex = 0;
    Matrix4x4f transform;
};

// Replaces output with the chosen sub-meshes of the sources: one sub-mesh for all with mergeSubMeshes, else
// one per source; positions, normals and tangents go through each source's transform with useMatrices.
// Refused (logged, output untouched) when output is a source, a sub-mesh index is out of range or the vertex
// total does not fit 16-bit indices.
void CombineMeshes(const CombineInstance* instances, size_t count, Mesh& output, bool mergeSubMeshes,
                   bool useMatrices);
