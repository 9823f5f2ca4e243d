/*
 * Runs real NetPeer objects against each other over loopback and checks the event packets they
 * hand out. A test builds a Pair, connects the client to the server's port, then takes the
 * accepted event from the client and the incoming event from the server. Both have to be consumed
 * before the test goes on, because the polling helper returns whatever packet comes next. On that
 * link the tests check refusals, closes, named calls, time stamps, and the exact bytes that the
 * plug-ins send.
 */
#include "Platform/NetKit/NetKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

// The kit's own events between two bare peers on 127.0.0.1.
namespace
{
// The identifier of the next packet within the time (-1 when none came); its sender in from.
int NextEvent(NetPeer& peer, double seconds = 5.0, SystemAddress* from = nullptr, uint64_t* guid = nullptr)
{
    // The wait is cut to whole milliseconds, so 5.0 gives 5000. The steady clock keeps a change of
    // system time from stretching or ending it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    while (std::chrono::steady_clock::now() < end)
    {
        if (KitPacket* p = peer.ReceiveIgnoreRemoteCalls())
        {
            // This is the first byte only. A time-stamped packet would be reported as
            // kKitTimestamp, not as the identifier it carries behind the time.
            const int id = p->data[0];
            if (from)
                *from = p->systemAddress;
            if (guid)
                *guid = p->guid;
            // The packet goes back to the peer that handed it out. Everything the caller needs is
            // copied before this, and on a timeout from and guid keep their old values.
            peer.DeallocatePacket(p);
            return id;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return -1;
}

// A started server and client that are not yet connected. The server's port is read back after
// Startup instead of being fixed, so tests do not depend on one port number being free.
struct Pair
{
    NetPeer server, client;
    uint16_t port = 0;
    explicit Pair(unsigned slots = 2, const char* password = nullptr)
    {
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow. A failed start is reported, but the test body still runs.
        EXPECT_TRUE(server.Startup(slots, 5, 0, "127.0.0.1"));
        server.SetIncomingPassword(password, password ? int(strlen(password)) : 0);
        EXPECT_TRUE(client.Startup(1, 5, 0, "127.0.0.1"));
        port = server.GetInternalID().port;
    }
    SystemAddress ServerAddress() const
    {
        SystemAddress a;
        a.FromString("127.0.0.1", port);
        return a;
    }
};
} // namespace

TEST(NetPeer, HandshakeCarriesThePasswordAndThePeerIdentifier)
{
    Pair pair(2, "pass");
    // This refusal is the return value itself. With the wrong password below, Connect still
    // returns true and the refusal comes later as an event.
    EXPECT_FALSE(pair.server.Connect("127.0.0.1", 0, nullptr, 0));
    ASSERT_TRUE(pair.client.Connect("127.0.0.1", pair.port, "bad", 3));
    EXPECT_EQ(kKitInvalidPassword, NextEvent(pair.client));
    // The same client can try again after a refusal. The refusal event was consumed above,
    // otherwise the next check would read it in place of the acceptance.
    ASSERT_TRUE(pair.client.Connect("127.0.0.1", pair.port, "pass", 4));
    uint64_t serverGuid = 0, clientGuid = 0;
    SystemAddress from;
    // Each side learns the other's identifier from its own event: the client from the acceptance,
    // the server from the incoming connection.
    EXPECT_EQ(kKitConnectionAccepted, NextEvent(pair.client, 5.0, &from, &serverGuid));
    EXPECT_EQ(pair.ServerAddress(), from);
    EXPECT_EQ(pair.server.GetGuid(), serverGuid);
    EXPECT_EQ(kKitNewIncomingConnection, NextEvent(pair.server, 5.0, &from, &clientGuid));
    EXPECT_EQ(pair.client.GetGuid(), clientGuid);
    EXPECT_EQ(pair.client.GetInternalID(), from);
    EXPECT_EQ(1u, pair.server.NumberOfConnections());
    EXPECT_TRUE(pair.client.IsConnected(pair.ServerAddress()));
    // A second attempt to a connected address.
    ASSERT_TRUE(pair.client.Connect("127.0.0.1", pair.port, "pass", 4));
    // Connect returned true although the link already exists. The outcome is told only by this
    // event.
    EXPECT_EQ(kKitAlreadyConnected, NextEvent(pair.client));
}

TEST(NetPeer, RefusalsFailuresAndBothKindsOfDisconnection)
{
    // With a single slot, the first client fills the server, which the refusal of the third peer
    // depends on.
    Pair pair(1);
    ASSERT_TRUE(pair.client.Connect("127.0.0.1", pair.port, nullptr, 0));
    EXPECT_EQ(kKitConnectionAccepted, NextEvent(pair.client));
    EXPECT_EQ(kKitNewIncomingConnection, NextEvent(pair.server));
    // No free slot for a second peer.
    NetPeer third;
    ASSERT_TRUE(third.Startup(1, 5, 0, "127.0.0.1"));
    ASSERT_TRUE(third.Connect("127.0.0.1", pair.port, nullptr, 0));
    EXPECT_EQ(kKitNoFreeIncomingConnections, NextEvent(third));
    // Nobody listens: the attempts run out.
    NetPeer lonely;
    ASSERT_TRUE(lonely.Startup(1, 5, 0, "127.0.0.1"));
    // The target is port 1, or port 2 if the third peer itself holds port 1, so the attempt cannot
    // land on that peer. The last two arguments keep the attempts short enough to run out within
    // the five seconds.
    ASSERT_TRUE(lonely.Connect("127.0.0.1", third.GetInternalID().port == 1 ? 2 : 1, nullptr, 0, 2, 100));
    EXPECT_EQ(kKitConnectionAttemptFailed, NextEvent(lonely, 5.0));

    // A notified close reaches the other side as 19; a peer that vanishes is lost (20).
    pair.client.CloseConnection(pair.ServerAddress(), true);
    EXPECT_EQ(kKitDisconnectionNotification, NextEvent(pair.server));
    // The notified close has given the only slot back, so the peer that was refused before is now
    // accepted.
    ASSERT_TRUE(third.Connect("127.0.0.1", pair.port, nullptr, 0));
    EXPECT_EQ(kKitConnectionAccepted, NextEvent(third));
    EXPECT_EQ(kKitNewIncomingConnection, NextEvent(pair.server));
    third.CloseConnection(pair.ServerAddress(), false);
    // Nothing was sent on this close, so the server has to notice the silence itself. That is why
    // the wait is ten seconds instead of five.
    EXPECT_EQ(kKitConnectionLost, NextEvent(pair.server, 10.0));
    EXPECT_EQ(0u, pair.server.NumberOfConnections());
}

TEST(NetPeer, SendsPacketsNamedCallsAndTimeStamps)
{
    Pair pair;
    ASSERT_TRUE(pair.client.Connect("127.0.0.1", pair.port, nullptr, 0));
    ASSERT_EQ(kKitConnectionAccepted, NextEvent(pair.client));
    ASSERT_EQ(kKitNewIncomingConnection, NextEvent(pair.server));
    // Static locals can be used in the lambda without a capture. They also outlive the test, so a
    // repeated run would start with old results if they were not cleared before the call is sent.
    static uint32_t gotValue;
    static uint64_t gotStamp;
    static SystemAddress gotSender;
    gotValue = 0;
    pair.server.RegisterRemoteCall("Ping",
                                   [](KitRemoteCallParameters* p)
                                   {
                                       // The size comes in bits and is rounded up to bytes. The 14
                                       // bits sent here, one flag and 13 value bits, give (14 + 7)
                                       // / 8 = 2.
                                       BitStream in(p->input, (p->numberOfBitsOfData + 7) / 8);
                                       bool first = false;
                                       // Fields carry no names or types, so they must be read in
                                       // the order and widths they were written: first the flag,
                                       // then 13 bits.
                                       in.ReadBit(first);
                                       uint64_t value = 0;
                                       in.ReadValueBits(value, 13);
                                       gotValue = uint32_t(value);
                                       gotStamp = p->remoteTimestamp;
                                       gotSender = p->sender;
                                   });
    BitStream args;
    args.Write1();
    // 0x1ABC is 6844, which lies between 4096 and 8192 and so needs all 13 bits. A lost bit at
    // either end would change the result.
    args.WriteValueBits(0x1ABC, 13);
    const uint64_t stamp = NetPeer::GetTime();
    gotStamp = 0;
    ASSERT_TRUE(pair.client.RemoteCall("Ping", &args, kKitHighPriority, kKitReliableOrdered, 0,
                                       pair.ServerAddress(), false, stamp));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The value doubles as the signal that the call arrived, so the value sent must not be zero.
    while (gotValue == 0 && std::chrono::steady_clock::now() < end)
    {
        // Receive is needed here because it dispatches named calls to their handlers, which
        // ReceiveIgnoreRemoteCalls does not do.
        if (KitPacket* p = pair.server.Receive())
            pair.server.DeallocatePacket(p);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(0x1ABCu, gotValue);
    EXPECT_EQ(pair.client.GetInternalID(), gotSender);
    // The same clock on both sides of one machine: the offset from the pings is small.
    EXPECT_LE(gotStamp > stamp ? gotStamp - stamp : stamp - gotStamp, 50u);

    // A time-stamped packet: [27][time][identifier], the time turned into local time.
    BitStream stamped;
    // The explicit types fix the layout at 1 + 8 + 1 = 10 bytes, which puts the inner identifier
    // at index 9.
    stamped.Write(uint8_t(kKitTimestamp));
    stamped.Write(uint64_t(stamp));
    stamped.Write(uint8_t(200));
    ASSERT_TRUE(
        pair.client.Send(stamped, kKitHighPriority, kKitUnreliableSequenced, 0, pair.ServerAddress(), false));
    KitPacket* p = nullptr;
    // 2500 rounds with a sleep of 2 ms wait at least five seconds. NextEvent would not do, since
    // it frees the packet and the bytes are needed below.
    for (int i = 0; i < 2500 && p == nullptr; i++)
    {
        p = pair.server.ReceiveIgnoreRemoteCalls();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_NE(nullptr, p);
    // The length is asserted before index 9 is read, so a short packet ends the test here.
    ASSERT_EQ(10u, p->length);
    EXPECT_EQ(200, p->data[9]);
    BitStream in(p->data + 1, 8);
    uint64_t local = 0;
    in.Read(local);
    // The times are unsigned, so the smaller is taken from the larger. A plain difference would
    // wrap to a huge number if the converted time came out slightly early.
    EXPECT_LE(local > stamp ? local - stamp : stamp - local, 50u);
    pair.server.DeallocatePacket(p);

    // An unconnected ping is answered as 28.
    ASSERT_TRUE(pair.client.Ping("127.0.0.1", pair.port));
    EXPECT_EQ(kKitPong, NextEvent(pair.client));
}

TEST(NetPeer, PluginsMakeTheirRequestsAndTheNatOpenAsksTheFacilitator)
{
    Pair pair;
    ASSERT_TRUE(pair.client.Connect("127.0.0.1", pair.port, nullptr, 0));
    ASSERT_EQ(kKitConnectionAccepted, NextEvent(pair.client));
    ASSERT_EQ(kKitNewIncomingConnection, NextEvent(pair.server));
    LightweightDatabaseClient database;
    // Attaching gives the plug-in the peer it sends through. It is detached again before it goes
    // out of scope, so the peer keeps no pointer to a dead object.
    pair.client.AttachPlugin(&database);
    const uint8_t extra[3] = {1, 0, 2};
    database.QueryTable("hosts", "", extra, pair.ServerAddress());
    KitPacket* p = nullptr;
    for (int i = 0; i < 2500 && p == nullptr; i++)
    {
        p = pair.server.ReceiveIgnoreRemoteCalls();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_NE(nullptr, p);
    // [75][table][password][three bytes of the engine]
    const std::vector<uint8_t> query(p->data, p->data + p->length);
    // The table name has its length in front, two bytes with the high one first: 0, 5 for "hosts".
    // The three extra bytes follow unchanged at the end.
    const std::vector<uint8_t> expected = {75, 0, 5, 'h', 'o', 's', 't', 's', 0, 0, 1, 0, 2};
    EXPECT_EQ(expected, query);
    pair.server.DeallocatePacket(p);
    pair.client.DetachPlugin(&database);
    EXPECT_EQ(nullptr, database.GetPeer());

    // The NAT plug-in asks a facilitator it is connected to; with none the attempt fails at once.
    NatPunchthroughClient nat;
    // Not attached yet, so there is no peer to send through and the call just returns false.
    EXPECT_FALSE(nat.OpenNAT(1, pair.ServerAddress()));
    pair.client.AttachPlugin(&nat);
    SystemAddress nobody;
    nobody.FromString("127.0.0.1", 9);
    EXPECT_FALSE(nat.OpenNAT(1, nobody));
    SystemAddress from;
    // The failure is told twice, by the return value and by an event. The event's sender is the
    // facilitator address that was asked, which shows which request failed.
    EXPECT_EQ(kKitNatPunchthroughFailed, NextEvent(pair.client, 5.0, &from));
    EXPECT_EQ(nobody, from);
    EXPECT_TRUE(nat.OpenNAT(0x0102030405060708ull, pair.ServerAddress()));
    p = nullptr;
    for (int i = 0; i < 2500 && !p; ++i)
    {
        p = pair.server.ReceiveIgnoreRemoteCalls();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_NE(nullptr, p);
    // [60][target guid]
    const std::vector<uint8_t> open(p->data, p->data + p->length);
    // The 64-bit target goes out high byte first, so 0x0102030405060708 reads as 1 to 8 in order.
    EXPECT_EQ((std::vector<uint8_t>{60, 1, 2, 3, 4, 5, 6, 7, 8}), open);
    pair.server.DeallocatePacket(p);

    // The facilitator's answer reaches the plug-in also when calls are not dispatched: the receiver hears
    // 74 as from the address it was told, never the answer itself.
    BitStream at;
    at.Write(uint8_t(kKitNatConnectAt));
    at.Write(true);
    // This is the target that OpenNAT asked for above, and the event below must carry it as its
    // guid.
    at.Write(uint64_t(0x0102030405060708ull));
    at.WriteString("127.0.0.1");
    at.Write(uint16_t(4567));
    ASSERT_TRUE(
        pair.server.Send(at, kKitHighPriority, kKitReliableOrdered, 0, pair.client.GetInternalID(), false));
    uint64_t guid = 0;
    // The packet came from the server, but the address and guid reported are those in the message
    // body, as port 4567 shows.
    EXPECT_EQ(kKitNatPunchthroughSucceeded, NextEvent(pair.client, 5.0, &from, &guid));
    EXPECT_EQ("127.0.0.1:4567", from.ToString());
    EXPECT_EQ(0x0102030405060708ull, guid);
    pair.client.DetachPlugin(&nat);
}
