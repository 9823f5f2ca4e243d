/*
 * Tests the mesh's editing calls through the state they leave: stored channels, index ranges,
 * boxes, skin forms, logged errors and messages to users. The fixture gives each test a new mesh
 * with a probe linked as its user, and Quad fills the mesh with two triangles and then clears the
 * probe, so that a test sees only the messages of its own edits. Positions are set before anything
 * else, because channels, indices and skin are checked against the vertex count. One test calls
 * the normal computation directly on plain arrays.
 */
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/Filters/Mesh/Tests/MeshTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
// The first four points are a unit square in the plane z = 0. The fifth lies off it, so a box that
// wrongly takes it in is easy to spot.
const Vector3f kMeshQuad[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 3, 4}};

struct MeshFixture : ::testing::Test
{
    void SetUp() override
    {
        mesh = NewMesh();
        user = NewUser(*mesh);
    }
    void TearDown() override
    {
        // The mesh is null when a test has destroyed it itself. The user goes last, since
        // destroying the mesh sends it a message.
        if (mesh)
            DestroyObject(mesh);
        DestroyObject(user);
    }
    void Quad()
    {
        mesh->SetVertices(kMeshQuad, 4);
        const int32_t tris[6] = {0, 1, 2, 0, 2, 3};
        ASSERT_TRUE(mesh->SetTrianglesInt(tris, 6, 0, false));
        user->messages.clear();
    }
    Mesh* mesh = nullptr;
    MeshUserProbe* user = nullptr;
};

} // namespace

TEST_F(MeshFixture, NewMeshHasOneEmptySubMesh)
{
    EXPECT_EQ(1u, mesh->GetSubMeshCount());
    EXPECT_EQ(0u, mesh->GetSubMesh(0).indexCount);
    // Starts with an entry, so the empty list expected below proves that the call clears what it
    // is given.
    Mesh::TriangleList list{9};
    mesh->GetTriangles(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Mesh::GetClassIDStatic(), 43);
    EXPECT_TRUE(mesh->AreVerticesDirty() && mesh->AreIndicesDirty());
    const ClassInfo* info = Object::GetClassInfo(43);
    ASSERT_NE(nullptr, info);
}

TEST_F(MeshFixture, SetVerticesKeepsBoundsForSameCountAndGrowsWithDefaults)
{
    mesh->SetVertices(kMeshQuad, 4);
    const ColorRGBAf red[4] = {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}};
    const Vector2f uv[4] = {{0.5f, 0.25f}, {1, 0}, {1, 1}, {0.75f, 0.5f}};
    mesh->SetColors(red, 4);
    mesh->SetUv(0, uv, 4);
    mesh->SetUv(1, uv, 4);
    // The count went from 0 to 4 in the first call, so the box was computed then: corners (0, 0,
    // 0) and (1, 1, 0), centre (0.5, 0.5, 0).
    EXPECT_EQ(Vector3f(0.5f, 0.5f, 0), mesh->GetBounds().GetCenter());
    user->messages.clear();

    // Same count: the positions change but the bounds stay.
    const Vector3f moved[4] = {{10, 10, 10}, {11, 10, 10}, {11, 11, 10}, {10, 11, 10}};
    mesh->SetVertices(moved, 4);
    EXPECT_EQ(Vector3f(0.5f, 0.5f, 0), mesh->GetBounds().GetCenter());
    EXPECT_EQ(std::vector<std::string>{"OnDidModifyMesh"}, user->messages);

    // Growing: the fifth vertex is white and its uv2 copies uv; bounds are recomputed.
    Vector3f five[5] = {moved[0], moved[1], moved[2], moved[3], {12, 12, 12}};
    user->messages.clear();
    mesh->SetVertices(five, 5);
    EXPECT_EQ(5u, mesh->GetVertexCount());
    std::vector<ColorRGBAf> colors(5);
    mesh->GetColors(colors.data());
    EXPECT_EQ(ColorRGBAf(1, 0, 0, 1), colors[0]);
    EXPECT_EQ(ColorRGBAf(1, 1, 1, 1), colors[4]);
    std::vector<Vector2f> uv2(5);
    mesh->GetUv(1, uv2.data());
    EXPECT_EQ(Vector2f(0.75f, 0.5f), uv2[3]);
    // The new vertex has a zero uv, and its uv2 is the same.
    EXPECT_EQ(Vector2f(0, 0), uv2[4]);
    // The points now run from 10 to 12 on each axis, which gives centre 11 and extent 1. The
    // extent is half the size of the box.
    EXPECT_EQ(Vector3f(11, 11, 11), mesh->GetBounds().GetCenter());
    EXPECT_EQ(Vector3f(1, 1, 1), mesh->GetBounds().GetExtent());
    // Here the mesh message comes before the bounds message. Setting triangles sends them the
    // other way round, as SetTrianglesChecksInOrder expects.
    EXPECT_EQ((std::vector<std::string>{"OnDidModifyMesh", "OnDidModifyMeshBounds"}), user->messages);
}

