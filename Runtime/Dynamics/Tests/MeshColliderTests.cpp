/*
 * Checks how mesh colliders get their shapes from a mesh, when they share its cooked data and what
 * a ray hit reports. MakeQuad and MeshColliderOn set up a small quad that faces rays travelling
 * along +z. Sharing is judged by comparing kit mesh pointers and by the SDK's count of triangle
 * meshes, which rises when a collider cooks its own copy. The last test follows a hit from Raycast
 * into CalculateRaycastTexCoord, which turns the face and the position within it into a texture
 * coordinate.
 */
#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/Tests/PhysicsTestSupport.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Vector2.h"

#include <gtest/gtest.h>

namespace
{
// A unit quad in the xy plane at z = 0 facing −z, two triangles, with UVs on the first channel only.
Mesh& MakeQuad()
{
    // The mesh does not go on the world's list of objects, so the world's destructor does not
    // destroy it.
    Mesh& mesh = *Object::Produce<Mesh>();
    const Vector3f vertices[4] = {Vector3f(-0.5f, -0.5f, 0), Vector3f(0.5f, -0.5f, 0),
                                  Vector3f(0.5f, 0.5f, 0), Vector3f(-0.5f, 0.5f, 0)};
    const Vector2f uv[4] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1), Vector2f(0, 1)};
    // Both triangles share the diagonal from corner 0 to corner 2. With edges (1, 1, 0) and (1, 0,
    // 0), the first has the cross product (0, 0, −1), which gives the facing; reversing the order
    // would turn the quad round.
    const uint16_t triangles[6] = {0, 2, 1, 0, 3, 2};
    mesh.SetVertices(vertices, 4);
    mesh.SetUv(0, uv, 4);
    mesh.SetTrianglesShort(triangles, 6, 0, false);
    mesh.CalculateBounds();
    return mesh;
}

// Places the object before adding the collider, so the shape is built at its final position. The
// mesh is passed by reference and may be given to several colliders.
MeshCollider& MeshColliderOn(PhysicsWorld& world, Mesh& mesh, const Vector3f& position)
{
    GameObject& go = world.Make("mesh");
    world.TransformOf(go).SetPosition(position);
    MeshCollider& collider = world.Add<MeshCollider>(go);
    collider.SetSharedMesh(PPtr<Mesh>(&mesh));
    return collider;
}
} // namespace

TEST(MeshColliders, UnscaledCollidersShareTheCookedMeshAndScaledOnesCookTheirOwn)
{
    PhysicsWorld world;
    Mesh& mesh = MakeQuad();
    MeshCollider& a = MeshColliderOn(world, mesh, Vector3f(0, 0, 5));
    MeshCollider& b = MeshColliderOn(world, mesh, Vector3f(3, 0, 5));
    ASSERT_NE(a.GetShape(), nullptr);
    ASSERT_NE(b.GetShape(), nullptr);
    EXPECT_TRUE(a.UsesSharedData());
    EXPECT_EQ(a.GetShape()->GetTriangleMesh(), b.GetShape()->GetTriangleMesh());
    EXPECT_EQ(a.GetShape()->GetTriangleMesh(), mesh.GetTriangleCollisionMesh());

    // Taken while both colliders share one mesh, so the rise by one is b's scaled copy, and the
    // return to this count shows that the copy was released.
    const int meshes = GetDynamicsSDK()->GetTriangleMeshCount();
    world.TransformOf(b.GetGameObject()).SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_FALSE(b.UsesSharedData());
    EXPECT_EQ(GetDynamicsSDK()->GetTriangleMeshCount(), meshes + 1);
    world.TransformOf(b.GetGameObject()).SetLocalScale(Vector3f(1, 1, 1));
    EXPECT_TRUE(b.UsesSharedData());
    EXPECT_EQ(GetDynamicsSDK()->GetTriangleMeshCount(), meshes);

    // Destroying one collider leaves the other's shape on the shared data.
    world.Destroy(&b.GetGameObject());
    ASSERT_NE(a.GetShape(), nullptr);
    RaycastHit hit;
    // The ray runs along x = 0 and can meet only a, since b stood at x = 3.
    EXPECT_TRUE(world.manager.Raycast(Ray(Vector3f(0, 0, 0), Vector3f(0, 0, 1)), 100.0f, hit, -1));

    // Destroying the mesh releases the shapes built from it.
    DestroySingleObject(&mesh);
    EXPECT_EQ(a.GetShape(), nullptr);
}

TEST(MeshColliders, SettersRebuildOnlyWhatTheyMust)
{
    PhysicsWorld world;
    Mesh& mesh = MakeQuad();
    MeshCollider& collider = MeshColliderOn(world, mesh, Vector3f(0, 0, 5));
    // Kept for comparison and never followed. Setting the same mesh again must leave this very
    // shape in place.
    PhysicsShape* shape = collider.GetShape();
    collider.SetSharedMesh(PPtr<Mesh>(&mesh));
    EXPECT_EQ(collider.GetShape(), shape);
    // A convex shape is another kind of kit shape, so this change cannot be made in place.
    collider.SetConvex(true);
    ASSERT_NE(collider.GetShape(), nullptr);
    EXPECT_EQ(collider.GetShape()->GetType(), kKitShapeConvex);

    // A disabled collider keeps its flags and gets no shape from a new mesh.
    collider.SetEnabled(false);
    collider.SetConvex(false);
    EXPECT_FALSE(collider.GetConvex());
    EXPECT_EQ(collider.GetShape(), nullptr);
    // A different mesh is used here, so the shape does not stay null merely because the mesh is
    // unchanged.
    collider.SetSharedMesh(PPtr<Mesh>(&MakeQuad()));
    EXPECT_EQ(collider.GetShape(), nullptr);
}

TEST(MeshColliders, HitsGiveTheFaceAndTheTextureCoordinate)
{
    PhysicsWorld world;
    Mesh& mesh = MakeQuad();
    MeshCollider& collider = MeshColliderOn(world, mesh, Vector3f(0, 0, 5));
    RaycastHit hit;
    // The quad's UV is its position plus 0.5, so (0.25, −0.25) gives (0.75, 0.25). The point lies
    // below the diagonal, on the side of corner 1, and so in triangle 0.
    ASSERT_TRUE(world.manager.Raycast(Ray(Vector3f(0.25f, -0.25f, 0), Vector3f(0, 0, 1)), 100.0f, hit, -1));
    EXPECT_EQ(hit.collider, &collider);
    EXPECT_EQ(hit.faceID, 0u);
    float uv[2];
    CalculateRaycastTexCoord(hit.collider, hit.uv, hit.faceID, 0, uv);
    EXPECT_NEAR(uv[0], 0.75f, 1e-4f);
    EXPECT_NEAR(uv[1], 0.25f, 1e-4f);
    // The second channel is missing: the first is used.
    float second[2];
    CalculateRaycastTexCoord(hit.collider, hit.uv, hit.faceID, 1, second);
    EXPECT_FLOAT_EQ(second[0], uv[0]);
    // A box collider has no texture coordinate.
    GameObject& box = world.Make("box", "BoxCollider");
    // The array still holds 0.75 and 0.25 from the mesh, so the zeros show that the call writes
    // its output even when there is no coordinate.
    CalculateRaycastTexCoord(box.QueryComponent<BoxCollider>(), hit.uv, 0, 0, uv);
    EXPECT_FLOAT_EQ(uv[0], 0.0f);
    EXPECT_FLOAT_EQ(uv[1], 0.0f);
}
