/*
 * Checks the colliders through what they hand to the kit: shape sizes, the body they attach to,
 * actor groups, and when shapes come and go. Each test builds its own PhysicsWorld, makes objects
 * by component name, changes them and reads the resulting shape or actor back. Expected sizes are
 * worked out by hand from local size and scale.
 */
#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/Tests/PhysicsTestSupport.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"

#include <gtest/gtest.h>

TEST(Colliders, ScaledSizesFollowTheLossyScale)
{
    PhysicsWorld world;
    GameObject& boxGo = world.Make("box", "BoxCollider");
    BoxCollider& box = *boxGo.QueryComponent<BoxCollider>();
    world.TransformOf(boxGo).SetLocalScale(Vector3f(1, -0.5f, 2));
    box.SetSize(Vector3f(2, 4, 6));
    // An assertion and not an expectation, since the next line dereferences the shape.
    ASSERT_NE(box.GetShape(), nullptr);
    // The kit takes half sizes without a sign: 2*1/2 = 1, 4*0.5/2 = 1 and 6*2/2 = 6. The negative
    // y scale must not show.
    const Vector3f half = box.GetShape()->GetDimensions();
    EXPECT_FLOAT_EQ(half.x, 1.0f);
    EXPECT_FLOAT_EQ(half.y, 1.0f);
    EXPECT_FLOAT_EQ(half.z, 6.0f);

    GameObject& sphereGo = world.Make("sphere", "SphereCollider");
    world.TransformOf(sphereGo).SetLocalScale(Vector3f(1, 3, 2));
    // The default radius of 0.5 times the largest axis scale, 3.
    EXPECT_FLOAT_EQ(sphereGo.QueryComponent<SphereCollider>()->GetShape()->GetRadius(), 1.5f);

    // (scale, radius, height, direction) -> (kit radius, kit height)
    struct
    {
        Vector3f scale;
        float radius, height;
        int direction;
        float kitRadius, kitHeight;
    } capsules[] = {
        {Vector3f(2, 1, 1), 0.5f, 1.0f, 1, 1.0f, 1e-5f}, {Vector3f(1, 1, 1), 0.5f, 1.0f, 1, 0.5f, 1e-5f},
        {Vector3f(1, 1, 1), 0.5f, 3.0f, 1, 0.5f, 2.0f},  {Vector3f(4, 1, 1), 0.5f, 3.0f, 0, 2.0f, 1e-5f},
        {Vector3f(1, 1, 1), 0.0f, 3.0f, 1, 1e-5f, 3.0f}, {Vector3f(1, 1, 1), -1.0f, 2.0f, 1, 1e-5f, 4.0f},
    };
    for (const auto& c : capsules)
    {
        GameObject& go = world.Make("capsule", "CapsuleCollider");
        CapsuleCollider& capsule = *go.QueryComponent<CapsuleCollider>();
        capsule.SetDirection(c.direction);
        capsule.SetRadius(c.radius);
        capsule.SetHeight(c.height);
        // The scale is set last, when the shape already exists, so the expected values also depend
        // on the scale change reaching the kit.
        world.TransformOf(go).SetLocalScale(c.scale);
        ASSERT_NE(capsule.GetShape(), nullptr);
        EXPECT_NEAR(capsule.GetShape()->GetRadius(), c.kitRadius, 1e-6f);
        EXPECT_NEAR(capsule.GetShape()->GetHeight(), c.kitHeight, 1e-6f);
    }
}

TEST(Colliders, CapsuleRadiusChangeKeepsTheKitHeight)
{
    PhysicsWorld world;
    GameObject& go = world.Make("capsule", "CapsuleCollider");
    CapsuleCollider& capsule = *go.QueryComponent<CapsuleCollider>();
    capsule.SetHeight(3.0f);
    EXPECT_FLOAT_EQ(capsule.GetShape()->GetHeight(), 2.0f);
    capsule.SetRadius(1.0f);
    EXPECT_FLOAT_EQ(capsule.GetShape()->GetRadius(), 1.0f);
    // Changing the radius resizes just that part of the shape. Worked out afresh, the height would
    // be 3 - 2*1 = 1, but it stays at 2 from the earlier SetHeight.
    EXPECT_FLOAT_EQ(capsule.GetShape()->GetHeight(), 2.0f);
}