TEST_F(MeshFixture, ChannelSettersRefuseWrongCountsAndKeepChannelOnNull)
{
    Quad();
    MeshLogRecorder log;
    // Each array has a wrong length for four vertices, some too short and the colours one too
    // long, so the size must match exactly and not merely suffice.
    const Vector3f normals[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    const Vector4f tangents[2] = {};
    const Vector2f uvs[1] = {};
    const ColorRGBAf colors[5] = {};
    mesh->SetNormals(normals, 3);
    mesh->SetTangents(tangents, 2);
    mesh->SetUv(0, uvs, 1);
    mesh->SetUv(1, uvs, 1);
    mesh->SetColors(colors, 5);
    const char* names[] = {"normals", "tangents", "uv", "uv2", "colors"};
    ASSERT_EQ(5u, log.errors.size());
    for (int i = 0; i < 5; i++)
    {
        EXPECT_EQ(
            std::string("Mesh.") + names[i] +
                " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.",
            log.errors[i].message);
        EXPECT_EQ("Runtime/Filters/Mesh/LodMesh", log.errors[i].file);
    }
    // Channels are reported as bits, and 1 is positions alone: a refused setter must not add its
    // channel. With normals accepted below, the value becomes 1 + 2 = 3.
    EXPECT_EQ(1u, mesh->GetAvailableChannels());
    EXPECT_TRUE(user->messages.empty());

    const Vector3f four[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    mesh->SetNormals(four, 4);
    EXPECT_EQ(3u, mesh->GetAvailableChannels());
    user->messages.clear();
    // A null array neither removes the channel nor counts as an error, yet users are still told of
    // a change.
    mesh->SetNormals(nullptr, 0);
    EXPECT_EQ(3u, mesh->GetAvailableChannels());
    EXPECT_EQ(std::vector<std::string>{"OnDidModifyMesh"}, user->messages);

    // No colour channel: the caller's array is left alone.
    ColorRGBAf out[4] = {{0.25f, 0.25f, 0.25f, 0.25f}};
    mesh->GetColors(out);
    EXPECT_EQ(ColorRGBAf(0.25f, 0.25f, 0.25f, 0.25f), out[0]);
}

// Colours are stored as bytes: clamped to 0..1, times 255, plus 0.5, truncated; NaN gives 0.
TEST_F(MeshFixture, ColorsAreStoredAsRoundedClampedBytes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float value;
        uint8_t stored;
    };
    // The pairs sit close to the rounding edges. 0.5 gives 127.5 + 0.5 = 128, and 0.4980392 gives
    // just under 127.5 and is cut to 127. 0.51 / 255 gives 1.01 and so 1, while 0.49 / 255 gives
    // 0.99 and so 0. Out-of-range and infinite values must be clamped before the conversion to a
    // byte.
    const Case cases[] = {{0.0f, 0},         {-0.0f, 0},       {1.0f, 255},      {0.5f, 128},
                          {0.4980392f, 127}, {0.51f / 255, 1}, {0.49f / 255, 0}, {254.6f / 255, 255},
                          {-0.25f, 0},       {1.75f, 255},     {inf, 255},       {-inf, 0},
                          {nan, 0},          {0.2f, 51},       {0.999f, 255},    {0.001f, 0}};
    const size_t n = sizeof(cases) / sizeof(cases[0]);
    std::vector<Vector3f> positions(n, Vector3f(0, 0, 0));
    std::vector<ColorRGBAf> colors;
    for (size_t i = 0; i < n; i++) // each value in a different channel of a different vertex
        colors.push_back(ColorRGBAf(cases[i].value, cases[(i + 1) % n].value, cases[(i + 2) % n].value,
                                    cases[(i + 3) % n].value));
    mesh->SetVertices(positions.data(), n);
    mesh->SetColors(colors.data(), n);
    uint32_t stride = 0;
    const uint8_t* stored = mesh->GetVertexData().GetChannelData(kShaderChannelColor, &stride);
    ASSERT_NE(nullptr, stored);
    // Channel c of vertex i holds case (i + c) % n, the same rotation used to fill the colours.
    // Vertex 15, for example, has the last case in red and the first in green.
    for (size_t i = 0; i < n; i++)
        for (size_t c = 0; c < 4; c++)
            EXPECT_EQ(cases[(i + c) % n].stored, stored[i * stride + c]) << cases[(i + c) % n].value;
}

TEST_F(MeshFixture, SetTrianglesChecksInOrder)
{
    Quad();
    const int32_t four[4] = {0, 1, 2, 3};
    const int32_t outside[3] = {0, 1, 4};
    // Cut to 16 bits, 65538 becomes 2, a valid vertex of the quad. The range check therefore has
    // to look at the full value before it is narrowed.
    const int32_t wide[3] = {0, 1, 65536 + 2};
    struct Case
    {
        const void* source;
        size_t count;
        uint32_t subMesh;
        int flags;
        const char* error;
    } cases[] = {
        {nullptr, 3, 0, 4, "failed setting triangles. triangles is NULL"},
        {four, 3, 1, 4, "Failed setting triangles. Submesh index is out of bounds."},
        {four, 4, 0, 4,
         "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3."},
        {outside, 3, 0, 4, "Failed setting triangles. Some indices are referencing out of bounds vertices."},
        // A 32-bit index past 16 bits is refused even when the cut value would fit.
        {wide, 3, 0, 4, "Failed setting triangles. Some indices are referencing out of bounds vertices."},
    };
    for (const Case& c : cases)
    {
        MeshLogRecorder log;
        EXPECT_FALSE(mesh->SetTriangles(c.source, c.count, c.subMesh, c.flags));
        ASSERT_EQ(1u, log.errors.size()) << c.error;
        EXPECT_EQ(c.error, log.errors[0].message);
        // A refused call leaves the earlier indices whole, so the checks must all come before the
        // buffer is touched.
        EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 0, 2, 3}), IndexValues(*mesh));
    }
    EXPECT_TRUE(user->messages.empty());

    // Four indices as a strip: two non-degenerate steps.
    ASSERT_TRUE(mesh->SetTriangles(four, 4, 0, 2));
    EXPECT_EQ(2u, mesh->GetSubMesh(0).isTriStrip);
    EXPECT_EQ(2u, mesh->GetSubMesh(0).triangleCount);
    EXPECT_EQ(0u, mesh->GetSubMesh(0).firstVertex);
    EXPECT_EQ(4u, mesh->GetSubMesh(0).vertexCount);
    Mesh::TriangleList list;
    mesh->GetTriangles(list);
    // The strip 0, 1, 2, 3 gives the triangles (0, 1, 2) and (1, 2, 3). The second has its first
    // two indices swapped to (2, 1, 3), which keeps both facing the same way.
    EXPECT_EQ((Mesh::TriangleList{0, 1, 2, 2, 1, 3}), list);
    uint32_t tri[3] = {7, 7, 7};
    EXPECT_TRUE(mesh->GetTriangle(1, tri));
    EXPECT_EQ(2u, tri[0]);
    // The strip has two triangles, numbered 0 and 1, so asking for number 2 fails.
    EXPECT_FALSE(mesh->GetTriangle(2, tri));
    EXPECT_EQ((std::vector<std::string>{"OnDidModifyMeshBounds", "OnDidModifyMesh"}), user->messages);
}

