// The master server's replies over arbitrary bytes: the first byte picks the message (a host list 78, a row
// identifier 200, a redirect 201, a text 202, the connection's and the database's messages), the rest
// follows its identifier. Redirects keep to 127.0.0.1.
#include "Runtime/Network/Fuzz/NetworkFuzzWorld.h"
#include "Runtime/Network/MasterServerInterface.h"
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
    static MasterServerInterface* ms = nullptr;
    if (ms == nullptr)
    {
        ms = Object::Produce<MasterServerInterface>();
        SetManagerInContext(ManagerContext::kMasterServerInterface, ms);
    }
    SystemAddress master;
    master.FromString("127.0.0.1", 23466);
    ms->SetAddress(master);
    // Then the connection's messages, the database's errors, a time stamp (its tenth byte is the message)
    // and a message the interface does not know.
    const uint8_t identifiers[16] = {kKitDatabaseQueryReply,
                                     200,
                                     201,
                                     202,
                                     kKitConnectionAccepted,
                                     kKitConnectionAttemptFailed,
                                     kKitAlreadyConnected,
                                     kKitDisconnectionNotification,
                                     kKitConnectionLost,
                                     kKitConnectionBanned,
                                     kKitDatabaseUnknownTable,
                                     kKitDatabaseIncorrectPassword,
                                     kKitTimestamp,
                                     99,
                                     kKitDatabaseQueryReply,
                                     200};
    std::vector<uint8_t> bytes(data, data + size);
    bytes[0] = identifiers[data[0] & 15];
    if (bytes[0] == 201)
    {
        // Both addresses on the loopback: 127.0.0.1 inverted bit by bit.
        const uint8_t loopback[4] = {0x80, 0xFF, 0xFF, 0xFE};
        for (size_t at : {size_t(1), size_t(7)})
            for (size_t i = 0; i < 4 && at + i < bytes.size(); i++)
                bytes[at + i] = loopback[i];
    }
    KitPacket packet = NetworkFuzzWorld::Packet(bytes.data(), bytes.size(), master);
    ms->HandlePacket(packet);
    (void)fuzz;
    return 0;
}
