/*
 * Packs meshes into bit vectors and unpacks them again, checking both the stored form and what a
 * reader gets back. The first tests pin down the bit vectors alone; later ones compare a whole
 * serialised mesh with bytes built by hand, round-trip a mesh with many channels, and feed damaged
 * records to Decompress. CompressedTriangle supplies a mesh whose bytes can be worked out by hand,
 * and FullMesh one whose values exercise the sign, range and weight rules. The expected numbers in
 * several tests follow from the exact values in these helpers, so changing a helper means
 * recomputing them.
 */
#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshMemory.h"
#include "Runtime/Filters/Mesh/Tests/MeshTestSupport.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{


// Values of bits each, least significant bit first: an independent packer for expected bytes.
std::vector<uint8_t> PackedBits(const std::vector<uint32_t>& values, int bits)
{
    // Rounds up to whole bytes: 3 values of 3 bits are 9 bits, and (9 + 7) / 8 gives 2 bytes.
    std::vector<uint8_t> out((values.size() * bits + 7) / 8, 0);
    // Counts bits over all values, not per value, so a value may straddle bytes: with 20 bits
    // each, the second value starts at bit 4 of byte 2.
    size_t at = 0;
    for (uint32_t v : values)
        for (int b = 0; b < bits; b++, at++)
            if ((v >> b) & 1u)
                out[at / 8] |= uint8_t(1u << (at % 8));
    return out;
}

// Copies into a std::vector so that EXPECT_EQ can compare the data with a literal list.
std::vector<uint8_t> DataOf(const dynamic_array<UInt8>& data)
{
    return std::vector<uint8_t>(data.begin(), data.end());
}

const Vector3f kTriangle[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};

// Sets only positions and one triangle, so nearly every other vector of the record stays empty.
// The caller owns the mesh and must pass it to DestroyObject.
Mesh* CompressedTriangle(uint8_t level)
{
    Mesh* mesh = NewMesh();
    mesh->SetName("M");
    mesh->SetVertices(kTriangle, 3);
    const int32_t tris[3] = {0, 1, 2};
    EXPECT_TRUE(mesh->SetTrianglesInt(tris, 3, 0, false));
    mesh->SetMeshCompression(level);
    return mesh;
}

// A mesh with every channel and a skin of the listed weight cases.
Mesh* FullMesh()
{
    Mesh* mesh = NewMesh();
    // The smallest component is -2 and the largest 3, which gives the range of 5 that the
    // read-back tolerance relies on.
    const Vector3f positions[4] = {{-1, 0, 2}, {3, 1, 0}, {0, -2, 1}, {1, 1, 1}};
    mesh->SetVertices(positions, 4);
    // The z values alternate in sign, so the stored normal signs must be 1, 0, 1, 0.
    const Vector3f normals[4] = {{0, 0, 1}, {0, 0, -1}, {0.6f, 0, 0.8f}, {0, 0.6f, -0.8f}};
    mesh->SetNormals(normals, 4);
    // Covers z of zero, above zero and below zero, and both values of w, since a tangent stores a
    // sign for each of the two.
    const Vector4f tangents[4] = {{1, 0, 0, 1}, {0, 1, 0, -1}, {0, 0.6f, 0.8f, 1}, {0.8f, 0, -0.6f, -1}};
    mesh->SetTangents(tangents, 4);
    const Vector2f uv0[4] = {{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.25f}};
    // Reaches 2 where uv0 stops at 1, so the range shared by both sets is 2 and costs one extra
    // bit.
    const Vector2f uv1[4] = {{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}};
    mesh->SetUv(0, uv0, 4);
    mesh->SetUv(1, uv1, 4);
    const ColorRGBAf colors[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0}, {1, 1, 1, 1}};
    mesh->SetColors(colors, 4);
    const int32_t tris[6] = {0, 1, 2, 2, 1, 3};
    EXPECT_TRUE(mesh->SetTrianglesInt(tris, 6, 0, false));
    // The four vertices cover one bone, two equal bones, four bones, and one bone whose index
    // keeps its default of 0.
    BoneInfluence skin[4];
    skin[0].weight[0] = 1;
    skin[0].boneIndex[0] = 2;
    skin[1].weight[0] = skin[1].weight[1] = 0.5f;
    skin[1].boneIndex[0] = 1;
    skin[1].boneIndex[1] = 3;
    const float w[4] = {0.4f, 0.3f, 0.2f, 0.1f};
    for (int k = 0; k < 4; k++)
    {
        skin[2].weight[k] = w[k];
        skin[2].boneIndex[k] = k;
    }
    skin[3].weight[0] = 1;
    EXPECT_TRUE(mesh->SetBoneWeights(skin, 4));
    return mesh;
}
} // namespace

