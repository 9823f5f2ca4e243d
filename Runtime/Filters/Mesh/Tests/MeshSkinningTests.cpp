/*
 * Runs the mesh skinning routines on random meshes and compares their output with each other, with
 * the blend formula or with what a device's skinning call writes. SkinnedMesh and Bones make
 * repeatable input from a seed, and JobFor ties them into a job that reads the mesh's own vertices
 * and writes to a buffer held by the test. The mesh and that buffer must therefore outlive the
 * job. The bone matrices belong to the job and have to be freed once, by the test or, in the last
 * test, by the device.
 */
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshMemory.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/Filters/Mesh/Tests/MeshTestSupport.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// One bit per channel, joined with OR to name a layout. SkinnedMesh does not test kPos, because it
// sets positions for any layout.
const uint32_t kPos = 1, kNormal = 2, kColor = 4, kUV0 = 8, kUV1 = 16, kTangent = 32;

// A mesh of n vertices with the channels, random values, and a skin over four bones.
Mesh* SkinnedMesh(uint32_t channels, int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    Mesh* mesh = NewMesh();
    std::vector<Vector3f> positions(n), normals(n);
    std::vector<Vector4f> tangents(n);
    std::vector<Vector2f> uv(n);
    std::vector<ColorRGBAf> colors(n);
    std::vector<BoneInfluence> skin(n);
    for (int i = 0; i < n; i++)
    {
        positions[i] = Vector3f(value(random), value(random), value(random));
        normals[i] = Normalize(Vector3f(value(random), value(random), value(random)));
        tangents[i] = Vector4f(value(random), value(random), value(random), i % 2 ? 1.0f : -1.0f);
        uv[i] = Vector2f(value(random), value(random));
        colors[i] = ColorRGBAf(0.1f * float(i % 10), 0.5f, 1.0f, 0.25f);
        float sum = 0.0f;
        for (int k = 0; k < 4; k++)
        {
            // The added 0.01 keeps each weight above zero, so all four slots count and the sum
            // below cannot be zero.
            skin[i].weight[k] = std::fabs(value(random)) + 0.01f;
            skin[i].boneIndex[k] = int(random() % 4);
            sum += skin[i].weight[k];
        }
        // Scales the weights to a sum of 1, so the blend is a true weighted average.
        for (int k = 0; k < 4; k++)
            skin[i].weight[k] /= sum;
    }
    // Positions go first because they set the vertex count that the other setters check their
    // arrays against.
    mesh->SetVertices(positions.data(), size_t(n));
    if (channels & kNormal)
        mesh->SetNormals(normals.data(), size_t(n));
    if (channels & kTangent)
        mesh->SetTangents(tangents.data(), size_t(n));
    if (channels & kUV0)
        mesh->SetUv(0, uv.data(), size_t(n));
    if (channels & kUV1)
        mesh->SetUv(1, uv.data(), size_t(n));
    if (channels & kColor)
        mesh->SetColors(colors.data(), size_t(n));
    EXPECT_TRUE(mesh->SetBoneWeights(skin.data(), size_t(n)));
    return mesh;
}

std::vector<Matrix4x4f> Bones(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::vector<Matrix4x4f> bones(4);
    for (Matrix4x4f& m : bones)
    {
        // Identity supplies the last row (0, 0, 0, 1). The random upper three rows then make a
        // general affine matrix, with shear and uneven scale, and not just a rotation.
        m.SetIdentity();
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 4; c++)
                m.Get(r, c) = value(random);
    }
    return bones;
}

