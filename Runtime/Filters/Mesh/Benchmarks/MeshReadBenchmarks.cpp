// Reading a 65,536-vertex mesh (positions, normals, tangents, uv0, colours, skin) from its stored
// bytes: compressed at level 1 against the same mesh stored plain.
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshPlayerHooks.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Serialize/CacheWrap.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
const int kSide = 256; // 256 x 256 = 65,536 vertices

// Builds the grid mesh, writes it to memory at the given compression level and destroys it, so the
// timed loop starts from bytes alone.
dynamic_array<UInt8> StoredMesh(uint8_t level)
{
    // The static initialiser registers the classes once per process, although both benchmarks come
    // through here, and before the first Object::Produce.
    static bool registered = (InitializeClassesWithoutEngine(&RegisterMeshClasses), true);
    (void)registered;
    const int n = kSide * kSide;
    std::vector<Vector3f> positions(n), normals(n);
    std::vector<Vector4f> tangents(n);
    std::vector<Vector2f> uv(n);
    std::vector<ColorRGBAf> colors(n);
    std::vector<BoneInfluence> skin(n);
    for (int y = 0; y < kSide; y++)
        for (int x = 0; x < kSide; x++)
        {
            const int i = y * kSide + x;
            const float h = std::sin(x * 0.1f) * std::cos(y * 0.1f);
            positions[i] = Vector3f(float(x), h, float(y));
            normals[i] = Normalize(Vector3f(-0.1f * h, 1.0f, 0.1f * h));
            tangents[i] = Vector4f(1, 0, 0, (x & 1) ? 1.0f : -1.0f);
            uv[i] = Vector2f(x / float(kSide - 1), y / float(kSide - 1));
            colors[i] = ColorRGBAf(x / 255.0f, y / 255.0f, 0.5f, 1.0f);
            // Two bones with weights that sum to 1. CompressedMesh would hold them as 23 and 8 in
            // units of 1/31.
            skin[i].weight[0] = 0.75f;
            skin[i].weight[1] = 0.25f;
            skin[i].boneIndex[0] = x % 8;
            skin[i].boneIndex[1] = y % 8;
        }
    std::vector<int32_t> triangles;
    for (int y = 0; y + 1 < kSide; y++)
        for (int x = 0; x + 1 < kSide; x++)
        {
            // Splits each cell into two triangles: i = 0 gives 0, 256, 1 and 1, 256, 257. The 255
            // x 255 cells make 390,150 indices, the largest 65,535, which still fits 16 bits.
            const int i = y * kSide + x;
            for (int k : {i, i + kSide, i + 1, i + 1, i + kSide, i + kSide + 1})
                triangles.push_back(k);
        }
    Mesh* mesh = Object::Produce<Mesh>();
    mesh->SetVertices(positions.data(), n);
    mesh->SetNormals(normals.data(), n);
    mesh->SetTangents(tangents.data(), n);
    mesh->SetUv(0, uv.data(), n);
    mesh->SetColors(colors.data(), n);
    mesh->SetTrianglesInt(triangles.data(), triangles.size(), 0, false);
    mesh->SetBoneWeights(skin.data(), n);
    mesh->SetMeshCompression(level);
    dynamic_array<UInt8> bytes;
    {
        // The inner scope ends the writer and the sink before bytes is returned.
        MemoryCacheWriter sink(bytes);
        StreamWriteTransfer writer;
        writer.SetupWrite(sink, 0);
        mesh->VirtualTransfer(writer);
        writer.CompleteWriting();
    }
    DestroySingleObject(mesh);
    return bytes;
}

// Times creating a mesh object and filling it from the stored bytes, with the reader set up anew
// in each iteration.
void ReadMesh(benchmark::State& state, uint8_t level)
{
    const dynamic_array<UInt8> bytes = StoredMesh(level);
    for (auto _ : state)
    {
        Mesh* mesh = Object::Produce<Mesh>();
        MemoryCacheReader source(bytes);
        StreamReadTransfer reader;
        reader.SetupRead(source, 0, bytes.size(), 0);
        mesh->VirtualTransfer(reader);
        reader.End();
        benchmark::DoNotOptimize(mesh->GetVertexData().GetDataPtr());
        // The vertex count check and the destruction stay outside the measured time. Destroying
        // the mesh here also keeps memory from growing with the iterations.
        state.PauseTiming();
        if (mesh->GetVertexCount() != uint32_t(kSide * kSide))
            state.SkipWithError("the mesh did not read back");
        DestroySingleObject(mesh);
        state.ResumeTiming();
    }
    // Reports the stored size beside the time, so the two levels can be compared on both; the
    // items counted are vertices.
    state.counters["stored_bytes"] = double(bytes.size());
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_ReadMeshPlain(benchmark::State& state)
{
    ReadMesh(state, 0);
}
void BM_ReadMeshCompressed(benchmark::State& state)
{
    ReadMesh(state, 1);
}
} // namespace

BENCHMARK(BM_ReadMeshPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMeshCompressed)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