TEST(PackedBitVector, TheWorkedExamples)
{
    PackedBitVectorFloats floats;
    const float values[3] = {0, 0.5f, 1};
    floats.PackFloats(values, 1, 4, 3, 8, false);
    EXPECT_EQ(1.0f, floats.m_Range);
    EXPECT_EQ(0.0f, floats.m_Start);
    EXPECT_EQ(8, floats.m_BitSize);
    // 0.5 * 255 is 127.5 and is cut down to 127, not rounded to 128. That is why the middle value
    // comes back as 127 / 255 and not as 0.5.
    EXPECT_EQ((std::vector<uint8_t>{0, 127, 255}), DataOf(floats.m_Data));
    float back[3] = {};
    ASSERT_TRUE(floats.UnpackFloats(back, 1, 4));
    EXPECT_EQ(0.0f, back[0]);
    EXPECT_EQ(127.0f / 255.0f, back[1]);
    EXPECT_EQ(1.0f, back[2]);

    PackedBitVectorInts ints;
    const UInt32 small[3] = {5, 0, 3};
    ints.PackInts(small, 3);
    // The width follows from the largest value: 5 needs 3 bits.
    EXPECT_EQ(3, ints.m_BitSize);
    // 5 fills bits 0-2, 0 fills bits 3-5 and 3 starts at bit 6, so byte 0 is 5 + (3 << 6) = 197 =
    // 0xC5. The top bit of the 3 is zero and lands alone in the second byte.
    EXPECT_EQ((std::vector<uint8_t>{0xC5, 0x00}), DataOf(ints.m_Data));

    PackedBitVectorInts zeros;
    const UInt16 none[4] = {0, 0, 0, 0};
    zeros.PackInts16(none, 4);
    // A largest value of 0 needs no bits and so no data. The item count is still kept, as it alone
    // tells the reader how many zeros to write.
    EXPECT_EQ(0, zeros.m_BitSize);
    EXPECT_EQ(4u, zeros.m_NumItems);
    EXPECT_TRUE(zeros.m_Data.empty());
    // Filled with 9 so that an unpack which returned true without writing would be noticed.
    UInt16 out[4] = {9, 9, 9, 9};
    ASSERT_TRUE(zeros.UnpackInts16(out));
    EXPECT_EQ((std::vector<UInt16>{0, 0, 0, 0}), std::vector<UInt16>(out, out + 4));
}

