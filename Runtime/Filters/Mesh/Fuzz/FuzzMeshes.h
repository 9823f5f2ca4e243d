#pragma once

// Meshes the mesh fuzz targets make their seeds from: a triangle, and a quad with every channel and a
// skin; each at compression level 0 and 1.

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/TransferUtility.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

inline Mesh* MakeFuzzMesh(bool full, uint8_t level)
{
    Mesh* mesh = Object::Produce<Mesh>();
    mesh->SetName(full ? "quad" : "triangle");
    const Vector3f positions[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const int n = full ? 4 : 3;
    mesh->SetVertices(positions, size_t(n));
    const int32_t indices[6] = {0, 1, 2, 0, 2, 3};
    mesh->SetTrianglesInt(indices, full ? 6 : 3, 0, false);
    if (full)
    {
        const Vector3f normals[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0.6f, -0.8f}, {0, 0, 1}};
        const Vector4f tangents[4] = {{1, 0, 0, 1}, {1, 0, 0, -1}, {0, 1, 0, 1}, {1, 0, 0, 1}};
        const Vector2f uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const ColorRGBAf colors[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0}};
        mesh->SetNormals(normals, 4);
        mesh->SetTangents(tangents, 4);
        mesh->SetUv(0, uv, 4);
        mesh->SetUv(1, uv, 4);
        mesh->SetColors(colors, 4);
        BoneInfluence skin[4];
        skin[0].weight[0] = 1;
        skin[1].weight[0] = skin[1].weight[1] = 0.5f;
        skin[1].boneIndex[1] = 1;
        const float w[4] = {0.4f, 0.3f, 0.2f, 0.1f};
        for (int k = 0; k < 4; k++)
        {
            skin[2].weight[k] = w[k];
            skin[2].boneIndex[k] = k % 2;
        }
        skin[3].weight[0] = 1;
        skin[3].boneIndex[0] = 1;
        mesh->SetBoneWeights(skin, 4);
        const Matrix4x4f poses[2] = {Matrix4x4f::identity, Matrix4x4f::identity};
        mesh->SetBindPoses(poses, 2);
    }
    mesh->SetMeshCompression(level);
    return mesh;
}

// What the mesh writes must read back and write the same bytes again; aborts otherwise.
inline void ExpectMeshWritesWhatItReads(Mesh& mesh)
{
    dynamic_array<UInt8> first, second;
    SerializeObjectToBuffer(mesh, first, kReadWriteFromSerializedFile);
    Mesh* again = Object::Produce<Mesh>();
    MemoryCacheReader source(first);
    StreamReadTransfer reader;
    reader.SetupRead(source, 0, first.size(), kReadWriteFromSerializedFile);
    again->VirtualTransfer(reader);
    reader.End();
    SerializeObjectToBuffer(*again, second, kReadWriteFromSerializedFile);
    if (first.size() != second.size() || !std::equal(first.begin(), first.end(), second.begin()))
    {
        std::fprintf(stderr, "a mesh writes %zu bytes, then %zu after reading them back\n", first.size(),
                     second.size());
        abort();
    }
    DestroySingleObject(again);
}