TEST_F(MeshFixture, SubMeshesStayBackToBack)
{
    Quad();
    mesh->SetSubMeshCount(2);
    // The new sub-mesh starts where the quad's indices end: 6 indices of 2 bytes make 12.
    EXPECT_EQ(12u, mesh->GetSubMesh(1).firstByte);
    const uint16_t second[3] = {1, 2, 3};
    ASSERT_TRUE(mesh->SetTrianglesShort(second, 3, 1, false));
    const int32_t grown[12] = {0, 1, 2, 0, 2, 3, 3, 2, 1, 3, 1, 0};
    ASSERT_TRUE(mesh->SetTrianglesInt(grown, 12, 0, false));
    // Sub-mesh 0 now has 12 indices, or 24 bytes, and the data of sub-mesh 1 must move up with its
    // start. The list read below shows that its contents survived.
    EXPECT_EQ(24u, mesh->GetSubMesh(1).firstByte);
    Mesh::TriangleList list;
    mesh->GetSubMeshTriangles(list, 1);
    EXPECT_EQ((Mesh::TriangleList{1, 2, 3}), list);
    // The indices 1, 2 and 3 give a first vertex of 1 and a range of three vertices. Both describe
    // the span used, not the whole mesh.
    EXPECT_EQ(1u, mesh->GetSubMesh(1).firstVertex);
    EXPECT_EQ(3u, mesh->GetSubMesh(1).vertexCount);
    // 12 / 3 = 4 triangles in sub-mesh 0 and one in sub-mesh 1.
    EXPECT_EQ(5u, mesh->GetPrimitiveCount());

    // Shrinking sub-mesh 0 moves sub-mesh 1 down again.
    const int32_t small[3] = {0, 1, 2};
    ASSERT_TRUE(mesh->SetTrianglesInt(small, 3, 0, false));
    EXPECT_EQ(6u, mesh->GetSubMesh(1).firstByte);
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 1, 2, 3}), IndexValues(*mesh));

    mesh->SetSubMeshCount(4);
    // Added sub-meshes are empty and start at the end of the buffer: 6 indices of 2 bytes give 12.
    EXPECT_EQ(12u, mesh->GetSubMesh(3).firstByte);
    EXPECT_EQ(0u, mesh->GetSubMesh(3).indexCount);
    mesh->SetSubMeshCount(1);
    // Dropping sub-meshes also drops their indices, leaving the 3 indices, or 6 bytes, of sub-mesh
    // 0.
    EXPECT_EQ(6u, mesh->GetIndexBuffer().size());

    MeshLogRecorder log;
    mesh->GetSubMeshTriangles(list, 3);
    ASSERT_EQ(1u, log.errors.size());
    EXPECT_EQ("Failed getting triangles. Submesh index is out of bounds.", log.errors[0].message);
    // The list still held 1, 2, 3 from the earlier call, so it is cleared even when the sub-mesh
    // index is refused.
    EXPECT_TRUE(list.empty());
}