TEST(PackedBitVector, RangeAdjustedBitsStayWithinOneToThirtyTwo)
{
    struct Case
    {
        // The expected width is the requested bits plus ceil(log2(hi - lo)), held within 1 to 32.
        // For 0.25 the logarithm is -2, so 16 becomes 14; for 1e30 it is 100, and 116 is capped to
        // 32.
        float lo, hi;
        int bits;
        int expected;
    } cases[] = {
        {0, 4, 16, 18},     // ceil(log2(4)) = 2 more
        {0, 0.25f, 16, 14}, // a range below 1 lowers the count
        {3, 3, 16, 16},     // no range: the count is kept, not taken to -infinity
        {0, 1e30f, 16, 32}, // capped
        {0, 1e-30f, 16, 1}, // floored
    };
    for (const Case& c : cases)
    {
        const float values[2] = {c.lo, c.hi};
        PackedBitVectorFloats v;
        // Both numbers form one item of two floats, so lo and hi alone set the range. The last
        // argument turns on the adjustment of the bit count.
        v.PackFloats(values, 2, 8, 1, c.bits, true);
        EXPECT_EQ(c.expected, v.m_BitSize) << c.lo << ".." << c.hi;
        float back[2];
        EXPECT_TRUE(v.UnpackFloats(back, 2, 8));
        // The top of the range comes back as the top, at 32 bits too.
        EXPECT_FLOAT_EQ(c.hi, back[1]) << c.lo << ".." << c.hi;
    }
    // Reading past the items is refused, not run off the data.
    PackedBitVectorFloats v;
    const float values[4] = {0, 1, 2, 3};
    v.PackFloats(values, 2, 8, 2, 8, false);
    float out[4] = {};
    // The start counts floats but the length counts items of two floats. Starting at float 2, one
    // item reads floats 2 and 3, so out[1] is 3; two items would need floats 2 to 5 of only 4.
    EXPECT_TRUE(v.UnpackFloats(out, 2, 8, 2, 1));
    EXPECT_EQ(3.0f, out[1]);
    EXPECT_FALSE(v.UnpackFloats(out, 2, 8, 2, 2));
}

// Compares the complete byte stream, so a field that is added, dropped, reordered or aligned
// differently fails here. Such a change also alters how stored meshes are read.
TEST(CompressedMesh, WrittenFieldByFieldAtLevelOne)
{
    Mesh* mesh = CompressedTriangle(1);
    ExpectedBytes b;
    b.Str("M");
    b.I32(1).U32(0).U32(3).U32(0).U32(1).U32(0).U32(3);
    // Bounds of the sub-mesh as centre and half size: x and y run from 0 to 1, giving 0.5 and 0.5,
    // and z is flat.
    b.F32(0.5f).F32(0.5f).F32(0).F32(0.5f).F32(0.5f).F32(0);
    // The compression level takes one byte and is padded to four.
    b.U8(1).Align();
    b.I32(0);        // no index bytes
    b.I32(0);        // no skin
    b.I32(0);        // no bind poses
    b.U32(0).U32(0); // vertex data for no channels
    for (int s = 0; s < 4; s++)
        b.U32(0).U32(0).U32(0).U32(16);
    b.U32(0).Align();
    // Positions: 9 items of 20 bits over range 1 from 0.
    const uint32_t f = (1u << 20) - 1;
    // x, y and z share one start and range, so a coordinate of 1 becomes the all-ones code and 0
    // becomes 0. Nine codes of 20 bits are 180 bits, or 23 bytes before padding.
    const std::vector<uint8_t> positions = PackedBits({0, 0, 0, f, 0, 0, f, f, 0}, 20);
    // A float vector is written as item count, range, start, byte count, padded data and padded
    // bit size.
    b.U32(9).F32(1).F32(0).I32(int32_t(positions.size())).Append(positions).Align().U8(20).Align();
    for (int i = 0; i < 4; i++) // uv, bind poses, normals, tangents
        b.U32(0).F32(0).F32(0).I32(0).U8(0).Align();
    // Integer vectors have the same layout without range and start.
    for (int i = 0; i < 4; i++) // weights, normal signs, tangent signs, bone indices
        b.U32(0).I32(0).U8(0).Align();
    // The largest index, 2, needs 2 bits: 0 + (1 << 2) + (2 << 4) = 0x24.
    b.U32(3).I32(1).U8(0x24).Align().U8(2).Align(); // triangles 0, 1, 2 in 2 bits
    b.U32(0).I32(0).U8(0).Align();                  // colours
    // The bounds of the whole mesh equal those of its single sub-mesh.
    b.F32(0.5f).F32(0.5f).F32(0).F32(0.5f).F32(0.5f).F32(0);
    b.I32(0);
    EXPECT_EQ(b.Bytes(), Bytes(*mesh));
    DestroyObject(mesh);
}

