/*
 * Tests how a network server treats packets: joining, state updates, relay through a proxy, lost
 * connections and shutdown. Most tests start a Server on a loopback port, join one or more RawPeer
 * clients and send hand-built messages; others inject packets with a chosen sender address. The
 * world has to be pumped for anything to be handled, so results are awaited with PumpUntil or
 * WaitFor and then read from the manager, the captured log or the peer's packets. Where a test is
 * about timing, the pump's step sets how far game time moves.
 */
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Network/Tests/NetworkTestSupport.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
BitStream ClientInit()
{
    BitStream init;
    init.Write(uint8_t(131));
    init.Write(int32_t(1));
    return init;
}

BitStream Bytes(std::initializer_list<uint8_t> bytes)
{
    BitStream stream;
    for (uint8_t b : bytes)
        stream.Write(b);
    return stream;
}

// Builds a state update as a view's owner would send it: a time stamp of one marker byte and eight
// bytes, then the identifier, the view ID and the values. All ten values are 7, so an accepted
// update puts the object at (7, 7, 7).
BitStream StateFor(const NetworkViewID& id, int identifier)
{
    BitStream state;
    state.Write(uint8_t(kKitTimestamp));
    state.Write(uint64_t(NetPeer::GetTime()));
    state.Write(uint8_t(identifier));
    id.Write(state);
    // Each value of the delta form: a change bit, then the value.
    for (int i = 0; i < 10; i++)
    {
        state.Write1();
        state.Write(7.0f);
    }
    return state;
}

// Looks behind a leading time stamp. The marker and the stamp fill bytes 0 to 8, so the real
// identifier is byte 9, and a packet needs at least ten bytes to have one. A shorter packet is
// named by its first byte; it must not be empty.
int IdentifierOf(const std::vector<uint8_t>& bytes)
{
    return bytes.size() > 9 && bytes[0] == kKitTimestamp ? bytes[9] : bytes[0];
}

// A running server on a port of the system's choosing, read back after the start. Unlike a bare
// NetworkWorld, it accepts peers as soon as it is built.
struct Server
{
    NetworkWorld world;
    uint16_t port = 0;
    explicit Server(int maxConnections = 4)
    {
        EXPECT_TRUE(world.manager.StartServerForTests(maxConnections, 0, "127.0.0.1", nullptr));
        port = uint16_t(world.manager.GetListenPort());
    }
    // A raw peer that registers as a player; the init answer's bytes in answer.
    bool Join(RawPeer& peer, std::vector<uint8_t>* answer = nullptr)
    {
        if (!peer.ConnectTo(port, nullptr, world))
            return false;
        // Connecting alone does not make the peer a player; the server adds it when this message
        // arrives.
        peer.Send(ClientInit(), peer.server);
        return peer.WaitFor(129, world, answer);
    }
    bool WaitForLog(ScopedLogCapture& log, const std::string& text)
    {
        return world.PumpUntil([&] { return log.Contains(text); }, 5.0);
    }
};
} // namespace

