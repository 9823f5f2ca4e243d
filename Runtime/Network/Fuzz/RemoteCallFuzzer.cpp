// Remote calls over arbitrary argument streams: the first byte picks the handler (a script call, network
// instantiation, network destruction, or the argument decoder alone), the manager (server or client) and
// the sender (a player, the client's server, a stranger); the second byte picks parameter kinds.
#include "Runtime/Network/Fuzz/NetworkFuzzWorld.h"
#include "Runtime/Network/NetworkRPC.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"

#include <cstdint>
#include <string>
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

// Script calls as the engine writes them, to each of the world's views (player 1's batch, IDs 1 to 4) in
// each mode, relayed or not, from the server's player and to the client from its server, with arguments of
// the kinds the second byte picks.
void WriteCallSeeds(const std::string& folder)
{
    const struct
    {
        uint8_t kinds;
        int values[4];
    } arguments[] = {{0x00, {kRPCBool, kRPCByteArray, kRPCBool, kRPCByteArray}},
                     {0xE4, {kRPCBool, kRPCPlayer, kRPCFloat, kRPCVector3}},
                     {0x1B, {kRPCString, kRPCViewID, kRPCInt, kRPCByteArray}}};
    for (uint8_t selector : {uint8_t(0x00), uint8_t(0x0C)})
        for (uint32_t view = 1; view <= 4; ++view)
            for (int mode = 0; mode < 5; ++mode)
                for (const auto& argument : arguments)
                {
                    BitStream stream;
                    WriteRPCHeader(stream, NetworkViewID::Allocated(view), mode < 4 ? mode : 3, mode == 4, 1);
                    std::vector<RPCArgument> values(4);
                    for (int i = 0; i < 4; ++i)
                    {
                        values[i].kind = argument.values[i];
                        values[i].boolValue = true;
                        values[i].intValue = 1;
                        values[i].floatValue = 0.5f;
                        values[i].text = "fuzz";
                        values[i].bytes = {1, 2, 3};
                        values[i].viewID = NetworkViewID::Allocated(view);
                        values[i].vector = Vector3f(1, 2, 3);
                    }
                    EncodeRPCArguments(stream, values);
                    std::vector<uint8_t> seed = {selector, argument.kinds};
                    seed.insert(seed.end(), stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
                    WriteSeedFile(folder + "/seed-call-" + std::to_string(selector) + "-" + std::to_string(view) +
                                      "-" + std::to_string(mode) + "-" + std::to_string(argument.kinds),
                                  seed.data(), seed.size());
                }
}
} // namespace

// Beside the committed seeds, each of them with its numbers at their limits, at every byte, and the
// engine's script calls.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string corpus;
    for (int i = 1; i < *argc && corpus.empty(); i++)
        if ((*argv)[i][0] != '-')
            corpus = (*argv)[i];
    const bool fresh = !corpus.empty() && IsEmptyCorpusFolder(corpus);
    WriteExtremeSeedsOfArguments(*argc, *argv, {}, 1, 24, true);
    if (fresh)
        WriteCallSeeds(corpus);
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
