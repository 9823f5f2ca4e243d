/*
 * Checks what the physics manager passes to the kit: solver and sleep settings, the layer matrix,
 * the scene's set-up and the kit's error reports. Several values are held by the kit in another
 * form, so the tests read both the raw kit parameter and the manager's getter. The manager
 * outlives a PhysicsWorld, so a setting changed here stays in force for later tests.
 */
#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Runtime/Dynamics/Tests/PhysicsTestSupport.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

TEST(PhysicsManagerSettings, ConvertOnTheWayToTheKitAndBack)
{
    PhysicsWorld world;
    PhysicsManager& m = world.manager;
    // Counts are clamped to the range 1 to 100: 0 reads back as 1 and 500 as 100, while 7 is kept.
    struct
    {
        int stored, read;
    } iterations[] = {{0, 1}, {500, 100}, {7, 7}};
    for (auto c : iterations)
    {
        m.SetSolverIterationCount(c.stored);
        EXPECT_EQ(m.GetSolverIterationCount(), c.read);
    }
    m.SetBounceThreshold(2.0f);
    // The kit holds the bounce threshold negated, and the getter turns the sign back.
    EXPECT_FLOAT_EQ(GetPhysicsSDKPtr()->GetParameter(4), -2.0f);
    EXPECT_FLOAT_EQ(m.GetBounceThreshold(), 2.0f);
    m.SetSleepVelocity(0.15f);
    // Sleep velocities are held squared: 0.15 × 0.15 = 0.0225, and the getter takes the root. The
    // angular one follows the same rule, 0.2 giving 0.04.
    EXPECT_FLOAT_EQ(GetPhysicsSDKPtr()->GetParameter(2), 0.0225f);
    EXPECT_FLOAT_EQ(m.GetSleepVelocity(), 0.15f);
    m.SetSleepAngularVelocity(0.2f);
    EXPECT_FLOAT_EQ(GetPhysicsSDKPtr()->GetParameter(3), 0.04f);
    m.SetMaxAngularVelocity(9.0f);
    EXPECT_FLOAT_EQ(GetPhysicsSDKPtr()->GetParameter(7), 9.0f);
}

TEST(PhysicsManagerSettings, OnlyTheUpperHalfOfTheLayerMatrixIsConsulted)
{
    PhysicsWorld world;
    PhysicsManager& m = world.manager;
    // Rows 3 and 5 disagree about their pair. The row of the lower layer decides, so bit 5 of row
    // 3 turns the pair off both ways and the full row 5 does not bring it back.
    m.SetLayerCollisionRow(3, 0xFFFFFFFFu & ~(1u << 5));
    m.SetLayerCollisionRow(5, 0xFFFFFFFFu);
    m.ApplyLayerCollisionMatrix();
    EXPECT_FALSE(GetPhysicsScene()->GetGroupCollisionFlag(3, 5));
    EXPECT_FALSE(GetPhysicsScene()->GetGroupCollisionFlag(5, 3));
    EXPECT_TRUE(GetPhysicsScene()->GetGroupCollisionFlag(5, 6));
    m.SetLayerCollisionRow(3, 0xFFFFFFFFu);
    m.ApplyLayerCollisionMatrix();
    EXPECT_TRUE(GetPhysicsScene()->GetGroupCollisionFlag(3, 5));
    EXPECT_EQ(m.GetLayerCollisionRow(31), 0xFFFFFFFFu);
}

TEST(PhysicsManagerSettings, SceneCreationSetsGroupPairsAndMaterials)
{
    PhysicsWorld world;
    PhysicsScene& scene = *GetPhysicsScene();
    EXPECT_EQ(scene.GetActorGroupPairFlags(0, 0), 0u);
    EXPECT_EQ(scene.GetActorGroupPairFlags(0, 1), 6u);
    // The pair 1 and 2 has the bits of 6 and also the bit 8.
    EXPECT_EQ(scene.GetActorGroupPairFlags(1, 2), 14u);
    EXPECT_EQ(scene.GetNbMaterials(), 3);
    EXPECT_FLOAT_EQ(scene.GetMaterial(0).dynamicFriction, 0.6f);
    EXPECT_EQ(scene.GetMaterial(2).flags, 0x10u);
    EXPECT_FLOAT_EQ(scene.GetGravity().y, -9.81f);
}

TEST(PhysicsManagerSettings, KitErrorsReachTheLogExceptStaticActorMoved)
{
    PhysicsWorld world;
    ScopedLogCapture log;
    GetPhysicsSDKPtr()->ReportError(kKitErrorStaticActorMoved, "Static actor moved", "kit", 1);
    EXPECT_EQ(log.Count(), 0u);
    RaycastHit hit;
    // A zero length is refused with an error and no hit. The total of one also shows that the
    // error reported above is still absent from the log.
    EXPECT_FALSE(world.manager.Raycast(Ray(Vector3f(0, 0, 0), Vector3f(0, 0, 1)), 0.0f, hit, -1));
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_EQ(
        log.CountContaining("Scene::raycastClosestShape: The maximum distance must be greater than zero!"),
        1u);
}
