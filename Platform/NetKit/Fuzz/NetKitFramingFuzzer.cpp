// The kit's own readers over arbitrary bytes: the named-call framing (dispatched to a handler that reads its
// arguments), the handshake frame, and the bit stream's typed reads.
#include "Platform/NetKit/NetKit.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
void ReadArguments(KitRemoteCallParameters* parameters)
{
    BitStream in(parameters->input, (parameters->numberOfBitsOfData + 7) / 8);
    uint32_t value;
    std::string text;
    in.Read(value);
    in.ReadString(text);
}

NetPeer& ThePeer()
{
    static NetPeer* peer = []
    {
        NetPeer* p = new NetPeer;
        p->RegisterRemoteCall("Call", &ReadArguments);
        p->RegisterRemoteCall("__RPCReceiveViewIDBatch", &ReadArguments);
        return p;
    }();
    return *peer;
}
} // namespace

// Beside the committed seeds, each of them with its numbers at their limits, at every byte.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    WriteExtremeSeedsOfArguments(*argc, *argv, {"call", "handshake", "stamped"}, 0, 64, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SystemAddress sender;
    sender.FromString("127.0.0.1", 4000);
    ThePeer().HandleRemoteCallPacket(data, uint32_t(size), sender);

    uint64_t guid;
    std::string password;
    ParseKitHandshake(data, size, guid, password);

    BitStream in(data, size);
    SystemAddress address;
    std::string text;
    uint64_t bits;
    float f;
    in.Read(address);
    in.ReadString(text);
    in.ReadValueBits(bits, size % 65);
    in.Read(f);
    BitStream copy;
    copy.WriteUnreadBitsOf(in);
    return 0;
}