TEST(Colliders, AttachToTheFirstActiveBodyUpTheChain)
{
    PhysicsWorld world;
    GameObject& root = world.Make("root", "Rigidbody");
    GameObject& middle = world.Make("middle", "Rigidbody", &world.TransformOf(root));
    GameObject& child = world.Make("child", "BoxCollider", &world.TransformOf(middle));
    BoxCollider& box = *child.QueryComponent<BoxCollider>();
    // Both ancestors have a body; the nearer one wins.
    EXPECT_EQ(box.GetRigidbody(), middle.QueryComponent<Rigidbody>());
    EXPECT_TRUE(box.GetShape()->GetActor().IsDynamic());

    // An inactive body is skipped: the collider moves up to the root's body.
    middle.Deactivate(kNormalDeactivate);
    child.Activate();
    // Calls the search directly, with no body to ignore, so the result doesn't depend on whether
    // the box has been attached again yet.
    EXPECT_EQ(box.FindNewAttachedRigidbody(nullptr), root.QueryComponent<Rigidbody>());

    // Reparenting away from every body makes the shape static.
    GameObject& free = world.Make("free", "BoxCollider");
    BoxCollider& freeBox = *free.QueryComponent<BoxCollider>();
    EXPECT_EQ(freeBox.GetRigidbody(), nullptr);
    EXPECT_FALSE(freeBox.GetShape()->GetActor().IsDynamic());
    world.TransformOf(free).SetParent(&world.TransformOf(root));
    // Changing the parent is enough to attach the box to the root's body, and clearing it below
    // detaches the box again; the test makes no call to recreate the shape.
    EXPECT_EQ(freeBox.GetRigidbody(), root.QueryComponent<Rigidbody>());
    world.TransformOf(free).SetParent(nullptr);
    EXPECT_EQ(freeBox.GetRigidbody(), nullptr);
}

TEST(Colliders, StaticActorGroupFollowsTheScripts)
{
    PhysicsWorld world;
    struct
    {
        int supported, group;
    } cases[] = {{kHasCollisionStay, 2}, {kHasCollisionEnterExit, 1}, {0, 0}};
    // One object per case, so a group left over from an earlier case can't make a later one pass.
    for (const auto& c : cases)
    {
        GameObject& go = world.Make("wall", "BoxCollider");
        PhysicsTestScript& script = world.Add<PhysicsTestScript>(go);
        script.supported = c.supported;
        go.UpdateSupportedMessages();
        // The box had its actor before the script was added. Recreating it after the mask is
        // updated lets the new actor get its group from the script's messages.
        go.QueryComponent<BoxCollider>()->ReCreate();
        EXPECT_EQ(go.QueryComponent<BoxCollider>()->GetShape()->GetActor().GetGroup(), c.group);
    }
}

TEST(Colliders, DisablingReleasesTheShapeAndEnablingMakesANewOne)
{
    PhysicsWorld world;
    GameObject& go = world.Make("box", "BoxCollider");
    BoxCollider& box = *go.QueryComponent<BoxCollider>();
    // Taken after the box was made, so it includes the box's own static actor. Disabling must
    // therefore lower the count by exactly one, and enabling must restore it.
    const int actors = GetPhysicsScene()->GetNbActors();
    box.SetEnabled(false);
    EXPECT_EQ(box.GetShape(), nullptr);
    EXPECT_EQ(GetPhysicsScene()->GetNbActors(), actors - 1);
    box.SetEnabled(true);
    EXPECT_NE(box.GetShape(), nullptr);
    EXPECT_EQ(GetPhysicsScene()->GetNbActors(), actors);
}