// A job over the mesh's own interleaved vertices (default layout, one stream).
SkinJob JobFor(Mesh& mesh, int bones, const std::vector<Matrix4x4f>& matrices, std::vector<uint8_t>& target)
{
    const VertexData& data = mesh.GetVertexData();
    SkinJob job;
    job.bonesPerVertex = bones;
    // The influences come in forms for 1, 2 and 4 bones, so the raw count is first mapped to one
    // of them. Asking the mesh for 3 directly gives null.
    job.influences = mesh.GetSkinInfluence(SupportedBonesPerVertex(bones));
    job.boneCount = int(matrices.size());
    job.sourceVertices = data.GetDataPtr();
    job.sourceStride = job.targetStride = int(data.GetStream(0).stride);
    job.vertexCount = int(data.GetVertexCount());
    job.hasNormals = data.HasChannel(kShaderChannelNormal);
    job.hasTangents = data.HasChannel(kShaderChannelTangent);
    job.normalOffset = data.GetChannel(kShaderChannelNormal).offset;
    job.tangentOffset = data.GetChannel(kShaderChannelTangent).offset;
    // The copied block is what lies between the skinned channels: it starts after position (12
    // bytes) and normal (12 more) and ends at the tangent or at the end of the vertex. Position,
    // normal, colour and one uv set make a stride of 36, so the block is 36 - 24 = 12 bytes.
    // Position alone gives 12 - 12 = 0.
    job.copyOffset = job.hasNormals ? 24 : 12;
    job.copySize = int(job.hasTangents ? job.tangentOffset : job.sourceStride) - job.copyOffset;
    job.AllocateBoneMatrices(job.boneCount);
    std::memcpy(static_cast<void*>(job.boneMatrices), matrices.data(), matrices.size() * sizeof(Matrix4x4f));
    // The 32 extra bytes are a guard: any that no longer hold 0xEE show a write past the last
    // vertex. The pointer is taken after the assign, which may move the storage, so the vector
    // must not be resized while the job is in use.
    target.assign(size_t(job.targetStride) * size_t(job.vertexCount) + 32, 0xEE);
    job.targetVertices = target.data();
    return job;
}

// Units in the last place between two floats.
int64_t Ulps(float a, float b)
{
    int32_t ia, ib;
    std::memcpy(&ia, &a, 4);
    std::memcpy(&ib, &b, 4);
    // Negative floats, read as integers, run in the opposite order to their values. Subtracting
    // from the sign bit puts both signs on one rising scale: -0.0 (0x80000000) becomes 0, the same
    // as +0.0, and the next float below becomes -1.
    if (ia < 0)
        ia = int32_t(0x80000000u) - ia;
    if (ib < 0)
        ib = int32_t(0x80000000u) - ib;
    // Widened first, because the distance between a large positive and a large negative value does
    // not fit in 32 bits.
    return std::llabs(int64_t(ia) - int64_t(ib));
}
} // namespace

TEST(SkinningDispatch, VectorAndScalarRoutinesAgreeOnTheCommonLayouts)
{
    const std::vector<Matrix4x4f> bones = Bones(1);
    for (uint32_t channels : {kPos | kNormal | kUV0, kPos | kNormal | kUV0 | kUV1, kPos | kNormal | kUV0 | kTangent,
                              kPos | kUV0})
        for (int count : {1, 2, 4})
        {
            // Nine vertices leave one over for a routine that works in groups of two, four or
            // eight.
            Mesh* mesh = SkinnedMesh(channels, 9, channels + unsigned(count));
            std::vector<uint8_t> vector, scalar;
            SkinJob a = JobFor(*mesh, count, bones, vector);
            SkinJob b = JobFor(*mesh, count, bones, scalar);
            ASSERT_EQ(1, DeformSkinnedMeshVector(a)) << channels << " " << count;
            DeformSkinnedMeshScalar(b);
            const size_t bytes = size_t(a.targetStride) * size_t(a.vertexCount);
            // These layouts have no colour channel, so each 4-byte word of a vertex is a float and
            // can be compared as one.
            for (size_t at = 0; at < bytes; at += 4)
            {
                float x, y;
                std::memcpy(&x, &vector[at], 4);
                std::memcpy(&y, &scalar[at], 4);
                EXPECT_LE(Ulps(x, y), 1) << "channels " << channels << ", " << count << " bones, byte " << at;
            }
            for (size_t g = bytes; g < vector.size(); g++)
                ASSERT_EQ(0xEE, vector[g]);
            a.FreeBoneMatrices();
            b.FreeBoneMatrices();
            DestroyObject(mesh);
        }
}

