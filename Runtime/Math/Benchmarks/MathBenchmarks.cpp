/*
 * Times matrix multiplication, two kinds of inversion and strided point transforms with Google
 * Benchmark. Inputs are built once before each timed loop, and the barriers inside the loops keep
 * the compiler from removing the work or moving it out.
 */
#include "Runtime/Math/Matrix4x4.h"
#include <benchmark/benchmark.h>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// The quaternion is not of unit length as written, hence the normalisation. All scale factors are
// non-zero, so the matrix can be inverted.
Matrix4x4f MakeTRS(float seed)
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(seed, 2.0f, -3.0f), QuaternionNormalize(Quaternionf(0.3f, seed, 0.2f, 0.8f)),
             Vector3f(1.5f, 2.0f, 0.5f));
    return m;
}
} // namespace

static void BM_MultiplyMatrices4x4(benchmark::State& state)
{
    Matrix4x4f a = MakeTRS(0.1f), b = MakeTRS(0.7f), out;
    for (auto _ : state)
    {
        // Makes the compiler assume that the input may have changed, so the product is computed
        // anew in each iteration.
        benchmark::DoNotOptimize(&a);
        MultiplyMatrices4x4(&a, &b, &out);
        benchmark::DoNotOptimize(&out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MultiplyMatrices4x4);

static void BM_MultiplyMatrices4x4Scalar(benchmark::State& state)
{
    // Uses the same seeds as the benchmark above, so the two timings can be compared directly.
    Matrix4x4f a = MakeTRS(0.1f), b = MakeTRS(0.7f), out;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(&a);
        MultiplyMatrices4x4Scalar(&a, &b, &out);
        benchmark::DoNotOptimize(&out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MultiplyMatrices4x4Scalar);

static void BM_InvertFull(benchmark::State& state)
{
    // Multiplying in a perspective projection gives a last row other than 0, 0, 0, 1, so the input
    // is not a plain affine matrix.
    Matrix4x4f proj, view = MakeTRS(0.4f), in, out;
    proj.SetPerspective(60.0f, 1.5f, 0.3f, 1000.0f);
    in = proj * view;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(&in);
        bool ok = Matrix4x4f::InvertFull(in, out);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(&out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InvertFull);

static void BM_InvertGeneral3D(benchmark::State& state)
{
    // Translation, rotation and scale only, without a projection.
    Matrix4x4f in = MakeTRS(0.4f), out;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(&in);
        bool ok = Matrix4x4f::InvertGeneral3D(in, out);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(&out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InvertGeneral3D);

// Positions inside an interleaved vertex of position, normal and uv (32 bytes).
static void BM_TransformPointsStrided(benchmark::State& state)
{
    const int count = (int)state.range(0);
    const size_t stride = 32;
    // Only the first 12 of each 32 bytes receive data; the remaining 20 stay zero.
    std::vector<unsigned char> in(count * stride), out(count * stride);
    // The constant seed gives the same points on every run.
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> dist(-100.0f, 100.0f);
    for (int i = 0; i < count; ++i)
    {
        float p[3] = {dist(rng), dist(rng), dist(rng)};
        std::memcpy(&in[i * stride], p, sizeof(p));
    }
    Matrix4x4f m = MakeTRS(0.3f);
    for (auto _ : state)
    {
        TransformPointsStrided(m, in.data(), stride, out.data(), stride, count);
        // Counts as a read of all memory, so the writes to the output buffer have to be carried
        // out.
        benchmark::ClobberMemory();
    }
    // Items are points here, not calls: 1024 per iteration for the smaller size.
    state.SetItemsProcessed(state.iterations() * count);
}
// The two sizes take 32 KB and 2 MB per buffer.
BENCHMARK(BM_TransformPointsStrided)->Arg(1024)->Arg(65536);

BENCHMARK_MAIN();