TEST_F(MeshFixture, SubMeshBoundsCoverItsIndices)
{
    Quad();
    // Only vertices 1 and 2 are used, at (1, 0, 0) and (1, 1, 0). The box is thus flat in x, with
    // centre (1, 0.5, 0) and extent (0, 0.5, 0), and the far fifth vertex plays no part in it.
    const int32_t far[3] = {1, 2, 1};
    mesh->SetVertices(kMeshQuad, 5);
    ASSERT_TRUE(mesh->SetTrianglesInt(far, 3, 0, false));
    EXPECT_EQ(Vector3f(1, 0.5f, 0), mesh->GetSubMesh(0).localAABB.GetCenter());
    EXPECT_EQ(Vector3f(0, 0.5f, 0), mesh->GetSubMesh(0).localAABB.GetExtent());
    // Setting the mesh's own bounds must leave the sub-mesh boxes as they are.
    mesh->SetBounds(AABB(Vector3f(1, 1, 1), Vector3f(2, 2, 2)));
    EXPECT_EQ(Vector3f(1, 0.5f, 0), mesh->GetSubMesh(0).localAABB.GetCenter());
}

// The bounds computed after a triangles set give each sub-mesh the box of its indices over the positions of
// that moment, whatever was edited between.
TEST_F(MeshFixture, RecalculatedSubMeshBoxesFollowEditsAfterTheTriangles)
{
    const Vector3f moved[4] = {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}};
    const ColorRGBAf white[4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    const int32_t tris[6] = {0, 1, 2, 0, 2, 3};
    struct Case
    {
        const char* name;
        std::function<void(Mesh&)> edit;
        Vector3f center, extent;
    };
    const Case cases[] = {
        {"nothing", [](Mesh&) {}, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}},
        {"colours", [&](Mesh& m) { m.SetColors(white, 4); }, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}},
        {"positions, same count", [&](Mesh& m) { m.SetVertices(moved, 4); }, {2, 1, 0}, {2, 1, 0}},
        {"positions, then colours",
         [&](Mesh& m)
         {
             m.SetVertices(moved, 4);
             m.SetColors(white, 4);
         },
         {2, 1, 0},
         {2, 1, 0}},
    };
    for (const Case& c : cases)
    {
        // Each case starts from the quad again, because the one before may have moved the
        // positions.
        mesh->SetVertices(kMeshQuad, 4);
        ASSERT_TRUE(mesh->SetTrianglesInt(tris, 6, 0, false));
        c.edit(*mesh);
        // Setting positions with an unchanged count leaves the bounds alone, so the moved cases
        // need this call. Their points span 0 to 4 in x and 0 to 2 in y, hence centre and extent
        // (2, 1, 0).
        mesh->RecalculateBounds();
        EXPECT_EQ(c.center, mesh->GetSubMesh(0).localAABB.GetCenter()) << c.name;
        EXPECT_EQ(c.extent, mesh->GetSubMesh(0).localAABB.GetExtent()) << c.name;
        EXPECT_EQ(c.center, mesh->GetBounds().GetCenter()) << c.name;
    }
}

