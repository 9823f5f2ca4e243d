#pragma once

#include <cstdint>

class Matrix4x4f;
struct SkinMeshInfo;

// Recomputes unit vertex normals: each triangle's unnormalised face normal (so larger triangles weigh
// more) is added to its three vertices, then every sum is normalised; vertices used by no triangle (or
// only by degenerate ones) get (0, 0, 0). Triangles with an index at or past vertexCount are skipped.
void ComputeVertexNormals(const uint8_t* positions, uint32_t positionStride, const int32_t* triangles,
                          uint32_t vertexCount, uint32_t triangleCount, uint8_t* normals,
                          uint32_t normalStride);

// One mesh to skin on the processor. Vertices are interleaved: position at 0, the normal at normalOffset
// when hasNormals, copySize bytes copied unchanged from copyOffset, the tangent at tangentOffset when
// hasTangents. Influences are in the form for bonesPerVertex (Mesh::GetSkinInfluence).
struct SkinJob
{
    int32_t bonesPerVertex = 0;
    const void* influences = nullptr;
    int32_t boneCount = 0;
    const void* sourceVertices = nullptr;
    void* targetVertices = nullptr;
    int32_t sourceStride = 0, targetStride = 0;
    int32_t copyOffset = 0, copySize = 0;
    int32_t normalOffset = 0, tangentOffset = 0;
    bool hasNormals = false, hasTangents = false;
    int32_t vertexCount = 0;
    const void* vertexData = nullptr;
    Matrix4x4f* boneMatrices = nullptr;

    // n skin matrices, 64-byte aligned, under "Skinning".
    void AllocateBoneMatrices(int n);
    void FreeBoneMatrices();
};

// Bones per vertex the routines have: 1, 2 or 4; any other count takes the next of them at or above
// (at most 4), so a mesh's influences and the target are always there.
int SupportedBonesPerVertex(int bonesPerVertex);

// Skins every vertex of the job: the vector kernels when they take its layout, else the scalar routines.
void DeformSkinnedMesh(SkinJob& job);
// 0 when the kernels cannot take the layout; otherwise one kernel ran.
int DeformSkinnedMeshVector(SkinJob& job);
void DeformSkinnedMeshScalar(SkinJob& job);

// The device's skinning functions: SkinMeshInfo::meshData holds the SkinJob; a mapped target buffer
// becomes the job's target.
bool DeformSkinnedMeshForDevice(SkinMeshInfo& info);
void ReleaseSkinJobForDevice(SkinMeshInfo& info);
void InstallSkinningFunctions();
