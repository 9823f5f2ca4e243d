#pragma once

// Meshes the mesh fuzz targets make their seeds from: a triangle, and a quad with every channel and a
// skin; each at compression level 0 and 1. And the bound on the work the targets give the decoder.

#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/TransferUtility.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// A compressed record declares its item counts freely (items of 0 bits take no bytes), and the decoder
// decodes any record within its limits in full: at those limits (2^24 items in a vector) an input takes
// seconds in this build. The targets decode at most kFuzzDecodedItems items per input, plenty for every
// path of the decoder, and still hand it the records beyond its limits, which it must refuse before
// decoding anything.
constexpr uint64_t kFuzzDecodedItems = uint64_t(1) << 16;
// The decoder's limits: items in a vector, and vertices (three position items each).
constexpr uint64_t kDecoderMaxItems = uint64_t(1) << 24;
constexpr uint64_t kDecoderMaxVertices = 65536;

// The items the decoder would unpack from the record: 0 when the record is beyond its limits.
inline uint64_t DecodedItems(const CompressedMesh& record)
{
    const uint64_t counts[] = {
        record.m_Vertices.m_NumItems,     record.m_UV.m_NumItems,          record.m_BindPoses.m_NumItems,
        record.m_Normals.m_NumItems,      record.m_NormalSigns.m_NumItems, record.m_Tangents.m_NumItems,
        record.m_TangentSigns.m_NumItems, record.m_Weights.m_NumItems,     record.m_BoneIndices.m_NumItems,
        record.m_Triangles.m_NumItems,    record.m_Colors.m_NumItems};
    uint64_t items = 0;
    for (uint64_t count : counts)
    {
        if (count > kDecoderMaxItems)
            return 0;
        items += count;
    }
    return record.m_Vertices.m_NumItems / 3 > kDecoderMaxVertices ? 0 : items;
}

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