// Floats are compared within a tolerance because quantising loses precision. Indices, colours,
// tangent w and the channel set must come back exactly.
TEST(CompressedMesh, ReadBackAtEveryLevelRestoresEveryChannel)
{
    for (uint8_t level : {1, 2, 3})
    {
        Mesh* mesh = FullMesh();
        mesh->SetMeshCompression(level);
        const std::vector<uint8_t> bytes = Bytes(*mesh);
        Mesh* read = NewMesh();
        // Created before the read so that it catches errors logged while the record is unpacked.
        MeshLogRecorder log;
        ReadInto(*read, bytes);
        EXPECT_TRUE(log.errors.empty());
        EXPECT_EQ(level, read->GetMeshCompression());
        ASSERT_EQ(4u, read->GetVertexCount());
        EXPECT_EQ(mesh->GetAvailableChannels(), read->GetAvailableChannels());
        EXPECT_EQ(IndexValues(*mesh), IndexValues(*read));

        const VertexData& a = mesh->GetVertexData();
        const VertexData& r = read->GetVertexData();
        // Reads float k of channel c at vertex v through the stride that the data reports, so the
        // comparison doesn't depend on both meshes having the same vertex layout.
        auto channel = [](const VertexData& d, int c, uint32_t v, int k)
        {
            uint32_t stride = 0;
            const uint8_t* p = d.GetChannelData(c, &stride);
            return LoadAt<float>(p + size_t(v) * stride + 4 * k);
        };
        for (uint32_t v = 0; v < 4; v++)
        {
            // One step is 5 / (2^20 - 1), about 4.8e-6, which fits inside the tolerance.
            for (int k = 0; k < 3; k++) // 20 bits over a range of 5
                EXPECT_NEAR(channel(a, kShaderChannelVertex, v, k), channel(r, kShaderChannelVertex, v, k), 1e-5);
            // At level 1 one step is 2 / (2^17 - 1), about 1.5e-5.
            for (int k = 0; k < 2; k++) // uv0 and uv1 share the range 0..2
            {
                EXPECT_NEAR(channel(a, kShaderChannelTexCoord0, v, k), channel(r, kShaderChannelTexCoord0, v, k),
                            1e-4);
                EXPECT_NEAR(channel(a, kShaderChannelTexCoord1, v, k), channel(r, kShaderChannelTexCoord1, v, k),
                            1e-4);
            }
            // The tolerance is far wider than an 8-bit step because z is rebuilt as sqrt(1 - x^2 -
            // y^2), which magnifies errors near z = 0. With x at 254 / 255 instead of 1, z becomes
            // about 0.088 instead of 0.
            for (int k = 0; k < 3; k++) // 8-bit x and y, z from the sign
            {
                EXPECT_NEAR(channel(a, kShaderChannelNormal, v, k), channel(r, kShaderChannelNormal, v, k), 0.1);
                EXPECT_NEAR(channel(a, kShaderChannelTangent, v, k), channel(r, kShaderChannelTangent, v, k), 0.1);
            }
            // Only the sign of w is stored, so 1 and -1 return exactly.
            EXPECT_EQ(channel(a, kShaderChannelTangent, v, 3), channel(r, kShaderChannelTangent, v, 3));
            uint32_t sa = 0, sr = 0;
            EXPECT_EQ(0, std::memcmp(a.GetChannelData(kShaderChannelColor, &sa) + v * sa,
                                     r.GetChannelData(kShaderChannelColor, &sr) + v * sr, 4));
        }

        // Weights in 31 steps: (1) -> 31; (0.5, 0.5) -> 15, 16; (0.4, 0.3, 0.2, 0.1) -> 12, 9, 6 and 4 implied.
        const std::vector<BoneInfluence>& skin = read->GetSkin();
        ASSERT_EQ(4u, skin.size());
        EXPECT_EQ(float(31.0 / 31.0), skin[0].weight[0]);
        EXPECT_EQ(2, skin[0].boneIndex[0]);
        EXPECT_EQ(0.0f, skin[0].weight[1]);
        EXPECT_EQ(float(15.0 / 31.0), skin[1].weight[0]);
        EXPECT_EQ(float(16.0 / 31.0), skin[1].weight[1]);
        EXPECT_EQ(3, skin[1].boneIndex[1]);
        // The first three are cut down, as in 0.4 * 31 = 12.4 to 12. The fourth is what remains,
        // 31 - 12 - 9 - 6 = 4, although 0.1 * 31 alone would give 3.
        const float expected[4] = {float(12.0 / 31.0), float(9.0 / 31.0), float(6.0 / 31.0), float(4.0 / 31.0)};
        for (int k = 0; k < 4; k++)
        {
            EXPECT_EQ(expected[k], skin[2].weight[k]);
            EXPECT_EQ(k, skin[2].boneIndex[k]);
        }
        DestroyObject(read);
        DestroyObject(mesh);
    }
}

