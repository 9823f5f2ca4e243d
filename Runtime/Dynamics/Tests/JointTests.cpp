/*
 * Checks the life of a hinge joint's kit joint: how settings reach it, when it is updated or
 * replaced, and what happens when it breaks. HingeOn makes the component together with the body it
 * needs, and DescOf reads the kit's own description back, so the checks look at what the kit holds
 * and not at the component's fields. Changed settings are followed by Create, which passes them
 * on. A broken joint travels through the manager's queue, from which DeliverMessages tells the
 * scripts and destroys the component.
 */
#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/Tests/PhysicsTestSupport.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cfloat>
#include <gtest/gtest.h>

namespace
{
// Adds the Rigidbody before the hinge, since a joint that finds no body logs an error and gets no
// kit joint. An object that already has a body keeps it.
HingeJoint& HingeOn(PhysicsWorld& world, GameObject& go)
{
    if (go.QueryComponent<Rigidbody>() == nullptr)
        world.Add<Rigidbody>(go);
    return world.Add<HingeJoint>(go);
}

// Returns a snapshot by value, so a description read before Create does not follow later changes.
// The hinge must have a kit joint, as the pointer is used without a check.
KitRevoluteJointDesc DescOf(const HingeJoint& hinge)
{
    KitRevoluteJointDesc desc;
    hinge.GetKitJoint()->SaveToDesc(desc);
    return desc;
}
} // namespace

TEST(Joints, SettingsReachTheKitDescription)
{
    PhysicsWorld world;
    GameObject& door = world.Make("door");
    HingeJoint& hinge = HingeOn(world, door);
    ASSERT_NE(hinge.GetKitJoint(), nullptr);
    // With no break limits set, the hinge holds against any force; with no connected body, the
    // second actor is null.
    EXPECT_FLOAT_EQ(DescOf(hinge).maxForce, FLT_MAX);
    EXPECT_FLOAT_EQ(DescOf(hinge).maxTorque, FLT_MAX);
    EXPECT_EQ(DescOf(hinge).actors[1], nullptr);

    // The limits are given in the wrong order on purpose. The kit gets them sorted and in radians:
    // −30 degrees becomes about −0.5236 as the low limit and 30 becomes 0.5236 as the high one.
    // The bounce of 0.25 stays with its angle, so it ends up on the high limit.
    hinge.m_Limits.min = 30.0f;
    hinge.m_Limits.minBounce = 0.25f;
    hinge.m_Limits.max = -30.0f;
    hinge.m_UseLimits = true;
    hinge.m_UseSpring = true;
    hinge.Create();
    KitRevoluteJointDesc desc = DescOf(hinge);
    EXPECT_NEAR(desc.limitLow.value, -30.0f / 360.0f * 6.2831853f, 1e-5f);
    EXPECT_NEAR(desc.limitHigh.value, 30.0f / 360.0f * 6.2831853f, 1e-5f);
    EXPECT_FLOAT_EQ(desc.limitHigh.restitution, 0.25f);
    // Limits and spring together give 5, the bits 1 and 4; the motor alone gives 2 further down.
    EXPECT_EQ(desc.flags, 5u);
    hinge.m_UseLimits = hinge.m_UseSpring = false;
    hinge.m_UseMotor = true;
    hinge.Create();
    EXPECT_EQ(DescOf(hinge).flags, 2u);
}

TEST(Joints, AZeroAxisBecomesXWithAPerpendicularNormal)
{
    PhysicsWorld world;
    GameObject& door = world.Make("door");
    HingeJoint& hinge = HingeOn(world, door);
    // A zero vector has no direction to normalise, so the frame falls back to x and still needs a
    // unit normal at right angles to it.
    hinge.SetAxis(Vector3f(0, 0, 0));
    Vector3f anchor, axis, normal;
    hinge.CalculateGlobalFrame(anchor, axis, normal);
    EXPECT_FLOAT_EQ(axis.x, 1.0f);
    EXPECT_NEAR(Dot(axis, normal), 0.0f, 1e-6f);
    EXPECT_NEAR(Magnitude(normal), 1.0f, 1e-5f);
}

TEST(Joints, ANewConnectedBodyMakesANewKitJoint)
{
    PhysicsWorld world;
    GameObject& door = world.Make("door");
    HingeJoint& hinge = HingeOn(world, door);
    PhysicsJoint* first = hinge.GetKitJoint();
    GameObject& frame = world.Make("frame", "Rigidbody");
    hinge.SetConnectedBody(PPtr<Rigidbody>(frame.QueryComponent<Rigidbody>()));
    hinge.Create();
    ASSERT_NE(hinge.GetKitJoint(), nullptr);
    EXPECT_EQ(DescOf(hinge).actors[1], frame.QueryComponent<Rigidbody>()->GetActor());
    // A count of 1 shows that the joint to the world did not stay beside the new one.
    EXPECT_EQ(GetPhysicsScene()->GetNbJoints(), 1);
    (void)first;
}