TEST_F(MeshFixture, SkinFormsAndBoneBounds)
{
    Quad();
    // Slots left unset below are taken to have zero weight; the expected values rely on it.
    BoneInfluence skin[4];
    skin[0].weight[0] = 0.6f, skin[0].weight[1] = 0.2f, skin[0].weight[2] = 0.2f;
    skin[0].boneIndex[0] = 1, skin[0].boneIndex[1] = 0, skin[0].boneIndex[2] = 5;
    // No weight on the first two slots.
    skin[1].weight[2] = 1.0f, skin[1].boneIndex[0] = 1;
    skin[2].weight[0] = 1.0f, skin[2].boneIndex[0] = 0;
    // A bone index past the bind poses is skipped by the bone bounds.
    skin[3].weight[0] = 1.0f, skin[3].boneIndex[0] = 9;
    MeshLogRecorder log;
    EXPECT_FALSE(mesh->SetBoneWeights(skin, 3));
    EXPECT_EQ("Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the "
              "Mesh.vertices array.",
              log.errors.at(0).message);
    EXPECT_TRUE(mesh->GetSkin().empty());
    // With no skin stored, even a supported bone count gives null.
    EXPECT_EQ(nullptr, mesh->GetSkinInfluence(4));
    ASSERT_TRUE(mesh->SetBoneWeights(skin, 4));

    const BoneInfluence2* two = static_cast<const BoneInfluence2*>(mesh->GetSkinInfluence(2));
    ASSERT_NE(nullptr, two);
    // The two-bone form keeps the first two slots and scales them to a sum of 1: 0.6 / 0.8 = 0.75
    // and 0.2 / 0.8 = 0.25.
    EXPECT_FLOAT_EQ(0.75f, two[0].weight[0]);
    EXPECT_FLOAT_EQ(0.25f, two[0].weight[1]);
    // Both of these weights were zero, so there is no sum to divide by. The first slot gets the
    // full weight instead.
    EXPECT_EQ(1.0f, two[1].weight[0]);
    EXPECT_EQ(0.0f, two[1].weight[1]);
    const int32_t* one = static_cast<const int32_t*>(mesh->GetSkinInfluence(1));
    // The one-bone form is a bare bone index per vertex, taken from the first slot.
    EXPECT_EQ(1, one[0]);
    EXPECT_EQ(nullptr, mesh->GetSkinInfluence(3));
    // The largest index counts even though no bind poses are set yet. Nothing here limits it to
    // the bones that exist.
    EXPECT_EQ(9, mesh->GetMaxBoneIndex());

    Matrix4x4f poses[2];
    poses[1].SetTranslate(Vector3f(10, 0, 0));
    mesh->SetBindPoses(poses, 2);
    const std::vector<MinMaxAABB>& bounds = mesh->GetBoneBounds();
    // There is one box for each bind pose, so the bone indices 5 and 9 used in the skin get none.
    ASSERT_EQ(2u, bounds.size());
    // Bone 0: vertex 0 (weight 0.2 in slot 1) and vertex 2.
    EXPECT_EQ(Vector3f(0, 0, 0), bounds[0].min);
    EXPECT_EQ(Vector3f(1, 1, 0), bounds[0].max);
    // Bone 1: vertex 0 only (vertex 1 has no weight in slot 0), moved by the bind pose.
    EXPECT_EQ(Vector3f(10, 0, 0), bounds[1].min);
    EXPECT_EQ(Vector3f(10, 0, 0), bounds[1].max);
}