// Looks at the record itself, without serialising it, to fix item counts, bit sizes and the order
// of values within each vector.
TEST(CompressedMesh, PacksTheListedForms)
{
    Mesh* mesh = FullMesh();
    CompressedMesh record;
    record.Compress(*mesh, 1);
    // uv0 then uv1 of every vertex: 4V items over one range, 16 bits + ceil(log2(2)).
    EXPECT_EQ(16u, record.m_UV.m_NumItems);
    EXPECT_EQ(2.0f, record.m_UV.m_Range);
    EXPECT_EQ(17, record.m_UV.m_BitSize);
    // Two items per vertex, x and y; z is left to the sign vector.
    EXPECT_EQ(8u, record.m_Normals.m_NumItems);
    EXPECT_EQ(8, record.m_Normals.m_BitSize);
    // Unpacking writes m_NumItems values into a bare pointer, so each buffer must be sized
    // beforehand: one sign per normal and two per tangent.
    std::vector<UInt32> signs(4), tangentSigns(8), weights(record.m_Weights.m_NumItems),
        bones(record.m_BoneIndices.m_NumItems);
    record.m_NormalSigns.UnpackInts(signs.data());
    record.m_TangentSigns.UnpackInts(tangentSigns.data());
    record.m_Weights.UnpackInts(weights.data());
    record.m_BoneIndices.UnpackInts(bones.data());
    // 1 stands for a z above zero.
    EXPECT_EQ((std::vector<UInt32>{1, 0, 1, 0}), signs);
    // Pairs of z sign and w sign for each tangent. A z of exactly 0 counts as not positive, so (1,
    // 0, 0, 1) gives 0, 1.
    EXPECT_EQ((std::vector<UInt32>{0, 1, 0, 0, 1, 1, 0, 0}), tangentSigns);
    // A vertex's list ends once its weights add up to 31, or after three weights. The four-bone
    // vertex therefore stores 12, 9, 6 and omits the 4.
    EXPECT_EQ((std::vector<UInt32>{31, 15, 16, 12, 9, 6, 31}), weights);
    // One entry more than the weights: the implied fourth weight still needs its bone index, here
    // the 3 before the last 0.
    EXPECT_EQ((std::vector<UInt32>{2, 1, 3, 0, 1, 2, 3, 0}), bones);
    EXPECT_EQ(0u, record.m_BindPoses.m_NumItems);
    // Outside levels 1-3 the floats get 0 bits.
    CompressedMesh none;
    none.Compress(*mesh, 7);
    EXPECT_EQ(0, none.m_Vertices.m_BitSize);
    DestroyObject(mesh);

    // Only uv1: the texture coordinates are dropped with an error.
    Mesh* second = NewMesh();
    second->SetVertices(kTriangle, 3);
    const Vector2f uv[3] = {{0, 0}, {1, 0}, {1, 1}};
    second->SetUv(1, uv, 3);
    // Guards the premise: setting uv1 must not create uv0 as a side effect, or the error path
    // below would not be reached.
    ASSERT_FALSE(second->GetVertexData().HasChannel(kShaderChannelTexCoord0));
    MeshLogRecorder log;
    CompressedMesh onlyUv1;
    onlyUv1.Compress(*second, 1);
    ASSERT_EQ(1u, log.errors.size());
    EXPECT_NE(std::string::npos, log.errors[0].message.find("only have a UV1 channel"));
    EXPECT_EQ(0u, onlyUv1.m_UV.m_NumItems);
    DestroyObject(second);
}

