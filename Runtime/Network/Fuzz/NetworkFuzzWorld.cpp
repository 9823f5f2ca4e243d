/*
 * Builds the networking state that the fuzz targets share, by feeding hand-made packets to the
 * managers instead of using remote machines. The constructor starts the server, joins a player,
 * adds four views and then brings the client into its role. Get builds it once per process, so
 * whatever one input changes is still there for the next.
 */
#include "Runtime/Network/Fuzz/NetworkFuzzWorld.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdio>
#include <cstdlib>

// The packet borrows the bytes, so the caller must keep them alive while it is handled. Five bytes
// give a bitSize of 40.
KitPacket NetworkFuzzWorld::Packet(const uint8_t* data, size_t size, const SystemAddress& from)
{
    KitPacket packet;
    packet.systemAddress = from;
    packet.data = const_cast<uint8_t*>(data);
    packet.length = uint32_t(size);
    packet.bitSize = uint32_t(size * 8);
    return packet;
}

NetworkFuzzWorld::NetworkFuzzWorld()
{
    SetConsoleStream(std::tmpfile());
    NetworkManager& server = world.manager;
    server.SetDebugLevel(2);
    if (!server.StartServerForTests(8, 0, "127.0.0.1", nullptr))
        abort();
    player.FromString("127.0.0.1", 5001);
    proxy.FromString("127.0.0.1", 5002);
    serverOfClient.FromString("127.0.0.1", 5003);
    server.SetUseProxy(true);
    server.SetProxyAddress(proxy);
    const uint8_t init[] = {131, 0, 0, 0, 1};
    KitPacket join = Packet(init, sizeof(init), player);
    server.HandlePacket(join);

    // Views in player 1's first batch, one per serializer and one observing nothing it can serialize.
    const char* kinds[] = {"Transform", "Rigidbody", "Animation", nullptr};
    for (int i = 0; i < 4; i++)
    {
        GameObject& go = world.Make("Fuzzed");
        Component* observed = go.QueryComponent<Transform>();
        if (i == 1)
            observed = AddComponent(go, ClassID(Rigidbody));
        else if (i == 2)
            observed = AddComponent(go, ClassID(Animation));
        else if (i == 3)
            observed = world.listener;
        (void)kinds;
        views[i] = &world.AddView(go, observed);
        // The views take IDs 1 to 4; the state fuzzer numbers its own from 5.
        views[i]->SetViewID(NetworkViewID::Allocated(uint32_t(i + 1)));
    }

    client = Object::Produce<NetworkManager>();
    client->SetDebugLevel(2);
    RejoinClient();
}

// Disconnecting first lets this run from whatever state an input left the client in. The
// acceptance has to come before the answer, and both from serverOfClient.
void NetworkFuzzWorld::RejoinClient()
{
    client->Disconnect(0, true);
    const uint8_t accepted = kKitConnectionAccepted;
    KitPacket hello = Packet(&accepted, 1, serverOfClient);
    client->HandlePacket(hello);
    const uint8_t answer[] = {129, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 50, 0, 0, 0, 1, 0, 0, 0, 4};
    KitPacket init = Packet(answer, sizeof(answer), serverOfClient);
    client->HandlePacket(init);
}

NetworkFuzzWorld& NetworkFuzzWorld::Get()
{
    // Never deleted, so no destructor runs at exit.
    static NetworkFuzzWorld* world = new NetworkFuzzWorld;
    return *world;
}