TEST_F(MeshFixture, ClearKeepsBindPosesAndBounds)
{
    Quad();
    Matrix4x4f pose;
    mesh->SetBindPoses(&pose, 1);
    const AABB before = mesh->GetBounds();
    mesh->Clear();
    EXPECT_EQ(0u, mesh->GetVertexCount());
    EXPECT_EQ(0u, mesh->GetAvailableChannels());
    EXPECT_EQ(1u, mesh->GetSubMeshCount());
    // The mesh is back to a single sub-mesh with an empty box, while its own bounds, compared
    // below, stay as they were.
    EXPECT_EQ(Vector3f(0, 0, 0), mesh->GetSubMesh(0).localAABB.GetExtent());
    EXPECT_TRUE(mesh->GetIndexBuffer().empty());
    EXPECT_EQ(1u, mesh->GetBindPoses().size());
    EXPECT_EQ(before.GetCenter(), mesh->GetBounds().GetCenter());
    // Since the bounds are kept, no bounds message is sent.
    EXPECT_EQ(std::vector<std::string>{"OnDidModifyMesh"}, user->messages);
}

TEST_F(MeshFixture, RecalculateNormalsOfAFlatQuad)
{
    Quad();
    mesh->RecalculateNormals();
    // Channel 1 is the normals. The quad had none, so the call has to add the channel as well as
    // fill it.
    ASSERT_TRUE(mesh->GetVertexData().HasChannel(1));
    uint32_t stride = 0;
    const uint8_t* n = mesh->GetVertexData().GetChannelData(1, &stride);
    for (int v = 0; v < 4; v++)
    {
        Vector3f normal;
        std::memcpy(&normal, n + v * stride, 12);
        EXPECT_NEAR(0, normal.x, 1e-6f);
        EXPECT_NEAR(1, normal.z, 1e-6f);
    }
}

