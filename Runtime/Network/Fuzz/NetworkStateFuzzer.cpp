// State messages 127 and 128 over arbitrary state bits, for a view observing a transform, a rigid body, an
// animation or an unsupported component, with and without delta: the first byte picks the view, the
// identifier and the synchronization mode; the rest follows the view ID.
#include "Runtime/Network/Fuzz/NetworkFuzzWorld.h"
#include "Runtime/Network/NetworkStateSerializers.h"
#include "Runtime/Network/StatePacker.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// The states the views' own serializers write, for an empty corpus folder: each observed view's initial state
// (128) and its update (127), delta-compressed against nothing, against itself and against a changed state,
// and plain, each with and without a timestamp.
void WriteStateSeeds(const std::string& folder)
{
    NetworkFuzzWorld& fuzz = NetworkFuzzWorld::Get();
    int written = 0;
    for (int v = 0; v < 4; v++)
    {
        NetworkView& view = *fuzz.views[v];
        Component* observed = view.GetObserved();
        const ObservedKind kind = GetObservedKind(observed);
        if (observed == nullptr || kind == kObservedNone || kind == kObservedUnsupported)
            continue;
        NetworkMessageInfo info;
        info.viewID = view.GetViewID();
        std::vector<uint8_t> full;
        BitStream first;
        {
            StatePacker packer(first, &full, nullptr, 0, false);
            SerializeObservedState(kind, *observed, packer, info);
        }
        std::vector<uint8_t> changed = full;
        for (size_t i = 0; i < changed.size(); i += 3)
            changed[i] ^= 0x5A;
        struct Variant
        {
            bool delta;
            const std::vector<uint8_t>* previous;
            uint8_t identifier;
        } variants[] = {{true, nullptr, 128},
                        {true, &full, 127},
                        {true, &changed, 127},
                        {false, nullptr, 128},
                        {false, nullptr, 127}};
        for (const Variant& variant : variants)
            for (bool timestamp : {false, true})
            {
                BitStream stream;
                std::vector<uint8_t> recorded;
                if (variant.delta)
                {
                    const std::vector<uint8_t>* previous = variant.previous;
                    StatePacker packer(stream, &recorded, previous ? previous->data() : nullptr,
                                       previous ? previous->size() : 0, false);
                    SerializeObservedState(kind, *observed, packer, info);
                }
                else
                {
                    StatePacker packer(stream, false);
                    SerializeObservedState(kind, *observed, packer, info);
                }
                const uint8_t selector = uint8_t(v | (variant.identifier == 128 ? 4 : 0) |
                                                 (variant.delta ? 0 : 8) | (timestamp ? 16 : 0));
                std::vector<uint8_t> seed(1, selector);
                seed.insert(seed.end(), stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
                WriteSeedFile(folder + "/state-written-" + std::to_string(written++), seed.data(),
                              seed.size());
            }
    }
}
} // namespace

// Beside the committed seeds, each of them with its numbers at their limits, at every byte, and the states
// the serializers write.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string corpus;
    for (int i = 1; i < *argc && corpus.empty(); i++)
        if ((*argv)[i][0] != '-')
            corpus = (*argv)[i];
    const bool fresh = !corpus.empty() && IsEmptyCorpusFolder(corpus);
    WriteExtremeSeedsOfArguments(*argc, *argv, {}, 1, 24, true);
    if (fresh)
        WriteStateSeeds(corpus);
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
