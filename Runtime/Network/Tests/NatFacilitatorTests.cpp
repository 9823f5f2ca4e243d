#include "Platform/NetKit/NetKit.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/Tests/NatFacilitatorProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

// NAT punch-through and the NAT-type test against the facilitator tool (Tools/NatFacilitator), started on
// 127.0.0.1 with a port of its own and stopped after each test.
namespace
{
// The identifier of the next packet within the time (-1 when none came), through the plug-ins.
int NextPacket(NetPeer& peer, double seconds, SystemAddress* from = nullptr,
               std::vector<uint8_t>* bytes = nullptr)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    while (std::chrono::steady_clock::now() < end)
    {
        if (KitPacket* p = peer.Receive())
        {
            const int id = p->length ? p->data[0] : -1;
            if (from)
                *from = p->systemAddress;
            if (bytes)
                bytes->assign(p->data, p->data + p->length);
            peer.DeallocatePacket(p);
            return id;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return -1;
}

// A peer on 127.0.0.1 with the NAT plug-in, connected to the facilitator (the connection retried while the
// tool starts).
struct NatPeer
{
    NetPeer peer;
    NatPunchthroughClient nat;
    explicit NatPeer(const Facilitator& f)
    {
        EXPECT_TRUE(peer.Startup(4, 5, 0, "127.0.0.1"));
        peer.SetMaximumIncomingConnections(4);
        peer.AttachPlugin(&nat);
        EXPECT_TRUE(peer.Connect("127.0.0.1", f.port, nullptr, 0, 20, 250));
        EXPECT_EQ(kKitConnectionAccepted, NextPacket(peer, 10.0));
    }
    ~NatPeer() { peer.DetachPlugin(&nat); }
    SystemAddress Address() const { return peer.GetInternalID(); }
};
} // namespace

TEST(NatFacilitator, AClientPunchesThroughToAServerByItsGuidAndConnects)
{
    Facilitator facilitator;
    NatPeer server(facilitator);
    NatPeer client(facilitator);

    // A target the facilitator does not know: 69 with its guid.
    ASSERT_TRUE(client.nat.OpenNAT(0x77, facilitator.address));
    std::vector<uint8_t> bytes;
    EXPECT_EQ(kKitNatTargetNotConnected, NextPacket(client.peer, 5.0, nullptr, &bytes));
    EXPECT_EQ((std::vector<uint8_t>{69, 0, 0, 0, 0, 0, 0, 0, 0x77}), bytes);

    // The server by its guid: both sides hear 74 as from the other, the initiator with its bit set.
    ASSERT_TRUE(client.nat.OpenNAT(server.peer.GetGuid(), facilitator.address));
    SystemAddress from;
    ASSERT_EQ(kKitNatPunchthroughSucceeded, NextPacket(client.peer, 5.0, &from, &bytes));
    EXPECT_EQ(server.Address(), from);
    EXPECT_EQ(0x80, bytes.at(1));
    ASSERT_EQ(kKitNatPunchthroughSucceeded, NextPacket(server.peer, 5.0, &from, &bytes));
    EXPECT_EQ(client.Address(), from);
    EXPECT_EQ(0, bytes.at(1));

    // The initiator connects where it was told.
    SystemAddress target = server.Address();
    ASSERT_TRUE(client.peer.Connect(target.ToString(false).c_str(), target.port, nullptr, 0));
    EXPECT_EQ(kKitConnectionAccepted, NextPacket(client.peer, 5.0, &from));
    EXPECT_EQ(target, from);
    EXPECT_EQ(kKitNewIncomingConnection, NextPacket(server.peer, 5.0));
}

TEST(NatFacilitator, TheNatTypeTestOfTwoPeersOnOneMachineFindsNoNat)
{
    Facilitator facilitator;
    ConnectionTester tester(facilitator.address, ConnectionTester::kNatTypeTest, 0);
    tester.Begin();
    int status = -1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (status == -1 && std::chrono::steady_clock::now() < end)
    {
        status = tester.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(2, status); // NAT type 0
}
