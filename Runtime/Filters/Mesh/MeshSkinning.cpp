/*
 * Skins vertices on the processor and recomputes vertex normals. A SkinJob carries the buffers,
 * the layout and the bone matrices; DeformSkinnedMesh checks it, tries the vector kernels and
 * falls back to the scalar loop when they refuse the layout. InstallSkinningFunctions hands the
 * device two callbacks, one that runs a job and one that frees its matrices. The matrices must be
 * allocated and filled before a job runs. They are column-major: the element at a row and column
 * is at column * 4 + row.
 */
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Kernels/VectorKernels.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Copies through memcpy because an interleaved stream need not place the vector on a float
// boundary.
Vector3f LoadVector(const uint8_t* base, uint32_t stride, uint32_t index)
{
    Vector3f v;
    std::memcpy(&v, base + size_t(index) * stride, sizeof(v));
    return v;
}

// M blended from the bones; only the upper three rows are used.
template <int Bones> void BlendMatrix(const Matrix4x4f* bones, const uint8_t* influence, float m[16])
{
    if constexpr (Bones == 1)
    {
        // A single bone has no stored weight: the influence is just its 4-byte index, and the
        // matrix is taken whole.
        int32_t index;
        std::memcpy(&index, influence, 4);
        std::memcpy(m, bones[index].m_Data, 64);
    }
    else
    {
        // The weights come first, then the indices: with four bones, bytes 0-15 are weights and
        // 16-31 indices. The weights are used as they are, so they must already sum to 1 for an
        // unscaled result.
        float weights[Bones];
        int32_t indices[Bones];
        std::memcpy(weights, influence, 4 * Bones);
        std::memcpy(indices, influence + 4 * Bones, 4 * Bones);
        for (int e = 0; e < 16; e++)
        {
            float sum = weights[0] * bones[indices[0]].m_Data[e];
            for (int b = 1; b < Bones; b++)
                sum += weights[b] * bones[indices[b]].m_Data[e];
            m[e] = sum;
        }
    }
}

// Applies the upper 3x3 part alone, since a direction must not pick up the translation in m[12] to
// m[14]. The result is not renormalised, so scale in the bones shows in its length.
void Rotate(const float m[16], const uint8_t* in, uint8_t* out)
{
    float v[3], r[3];
    std::memcpy(v, in, 12);
    for (int row = 0; row < 3; row++)
        r[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2];
    std::memcpy(out, r, 12);
}

template <int Bones> void SkinScalar(const SkinJob& job, bool normals, bool tangents)
{
    const uint8_t* s = static_cast<const uint8_t*>(job.sourceVertices);
    uint8_t* t = static_cast<uint8_t*>(job.targetVertices);
    const uint8_t* w = static_cast<const uint8_t*>(job.influences);
    // 4, 16 or 32 bytes per vertex for one, two or four bones, matching what BlendMatrix reads.
    const size_t influenceSize = Bones == 1 ? 4 : 8 * Bones;
    // The block is copied in whole words: a copySize of 10 copies 8 bytes.
    const size_t words = size_t(job.copySize) / 4;
    for (int32_t i = 0; i < job.vertexCount; i++, s += job.sourceStride, t += job.targetStride, w += influenceSize)
    {
        float m[16];
        BlendMatrix<Bones>(job.boneMatrices, w, m);
        float p[3], r[3];
        std::memcpy(p, s, 12);
        // The kernels' order of additions, so both families give the same bits.
        for (int row = 0; row < 3; row++)
            r[row] = Bones == 1 && !normals ? (m[8 + row] * p[2] + m[12 + row]) + (m[row] * p[0] + m[4 + row] * p[1])
                                            : m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
        std::memcpy(t, r, 12);
        if (normals)
            Rotate(m, s + job.normalOffset, t + job.normalOffset);
        std::memcpy(t + job.copyOffset, s + job.copyOffset, 4 * words);
        if (tangents)
        {
            // x, y and z turn with the bones; the tangent's fourth float is copied unchanged.
            Rotate(m, s + job.tangentOffset, t + job.tangentOffset);
            std::memcpy(t + job.tangentOffset + 12, s + job.tangentOffset + 12, 4);
        }
    }
}
} // namespace

