/*
 * Pins the serialized form of the physics components and the manager byte by byte. Each test sets
 * a few fields to telling values, writes the object with WriteObjectBytes and compares the result
 * with a ByteFixture filled by hand in the expected order. Fields a test leaves alone still appear
 * in the fixture, so their defaults are pinned as well. A reordered, widened or newly added field
 * therefore fails here, where it would otherwise make stored data unreadable.
 */
#include "Runtime/Camera/Tests/CameraTestSupport.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/Tests/PhysicsTestSupport.h"

#include <gtest/gtest.h>

// The stored field order of every physics class, pinned by bytes.
namespace
{
std::vector<UInt8> Bytes(const dynamic_array<UInt8>& bytes)
{
    return std::vector<UInt8>(bytes.begin(), bytes.end());
}

// Appends three floats, 12 bytes without padding, and returns the fixture so that calls can be
// chained.
ByteFixture& AddVector(ByteFixture& f, float x, float y, float z)
{
    return f.Add(x).Add(y).Add(z);
}

// m_GameObject, then the collider's material, trigger and enabled fields.
ByteFixture ColliderHead(const Component& c, bool trigger)
{
    // A reference takes two SInt32 values, and both are zero when it is empty. The head is 20
    // bytes: 8 for the game object, 8 for the empty material, then two flag bytes padded to 4.
    ByteFixture f;
    f.Add(SInt32(c.GetGameObjectInstanceID())).Add(SInt32(0));
    f.Add(SInt32(0)).Add(SInt32(0)).Add(UInt8(trigger)).Add(UInt8(1)).Align();
    return f;
}
} // namespace

TEST(PhysicsLayouts, RigidbodyAndConstantForce)
{
    PhysicsWorld world;
    GameObject& go = world.Make("body");
    Rigidbody& body = world.Add<Rigidbody>(go);
    body.SetMass(2.5f);
    body.SetDrag(0.5f);
    body.SetUseGravity(false);
    body.SetInterpolation(2);
    body.SetConstraints(0x12);
    body.SetCollisionDetectionMode(1);
    ByteFixture f;
    f.Add(SInt32(go.GetInstanceID())).Add(SInt32(0));
    // 0.05 is a default the test never sets. The three one-byte fields end with interpolation 2
    // and get one byte of padding, so that the constraints start on a 4-byte boundary.
    f.Add(2.5f).Add(0.5f).Add(0.05f).Add(UInt8(0)).Add(UInt8(0)).Add(UInt8(2)).Align();
    f.Add(SInt32(0x12)).Add(SInt32(1));
    EXPECT_EQ(Bytes(WriteObjectBytes(body, "Base")), f.bytes);

    ConstantForce& force = world.Add<ConstantForce>(go);
    force.m_Force = Vector3f(1, 2, 3);
    force.m_RelativeTorque = Vector3f(4, 5, 6);
    ByteFixture g;
    g.Add(SInt32(go.GetInstanceID())).Add(SInt32(0)).Add(UInt8(1)).Align();
    // The two vectors left at zero hold the middle places, which fixes m_Force as the first of the
    // four and m_RelativeTorque as the last.
    AddVector(g, 1, 2, 3);
    AddVector(g, 0, 0, 0);
    AddVector(g, 0, 0, 0);
    AddVector(g, 4, 5, 6);
    EXPECT_EQ(Bytes(WriteObjectBytes(force, "Base")), g.bytes);
}

TEST(PhysicsLayouts, BoxSphereCapsuleAndMeshColliders)
{
    PhysicsWorld world;
    BoxCollider& box = world.Add<BoxCollider>(world.Make("box"));
    box.SetSize(Vector3f(1, 2, 3));
    box.SetCenter(Vector3f(4, 5, 6));
    box.SetIsTrigger(true);
    ByteFixture f = ColliderHead(box, true);
    // Size is stored before centre, while the sphere and capsule below put their own dimensions
    // first and end with the centre.
    AddVector(f, 1, 2, 3);
    AddVector(f, 4, 5, 6);
    EXPECT_EQ(Bytes(WriteObjectBytes(box, "Base")), f.bytes);

    SphereCollider& sphere = world.Add<SphereCollider>(world.Make("sphere"));
    sphere.SetRadius(0.75f);
    f = ColliderHead(sphere, false);
    AddVector(f.Add(0.75f), 0, 0, 0);
    EXPECT_EQ(Bytes(WriteObjectBytes(sphere, "Base")), f.bytes);

    CapsuleCollider& capsule = world.Add<CapsuleCollider>(world.Make("capsule"));
    capsule.SetDirection(2);
    f = ColliderHead(capsule, false);
    // 0.5 and 1.0 are untouched defaults. The direction is a full SInt32, so no alignment is
    // needed before the centre.
    AddVector(f.Add(0.5f).Add(1.0f).Add(SInt32(2)), 0, 0, 0);
    EXPECT_EQ(Bytes(WriteObjectBytes(capsule, "Base")), f.bytes);

    MeshCollider& mesh = world.Add<MeshCollider>(world.Make("mesh"));
    mesh.SetConvex(true);
    f = ColliderHead(mesh, false);
    // Convex is the second of the two bytes, which are padded to 4. The closing pair of zeros is
    // an empty reference, as no mesh was assigned.
    f.Add(UInt8(0)).Add(UInt8(1)).Align().Add(SInt32(0)).Add(SInt32(0));
    EXPECT_EQ(Bytes(WriteObjectBytes(mesh, "Base")), f.bytes);
}

