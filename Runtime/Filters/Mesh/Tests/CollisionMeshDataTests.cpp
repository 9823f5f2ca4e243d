/*
 * Tests how mesh geometry becomes physics collision meshes: cooking to a stream, creating the
 * kit's mesh from it, keeping that with the mesh and marking it stale after edits. The cases build
 * small meshes by hand and compare index lists and point counts, where three floats make one
 * point. Lifetimes are checked through the counts of triangle and convex meshes in the shared SDK
 * object. Those checks compare with counts read in the same test, so a mesh released too early or
 * too late shows up as a difference.
 */
#include "Platform/PhysicsKit/PhysicsKitCooking.h"
#include "Runtime/Filters/Mesh/CollisionMeshData.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/Tests/MeshTestSupport.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
// The caller destroys the mesh. A failure is reported with EXPECT_TRUE because the fatal ASSERT
// macros need a function returning void.
Mesh* MeshOf(const std::vector<Vector3f>& positions, const std::vector<int32_t>& triangles)
{
    Mesh* mesh = NewMesh();
    mesh->SetVertices(positions.data(), positions.size());
    EXPECT_TRUE(mesh->SetTrianglesInt(triangles.data(), triangles.size(), 0, false));
    return mesh;
}

// A unit cube of 24 vertices (four per face, as split normals give it), 12 triangles.
Mesh* SplitCube()
{
    std::vector<Vector3f> positions;
    std::vector<int32_t> triangles;
    for (int axis = 0; axis < 3; axis++)
        for (float side : {0.0f, 1.0f})
        {
            const int base = int(positions.size());
            for (int corner = 0; corner < 4; corner++)
            {
                // The face's axis stays at side while the corner's two bits run over the other two
                // axes: for axis 0 and side 1, corners 0 to 3 are (1,0,0), (1,1,0), (1,0,1) and
                // (1,1,1).
                float p[3];
                p[axis] = side;
                p[(axis + 1) % 3] = float(corner & 1);
                p[(axis + 2) % 3] = float(corner >> 1);
                positions.push_back(Vector3f(p[0], p[1], p[2]));
            }
            // Two triangles share the diagonal from corner 0 to corner 3; base shifts them to this
            // face's own four vertices.
            for (int i : {0, 1, 3, 0, 3, 2})
                triangles.push_back(base + i);
        }
    return MeshOf(positions, triangles);
}

std::vector<int32_t> KitTriangles(const PhysicsTriangleMesh& mesh)
{
    return mesh.GetTriangles();
}
} // namespace

TEST(CollisionMeshData, OneTriangleIsCookedTwice)
{
    Mesh* mesh = MeshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    PhysicsTriangleMesh* kit = mesh->GetTriangleCollisionMesh();
    ASSERT_NE(nullptr, kit);
    // The single triangle is listed twice, but its three points are not repeated: they stay at 9
    // floats.
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 0, 1, 2}), KitTriangles(*kit));
    EXPECT_EQ(9u, kit->GetPoints().size());
    ASSERT_NE(nullptr, kit->GetShape());
    EXPECT_EQ(TRIANGLE_MESH_SHAPE_PROXYTYPE, kit->GetShape()->getShapeType());
    // The slot keeps the kit's mesh: a second call cooks nothing.
    EXPECT_EQ(kit, mesh->GetTriangleCollisionMesh());
    // Read while the mesh still holds its collision mesh, so destroying it must lower the count by
    // exactly one.
    const int live = GetDynamicsSDK()->GetTriangleMeshCount();
    DestroyObject(mesh);
    EXPECT_EQ(live - 1, GetDynamicsSDK()->GetTriangleMeshCount());
}

