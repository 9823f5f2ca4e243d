/*
 * Measures how fast TransformVerticesForBatch writes a batch's vertices against a plain memcpy of
 * the same bytes, which shows the cost of moving the memory alone. Both benchmarks build the same
 * generated mesh, write into a buffer allocated before the timed loop and report the bytes
 * written, so their rates compare directly.
 */
#include "Runtime/GfxDevice/BatchGeometry.h"
#include "Runtime/Shaders/VBO.h"
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace
{
// A mesh's separate channel arrays: position, normal and first texture coordinates (32 bytes a vertex).
struct SeparateChannels
{
    // streams points into this object's own vectors, so they must not be resized afterwards, and a
    // copy of the object would still point at the first one's arrays.
    explicit SeparateChannels(int n) : positions(size_t(n) * 3), normals(size_t(n) * 3), uv(size_t(n) * 2)
    {
        for (size_t i = 0; i < positions.size(); ++i)
            positions[i] = float(i % 97) * 0.25f;
        for (size_t i = 0; i < normals.size(); ++i)
            normals[i] = (i % 3) == 2 ? 1.0f : 0.0f;
        for (size_t i = 0; i < uv.size(); ++i)
            uv[i] = float(i % 13) / 13.0f;
        streams.channels[kShaderChannelVertex] = positions.data();
        streams.channels[kShaderChannelNormal] = normals.data();
        streams.channels[kShaderChannelTexCoord0] = uv.data();
        streams.vertexCount = n;
    }
    std::vector<float> positions, normals, uv;
    VertexBufferData streams;
};

constexpr size_t kVertexBytes = 12 + 12 + 8;

void BM_TransformVerticesForBatch(benchmark::State& state)
{
    const int n = int(state.range(0));
    SeparateChannels mesh(n);
    std::vector<uint8_t> out(size_t(n) * kVertexBytes);
    Matrix4x4f m;
    m.SetTranslate(Vector3f(1, 2, 3));
    // 0.8 and 0.6 turn about z without scaling, as 0.64 + 0.36 = 1.
    m[0] = 0.8f;
    m[1] = 0.6f;
    m[4] = -0.6f;
    m[5] = 0.8f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(TransformVerticesForBatch(out.data(), m, mesh.streams, 0, n));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n) * int64_t(kVertexBytes));
}

// The same bytes copied channel by channel, without transforming them.
void BM_CopySameBytes(benchmark::State& state)
{
    const int n = int(state.range(0));
    SeparateChannels mesh(n);
    std::vector<uint8_t> out(size_t(n) * kVertexBytes);
    for (auto _ : state)
    {
        uint8_t* at = out.data();
        // The offsets follow the packed channel layout: with n = 300 the normals start at byte
        // 3600, the uvs at 7200, and the copy ends at 9600.
        std::memcpy(at, mesh.positions.data(), size_t(n) * 12);
        std::memcpy(at + size_t(n) * 12, mesh.normals.data(), size_t(n) * 12);
        std::memcpy(at + size_t(n) * 24, mesh.uv.data(), size_t(n) * 8);
        // Exposes the buffer's address, so that ClobberMemory counts the copies as read and they
        // are not optimised away.
        benchmark::DoNotOptimize(at);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n) * int64_t(kVertexBytes));
}
} // namespace

// 300 vertices is the largest mesh that batches with three channels.
BENCHMARK(BM_TransformVerticesForBatch)->Arg(300)->Arg(4096);
BENCHMARK(BM_CopySameBytes)->Arg(300)->Arg(4096);
BENCHMARK_MAIN();