// Quantised x and y can lie outside the unit circle, where 1 - x^2 - y^2 is negative and has no
// real root. Here it is 1 - 2 = -1, so the pair is scaled to unit length and z becomes zero.
TEST(CompressedMesh, NormalsOutsideTheUnitCircleAreNormalisedFlat)
{
    CompressedMesh record;
    const float positions[3] = {0, 0, 0};
    record.m_Vertices.PackFloats(positions, 3, 12, 1, 20, false);
    const float xy[2] = {-1, 1}; // quantised to the ends: x^2 + y^2 = 2
    record.m_Normals.PackFloats(xy, 2, 8, 1, 8, false);
    // A sign of 0 asks for a negative z, which here can only show as negative zero.
    const UInt32 sign[1] = {0};
    record.m_NormalSigns.PackInts(sign, 1);
    Mesh* mesh = NewMesh();
    ASSERT_TRUE(record.Decompress(*mesh));
    uint32_t stride = 0;
    const Vector3f n = LoadAt<Vector3f>(mesh->GetVertexData().GetChannelData(kShaderChannelNormal, &stride));
    EXPECT_FLOAT_EQ(-std::sqrt(0.5f), n.x);
    EXPECT_FLOAT_EQ(std::sqrt(0.5f), n.y);
    EXPECT_EQ(0.0f, n.z);
    // -0.0f compares equal to 0.0f, so the sign bit has to be tested separately.
    EXPECT_TRUE(std::signbit(n.z));
    DestroyObject(mesh);
}

// Each case breaks one rule between the vectors of a valid record. Decompress must refuse it with
// a single error and leave neither vertices nor indices behind.
TEST(CompressedMesh, InconsistentRecordsLeaveTheMeshEmptyWithOneError)
{
    // Builds a fresh record for each case so that damage doesn't carry over. The record holds its
    // own data, so the mesh can be destroyed before it is returned.
    auto base = []
    {
        Mesh* mesh = FullMesh();
        CompressedMesh record;
        record.Compress(*mesh, 1);
        DestroyObject(mesh);
        return record;
    };
    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas below can't capture anything. Shrinking a
        // count, as from 12 positions to 11, keeps the data long enough, so the count rule itself
        // is what must catch it.
        void (*damage)(CompressedMesh&);
    } cases[] = {
        {"bit size above 32", [](CompressedMesh& r) { r.m_Triangles.m_BitSize = 33; }},
        {"data shorter than the items", [](CompressedMesh& r) { r.m_Vertices.m_Data.pop_back(); }},
        {"positions not a multiple of 3", [](CompressedMesh& r) { r.m_Vertices.m_NumItems = 11; }},
        {"uv count", [](CompressedMesh& r) { r.m_UV.m_NumItems = 12; }},
        {"normals without signs", [](CompressedMesh& r) { r.m_NormalSigns = PackedBitVectorInts(); }},
        {"tangent signs", [](CompressedMesh& r) { r.m_TangentSigns.m_NumItems = 4; }},
        {"colours", [](CompressedMesh& r) { r.m_Colors.m_NumItems = 3; }},
        {"bind poses", [](CompressedMesh& r) { r.m_BindPoses.m_NumItems = 5; }},
        {"bones end before the weights",
         [](CompressedMesh& r)
         {
             // The weights describe four vertices that use 8 bone indices in all, so 2 run out
             // during the second vertex.
             const UInt32 bones[2] = {1, 2};
             r.m_BoneIndices.PackInts(bones, 2);
         }},
        {"index past the vertices",
         [](CompressedMesh& r)
         {
             // The mesh has 4 vertices, so 3 is the last valid index and 4 is the first one out of
             // range.
             const UInt16 indices[3] = {0, 1, 4};
             r.m_Triangles.PackInts16(indices, 3);
         }},
        {"too many vertices",
         [](CompressedMesh& r)
         {
             // With 0 bits per item, 210000 items need no data, so the length check passes and the
             // vertex count is what gets refused. The vectors emptied below would otherwise
             // disagree with the new count.
             r.m_Vertices.m_NumItems = 3 * 70000;
             r.m_Vertices.m_BitSize = 0;
             r.m_UV = PackedBitVectorFloats();
             r.m_Normals = PackedBitVectorFloats();
             r.m_Tangents = PackedBitVectorFloats();
             r.m_Colors = PackedBitVectorInts();
         }},
    };
    for (const Case& c : cases)
    {
        CompressedMesh record = base();
        Mesh* check = NewMesh();
        // Shows that the record unpacks before the damage, so the refusal that follows comes from
        // the damage alone.
        EXPECT_TRUE(record.Decompress(*check)) << "undamaged before " << c.name;
        DestroyObject(check);
        c.damage(record);
        Mesh* mesh = NewMesh();
        MeshLogRecorder log;
        EXPECT_FALSE(record.Decompress(*mesh)) << c.name;
        EXPECT_EQ(1u, log.errors.size()) << c.name;
        EXPECT_EQ(0u, mesh->GetVertexCount()) << c.name;
        EXPECT_TRUE(mesh->GetIndexBuffer().empty()) << c.name;
        DestroyObject(mesh);
    }
}

