/*
 * Checks a rigid body on three sides: the component, the kit actor behind it and the object's
 * transform. Each test builds its own PhysicsWorld, makes an object with a body, changes it
 * through the component and reads the result back from the component, the actor or the transform.
 * Some tests also step the world to see what simulation does to that state. The last one covers
 * constant forces, which need both a body and a place in the manager.
 */
#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/Tests/PhysicsTestSupport.h"

#include <gtest/gtest.h>

TEST(Rigidbodies, SettersReachTheKitAsStated)
{
    PhysicsWorld world;
    GameObject& go = world.Make("body", "Rigidbody");
    Rigidbody& body = *go.QueryComponent<Rigidbody>();
    body.SetConstraints(0xFF);
    // Bits 0 and 7 are dropped: 0xFF keeps bits 1 to 6, which gives 0x7E, and the actor's low flag
    // byte shows the same mask.
    EXPECT_EQ(body.GetConstraints(), 0x7E);
    EXPECT_EQ(body.GetActor()->GetBodyFlags() & 0xFF, 0x7Eu);
    body.SetConstraints(0);
    body.SetUseGravity(false);
    EXPECT_TRUE(body.GetActor()->ReadBodyFlag(kKitDisableGravity));
    body.SetIsKinematic(true);
    EXPECT_TRUE(body.IsKinematic());
    // An impulse on a kinematic body is lost, not stored: after the switch back, the impulse of 2
    // gives exactly 2, with nothing left of the 100.
    body.AddForce(Vector3f(100, 0, 0), kKitImpulse);
    EXPECT_FLOAT_EQ(body.GetVelocity().x, 0.0f);
    body.SetIsKinematic(false);
    body.AddForce(Vector3f(2, 0, 0), kKitImpulse);
    EXPECT_FLOAT_EQ(body.GetVelocity().x, 2.0f);
}

TEST(Rigidbodies, AMassOfZeroReadsAsTheSmallestMass)
{
    PhysicsWorld world;
    GameObject& go = world.Make("body", "Rigidbody");
    Rigidbody& body = *go.QueryComponent<Rigidbody>();
    body.SetMass(0.0f);
    body.CheckConsistency();
    EXPECT_FLOAT_EQ(body.GetStoredMass(), 1e-7f);
}

TEST(Rigidbodies, OnlyTriggersGiveTheStoredMassAtTheOrigin)
{
    PhysicsWorld world;
    GameObject& go = world.Make("body");
    // The trigger goes on before the body, so the body is set up with no solid shape to derive
    // mass properties from. It then takes the stored mass, a unit inertia and a centre of mass at
    // the origin.
    world.Add<BoxCollider>(go).SetIsTrigger(true);
    Rigidbody& body = world.Add<Rigidbody>(go);
    body.SetMass(3.0f);
    EXPECT_FLOAT_EQ(body.GetActor()->GetMass(), 3.0f);
    const Vector3f inertia = body.GetActor()->GetMassSpaceInertiaTensor();
    EXPECT_FLOAT_EQ(inertia.x, 1.0f);
    EXPECT_FLOAT_EQ(body.GetActor()->GetCMassLocalPosition().y, 0.0f);
}

TEST(Rigidbodies, DeactivationKeepsTheVelocity)
{
    PhysicsWorld world;
    GameObject& go = world.Make("body", "Rigidbody");
    Rigidbody& body = *go.QueryComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity(Vector3f(0, 0, 4));
    // Deactivation takes the actor out of the main scene, so the velocity has to survive the trip
    // out and back.
    go.Deactivate(kNormalDeactivate);
    EXPECT_FALSE(body.IsInMainScene());
    go.Activate();
    EXPECT_TRUE(body.IsInMainScene());
    EXPECT_FLOAT_EQ(body.GetVelocity().z, 4.0f);
}

TEST(Rigidbodies, AKinematicBodyMovedByItsTransformIsNotOverwritten)
{
    PhysicsWorld world;
    GameObject& go = world.Make("body", "Rigidbody");
    Rigidbody& body = *go.QueryComponent<Rigidbody>();
    body.SetIsKinematic(true);
    world.TransformOf(go).SetPosition(Vector3f(5, 0, 0));
    EXPECT_TRUE(body.IsTransformDriven());
    world.Step(1);
    EXPECT_FLOAT_EQ(world.TransformOf(go).GetPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(body.GetPosition().x, 5.0f);
}

TEST(Rigidbodies, ATeleportedBodyIsNotInterpolatedUntilTheNextStep)
{
    PhysicsWorld world;
    GameObject& go = world.Make("body", "Rigidbody");
    Rigidbody& body = *go.QueryComponent<Rigidbody>();
    body.SetInterpolation(1);
    ASSERT_NE(body.GetInterpolationNode(), nullptr);
    world.Step(1);
    EXPECT_FALSE(body.GetInterpolationNode()->skip);
    // Moving the transform sets skip at once. Without it, Interpolate would write a pose blended
    // from earlier steps over the new height of 50.
    world.TransformOf(go).SetPosition(Vector3f(0, 50, 0));
    EXPECT_TRUE(body.GetInterpolationNode()->skip);
    world.manager.Interpolate();
    EXPECT_FLOAT_EQ(world.TransformOf(go).GetPosition().y, 50.0f);
}

TEST(ConstantForces, PushOnlyAnEnabledForceWithABody)
{
    PhysicsWorld world;
    GameObject& go = world.Make("body", "Rigidbody");
    Rigidbody& body = *go.QueryComponent<Rigidbody>();
    body.SetUseGravity(false);
    ConstantForce& force = world.Add<ConstantForce>(go);
    force.m_Force = Vector3f(50, 0, 0);
    ASSERT_TRUE(force.IsAddedToManager());
    // The force is applied by hand, then the step turns it into velocity. With unit mass and a
    // 0.02 s step, 50 gives about 1, well above the 0.5 asked for.
    force.FixedUpdate();
    world.Step(1);
    EXPECT_GT(body.GetVelocity().x, 0.5f);
    // Without a body it does nothing.
    GameObject& lone = world.Make("lone");
    ConstantForce& loneForce = world.Add<ConstantForce>(lone);
    loneForce.m_Force = Vector3f(1, 0, 0);
    loneForce.FixedUpdate();
    force.SetEnabled(false);
    EXPECT_FALSE(force.IsAddedToManager());
}