TEST(NetworkServer, AnswersAClientInitWithIDsAndBatches)
{
    Server server;
    RawPeer peer;
    std::vector<uint8_t> answer;
    ASSERT_TRUE(server.Join(peer, &answer));
    // [129] version 1, server player 0, new player 1, batch size 50, 2 batches: 0, 1.
    const std::vector<uint8_t> expected = {129, 0,  0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0,
                                           0,   50, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(expected, answer);
    ASSERT_EQ(1u, server.world.manager.GetPlayers().size());
    EXPECT_EQ(1, server.world.manager.GetPlayers()[0].playerID);
    EXPECT_EQ(peer.peer.GetInternalID(), server.world.manager.GetPlayers()[0].address);
    EXPECT_TRUE(server.world.Received("OnPlayerConnected 1"));
}

// The peer is a registered player, so its packets are not turned away merely because the sender is
// unknown. Each one breaks a different rule, must be reported with exactly one line, and must
// change nothing.
TEST(NetworkServer, DropsForgedPacketsFromAThirdPeerWithOneLine)
{
    Server server;
    RawPeer third;
    ASSERT_TRUE(server.Join(third));
    ScopedLogCapture log;
    const Vector3f before = server.world.CubeTransform().GetLocalPosition();
    SystemAddress elsewhere;
    elsewhere.FromString("10.0.0.9", 4000);
    BitStream relayed;
    relayed.Write(uint8_t(135));
    relayed.Write(elsewhere);
    relayed.Write(uint8_t(131));
    relayed.Write(int32_t(1));
    BitStream relayAnswer;
    relayAnswer.Write(uint8_t(136));
    relayAnswer.Write(int32_t(1));
    relayAnswer.Write(uint16_t(4000));
    BitStream unknownCall;
    NetPeer::BuildRemoteCall(unknownCall, "NoSuchCall", nullptr, 0);
    BitStream badID;
    badID.Write(uint8_t(127));
    // Two set bits followed by zeros match none of the forms a view ID can take, so the message
    // must be dropped before any view is looked up.
    badID.Write1();
    badID.Write1();
    badID.WriteValueBits(0, 20);
    struct Case
    {
        const char* name;
        BitStream packet;
        const char* line;
    };
    // The packet of nine bytes starting with 27 has a full time stamp but no identifier behind it,
    // so it is reported under 27 itself. The removal request names player 0, the server, which a
    // client may not do.
    const Case cases[] = {
        {"init twice", ClientInit(), "ignored: the player is already registered"},
        {"state of a view it does not own", StateFor(NetworkViewID::Scene(1, 0), 127),
         "which does not own it"},
        {"initial state of a view it does not own", StateFor(NetworkViewID::Scene(1, 0), 128),
         "which does not own it"},
        {"relayed message without proxy", relayed, "it is not the configured proxy server"},
        {"relay answer without proxy", relayAnswer, "it is not the configured proxy server"},
        {"unknown call", unknownCall, "Unknown remote call 'NoSuchCall' from 127.0.0.1:"},
        {"remove the server's calls", Bytes({130, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}),
         "Remove RPCs request from 127.0.0.1:"},
        {"time stamp of nine bytes", Bytes({27, 0, 0, 0, 0, 0, 0, 0, 1}),
         "Unhandled message 27 from 127.0.0.1:"},
        {"view ID fitting no form", badID, "its view ID fits no form"},
        {"unknown identifier", Bytes({200, 1}), "Unhandled message 200 from 127.0.0.1:"},
    };
    for (const Case& c : cases)
    {
        log.Clear();
        third.Send(c.packet, third.server);
        EXPECT_TRUE(server.WaitForLog(log, c.line)) << c.name;
        EXPECT_EQ(1u, log.CountContaining(c.line)) << c.name;
    }
    // The second init must not have added the peer again, and neither state packet may have moved
    // the cube.
    EXPECT_EQ(1u, server.world.manager.GetPlayers().size());
    EXPECT_EQ(before, server.world.CubeTransform().GetLocalPosition());
    // An accepted relay answer would have raised this event, as the proxy test further down shows.
    EXPECT_FALSE(server.world.Received("OnServerInitialized -2"));
}

TEST(NetworkServer, TakesStateOnlyFromTheViewsOwner)
{
    Server server;
    RawPeer owner;
    ASSERT_TRUE(server.Join(owner));
    // A view in player 1's first batch.
    GameObject& go = server.world.Make("Owned");
    NetworkView& view = server.world.AddView(go, go.QueryComponent<Transform>());
    // ID 3 lies in batch 0, which covers 0 to 49 and went to player 1. Setting the ID is enough to
    // make that player's address the owner; nothing else assigns it here.
    view.SetViewID(NetworkViewID::Allocated(3));
    EXPECT_EQ(owner.peer.GetInternalID(), view.GetOwnerAddress());
    ScopedLogCapture log;
    owner.Send(StateFor(view.GetViewID(), 128), owner.server);
    EXPECT_TRUE(server.world.PumpUntil(
        [&] { return go.QueryComponent<Transform>()->GetLocalPosition() == Vector3f(7, 7, 7); }, 5.0));
    // The movement shows that the update was accepted, and this shows that the ownership check did
    // not complain on the way.
    EXPECT_FALSE(log.Contains("does not own it"));
}

TEST(NetworkServer, RefusesInitsBeyondItsRoleAndSlots)
{
    // A peer that is not a server takes no client init, and one that is not joining takes no init answer.
    NetworkWorld world;
    ScopedLogCapture log;
    SystemAddress third;
    third.FromString("127.0.0.1", 9);
    const BitStream init = ClientInit();
    BitStream answer;
    answer.Write(uint8_t(129));
    // The three numbers are the version, the server's player and the new player. Batch size and
    // batch count follow, but no batches, so the count of 1000000 promises data that is not there.
    for (int i = 0; i < 3; i++)
        answer.Write(int32_t(1));
    answer.Write(uint32_t(50));
    answer.Write(uint32_t(1000000));
    // Injecting only queues the packet; it is handled in the Pump below.
    world.manager.GetPeer()->InjectPacket(init.GetData(), init.GetNumberOfBytesUsed(), third);
    world.manager.GetPeer()->InjectPacket(answer.GetData(), answer.GetNumberOfBytesUsed(), third);
    world.Pump();
    EXPECT_EQ(
        1u, log.CountContaining("Client initialization request from 127.0.0.1:9 ignored: this peer is not a "
                                "server"));
    EXPECT_EQ(1u, log.CountContaining("Initialization message from 127.0.0.1:9 ignored"));
    EXPECT_EQ(NetworkManager::kDisconnected, world.manager.GetPeerType());

    // An answer from the joined server whose batch count exceeds the bits left is refused.
    log.Clear();
    // The same address and port as third, so that the answer now comes from the server being
    // joined and gets as far as the check of its contents.
    world.manager.ConnectToServer("127.0.0.1", 9, nullptr);
    KitPacket accepted;
    // The packet points at this local variable, which has to outlive the HandlePacket call.
    uint8_t id = kKitConnectionAccepted;
    accepted.systemAddress = third;
    accepted.data = &id;
    accepted.length = 1;
    world.manager.HandlePacket(accepted);
    world.manager.GetPeer()->InjectPacket(answer.GetData(), answer.GetNumberOfBytesUsed(), third);
    world.Pump();
    // The count is compared with the data left before anything is read for it, and a failed join
    // returns the manager to the disconnected state.
    EXPECT_EQ(1u, log.CountContaining("Malformed initialization message from 127.0.0.1:9"));
    EXPECT_EQ(NetworkManager::kDisconnected, world.manager.GetPeerType());
}

TEST(NetworkServer, PlayerIDsGrowAndScopeIndicesAreReusedLowestFirst)
{
    Server server(1);
    RawPeer a;
    ASSERT_TRUE(server.Join(a));
    // A second peer finds no free slot.
    RawPeer full;
    // Set up by hand, as this connection is meant to be turned down and the peer has to wait for
    // the refusal.
    full.server.FromString("127.0.0.1", server.port);
    ASSERT_TRUE(full.peer.Connect("127.0.0.1", server.port, nullptr, 0));
    EXPECT_TRUE(full.WaitFor(kKitNoFreeIncomingConnections, server.world));

    a.peer.CloseConnection(a.server, true);
    // The single slot is free only once the server has noticed the disconnect; joining earlier
    // could be refused like the peer before.
    EXPECT_TRUE(server.world.PumpUntil([&] { return server.world.Received("OnPlayerDisconnected 1"); }));
    EXPECT_TRUE(server.world.manager.GetPlayers().empty());
    RawPeer b;
    ASSERT_TRUE(server.Join(b));
    ASSERT_EQ(1u, server.world.manager.GetPlayers().size());
    // The player ID goes on to 2 although player 1 has left, while the scope index 0 is given out
    // again.
    EXPECT_EQ(2, server.world.manager.GetPlayers()[0].playerID);
    EXPECT_EQ(0, server.world.manager.GetPlayers()[0].scopeIndex);
}

TEST(NetworkServer, SendsStateAtTheSendRateAndNeverToItsOwner)
{
    Server server;
    RawPeer peer;
    ASSERT_TRUE(peer.ConnectTo(server.port, nullptr, server.world));
    // Nothing is sent while the player table is empty.
    server.world.PumpUntil([] { return false; }, 0.3, 0.01);
    for (const auto& bytes : peer.Drain())
        EXPECT_NE(128, IdentifierOf(bytes));
    peer.Send(ClientInit(), peer.server);
    ASSERT_TRUE(peer.WaitFor(129, server.world));
    // Marks where the measured second begins in the list of packets.
    const size_t start = peer.seen.size();
    // One second of level time in steps of 0.01 s, the cube moving each step.
    for (int i = 1; i <= 100; i++)
    {
        server.world.CubeTransform().SetLocalTRS(Quaternionf::identity(), Vector3f(float(i), 0, 0),
                                                 Vector3f(1, 1, 1));
        server.world.Pump(0.01);
    }
    std::vector<int> states;
    size_t inWindow = 0;
    // No packet matches -1, so this collects stragglers until the time is up.
    peer.WaitFor(-1, server.world, nullptr, 0.3);
    // The scan starts at the first packet, because the single full state (128) may have come
    // before the window. Only packets from start onward count towards the rate.
    for (size_t i = 0; i < peer.seen.size(); i++)
    {
        const int id = IdentifierOf(peer.seen[i]);
        if (id != 127 && id != 128)
            continue;
        states.push_back(id);
        inWindow += i >= start;
    }
    ASSERT_FALSE(states.empty());
    // The first update must be the full state, and all later ones changes (127) that build on it.
    EXPECT_EQ(128, states.front());
    EXPECT_EQ(1, std::count(states.begin(), states.end(), 128));
    // 1 / 15 s apart: at most 15 in one second, and the last few steps' worth may still be on the way.
    EXPECT_GE(inWindow, 13u);
    EXPECT_LE(inWindow, 16u);

    // The owner of a view is never sent its state.
    server.world.view->SetOwnerAddress(peer.peer.GetInternalID());
    peer.seen.clear();
    for (int i = 1; i <= 30; i++)
    {
        server.world.CubeTransform().SetLocalTRS(Quaternionf::identity(), Vector3f(0, float(i), 0),
                                                 Vector3f(1, 1, 1));
        server.world.Pump(0.01);
    }
    peer.WaitFor(-1, server.world, nullptr, 0.2);
    for (const auto& bytes : peer.seen)
        EXPECT_NE(127, IdentifierOf(bytes));
}

// The proxy speaks for a client the server has no connection to. Message 135 wraps the client's
// address and its init; the answer goes to the proxy as 134, with the client's address in front of
// the usual 129.
TEST(NetworkServer, RelayedClientAnswerGoesBackThroughTheProxy)
{
    Server server;
    RawPeer proxy;
    ASSERT_TRUE(proxy.ConnectTo(server.port, nullptr, server.world));
    server.world.manager.SetUseProxy(true);
    // Has to be the address the server sees for this peer, since relayed messages from any other
    // address are dropped.
    server.world.manager.SetProxyAddress(proxy.peer.GetInternalID());
    SystemAddress client;
    client.FromString("10.0.0.9", 4000);
    BitStream relayed;
    relayed.Write(uint8_t(135));
    relayed.Write(client);
    relayed.Write(uint8_t(131));
    relayed.Write(int32_t(1));
    proxy.Send(relayed, proxy.server);
    std::vector<uint8_t> answer;
    ASSERT_TRUE(proxy.WaitFor(134, server.world, &answer));
    BitStream in(answer.data(), answer.size());
    uint8_t header = 0, inner = 0;
    SystemAddress destination;
    in.Read(header);
    in.Read(destination);
    in.Read(inner);
    EXPECT_EQ(client, destination);
    EXPECT_EQ(129, inner);
    ASSERT_EQ(1u, server.world.manager.GetPlayers().size());
    EXPECT_TRUE(server.world.manager.GetPlayers()[0].relayed);
    // The player is recorded under the client's own address and not under the proxy's, even though
    // the packets came from there.
    EXPECT_EQ(client, server.world.manager.GetPlayers()[0].address);

    BitStream relayAnswer;
    relayAnswer.Write(uint8_t(136));
    relayAnswer.Write(int32_t(3));
    // The port that the proxy offers, which appears again in the log line checked below.
    relayAnswer.Write(uint16_t(4000));
    ScopedLogCapture log;
    proxy.Send(relayAnswer, proxy.server);
    EXPECT_TRUE(server.world.PumpUntil([&] { return server.world.Received("OnServerInitialized -2"); }));
    EXPECT_TRUE(log.Contains("Successfully initialized relay service from proxy server. Using port 4000."));
}

TEST(NetworkServer, IgnoresLossOfTheOldMasterServerAndUnknownDisconnects)
{
    Server server;
    ScopedLogCapture log;
    SystemAddress oldMaster;
    oldMaster.FromString("127.0.0.1", 23466);
    server.world.manager.SetOldMasterServerAddress(oldMaster);
    const uint8_t lost = kKitConnectionLost;
    // Both losses are queued before the one Pump. The log may show just the stranger's, hence a
    // count of 1; a line for the old master server would make it 2.
    server.world.manager.GetPeer()->InjectPacket(&lost, 1, oldMaster);
    SystemAddress stranger;
    stranger.FromString("127.0.0.1", 7);
    server.world.manager.GetPeer()->InjectPacket(&lost, 1, stranger);
    server.world.Pump();
    EXPECT_EQ(1u,
              log.CountContaining("A client which was not in the connected player list disconnected. ???"));
    EXPECT_EQ(1u, log.CountContaining("A client has disconnected from this server"));
    EXPECT_FALSE(log.Contains("23466"));
}

TEST(NetworkServer, AConnectionFromTheTestersAddressWithoutATesterChangesNothing)
{
    Server server;
    RawPeer peer;
    // Set before the peer connects, so the address already matches when the connection arrives.
    // With no tester present the status stays at -1.
    server.world.manager.SetConnectionTesterAddress(peer.peer.GetInternalID());
    ScopedLogCapture log;
    ASSERT_TRUE(peer.ConnectTo(server.port, nullptr, server.world));
    server.world.PumpUntil([] { return false; }, 0.3, 0.01);
    EXPECT_EQ(-1, server.world.manager.GetTesterStatus());
    EXPECT_FALSE(log.Contains("New connection established"));
}

TEST(NetworkServer, ALevelLoadRestartsTheSendClock)
{
    Server server;
    RawPeer peer;
    ASSERT_TRUE(server.Join(peer));
    for (int i = 1; i <= 50; i++)
    {
        server.world.CubeTransform().SetLocalTRS(Quaternionf::identity(), Vector3f(float(i), 0, 0),
                                                 Vector3f(1, 1, 1));
        server.world.Pump(0.01);
    }
    // Game time stands still: nothing changes, nothing more is due.
    server.world.PumpUntil([] { return false; }, 0.3, 0.0);
    // Packets from before the level load are thrown away so that they cannot be counted below.
    peer.Drain();
    peer.seen.clear();

    // The new level's clock starts at 0, below the last send: the next pump sends, at the same game time.
    GetTimeManagerPtr()->DidLoadLevel();
    EXPECT_EQ(0.0, GetTimeManagerPtr()->GetTimeSinceLevelLoad());
    server.world.CubeTransform().SetLocalTRS(Quaternionf::identity(), Vector3f(0, 7, 0), Vector3f(1, 1, 1));
    int states = 0;
    server.world.PumpUntil(
        [&]
        {
            for (const auto& bytes : peer.Drain())
                states += IdentifierOf(bytes) == 127;
            return false;
        },
        0.5, 0.0);
    // Exactly one: the restarted clock allows a send at time 0, and as time stays at 0, the next
    // one does not fall due.
    EXPECT_EQ(1, states);
}

TEST(NetworkServer, QuitShutsTheServerDownWithoutTheQuitFlag)
{
    Server server;
    ASSERT_EQ(1, server.world.manager.GetPeerType());
    // Switched on so that the check below can show that quitting resets it.
    server.world.manager.SetUseProxy(true);
    // A forced quit reaches the quit hook whether or not a script cleared the quit flag.
    server.world.manager.ApplicationQuit();
    EXPECT_EQ(0, server.world.manager.GetPeerType());
    EXPECT_EQ(0, server.world.manager.GetMaxConnections());
    EXPECT_FALSE(server.world.manager.GetUseProxy());
    EXPECT_EQ(0, server.world.manager.GetListenPort());
}
