/*
 * Writes a network view and a network manager to bytes and compares them with sequences built by
 * hand, so that a reordered, added or resized field fails the test. The objects come from a
 * NetworkWorld.
 */
#include "Runtime/Camera/Tests/CameraTestSupport.h"
#include "Runtime/Network/Tests/NetworkTestSupport.h"

#include <gtest/gtest.h>

// The stored field order of the networking classes, pinned by bytes.
namespace
{
std::vector<UInt8> LayoutBytes(const dynamic_array<UInt8>& bytes)
{
    return std::vector<UInt8>(bytes.begin(), bytes.end());
}
} // namespace

TEST(NetworkLayouts, NetworkViewAndNetworkManager)
{
    NetworkWorld world;
    NetworkView& view = *world.view;
    view.SetStateSynchronization(NetworkView::kUnreliable);
    view.SetViewID(NetworkViewID::Scene(7, 3));
    Transform& observed = world.CubeTransform();
    ByteFixture f;
    f.Add(SInt32(world.cube->GetInstanceID())).Add(SInt32(0)).Add(UInt8(1)).Align();
    f.Add(SInt32(2)).Add(SInt32(observed.GetInstanceID())).Add(SInt32(0));
    // m_ViewID: "m_ID" then "m_Type"; the level prefix stays out.
    f.Add(SInt32(7)).Add(SInt32(1));
    EXPECT_EQ(LayoutBytes(WriteObjectBytes(view, "Base")), f.bytes);

    NetworkManager& manager = world.manager;
    manager.SetDebugLevel(1);
    ByteFixture g;
    // The leading 1 is the debug level set just above. 15.0f and 0 are values that this test and
    // the world never set.
    g.Add(SInt32(1)).Add(15.0f).Add(SInt32(0));
    EXPECT_EQ(LayoutBytes(WriteObjectBytes(manager, "Base")), g.bytes);
}
