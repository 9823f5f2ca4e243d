// The network manager's packet handler over arbitrary packets, in each role: the first byte picks the
// manager (server, client, one never connected), the sender (a player, the proxy, the client's server,
// a stranger) and an identifier put in front of the rest (none, 129, 131, 135, 136, 11, 130, 27).
#include "Runtime/Network/Fuzz/NetworkFuzzWorld.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"

#include <cstdint>
#include <vector>

// Beside the committed seeds, each of them with its numbers at their limits, at every byte.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    WriteExtremeSeedsOfArguments(*argc, *argv, {}, 1, 24, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    NetworkFuzzWorld& fuzz = NetworkFuzzWorld::Get();
    static NetworkManager* idle = Object::Produce<NetworkManager>();
    const uint8_t selector = data[0];
    NetworkManager* managers[] = {&fuzz.world.manager, fuzz.client, idle};
    NetworkManager& manager = *managers[(selector & 3) % 3];
    SystemAddress stranger;
    stranger.FromString("127.0.0.1", 5009);
    const SystemAddress senders[] = {fuzz.player, fuzz.proxy, fuzz.serverOfClient, stranger};
    const int identifiers[] = {-1, 129, 131, 135, 136, 11, 130, 27};
    std::vector<uint8_t> packet;
    const int identifier = identifiers[(selector >> 4) & 7];
    if (identifier >= 0)
        packet.push_back(uint8_t(identifier));
    packet.insert(packet.end(), data + 1, data + size);
    if (packet.empty())
        return 0;
    KitPacket kit = NetworkFuzzWorld::Packet(packet.data(), packet.size(), senders[(selector >> 2) & 3]);
    manager.HandlePacket(kit);
    if (fuzz.client->GetPeerType() != NetworkManager::kClient)
        fuzz.RejoinClient();
    return 0;
}