// When a record is present it decides the contents of the mesh, and plain arrays stored beside it
// are ignored. The record is also kept for writing, so that loading and saving don't lose
// precision again.
TEST(CompressedMesh, StoredPlainArraysAreDroppedAndTheRecordIsWrittenBackUntilAnEdit)
{
    Mesh* mesh = CompressedTriangle(2);
    std::vector<uint8_t> bytes = Bytes(*mesh);
    // Put index bytes into the (empty) plain index buffer: name 8, sub-mesh 4 + 48, level 4.
    const size_t indexField = 8 + 52 + 4;
    // Confirms that the computed offset really lands on the zero length of the index buffer before
    // bytes are spliced in there.
    ASSERT_EQ(0u, LoadAt<uint32_t>(&bytes[indexField]));
    // A length of 4 bytes, then two 16-bit indices of 7. The mesh has only 3 vertices, so the
    // indices would be noticed if they were kept.
    const uint8_t stray[8] = {4, 0, 0, 0, 7, 0, 7, 0};
    // Replaces the 4-byte length with 8 bytes. Growing by a multiple of 4 keeps the alignment of
    // all later fields.
    bytes.erase(bytes.begin() + indexField, bytes.begin() + indexField + 4);
    bytes.insert(bytes.begin() + indexField, stray, stray + 8);
    Mesh* read = NewMesh();
    MeshLogRecorder log;
    ReadInto(*read, bytes);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2}), IndexValues(*read));

    // Unedited, it writes the record it read (no second quantisation); an edit compresses afresh.
    const std::vector<uint8_t> clean = Bytes(*mesh);
    // Compared with the bytes of the source mesh, not the spliced ones, so the stray indices must
    // be gone as well.
    EXPECT_EQ(clean, Bytes(*read));
    const Vector3f moved[3] = {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}};
    // Must discard the kept record; otherwise the old x of 1 would be written out below.
    read->SetVertices(moved, 3);
    Mesh* again = NewMesh();
    ReadInto(*again, Bytes(*read));
    // Byte 12 is the x of vertex 1, as position is the only channel and takes 12 bytes per vertex.
    EXPECT_NEAR(2.0f, LoadAt<float>(again->GetVertexData().GetChannelData(kShaderChannelVertex) + 12), 1e-5);
    DestroyObject(again);
    DestroyObject(read);
    DestroyObject(mesh);
}
