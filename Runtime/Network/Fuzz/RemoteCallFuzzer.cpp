// Remote calls over arbitrary argument streams: the first byte picks the handler (a script call, network
// instantiation, network destruction, or the argument decoder alone), the manager (server or client) and
// the sender (a player, the client's server, a stranger); the second byte picks parameter kinds.
#include "Runtime/Network/Fuzz/NetworkFuzzWorld.h"
#include "Runtime/Network/NetworkRPC.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"

#include <cstdint>
#include <vector>

namespace
{
std::vector<int> gFuzzKinds;

int LookupFuzzMethod(Component&, const char*, std::vector<int>& kinds, std::string& className)
{
    className = "Fuzz";
    kinds = gFuzzKinds;
    return NetworkScriptCalls::kFound;
}

bool InvokeFuzzMethod(Component&, const char*, const std::vector<RPCArgument>&)
{
    return true;
}
} // namespace

// Beside the committed seeds, each of them with its numbers at their limits, at every byte.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    WriteExtremeSeedsOfArguments(*argc, *argv, {}, 1, 24, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    NetworkFuzzWorld& fuzz = NetworkFuzzWorld::Get();
    GetNetworkScriptCalls().lookup = &LookupFuzzMethod;
    GetNetworkScriptCalls().invoke = &InvokeFuzzMethod;
    const uint8_t selector = data[0];
    gFuzzKinds.clear();
    for (int i = 0; i < 4; i++)
        gFuzzKinds.push_back(((data[1] >> (2 * i)) & 3) + (i & 1) * 4 + ((selector >> 6) & 1) * 2);

    KitRemoteCallParameters parameters;
    parameters.input = data + 2;
    parameters.numberOfBitsOfData = uint32_t((size - 2) * 8);
    NetworkManager* managers[] = {&fuzz.world.manager, fuzz.client};
    parameters.userData = managers[(selector >> 2) & 1];
    SystemAddress stranger;
    stranger.FromString("127.0.0.1", 5009);
    const SystemAddress senders[] = {fuzz.player, fuzz.serverOfClient, stranger, fuzz.player};
    parameters.sender = senders[(selector >> 3) & 3];
    parameters.remoteTimestamp = 1000;
    switch (selector & 3)
    {
    case 0:
        parameters.functionName = "FuzzCall";
        NetworkView::HandleRPC(&parameters);
        break;
    case 1:
        parameters.functionName = "__RPCNetworkInstantiate";
        NetworkManager::InstantiateCall(&parameters);
        break;
    case 2:
        parameters.functionName = "__RPCNetworkDestroy";
        NetworkManager::DestroyCall(&parameters);
        break;
    default:
    {
        BitStream stream(data + 2, size - 2);
        std::vector<RPCArgument> out;
        DecodeRPCArguments(stream, gFuzzKinds, NetworkMessageInfo(), out);
        break;
    }
    }
    fuzz.world.manager.RemoveRPCs(-1, NetworkViewID(), 0xFFFFFFFFu);
    if (fuzz.client->GetPeerType() != NetworkManager::kClient)
        fuzz.RejoinClient();
    return 0;
}
