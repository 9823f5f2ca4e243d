/*
 * Feeds the physics manager a hand-built byte stream and follows the values to the manager's
 * getters, the kit's global parameters and, after FinishLoading, the scene. The stream uses the
 * field order that the manager's layout test pins, but with a short layer matrix and an iteration
 * count that is too large. The manager's settings outlast the test, so it ends by putting defaults
 * back.
 */
#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Runtime/Dynamics/Tests/PhysicsTestSupport.h"
#include "Runtime/Serialize/Tests/TransferBytes.h"

#include <gtest/gtest.h>

namespace
{
// Copies the value's raw memory with no padding, so the caller must supply alignment itself, as
// the four-byte zero for a bool does below.
template <class T> void AppendValue(dynamic_array<UInt8>& bytes, T value)
{
    const UInt8* p = reinterpret_cast<const UInt8*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof(T));
}
} // namespace

TEST(PhysicsSettingsRead, AShortLayerMatrixReadsAllOnesForItsMissingRowsAndSettingsReachTheKit)
{
    PhysicsWorld world;
    dynamic_array<UInt8> bytes;
    for (float v : {0.0f, -20.0f, 0.0f})
        AppendValue(bytes, v);
    AppendValue(bytes, SInt32(0));
    AppendValue(bytes, SInt32(0));
    for (float v : {3.0f, 0.2f, 0.1f, 9.0f, 0.02f})
        AppendValue(bytes, v);
    // Out of range on purpose: 500 must read back as 100.
    AppendValue(bytes, SInt32(500));
    AppendValue(bytes, UInt32(0)); // m_RaycastsHitTriggers false, aligned
    // Two rows follow where 32 are expected. Rows 2 to 31 must then read as all ones, so those
    // layers collide with everything.
    AppendValue(bytes, SInt32(2));
    AppendValue(bytes, UInt32(0xFFFFFFFEu));
    AppendValue(bytes, UInt32(0x7FFFFFFFu));
    PhysicsManager& m = world.manager;
    ReadFromBytes(m, bytes, "Base");
    EXPECT_FLOAT_EQ(m.GetGravity().y, -20.0f);
    // The kit gets converted values: the bounce threshold 3 arrives negated as -3, and the sleep
    // velocity 0.2 arrives squared as 0.04.
    EXPECT_FLOAT_EQ(GetPhysicsSDKPtr()->GetParameter(4), -3.0f);
    EXPECT_NEAR(GetPhysicsSDKPtr()->GetParameter(2), 0.04f, 1e-7f);
    EXPECT_FLOAT_EQ(GetPhysicsSDKPtr()->GetParameter(7), 9.0f);
    EXPECT_EQ(m.GetSolverIterationCount(), 100);
    EXPECT_FALSE(m.GetRaycastsHitTriggers());
    EXPECT_EQ(m.GetLayerCollisionRow(0), 0xFFFFFFFEu);
    EXPECT_EQ(m.GetLayerCollisionRow(1), 0x7FFFFFFFu);
    EXPECT_EQ(m.GetLayerCollisionRow(2), 0xFFFFFFFFu);
    EXPECT_EQ(m.GetLayerCollisionRow(31), 0xFFFFFFFFu);
    // The scene's gravity and group flags are checked after this call, which carries the loaded
    // settings over to the scene.
    m.FinishLoading(kDefaultFinishLoading);
    EXPECT_FLOAT_EQ(GetPhysicsScene()->GetGravity().y, -20.0f);
    EXPECT_FALSE(GetPhysicsScene()->GetGroupCollisionFlag(0, 0));
    // Row 1 lacks bit 31 while row 31 was read with bit 1 set. The pair is still off, so the lower
    // layer's row decides.
    EXPECT_FALSE(GetPhysicsScene()->GetGroupCollisionFlag(1, 31));
    EXPECT_TRUE(GetPhysicsScene()->GetGroupCollisionFlag(2, 31));

    // Back to the defaults for the other tests.
    m.SetGravity(Vector3f(0, -9.81f, 0));
    m.SetRaycastsHitTriggers(true);
    m.SetSolverIterationCount(6);
    for (int row = 0; row < 32; row++)
        m.SetLayerCollisionRow(row, 0xFFFFFFFFu);
    m.ApplyLayerCollisionMatrix();
}