void ComputeVertexNormals(const uint8_t* positions, uint32_t positionStride, const int32_t* triangles,
                          uint32_t vertexCount, uint32_t triangleCount, uint8_t* normals,
                          uint32_t normalStride)
{
    // The sums are kept apart from the output, so positions and normals may share one interleaved
    // buffer: nothing is written until the last triangle has been read.
    std::vector<Vector3f> sums(vertexCount, Vector3f::zero);
    for (uint32_t t = 0; t < triangleCount; t++)
    {
        const int32_t* tri = triangles + size_t(t) * 3;
        bool valid = true;
        for (int k = 0; k < 3; k++)
            valid = valid && tri[k] >= 0 && uint32_t(tri[k]) < vertexCount;
        if (!valid)
            continue;
        const Vector3f a = LoadVector(positions, positionStride, uint32_t(tri[0]));
        const Vector3f b = LoadVector(positions, positionStride, uint32_t(tri[1]));
        const Vector3f c = LoadVector(positions, positionStride, uint32_t(tri[2]));
        // This is (b - a) x (c - a), whose length is twice the triangle's area: (0,0,0), (1,0,0),
        // (0,1,0) give (0,0,1).
        const Vector3f n((b.y - a.y) * (c.z - a.z) - (b.z - a.z) * (c.y - a.y),
                         (b.z - a.z) * (c.x - a.x) - (c.z - a.z) * (b.x - a.x),
                         (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
        for (int k = 0; k < 3; k++)
            sums[uint32_t(tri[k])] = sums[uint32_t(tri[k])] + n;
    }
    for (uint32_t v = 0; v < vertexCount; v++)
    {
        const Vector3f& s = sums[v];
        const float squared = s.x * s.x + s.y * s.y + s.z * s.z;
        // A zero sum takes scale 0, since dividing by its length would fill the normal with NaN.
        const float scale = squared > 0.0f ? 1.0f / std::sqrt(squared) : 0.0f;
        const Vector3f n = s * scale;
        std::memcpy(normals + size_t(v) * normalStride, &n, sizeof(n));
    }
}

// Room for one matrix is requested even when n is 0 or less. The old pointer is overwritten, so
// earlier matrices must be freed first.
void SkinJob::AllocateBoneMatrices(int n)
{
    boneMatrices = static_cast<Matrix4x4f*>(
        AllocateLabelledAligned(size_t(n > 0 ? n : 1) * sizeof(Matrix4x4f), 64, kMemSkinning, 0,
                                "Runtime/Filters/Mesh/MeshSkinning", 95));
}

// Clearing the pointer makes a second call do nothing and makes DeformSkinnedMesh turn the job
// away.
void SkinJob::FreeBoneMatrices()
{
    if (boneMatrices)
        FreeLabelled(boneMatrices, kMemSkinning);
    boneMatrices = nullptr;
}

int SupportedBonesPerVertex(int bonesPerVertex)
{
    if (bonesPerVertex <= 1)
        return 1;
    return bonesPerVertex <= 2 ? 2 : 4;
}

int DeformSkinnedMeshVector(SkinJob& job)
{
    const int words = job.copySize / 4;
    if (words != 2 && words != 4)
        return 0;
    if (job.hasTangents && !job.hasNormals)
        return 0;
    // The kernels read a fixed layout: normal right after the position, then the block, then the tangent,
    // one vertex after another.
    const int vertexSize = 12 + (job.hasNormals ? 12 : 0) + 4 * words + (job.hasTangents ? 16 : 0);
    // With normals, four copied words and tangents, the offsets are 12, 24 and 40 and the stride
    // is 12 + 12 + 16 + 16 = 56.
    if ((job.hasNormals && job.normalOffset != 12) || job.copyOffset != (job.hasNormals ? 24 : 12) ||
        (job.hasTangents && job.tangentOffset != job.copyOffset + 4 * words) || job.sourceStride != vertexSize ||
        job.targetStride != vertexSize)
        return 0;
    const int bones = SupportedBonesPerVertex(job.bonesPerVertex);
    const int channels = !job.hasNormals ? 1 : (job.hasTangents ? 2 : 0);
    // Six kernels per bone count, two per channel set, the four-word one second: two bones,
    // normals without tangents and four words give 1 * 6 + 0 * 2 + 1 = 7.
    const int index = (bones == 1 ? 0 : bones == 2 ? 1 : 2) * 6 + channels * 2 + (words == 4 ? 1 : 0);
    const uint8_t* source = static_cast<const uint8_t*>(job.sourceVertices);
    kSkinKernels[index](job.boneMatrices, source, source + size_t(job.sourceStride) * size_t(job.vertexCount),
                        job.influences, job.targetVertices);
    return 1;
}

void DeformSkinnedMeshScalar(SkinJob& job)
{
    const bool normals = job.hasNormals;
    // Tangents are skinned only along with normals.
    const bool tangents = job.hasNormals && job.hasTangents;
    switch (SupportedBonesPerVertex(job.bonesPerVertex))
    {
    case 1:
        SkinScalar<1>(job, normals, tangents);
        break;
    case 2:
        SkinScalar<2>(job, normals, tangents);
        break;
    default:
        SkinScalar<4>(job, normals, tangents);
        break;
    }
}

void DeformSkinnedMesh(SkinJob& job)
{
    if (job.vertexCount <= 0 || job.sourceVertices == nullptr || job.targetVertices == nullptr ||
        job.influences == nullptr || job.boneMatrices == nullptr)
        return;
    // A refusal comes before any write, so the scalar loop starts from an untouched target.
    if (!DeformSkinnedMeshVector(job))
        DeformSkinnedMeshScalar(job);
}

bool DeformSkinnedMeshForDevice(SkinMeshInfo& info)
{
    SkinJob* job = static_cast<SkinJob*>(info.meshData);
    if (job == nullptr)
        return false;
    // A mapped buffer replaces the job's own target and stays in the job afterwards.
    if (info.target && info.outVertices)
        job->targetVertices = info.outVertices;
    DeformSkinnedMesh(*job);
    // True means that a job was there; DeformSkinnedMesh may still have returned early.
    return true;
}

// Frees the matrices, not the SkinJob itself.
void ReleaseSkinJobForDevice(SkinMeshInfo& info)
{
    if (SkinJob* job = static_cast<SkinJob*>(info.meshData))
        job->FreeBoneMatrices();
}

void InstallSkinningFunctions()
{
    SetSkinningFunctions(&DeformSkinnedMeshForDevice, &ReleaseSkinJobForDevice);
}
