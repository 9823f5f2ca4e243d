/*
 * Runs the connection tester against a small server on the loopback address that plays the other
 * side of the exchange. A test begins the tester, pumps it until its request arrives, sends back
 * chosen bytes and pumps on until the phase drops to 0. Both ends are driven from the test's own
 * thread, so every wait is a loop that keeps updating them and gives up at a deadline. The later
 * tests hand the tester to the network manager, which then updates it and decides what it logs.
 */
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/Tests/NetworkTestSupport.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace
{
// A connection-testing server of our own on 127.0.0.1: answers the public-address request with what it is
// told to.
struct TestTester
{
    NetPeer peer;
    SystemAddress address;
    // Sender of the latest request; Answer sends here, so a request must have arrived first.
    SystemAddress client;
    // Stays -1 until a request arrives. WaitForRequest stores the port asked for, while
    // PumpUntilRequested stores a plain 1 as its mark.
    int requestedPort = -1;
    TestTester()
    {
        EXPECT_TRUE(peer.Startup(4, 5, 0, "127.0.0.1"));
        address = peer.GetInternalID();
        // Keeps the port the peer reports and replaces only the address, so the tester connects
        // over the loopback.
        address.FromString("127.0.0.1", address.port);
    }
    // Pumps the tester under test until the request 253 arrives here.
    bool WaitForRequest(ConnectionTester& tester)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end)
        {
            tester.Update();
            while (KitPacket* p = peer.ReceiveIgnoreRemoteCalls())
            {
                if (p->length == 5 && p->data[0] == 253)
                {
                    // The port follows the 253 in four bytes, highest first: 25001 is 0x61A9 and
                    // comes as 0, 0, 0x61, 0xA9.
                    requestedPort = int(uint32_t(p->data[1]) << 24 | uint32_t(p->data[2]) << 16 |
                                        uint32_t(p->data[3]) << 8 | p->data[4]);
                    client = p->systemAddress;
                }
                peer.DeallocatePacket(p);
            }
            // Looked at after the queue is drained, so each packet received has been handed back
            // to the peer before returning.
            if (requestedPort >= 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    void Answer(std::vector<uint8_t> bytes)
    {
        peer.Send(bytes.data(), bytes.size(), kKitHighPriority, kKitReliableOrdered, 0, client, false);
    }
};

// Pumps the manager, which updates its tester, until the request 253 arrives at the tester's server.
bool PumpUntilRequested(NetworkWorld& world, TestTester& server)
{
    return world.PumpUntil(
        [&]
        {
            while (KitPacket* p = server.peer.ReceiveIgnoreRemoteCalls())
            {
                if (p->length == 5 && p->data[0] == 253)
                    server.client = p->systemAddress, server.requestedPort = 1;
                server.peer.DeallocatePacket(p);
            }
            return server.requestedPort == 1;
        },
        5.0);
}

// The loop drops what Update returns, so the result comes from one more call after the phase has
// reached 0. That suits an answered test, whose status stays; the -2 of a time-out is given only
// once, and the time-out test therefore reads it from Update directly.
int UpdateUntilFinished(ConnectionTester& tester)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (tester.GetPhase() > 0 && std::chrono::steady_clock::now() < end)
    {
        tester.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return tester.Update();
}
} // namespace

TEST(ConnectionTester, TheTestersAnswers)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> answer;
        int status;
        const char* line;
    };
    // A 254 alone means reachable and gives 3; a 108 is followed by the NAT type, which maps to a
    // status of its own. Type 9 is outside the known range and ends the test with -2 and an error
    // line.
    const Case cases[] = {
        {"reachable", {254}, 3, nullptr},
        {"NAT type 0", {108, 0}, 2, nullptr},
        {"NAT type 1", {108, 1}, 7, nullptr},
        {"NAT type 2", {108, 2}, 8, nullptr},
        {"NAT type 3", {108, 3}, 5, nullptr},
        {"NAT type 4", {108, 4}, 6, nullptr},
        {"NAT type 9", {108, 9}, -2, "Connection Tester returned invalid NAT type."},
    };
    for (const Case& c : cases)
    {
        ScopedLogCapture log;
        TestTester server;
        ConnectionTester tester(server.address, ConnectionTester::kPublicAddressTest, 25001);
        // The request line checked below is written only at level 1 or more.
        tester.SetDebugLevel(1);
        ASSERT_TRUE(tester.Begin()) << c.name;
        ASSERT_TRUE(server.WaitForRequest(tester)) << c.name;
        EXPECT_EQ(25001, server.requestedPort) << c.name;
        EXPECT_TRUE(log.Contains("Connection Tester requesting test on external IP and port 25001"))
            << c.name;
        server.Answer(c.answer);
        EXPECT_EQ(c.status, UpdateUntilFinished(tester)) << c.name;
        EXPECT_EQ(0, tester.GetPhase()) << c.name;
        // A count of one, after several more updates, shows that the error is not repeated.
        if (c.line)
            EXPECT_EQ(1u, log.CountContaining(c.line)) << c.name;
    }
}