TEST(PhysicsLayouts, CharacterControllerWritesNoColliderFields)
{
    PhysicsWorld world;
    GameObject& go = world.Make("player");
    CharacterController& controller = world.Add<CharacterController>(go);
    controller.SetRadius(0.3f);
    controller.SetHeight(2.0f);
    controller.SetCenter(Vector3f(0, 1, 0));
    ByteFixture f;
    // The game object reference is followed directly by the controller's own floats: no material,
    // trigger or enabled flag comes between.
    f.Add(SInt32(go.GetInstanceID())).Add(SInt32(0));
    // Height comes before radius, although the test sets them the other way round. The next four
    // values are defaults.
    f.Add(2.0f).Add(0.3f).Add(45.0f).Add(0.3f).Add(0.08f).Add(0.0f);
    AddVector(f, 0, 1, 0);
    EXPECT_EQ(Bytes(WriteObjectBytes(controller, "Base")), f.bytes);
}

TEST(PhysicsLayouts, HingeJointWritesLimitsMinMaxFirst)
{
    PhysicsWorld world;
    GameObject& go = world.Make("door", "Rigidbody");
    HingeJoint& hinge = world.Add<HingeJoint>(go);
    hinge.SetAnchor(Vector3f(0, 1, 0));
    hinge.SetAxis(Vector3f(0, 1, 0));
    hinge.m_UseSpring = true;
    hinge.m_Spring = {10, 2, 45};
    hinge.m_Motor = {90, 5, 1};
    hinge.m_UseLimits = true;
    hinge.m_Limits.min = -30;
    hinge.m_Limits.minBounce = 0.1f;
    hinge.m_Limits.max = 60;
    hinge.m_Limits.maxBounce = 0.2f;
    hinge.SetBreakForce(100);
    ByteFixture f;
    // The second pair of zeros is an empty reference that sits between the game object and the
    // anchor.
    f.Add(SInt32(go.GetInstanceID())).Add(SInt32(0)).Add(SInt32(0)).Add(SInt32(0));
    AddVector(f, 0, 1, 0);
    AddVector(f, 0, 1, 0);
    f.Add(UInt8(1)).Align().Add(10.0f).Add(2.0f).Add(45.0f);
    // The motor is switched off, yet its values are still written, so turning a feature off does
    // not shorten the layout. Each flag is padded to 4 bytes before its block.
    f.Add(UInt8(0)).Align().Add(90.0f).Add(5.0f).Add(SInt32(1));
    // Both angles come first, then both bounces: -30, 60, 0.1, 0.2. Pairing each angle with its
    // bounce would give -30, 0.1, 60, 0.2 and fail.
    f.Add(UInt8(1)).Align().Add(-30.0f).Add(60.0f).Add(0.1f).Add(0.2f);
    // The break force is followed by a second limit that was never set and defaults to infinity.
    f.Add(100.0f).Add(INFINITY);
    EXPECT_EQ(Bytes(WriteObjectBytes(hinge, "Base")), f.bytes);
}

TEST(PhysicsLayouts, PhysicsManagerSettings)
{
    PhysicsWorld world;
    PhysicsManager& m = world.manager;
    m.SetGravity(Vector3f(0, -5, 0));
    m.SetBounceThreshold(2.0f);
    m.SetSleepVelocity(0.5f);
    m.SetSleepAngularVelocity(0.25f);
    m.SetMaxAngularVelocity(7.0f);
    m.SetMinPenetrationForPenalty(0.01f);
    m.SetSolverIterationCount(6);
    // 0xFFFFFFEF clears bit 4 of row 4, the pair of layer 4 with itself. That pair has no mirror
    // in another row, so the other 31 rows stay all ones.
    m.SetLayerCollisionRow(4, 0xFFFFFFEFu);
    ByteFixture f;
    AddVector(f, 0, -5, 0);
    f.Add(SInt32(0)).Add(SInt32(0));
    f.Add(2.0f).Add(0.5f).Add(0.25f).Add(7.0f).Add(0.01f).Add(SInt32(6)).Add(UInt8(1)).Align();
    // The matrix is written as an array, with its element count ahead of the rows.
    f.Add(SInt32(32));
    for (int i = 0; i < 32; i++)
        f.Add(UInt32(i == 4 ? 0xFFFFFFEFu : 0xFFFFFFFFu));
    EXPECT_EQ(Bytes(WriteObjectBytes(m, "Base")), f.bytes);
    // Gravity and row 4 go back to their usual values for later tests. The matrix is applied after
    // the row is set, so that the scene receives the restored row.
    m.SetGravity(Vector3f(0, -9.81f, 0));
    m.SetLayerCollisionRow(4, 0xFFFFFFFFu);
    m.ApplyLayerCollisionMatrix();
}