TEST(Joints, InactiveObjectsHaveNoKitJointAndBodilessOnesLogAnError)
{
    PhysicsWorld world;
    GameObject& door = world.Make("door");
    HingeJoint& hinge = HingeOn(world, door);
    door.Deactivate(kNormalDeactivate);
    EXPECT_EQ(hinge.GetKitJoint(), nullptr);
    door.Activate();
    EXPECT_NE(hinge.GetKitJoint(), nullptr);

    // The capture starts after the door's part, so the count covers the bodiless joint alone.
    ScopedLogCapture log;
    GameObject& lone = world.Make("lone");
    // Adding a joint brings a Rigidbody; one loaded without it finds none.
    HingeJoint& bodiless = *Object::Produce<HingeJoint>();
    bodiless.Reset();
    lone.AddComponentInternal(&bodiless);
    EXPECT_EQ(bodiless.GetKitJoint(), nullptr);
    EXPECT_EQ(log.CountContaining("A joint needs a Rigidbody"), 1u);
}

TEST(Joints, ABrokenJointIsReportedAndDestroyed)
{
    PhysicsWorld world;
    GameObject& door = world.Make("door");
    PhysicsTestScript& script = world.Add<PhysicsTestScript>(door);
    HingeJoint& hinge = HingeOn(world, door);
    hinge.SetBreakForce(0.5f);
    hinge.SetBreakTorque(0.5f);
    hinge.Create();
    // The id is kept because the hinge reference dangles once the joint breaks; looking the id up
    // then gives null.
    const int id = hinge.GetInstanceID();
    world.Step(5);
    ASSERT_EQ(script.received.size(), 1u);
    // rfind with position 0 tests for a prefix. The force that follows in the text is not
    // compared.
    EXPECT_EQ(script.received[0].rfind("OnJointBreak ", 0), 0u);
    EXPECT_EQ(Object::IDToPointerNoLock(id), nullptr);
    EXPECT_EQ(GetPhysicsScene()->GetNbJoints(), 0);
}

TEST(Joints, ABreakReportedForAnInactiveObjectSendsNothingButDestroysTheJoint)
{
    PhysicsWorld world;
    GameObject& door = world.Make("door");
    PhysicsTestScript& script = world.Add<PhysicsTestScript>(door);
    HingeJoint& hinge = HingeOn(world, door);
    const int id = hinge.GetInstanceID();
    door.Deactivate(kNormalDeactivate);
    // An inactive object has no kit joint that could break, so the report is queued by hand as a
    // force and the joint's id.
    world.manager.GetBrokenJointQueue().push_back({12.0f, id});
    // The joint must go even while immediate destruction is disallowed. The setting is put back
    // before the world's destructor destroys its objects.
    SetDisallowImmediateDestruction(true);
    world.manager.DeliverMessages();
    SetDisallowImmediateDestruction(false);
    EXPECT_TRUE(script.received.empty());
    EXPECT_EQ(Object::IDToPointerNoLock(id), nullptr);
    EXPECT_TRUE(world.manager.GetBrokenJointQueue().empty());
}

// A change of connected body releases the old kit joint and builds a new one, whose frames come from the
// transforms again; with the same bodies the kit joint is updated in place and keeps the frames it has.
TEST(Joints, ANewConnectedBodyReleasesTheOldKitJointAndSameBodiesKeepIt)
{
    PhysicsWorld world;
    GameObject& door = world.Make("door");
    HingeJoint& hinge = HingeOn(world, door);
    // A mark written straight into the kit joint, past the component. If it survives Create, the
    // joint was updated in place; if it is gone, the frames were worked out anew for another kit
    // joint.
    const Vector3f marked(9.0f, 9.0f, 9.0f);
    KitRevoluteJointDesc desc = DescOf(hinge);
    desc.localAnchor[0] = marked;
    ASSERT_TRUE(hinge.GetKitJoint()->LoadFromDesc(desc));
    hinge.Create();
    EXPECT_EQ(DescOf(hinge).localAnchor[0], marked) << "the same bodies: the kit joint kept";

    GameObject& frame = world.Make("frame", "Rigidbody");
    hinge.SetConnectedBody(PPtr<Rigidbody>(frame.QueryComponent<Rigidbody>()));
    hinge.Create();
    ASSERT_NE(hinge.GetKitJoint(), nullptr);
    EXPECT_NE(DescOf(hinge).localAnchor[0], marked) << "a new kit joint with frames from the transforms";
    EXPECT_EQ(GetPhysicsScene()->GetNbJoints(), 1) << "the old one released";
}