TEST(ConnectionTester, AnUnknownAnswerIsLoggedAndTheTestGoesOn)
{
    ScopedLogCapture log;
    TestTester server;
    ConnectionTester tester(server.address, ConnectionTester::kPublicAddressTest, 25001);
    tester.SetDebugLevel(1);
    ASSERT_TRUE(tester.Begin());
    ASSERT_TRUE(server.WaitForRequest(tester));
    server.Answer({77});
    // The wait watches the log because an unknown message changes neither the status nor the
    // phase.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!log.Contains("Received invalid message type 77 from connection tester at 127.0.0.1:") &&
           std::chrono::steady_clock::now() < end)
        tester.Update();
    EXPECT_EQ(-1, tester.Update());
    EXPECT_EQ(ConnectionTester::kPublicAddressTest, tester.GetPhase());
    server.Answer({254});
    EXPECT_EQ(3, UpdateUntilFinished(tester));
}

TEST(ConnectionTester, ATimedOutTestFinishesWithItsPeerShutDown)
{
    ScopedLogCapture log;
    TestTester server;
    ConnectionTester tester(server.address, ConnectionTester::kPublicAddressTest, 25001);
    ASSERT_TRUE(tester.Begin());
    // Moving the start 61 seconds back makes the next update find the time used up, with no real
    // waiting.
    tester.SetStartTime(ConnectionTester::Now() - 61.0);
    EXPECT_EQ(-2, tester.Update());
    EXPECT_EQ(1u, log.CountContaining("Timeout during connection test"));
    EXPECT_EQ(0, tester.GetPhase());
    EXPECT_FALSE(tester.GetPeer().IsActive());
    // -2 is reported once; later updates report the status the test had, without another time-out.
    EXPECT_EQ(-1, tester.GetStatus());
    EXPECT_EQ(-1, tester.Update());
    EXPECT_EQ(1u, log.CountContaining("Timeout during connection test"));
}

// The manager's debug level chooses the lines: errors unless it is negative, the rest at 1 or more; the
// time-out is a plain line at every level.
TEST(ConnectionTester, TheManagersDebugLevelChoosesTheLines)
{
    struct Case
    {
        int level;
        bool info;
        bool error;
    };
    const Case cases[] = {{-1, false, false}, {0, false, true}, {1, true, true}, {2, true, true}};
    for (const Case& c : cases)
    {
        // Declared before the world, so it is destroyed after it and still captures lines logged
        // while the world is torn down.
        ScopedLogCapture log;
        NetworkWorld world;
        world.manager.SetDebugLevel(c.level);
        TestTester server;
        // No level is set on the tester itself; the lines it writes follow the manager it is
        // handed to. At level 0, for example, the invalid NAT type is logged but the request is
        // not.
        ConnectionTester* tester =
            new ConnectionTester(server.address, ConnectionTester::kPublicAddressTest, 25001);
        ASSERT_TRUE(tester->Begin());
        world.manager.SetConnectionTester(tester);
        ASSERT_TRUE(PumpUntilRequested(world, server)) << c.level;
        server.Answer({108, 9});
        EXPECT_TRUE(world.PumpUntil([&] { return tester->GetPhase() == 0; }, 5.0)) << c.level;
        EXPECT_EQ(-2, world.manager.GetTesterStatus()) << c.level;
        EXPECT_EQ(c.info, log.Contains("Connection Tester requesting test on external IP and port 25001"))
            << c.level;
        EXPECT_EQ(c.error, log.Contains("Connection Tester returned invalid NAT type.")) << c.level;

        // This tester takes the place of the first, whose pointer is not used again after the
        // handover. It shows the time-out line at the same level, -1 included.
        ConnectionTester* late =
            new ConnectionTester(server.address, ConnectionTester::kPublicAddressTest, 25001);
        ASSERT_TRUE(late->Begin());
        late->SetStartTime(ConnectionTester::Now() - 61.0);
        world.manager.SetConnectionTester(late);
        world.manager.Pump();
        EXPECT_EQ(1u, log.CountContaining("Timeout during connection test")) << c.level;
    }
}

TEST(ConnectionTester, TheManagerKeepsTheTestersResult)
{
    NetworkWorld world;
    TestTester server;
    ConnectionTester* tester =
        new ConnectionTester(server.address, ConnectionTester::kPublicAddressTest, 25001);
    ASSERT_TRUE(tester->Begin());
    world.manager.SetConnectionTester(tester);
    ASSERT_TRUE(PumpUntilRequested(world, server));
    server.Answer({254});
    // The status is asked of the manager rather than the tester, and 3 is what a 254 gives.
    EXPECT_TRUE(world.PumpUntil([&] { return world.manager.GetTesterStatus() == 3; }, 5.0));
}