TEST(MeshSkinning, VertexNormalsAreAreaWeightedAndSkipBadIndices)
{
    // A corner of a cube: three faces meet at vertex 0.
    const Vector3f p[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // The first three triangles have equal areas and face -z, -y and -x, so their sum at vertex 0
    // is (-1, -1, -1) before scaling. The fourth names vertex 7 of only four and must be skipped
    // whole; counting its valid corners would spoil that result.
    const int32_t tris[12] = {0, 2, 1, 0, 1, 3, 0, 3, 2, 0, 1, 7};
    Vector3f n[4];
    ComputeVertexNormals(reinterpret_cast<const uint8_t*>(p), 12, tris, 4, 4, reinterpret_cast<uint8_t*>(n),
                         12);
    const float s = 1.0f / std::sqrt(3.0f);
    EXPECT_NEAR(-s, n[0].x, 1e-5f);
    EXPECT_NEAR(-s, n[0].y, 1e-5f);
    EXPECT_NEAR(-s, n[0].z, 1e-5f);

    // One triangle gives (0, 0, 1) at its corners and (0, 0, 0) at a vertex no triangle uses; a larger
    // triangle weighs more at a shared vertex (both meet it at a right angle).
    const Vector3f q[5] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}, {0, -2, 2}};
    const int32_t one[6] = {0, 1, 2, 0, 4, 1};
    Vector3f m[5];
    // A triangle count of 1 uses only the first three indices, so vertices 3 and 4 belong to no
    // triangle. Their zero sum must stay zero and not be divided by its length.
    ComputeVertexNormals(reinterpret_cast<const uint8_t*>(q), 12, one, 5, 1, reinterpret_cast<uint8_t*>(m),
                         12);
    EXPECT_EQ(Vector3f(0, 0, 1), m[1]);
    EXPECT_EQ(Vector3f(0, 0, 0), m[3]);
    // The output array still holds the earlier result. The sums must start afresh, as adding to it
    // would give (0, 2, 4) at vertex 0 instead of (0, 2, 3).
    ComputeVertexNormals(reinterpret_cast<const uint8_t*>(q), 12, one, 5, 2, reinterpret_cast<uint8_t*>(m),
                         12);
    // Face normals (0, 0, 1) and (0, 2, 2): the sum (0, 2, 3) at vertex 0.
    EXPECT_NEAR(0.0f, m[0].x, 1e-6f);
    // The length of (0, 2, 3) is the square root of 4 + 9 = 13.
    EXPECT_NEAR(2.0f / std::sqrt(13.0f), m[0].y, 1e-6f);
    EXPECT_NEAR(3.0f / std::sqrt(13.0f), m[0].z, 1e-6f);
}

TEST_F(MeshFixture, CopyTransformedMovesPositionsAndRenormalisesNormals)
{
    Quad();
    const Vector3f normals[4] = {{0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    mesh->SetNormals(normals, 4);
    Matrix4x4f m;
    m.SetScale(Vector3f(2, 1, 1));
    // The last column holds the translation. Vertex 2 at (1, 1, 0) is first scaled to (2, 1, 0)
    // and then moved to (7, 1, 0).
    m.Get(0, 3) = 5;
    Mesh* copy = NewMesh();
    copy->CopyTransformed(*mesh, m);
    std::vector<Vector3f> pos(4);
    copy->GetVertices(pos.data());
    EXPECT_EQ(Vector3f(7, 1, 0), pos[2]);
    uint32_t stride = 0;
    const uint8_t* n = copy->GetVertexData().GetChannelData(1, &stride);
    Vector3f normal;
    std::memcpy(&normal, n + 2 * stride, 12);
    // The normal (1, 0, 0) is stretched to length 2 by the scale, so a result of 1 shows that it
    // was brought back to unit length.
    EXPECT_NEAR(1, normal.x, 1e-6f);
    EXPECT_EQ(IndexValues(*mesh), IndexValues(*copy));
    // The bounds come over from the source untransformed, although the copied positions now span 5
    // to 7 in x. A caller who needs them to fit must recalculate them.
    EXPECT_EQ(mesh->GetBounds().GetCenter(), copy->GetBounds().GetCenter());
    DestroyObject(copy);
}

TEST_F(MeshFixture, InstantiatedMeshIsMadeOncePerFilter)
{
    Quad();
    mesh->SetName("Car");
    MeshLogRecorder log;
    Mesh* copy = Mesh::GetInstantiatedMesh(mesh, user);
    ASSERT_NE(copy, mesh);
    EXPECT_STREQ("Car Instance", copy->GetName());
    EXPECT_EQ(IndexValues(*mesh), IndexValues(*copy));
    EXPECT_EQ(4u, copy->GetVertexCount());
    // The copy already belongs to this user, so asking again returns it unchanged instead of
    // making a second instance.
    EXPECT_EQ(copy, Mesh::GetInstantiatedMesh(copy, user));
    DestroyObject(copy);
}

TEST_F(MeshFixture, DestroyingTellsTheUsers)
{
    MeshUserProbe* watcher = user;
    DestroyObject(mesh);
    // Keeps TearDown from destroying the mesh a second time. The probe is still alive, so its
    // messages can be read below.
    mesh = nullptr;
    EXPECT_EQ(std::vector<std::string>{"OnDidModifyMeshDelete"}, watcher->messages);
}