TEST(Colliders, ABoxActivatedWithoutASizeGetsItsShapeWhenItHasOneAgain)
{
    PhysicsWorld world;
    GameObject& go = world.Make("box", "BoxCollider");
    BoxCollider& box = *go.QueryComponent<BoxCollider>();
    box.SetSize(Vector3f(0, 0, 0));
    // Switching the object off and on makes the box create its shape anew, this time with a size
    // of zero, which must give no shape.
    go.Deactivate(kNormalDeactivate);
    go.Activate();
    EXPECT_EQ(box.GetShape(), nullptr);
    // No new activation follows, so SetSize itself has to notice that an active box lacks its
    // shape and create it. A size of 2 then gives a half size of 1.
    box.SetSize(Vector3f(2, 2, 2));
    ASSERT_NE(box.GetShape(), nullptr);
    EXPECT_FLOAT_EQ(box.GetShape()->GetDimensions().x, 1.0f);

    // An inactive box stays without a shape until it is activated.
    go.Deactivate(kNormalDeactivate);
    box.SetSize(Vector3f(3, 3, 3));
    EXPECT_EQ(box.GetShape(), nullptr);
}

// A collider added to a game object takes its size from the drawable renderer's box first, then from the mesh
// filter's mesh, else the defaults.
TEST(Colliders, AddedCollidersSizeThemselvesFromTheRendererThenTheMeshFilter)
{
    PhysicsWorld world;
    // Makes a mesh whose bounds are a cube of the given half size around the centre.
    auto box = [](float half, const Vector3f& center)
    {
        Mesh& mesh = *Object::Produce<Mesh>();
        Vector3f corners[8];
        // The three low bits of i pick the sign on x, y and z, which covers the eight corners. For
        // i = 5, half 2 and centre (0, 0, 3) the corner is (2, -2, 5).
        for (int i = 0; i < 8; ++i)
            corners[i] = center + Vector3f(i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half);
        mesh.SetVertices(corners, 8);
        mesh.CalculateBounds();
        return &mesh;
    };
    Mesh* drawn = box(2.0f, Vector3f(0, 0, 3));
    Mesh* filtered = box(0.5f, Vector3f(0, 1, 0));

    // A renderer showing a mesh without a mesh filter.
    GameObject& shown = world.Make("shown");
    MeshRenderer& renderer = world.Add<MeshRenderer>(shown);
    renderer.SetSharedMesh(PPtr<Mesh>(drawn));
    renderer.SetDrawable(true);
    // The collider has to be added after the renderer has its mesh and is drawable, because it
    // takes its size at the moment it is added. A half size of 2 becomes a box size of 4.
    BoxCollider& fromRenderer = world.Add<BoxCollider>(shown);
    EXPECT_EQ(fromRenderer.GetSize(), Vector3f(4, 4, 4));
    EXPECT_EQ(fromRenderer.GetCenter(), Vector3f(0, 0, 3));

    // A mesh filter alone.
    GameObject& filteredGo = world.Make("filtered", "MeshFilter");
    filteredGo.QueryComponent<MeshFilter>()->SetSharedMesh(PPtr<Mesh>(filtered));
    // The sphere takes the largest half extent as its radius, here 0.5. As that equals the default
    // radius, it is the centre at y = 1 that shows the mesh was used.
    SphereCollider& fromFilter = world.Add<SphereCollider>(filteredGo);
    EXPECT_FLOAT_EQ(fromFilter.GetRadius(), 0.5f);
    EXPECT_EQ(fromFilter.GetCenter(), Vector3f(0, 1, 0));

    // Neither: the defaults.
    BoxCollider& plain = world.Add<BoxCollider>(world.Make("bare"));
    EXPECT_EQ(plain.GetSize(), Vector3f(1, 1, 1));
    EXPECT_EQ(plain.GetCenter(), Vector3f(0, 0, 0));
}
