// Skinned vertices per second on one core through the skinning dispatch (the vector kernels), for the
// 32-, 40-, 48- and 56-byte layouts at 1, 2 and 4 bones, against a plain C++ loop of the same math.
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/Math/Matrix4x4.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{
const int kVertices = 4096;
const int kBones = 32;

// Owns the buffers that a SkinJob from JobOf points into, so it must outlive the job and its
// vectors must not be resized meanwhile.
struct Setup
{
    int vertexSize;
    bool tangents;
    int words;
    int bones;
    std::vector<uint8_t> source, target;
    std::vector<uint8_t> influences;
    std::vector<Matrix4x4f> matrices;
};

// Layouts: 32 = position, normal, one uv set; 40 = two uv sets; 48 = one uv set and a tangent; 56 = both.
Setup MakeSetup(int layout, int bones)
{
    Setup s;
    s.tangents = layout >= 48;
    // Counts the floats copied unchanged, two per uv set. The sizes add up as 40 = 12 + 12 + 16
    // and 56 = 12 + 12 + 16 + 16, the last 16 being the tangent.
    s.words = (layout == 40 || layout == 56) ? 4 : 2;
    s.vertexSize = layout;
    s.bones = bones;
    // The seed depends on the arguments alone (layout 32 with 2 bones gives 322), so both
    // benchmarks skin identical data for the same row.
    std::mt19937 random(unsigned(layout * 10 + bones));
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    s.source.resize(size_t(kVertices) * size_t(layout));
    for (size_t i = 0; i < s.source.size(); i += 4)
    {
        const float f = value(random);
        std::memcpy(&s.source[i], &f, 4);
    }
    s.target.resize(s.source.size());
    // One bone is stored as a bare 4-byte index without a weight. More bones are stored as their
    // weights followed by their indices: 16 bytes for 2 bones, 32 for 4.
    const size_t record = bones == 1 ? 4 : size_t(8 * bones);
    s.influences.resize(record * kVertices);
    for (int v = 0; v < kVertices; v++)
    {
        uint8_t* w = &s.influences[size_t(v) * record];
        for (int b = 0; b < bones; b++)
        {
            const int32_t index = int32_t(random() % kBones);
            if (bones == 1)
                std::memcpy(w, &index, 4);
            else
            {
                // Equal weights sum to 1, as 4 x 0.25 does.
                const float weight = 1.0f / float(bones);
                std::memcpy(w + 4 * b, &weight, 4);
                std::memcpy(w + 4 * bones + 4 * b, &index, 4);
            }
        }
    }
    s.matrices.resize(kBones);
    for (Matrix4x4f& m : s.matrices)
        for (int e = 0; e < 16; e++)
            m.m_Data[e] = value(random);
    return s;
}

// Describes the buffers of s to the skinning dispatch without copying the vertices. The bone
// matrices are the job's own allocation, which the caller has to release with FreeBoneMatrices.
SkinJob JobOf(Setup& s)
{
    SkinJob job;
    job.bonesPerVertex = s.bones;
    job.influences = s.influences.data();
    job.boneCount = kBones;
    job.sourceVertices = s.source.data();
    job.targetVertices = s.target.data();
    job.sourceStride = job.targetStride = s.vertexSize;
    job.hasNormals = true;
    job.hasTangents = s.tangents;
    // Byte offsets within a vertex: position at 0, normal at 12, the copied floats at 24, then the
    // tangent. Layout 56 copies 16 bytes, so its tangent starts at 40.
    job.normalOffset = 12;
    job.copyOffset = 24;
    job.copySize = 4 * s.words;
    job.tangentOffset = 24 + 4 * s.words;
    job.vertexCount = kVertices;
    // The allocation comes first because it provides the memory that the copy below fills.
    job.AllocateBoneMatrices(kBones);
    std::memcpy(static_cast<void*>(job.boneMatrices), s.matrices.data(), sizeof(Matrix4x4f) * kBones);
    return job;
}

// The plain loop: the same blend and products, one float at a time.
void PlainSkin(Setup& s)
{
    const size_t record = s.bones == 1 ? 4 : size_t(8 * s.bones);
    for (int v = 0; v < kVertices; v++)
    {
        const uint8_t* src = &s.source[size_t(v) * size_t(s.vertexSize)];
        uint8_t* dst = &s.target[size_t(v) * size_t(s.vertexSize)];
        const uint8_t* w = &s.influences[size_t(v) * record];
        float m[16];
        if (s.bones == 1)
        {
            int32_t index;
            std::memcpy(&index, w, 4);
            std::memcpy(m, s.matrices[size_t(index)].m_Data, 64);
        }
        else
        {
            float weight[4];
            int32_t index[4];
            std::memcpy(weight, w, 4 * size_t(s.bones));
            std::memcpy(index, w + 4 * s.bones, 4 * size_t(s.bones));
            // Blends the matrices once per vertex; position, normal and tangent then share the
            // result. The single-bone branch copies its matrix instead, since its record has no
            // weight to read.
            for (int e = 0; e < 16; e++)
            {
                float sum = weight[0] * s.matrices[size_t(index[0])].m_Data[e];
                for (int b = 1; b < s.bones; b++)
                    sum += weight[b] * s.matrices[size_t(index[b])].m_Data[e];
                m[e] = sum;
            }
        }
        float p[3], n[3], out[6];
        std::memcpy(p, src, 12);
        std::memcpy(n, src + 12, 12);
        for (int r = 0; r < 3; r++)
        {
            // Matrices are column by column, so row r reads elements r, 4 + r, 8 + r and 12 + r.
            // The last is the translation, which applies to positions but not to directions.
            // Normals are not rescaled to unit length.
            out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
            out[3 + r] = m[r] * n[0] + m[4 + r] * n[1] + m[8 + r] * n[2];
        }
        std::memcpy(dst, out, 24);
        std::memcpy(dst + 24, src + 24, 4 * size_t(s.words));
        if (s.tangents)
        {
            const uint8_t* ts = src + 24 + 4 * s.words;
            float t[3], to[3];
            std::memcpy(t, ts, 12);
            for (int r = 0; r < 3; r++)
                to[r] = m[r] * t[0] + m[4 + r] * t[1] + m[8 + r] * t[2];
            std::memcpy(dst + 24 + 4 * s.words, to, 12);
            // The fourth tangent component is carried over untouched, because the matrix applies
            // to the direction alone.
            std::memcpy(dst + 24 + 4 * s.words + 12, ts + 12, 4);
        }
    }
}

// Setup and matrix allocation stay outside the timed loop. The source is never overwritten, so
// each iteration does the same work.
void BM_Skin(benchmark::State& state)
{
    Setup s = MakeSetup(int(state.range(0)), int(state.range(1)));
    SkinJob job = JobOf(s);
    for (auto _ : state)
    {
        DeformSkinnedMesh(job);
        benchmark::DoNotOptimize(s.target.data());
    }
    job.FreeBoneMatrices();
    state.SetItemsProcessed(state.iterations() * kVertices);
}

// Uses the same arguments and data as BM_Skin, so the items per second of the two can be compared
// row by row.
void BM_SkinPlainLoop(benchmark::State& state)
{
    Setup s = MakeSetup(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
    {
        PlainSkin(s);
        benchmark::DoNotOptimize(s.target.data());
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}

// Registers the twelve pairs of layout and bone count, applied to both benchmarks.
void Layouts(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"layout", "bones"});
    for (int layout : {32, 40, 48, 56})
        for (int bones : {1, 2, 4})
            b->Args({layout, bones});
}
} // namespace

BENCHMARK(BM_Skin)->Apply(Layouts);
BENCHMARK(BM_SkinPlainLoop)->Apply(Layouts);
BENCHMARK_MAIN();