TEST(SkinningDispatch, OtherLayoutsTakeTheScalarRoutinesAndKeepTheirCopiedChannels)
{
    const std::vector<Matrix4x4f> bones = Bones(2);
    // Colour and one uv set (a 12-byte block), and position only (no block): no kernel takes them.
    for (uint32_t channels : {kPos | kNormal | kColor | kUV0, kPos})
    {
        Mesh* mesh = SkinnedMesh(channels, 5, 7);
        std::vector<uint8_t> target;
        SkinJob job = JobFor(*mesh, 2, bones, target);
        // A result of 0 means no vector kernel took the job, so the call that follows has to reach
        // the scalar routine.
        EXPECT_EQ(0, DeformSkinnedMeshVector(job));
        DeformSkinnedMesh(job);
        const uint8_t* source = static_cast<const uint8_t*>(job.sourceVertices);
        for (int v = 0; v < job.vertexCount; v++)
        {
            const size_t at = size_t(v) * size_t(job.sourceStride);
            EXPECT_EQ(0, std::memcmp(source + at + job.copyOffset, &target[at + job.copyOffset], size_t(job.copySize)));
            // The position against the formula: the blend of the first two bones with their weights.
            const BoneInfluence2* skin = static_cast<const BoneInfluence2*>(job.influences);
            const Vector3f p = LoadAt<Vector3f>(source + at);
            const Vector3f expected = bones[size_t(skin[v].boneIndex[0])].MultiplyPoint3(p) * skin[v].weight[0] +
                                      bones[size_t(skin[v].boneIndex[1])].MultiplyPoint3(p) * skin[v].weight[1];
            const Vector3f got = LoadAt<Vector3f>(&target[at]);
            EXPECT_NEAR(expected.x, got.x, 1e-5f);
            EXPECT_NEAR(expected.y, got.y, 1e-5f);
            EXPECT_NEAR(expected.z, got.z, 1e-5f);
        }
        job.FreeBoneMatrices();
        DestroyObject(mesh);
    }
}

TEST(SkinningDispatch, HalfAndHalfOfOneBoneIsThatBoneAndOddBoneCountsTakeTheNextRoutine)
{
    const std::vector<Matrix4x4f> bones = Bones(3);
    Mesh* mesh = SkinnedMesh(kPos | kNormal | kUV0, 3, 9);
    std::vector<BoneInfluence> skin(3);
    for (BoneInfluence& b : skin)
    {
        b.weight[0] = b.weight[1] = 0.5f;
        b.boneIndex[0] = b.boneIndex[1] = 2;
    }
    // The skin is replaced before JobFor runs, because the job keeps a pointer to the mesh's
    // influences.
    mesh->SetBoneWeights(skin.data(), 3);
    std::vector<uint8_t> half, one;
    SkinJob a = JobFor(*mesh, 2, bones, half);
    SkinJob b = JobFor(*mesh, 1, bones, one);
    DeformSkinnedMesh(a);
    DeformSkinnedMesh(b);
    // An exact compare is fair here: halving a float and adding the two halves gives back the same
    // value, barring underflow.
    EXPECT_EQ(0, std::memcmp(half.data(), one.data(), size_t(a.targetStride) * 3));

    // Three bones ("m_Quality" 3) take the four-bone routine, none (0) the one-bone routine: every
    // target vertex is written.
    for (int bonesPerVertex : {0, 3, 7})
    {
        std::vector<uint8_t> target;
        SkinJob job = JobFor(*mesh, bonesPerVertex, bones, target);
        ASSERT_NE(nullptr, job.influences) << bonesPerVertex;
        DeformSkinnedMesh(job);
        // The target was filled with 0xEE, so a first word of 0xEEEEEEEE means the vertex was
        // never written.
        for (int v = 0; v < 3; v++)
            EXPECT_NE(0xEEEEEEEEu, LoadAt<uint32_t>(&target[size_t(v) * size_t(job.targetStride)])) << bonesPerVertex;
        job.FreeBoneMatrices();
    }
    a.FreeBoneMatrices();
    b.FreeBoneMatrices();
    DestroyObject(mesh);
}

TEST(SkinningDispatch, TheDeviceSkinsIntoItsTargetAndFreesTheBoneMatrices)
{
    InstallSkinningFunctions();
    Mesh* mesh = SkinnedMesh(kPos | kNormal | kUV0, 4, 11);
    const std::vector<Matrix4x4f> bones = Bones(4);
    std::vector<uint8_t> viaDevice, direct;
    SkinJob job = JobFor(*mesh, 4, bones, viaDevice);
    SkinJob reference = JobFor(*mesh, 4, bones, direct);
    DeformSkinnedMesh(reference);
    reference.FreeBoneMatrices();
    RecordingGfxDevice recording;
    GfxDevice* device = &recording;
    SkinMeshInfo info;
    info.meshData = &job;
    device->BeginSkinning(1);
    EXPECT_TRUE(device->SkinMesh(info, nullptr));
    device->EndSkinning();
    // The device has freed the matrices and cleared the pointer, which is why this test frees only
    // those of the reference job.
    EXPECT_EQ(nullptr, job.boneMatrices);
    // Compares the whole buffers, guard bytes included, so a write past the end would fail here
    // too.
    EXPECT_EQ(direct, viaDevice);
    DestroyObject(mesh);
}
