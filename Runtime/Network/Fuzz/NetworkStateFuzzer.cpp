// State messages 127 and 128 over arbitrary state bits, for a view observing a transform, a rigid body, an
// animation or an unsupported component, with and without delta: the first byte picks the view, the
// identifier and the synchronization mode; the rest follows the view ID.
#include "Runtime/Network/Fuzz/NetworkFuzzWorld.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"

#include <cstdint>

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
    const uint8_t selector = data[0];
    NetworkView& view = *fuzz.views[selector & 3];
    view.SetStateSynchronization((selector & 8) ? NetworkView::kUnreliable
                                                : NetworkView::kReliableDeltaCompressed);
    BitStream stream;
    if (selector & 16)
    {
        stream.Write(uint8_t(kKitTimestamp));
        stream.Write(uint64_t(1000));
    }
    stream.Write(uint8_t((selector & 4) ? 128 : 127));
    view.GetViewID().Write(stream);
    stream.WriteBytes(data + 1, size - 1);
    KitPacket kit =
        NetworkFuzzWorld::Packet(stream.GetData(), uint32_t(stream.GetNumberOfBytesUsed()), fuzz.player);
    fuzz.world.manager.HandlePacket(kit);
    return 0;
}