TEST(CollisionMeshData, StripsAndListsBecomeOneWeldedList)
{
    // Two sub-meshes: a strip over vertices 0-3 and a list whose vertices 4, 5 repeat positions 1 and 3.
    Mesh* mesh = NewMesh();
    // Vertices 4 and 5 weld onto 1 and 3, leaving five points; vertex 6 moves down to index 4,
    // which turns the list 4, 6, 5 into 1, 4, 3.
    const Vector3f positions[7] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    mesh->SetVertices(positions, 7);
    mesh->SetSubMeshCount(2);
    const int32_t strip[4] = {0, 1, 2, 3};
    const int32_t list[3] = {4, 6, 5};
    ASSERT_TRUE(mesh->SetTrianglesInt(strip, 4, 0, true));
    ASSERT_TRUE(mesh->SetTrianglesInt(list, 3, 1, false));
    dynamic_array<Vector3f> cooked;
    dynamic_array<uint16_t> indices, remap;
    ASSERT_TRUE(CollisionMeshData::ExtractTriangles(*mesh, cooked, indices, remap));
    EXPECT_EQ(5u, cooked.size());
    // The strip's second triangle keeps its facing (1, 2, 3 swapped to 2, 1, 3); the list's vertices are
    // the kept ones.
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 2, 1, 3, 1, 4, 3}), std::vector<uint16_t>(indices.begin(), indices.end()));

    // Extracting triangles must not mark the mesh stale.
    EXPECT_FALSE(mesh->IsCollisionStale());
    ASSERT_NE(nullptr, mesh->GetTriangleCollisionMesh());
    EXPECT_EQ(15u, mesh->GetTriangleCollisionMesh()->GetPoints().size());
    DestroyObject(mesh);

    // A cube with split faces is cooked with each corner once; its convex hull has the eight corners.
    Mesh* cube = SplitCube();
    PhysicsTriangleMesh* triangles = cube->GetTriangleCollisionMesh();
    ASSERT_NE(nullptr, triangles);
    // The 24 split vertices weld to 8 corners of three floats, while the 12 triangles keep their
    // 36 indices.
    EXPECT_EQ(24u, triangles->GetPoints().size());
    EXPECT_EQ(36u, triangles->GetTriangles().size());
    PhysicsConvexMesh* hull = cube->GetConvexCollisionMesh();
    ASSERT_NE(nullptr, hull);
    EXPECT_EQ(24u, hull->GetPoints().size());
    EXPECT_EQ(CONVEX_HULL_SHAPE_PROXYTYPE, hull->GetShape()->getShapeType());
    DestroyObject(cube);
}

TEST(CollisionMeshData, ScaleFlagsTransformAndTheOddFlagFlips)
{
    // Each vertex lies on its own axis, so the first point's x shows the x scale alone: 1
    // unscaled, 2 scaled, and 12 if the translation were added.
    Mesh* mesh = MeshOf({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 1, 2});
    Matrix4x4f m;
    m.SetScale(Vector3f(2, 3, 4));
    m.Get(0, 3) = 10; // translation is not applied
    // Flag 1 leaves the points unscaled, while 2 and 4 both scale them. Adding 8 to 4 swaps the
    // last two indices, which reverses the triangle's facing.
    struct Case
    {
        int flags;
        float x0;
        std::vector<int32_t> first;
    } cases[] = {{1, 1, {0, 1, 2}}, {2, 2, {0, 1, 2}}, {4, 2, {0, 1, 2}}, {4 | 8, 2, {0, 2, 1}}};
    for (const Case& c : cases)
    {
        // The cast relies on the false argument, which asks for a triangle mesh and not a convex
        // one.
        PhysicsTriangleMesh* kit =
            static_cast<PhysicsTriangleMesh*>(CollisionMeshData::CreateMesh(*mesh, false, m, c.flags));
        ASSERT_NE(nullptr, kit) << c.flags;
        EXPECT_EQ(c.x0, kit->GetPoints()[0]) << c.flags;
        EXPECT_EQ(c.first, std::vector<int32_t>(kit->GetTriangles().begin(), kit->GetTriangles().begin() + 3))
            << c.flags;
        // This mesh came straight from CreateMesh and not through the mesh's own getter, so the
        // test releases it before the next case.
        GetDynamicsSDK()->ReleaseTriangleMesh(*kit);
    }
    DestroyObject(mesh);

    // Nothing to cook without vertices: no stream is written.
    Mesh* empty = NewMesh();
    // An empty mesh must fail without leaving bytes in the stream, and the getter must answer with
    // null.
    MemoryStream stream;
    EXPECT_FALSE(CollisionMeshData::Cook(*empty, false, Matrix4x4f::identity, 1, stream));
    EXPECT_EQ(0u, stream.GetSize());
    EXPECT_EQ(nullptr, empty->GetTriangleCollisionMesh());
    DestroyObject(empty);
}

TEST(CollisionMeshData, EditsAfterCookingMakeItStale)
{
    // Each part starts from a new cube, so a stale mark from one edit cannot carry over into the
    // next.
    Mesh* mesh = SplitCube();
    const Vector3f moved[24] = {};
    mesh->SetVertices(moved, 24); // nothing cooked yet: not stale
    EXPECT_FALSE(mesh->IsCollisionStale());
    DestroyObject(mesh);

    mesh = SplitCube();
    ASSERT_NE(nullptr, mesh->GetConvexCollisionMesh());
    // The positions are read back and a single vertex is moved, which shows that a small edit
    // after cooking is enough.
    std::vector<Vector3f> positions(24);
    mesh->GetVertices(positions.data());
    positions[0].x = -1;
    mesh->SetVertices(positions.data(), 24);
    EXPECT_TRUE(mesh->IsCollisionStale());
    DestroyObject(mesh);

    mesh = SplitCube();
    ASSERT_NE(nullptr, mesh->GetTriangleCollisionMesh());
    // Here the positions stay and the triangles change, and it is the triangle mesh that was
    // cooked, not the convex one.
    const int32_t one[3] = {0, 1, 3};
    mesh->SetTrianglesInt(one, 3, 0, false);
    EXPECT_TRUE(mesh->IsCollisionStale());
    DestroyObject(mesh);
}

