// State messages 127 and 128 over arbitrary state bits, for a view observing a transform, a rigid body, an
// animation of two states, a script, an unsupported component or nothing, and for a view made for the one
// message, with and without delta. The first byte picks the view (bits 0, 1 and 5), the identifier (4: 128),
// plain state (8) and a timestamp (16); the rest follows the view ID. Whatever a view reads, its state then
// writes and reads back whole.
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Network/Fuzz/NetworkFuzzWorld.h"
#include "Runtime/Network/NetworkStateSerializers.h"
#include "Runtime/Network/StatePacker.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// In place of a script's OnSerializeNetworkView: one value of each kind its stream carries, then a count and
// that many bytes (a count the buffer cannot hold fails the read).
struct ScriptState
{
    bool flag = true;
    uint8_t byte = 7;
    int number = -3;
    float value = 2.5f;
    Vector3f position = Vector3f(1, 2, 3);
    Quaternionf rotation = Quaternionf(0, 0, 0, 1);
    NetworkViewID id = NetworkViewID::Allocated(9);
    int count = 3;
    uint8_t bytes[16] = {1, 2, 3};
};
ScriptState gScript;

bool SerializeScript(Component&, StatePacker& packer, const NetworkMessageInfo&)
{
    ScriptState state = gScript;
    packer.SerializeBool(state.flag);
    packer.SerializeByte(state.byte);
    packer.SerializeInt(state.number);
    packer.SerializeFloat(state.value, 0.01f);
    packer.SerializeVector3(state.position);
    packer.SerializeQuaternion(state.rotation);
    packer.SerializeViewID(state.id);
    packer.SerializeInt(state.count);
    const bool fits = state.count >= 0 && state.count <= int(sizeof(state.bytes));
    packer.SerializeBytes(fits ? state.bytes : nullptr, state.count);
    if (packer.IsReading() && packer.IsOk())
        gScript = state;
    return packer.IsChanged();
}

enum
{
    kUnsupportedView = 4,
    kNothingView = 5,
    kViewCount = 6
};
NetworkView* gViews[kViewCount] = {};

// The views beyond the world's four, and the world's animation with two states.
void MakeViews()
{
    NetworkFuzzWorld& fuzz = NetworkFuzzWorld::Get();
    for (int v = 0; v < 4; v++)
        gViews[v] = fuzz.views[v];
    Animation& animation = *static_cast<Animation*>(gViews[2]->GetObserved());
    for (const char* name : {"walk", "run"})
    {
        AnimationClip* clip = Object::Produce<AnimationClip>();
        clip->SetName(name);
        clip->FinishLoading(0);
        animation.GetClips().push_back(PPtr<AnimationClip>(clip));
    }
    gViews[kUnsupportedView] = &fuzz.world.AddView(fuzz.world.Make("Unsupported"), gViews[0]);
    gViews[kNothingView] = &fuzz.world.AddView(fuzz.world.Make("Nothing"), nullptr);
    for (int v = 4; v < kViewCount; v++)
        gViews[v]->SetViewID(NetworkViewID::Allocated(uint32_t(v + 1)));
    SetScriptStateSerializer(&SerializeScript);
}

bool Serializable(Component* observed)
{
    const ObservedKind kind = GetObservedKind(observed);
    return observed != nullptr && kind != kObservedNone && kind != kObservedUnsupported;
}

// Writes the observed state plain and delta-compressed (against nothing, then against itself) and reads each
// back: every read must succeed and a delta read must see the state written.
void CheckWritesBack(NetworkView& view)
{
    Component* observed = view.GetObserved();
    if (!Serializable(observed))
        return;
    const ObservedKind kind = GetObservedKind(observed);
    NetworkMessageInfo info;
    info.viewID = view.GetViewID();
    BitStream plain;
    {
        StatePacker writer(plain, false);
        SerializeObservedState(kind, *observed, writer, info);
    }
    StatePacker plainReader(plain, true);
    SerializeObservedState(kind, *observed, plainReader, info);
    if (!plainReader.IsOk())
        abort();
    std::vector<uint8_t> previous;
    for (int pass = 0; pass < 2; pass++)
    {
        BitStream stream;
        std::vector<uint8_t> written, seen;
        {
            StatePacker writer(stream, &written, previous.data(), previous.size(), false);
            SerializeObservedState(kind, *observed, writer, info);
        }
        StatePacker reader(stream, &seen, previous.data(), previous.size(), true);
        SerializeObservedState(kind, *observed, reader, info);
        if (!reader.IsOk() || seen != written)
            abort();
        previous = written;
    }
}

// The states the views' own serializers write, for an empty corpus folder: each observed view's initial state
// (128) and its update (127), delta-compressed against nothing, against itself and against a changed state,
// and plain, each with and without a timestamp.
void WriteStateSeeds(const std::string& folder)
{
    int written = 0;
    for (int v = 0; v < 4; v++)
    {
        NetworkView& view = *gViews[v];
        Component* observed = view.GetObserved();
        if (!Serializable(observed))
            continue;
        const ObservedKind kind = GetObservedKind(observed);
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
                // The transform's states also for a view that has received nothing yet.
                if (v == 0)
                {
                    seed[0] |= 2 | 32;
                    WriteSeedFile(folder + "/state-written-" + std::to_string(written++), seed.data(),
                                  seed.size());
                }
            }
    }
    // The script's plain initial state with a count below zero and beyond its buffer: the writer leaves the
    // bytes out, the reader refuses the count.
    for (const int count : {-1, int(sizeof(gScript.bytes)) + 1})
    {
        const ScriptState kept = gScript;
        gScript.count = count;
        BitStream stream;
        {
            StatePacker packer(stream, false);
            NetworkMessageInfo info;
            SerializeObservedState(kObservedScript, *gViews[3]->GetObserved(), packer, info);
        }
        gScript = kept;
        std::vector<uint8_t> seed(1, uint8_t(3 | 4 | 8));
        seed.insert(seed.end(), stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
        WriteSeedFile(folder + "/state-written-script-count-" + std::to_string(count), seed.data(),
                      seed.size());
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
    MakeViews();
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
    const int pick = (selector & 3) | ((selector & 32) ? 4 : 0);
    // Picks 6 and 7: a view that has received nothing yet, observing its transform.
    GameObject* made = nullptr;
    NetworkView* view = pick < kViewCount ? gViews[pick] : nullptr;
    if (view == nullptr)
    {
        made = &fuzz.world.Make("Made");
        view = &fuzz.world.AddView(*made, made->QueryComponent<Transform>());
        view->SetViewID(NetworkViewID::Allocated(uint32_t(kViewCount + 1)));
    }
    view->SetStateSynchronization((selector & 8) ? NetworkView::kUnreliable
                                                 : NetworkView::kReliableDeltaCompressed);
    BitStream stream;
    if (selector & 16)
    {
        stream.Write(uint8_t(kKitTimestamp));
        stream.Write(uint64_t(1000));
    }
    stream.Write(uint8_t((selector & 4) ? 128 : 127));
    view->GetViewID().Write(stream);
    stream.WriteBytes(data + 1, size - 1);
    KitPacket kit =
        NetworkFuzzWorld::Packet(stream.GetData(), uint32_t(stream.GetNumberOfBytesUsed()), fuzz.player);
    fuzz.world.manager.HandlePacket(kit);
    CheckWritesBack(*view);
    if (made != nullptr)
        DestroyObjectHighLevel(made, true);
    return 0;
}
