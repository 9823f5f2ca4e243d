/*
 * Checks that a character controller component and its kit controller stay in step through
 * resizing, moving, disabling and loading. Settings go from the component to the kit, while
 * positions go both ways: a transform change moves the kit controller, and
 * UpdateCharacterControllers writes the kit's position back to the transform. The tests call
 * GetController() and GetShape() afresh for each check, because disabling the component clears
 * both pointers.
 */
#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/Tests/PhysicsTestSupport.h"

#include <gtest/gtest.h>

TEST(CharacterControllers, SizesAndSlopeReachTheKit)
{
    PhysicsWorld world;
    GameObject& go = world.Make("player", "CharacterController");
    CharacterController& controller = *go.QueryComponent<CharacterController>();
    ASSERT_NE(controller.GetController(), nullptr);
    // Added without bounds it fits a radius of 0.5 and a height of 2.
    EXPECT_FLOAT_EQ(controller.GetController()->GetRadius(), 0.5f);
    controller.SetRadius(0.3f);
    controller.SetHeight(2.0f);
    EXPECT_FLOAT_EQ(controller.GetController()->GetRadius(), 0.3f);
    // The kit's height leaves out the two round ends: 2.0 − 2 × 0.3 = 1.4.
    EXPECT_FLOAT_EQ(controller.GetController()->GetHeight(), 1.4f);
    // A limit beyond 90 degrees reaches the descriptor as 0, not as a negative value. The
    // descriptor is read after Create, which carries the new limit to the kit.
    controller.SetSlopeLimit(120.0f);
    controller.Create(nullptr);
    EXPECT_FLOAT_EQ(controller.GetController()->GetDesc().slopeLimit, 0.0f);
}

TEST(CharacterControllers, FollowMovesNotRotationsAndWriteBackWithoutEcho)
{
    PhysicsWorld world;
    GameObject& go = world.Make("player", "CharacterController");
    CharacterController& controller = *go.QueryComponent<CharacterController>();
    // The kit position is the transform's plus the centre: (2, 0, 0) + (0, 1, 0) = (2, 1, 0).
    controller.SetCenter(Vector3f(0, 1, 0));
    world.TransformOf(go).SetPosition(Vector3f(2, 0, 0));
    double p[3];
    controller.GetController()->GetPosition(p);
    EXPECT_DOUBLE_EQ(p[0], 2.0);
    EXPECT_DOUBLE_EQ(p[1], 1.0);
    // If the centre turned with the object, one radian about z would lower the kit's y from 1 to
    // cos(1), about 0.54.
    world.TransformOf(go).SetRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), 1.0f));
    controller.GetController()->GetPosition(p);
    EXPECT_DOUBLE_EQ(p[1], 1.0);

    // The kit moved the controller: the update puts the transform there, offset by the centre, and the
    // write does not come back into the controller.
    world.TransformOf(go).SetRotation(Quaternionf::identity());
    // Less the centre (0, 1, 0), the kit's (5, 3, 0) becomes (5, 2, 0) on the transform.
    const double moved[3] = {5, 3, 0};
    controller.GetController()->SetPosition(moved);
    world.manager.UpdateCharacterControllers();
    EXPECT_NEAR(world.TransformOf(go).GetPosition().x, 5.0f, 1e-5f);
    EXPECT_NEAR(world.TransformOf(go).GetPosition().y, 2.0f, 1e-5f);
    controller.GetController()->GetPosition(p);
    EXPECT_DOUBLE_EQ(p[1], 3.0);
}

TEST(CharacterControllers, DisablingReleasesAndEnablingMakesANewOne)
{
    PhysicsWorld world;
    GameObject& go = world.Make("player", "CharacterController");
    CharacterController& controller = *go.QueryComponent<CharacterController>();
    controller.SetEnabled(false);
    EXPECT_EQ(controller.GetController(), nullptr);
    EXPECT_EQ(controller.GetShape(), nullptr);
    controller.SetEnabled(true);
    EXPECT_NE(controller.GetController(), nullptr);
}

// A load rebuilds the controller first, so the collider's finishing reaches the new shape.
TEST(CharacterControllers, ALoadRebuildsTheControllerAndItsShapeKeepsTheTrigger)
{
    PhysicsWorld world;
    GameObject& go = world.Make("player", "CharacterController");
    CharacterController& controller = *go.QueryComponent<CharacterController>();
    controller.SetIsTrigger(true);
    // The trigger flag was set on the old shape, so the component has to carry it over to the one
    // the load makes.
    controller.FinishLoading(0);
    ASSERT_NE(controller.GetShape(), nullptr);
    EXPECT_TRUE(controller.GetShape()->GetFlag(kKitTriggerEnable));

    // Disabled: the rebuilt controller is released again.
    controller.SetEnabled(false);
    controller.FinishLoading(0);
    EXPECT_EQ(controller.GetController(), nullptr);
    EXPECT_EQ(controller.GetShape(), nullptr);
}