TEST(CollisionMeshData, UsageFlagsCookOnTheLoadThreadAndFinishingMakesKitMeshes)
{
    Mesh* mesh = SplitCube();
    // 6 is 4 + 2, and both streams are expected; the second half of the test sets 4 alone.
    mesh->SetMeshUsageFlags(6);
    // The counts from before loading serve twice: the load-thread step must leave the triangle
    // count alone, and destroying the mesh must bring both counts back.
    const int triangles = GetDynamicsSDK()->GetTriangleMeshCount();
    const int convexes = GetDynamicsSDK()->GetConvexMeshCount();
    mesh->FinishLoadingOnLoadThread(0);
    CollisionMeshData& data = mesh->GetCollisionMeshData();
    EXPECT_TRUE(data.HasTriangleStream());
    EXPECT_TRUE(data.HasConvexStream());
    EXPECT_EQ(triangles, GetDynamicsSDK()->GetTriangleMeshCount());
    // Mode 2 (bit 0 clear): the streams become kit meshes, and filled slots are marked stale.
    data.FinishLoading(2);
    EXPECT_FALSE(data.HasTriangleStream());
    EXPECT_FALSE(data.HasConvexStream());
    EXPECT_TRUE(data.HasTriangle());
    EXPECT_TRUE(data.HasConvex());
    EXPECT_TRUE(data.IsStale());
    EXPECT_EQ(triangles + 1, GetDynamicsSDK()->GetTriangleMeshCount());
    EXPECT_EQ(convexes + 1, GetDynamicsSDK()->GetConvexMeshCount());
    // Being stale does not empty the slot: the getter still returns a mesh.
    EXPECT_NE(nullptr, mesh->GetTriangleCollisionMesh());
    DestroyObject(mesh);
    EXPECT_EQ(triangles, GetDynamicsSDK()->GetTriangleMeshCount());
    EXPECT_EQ(convexes, GetDynamicsSDK()->GetConvexMeshCount());

    // Only the triangle mesh with flags 4; streams left unfinished are freed with the mesh.
    Mesh* second = SplitCube();
    second->SetMeshUsageFlags(4);
    second->FinishLoadingOnLoadThread(0);
    EXPECT_TRUE(second->GetCollisionMeshData().HasTriangleStream());
    EXPECT_FALSE(second->GetCollisionMeshData().HasConvex());
    // Mode 1 has bit 0 set, so unlike mode 2 above it leaves the mesh not stale.
    second->GetCollisionMeshData().FinishLoading(1);
    EXPECT_FALSE(second->IsCollisionStale());
    DestroyObject(second);
}

TEST(PhysicsKit, DamagedStreamsMakeNoMesh)
{
    MemoryStream empty;
    EXPECT_EQ(nullptr, GetDynamicsSDK()->CreateTriangleMesh(empty));
    EXPECT_EQ(nullptr, GetDynamicsSDK()->CreateConvexMesh(empty));
    // A valid triangle to start from: three floats per point make a stride of 12, three 16-bit
    // indices a stride of 6. The descriptor points at these arrays, so they must live until
    // cooking is done.
    const float points[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const uint16_t indices[3] = {0, 1, 2};
    PhysicsTriangleMeshDesc desc;
    desc.numVertices = 3;
    desc.numTriangles = 1;
    desc.pointStrideBytes = 12;
    desc.triangleStrideBytes = 6;
    desc.points = points;
    desc.triangles = indices;
    desc.flags = kPhysicsMesh16BitIndices;
    MemoryStream stream;
    ASSERT_TRUE(CookTriangleMesh(desc, stream));
    // Cut short, the stream holds no mesh.
    MemoryStream cut;
    // The full stream was cooked successfully, so the last four bytes being absent is the one
    // reason for the refusal.
    cut.Write(stream.GetData(), stream.GetSize() - 4);
    EXPECT_EQ(nullptr, GetDynamicsSDK()->CreateTriangleMesh(cut));
    // An index past the points is refused when cooking.
    const uint16_t bad[3] = {0, 1, 3};
    // Three points allow indices 0 to 2. The rest of the descriptor is unchanged, so the 3 alone
    // makes cooking fail.
    desc.triangles = bad;
    MemoryStream refused;
    EXPECT_FALSE(CookTriangleMesh(desc, refused));
}
