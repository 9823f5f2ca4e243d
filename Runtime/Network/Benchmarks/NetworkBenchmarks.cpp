/*
 * Measures what packing costs over plain copying, in two pairs of benchmarks. The packer pair
 * builds its baseline state once, outside the timed loop, and then writes and reads one transform
 * against it per iteration; its partner copies an equal number of bytes twice. The block pair does
 * the same with whole bytes and no packer. In each pair both sides make one trip into a packet and
 * one out, so their times compare directly.
 */
#include "Platform/NetKit/BitStream.h"
#include "Runtime/Network/StatePacker.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

// A state packet (view ID, a transform's ten values with delta) written and read through the bit stream and
// the packer, against memcpy of the same bytes; and a byte-aligned 1200-byte block.
namespace
{
struct TransformValues
{
    Vector3f position{1.5f, 2.5f, -3.0f};
    Quaternionf rotation{0.0f, 0.70710677f, 0.0f, 0.70710677f};
    Vector3f scale{1.0f, 1.0f, 1.0f};
};

// One routine serves both directions: the packer's reading flag decides whether v is the source or
// the target. Writer and reader therefore cannot disagree on the order of the fields.
void PackTransform(StatePacker& packer, TransformValues& v)
{
    packer.SerializeVector3(v.position, 0.00001f);
    packer.SerializeQuaternion(v.rotation, 0.0001f);
    packer.SerializeVector3(v.scale, 0.00001f);
}

// The previous state the delta compares against: every value moved since.
std::vector<uint8_t> PreviousState()
{
    std::vector<uint8_t> previous;
    BitStream stream;
    StatePacker packer(stream, &previous, nullptr, 0, false);
    TransformValues old;
    // Each of the ten values differs from the defaults by far more than its tolerance; the closest
    // are the rotation's 0.7071 against 0.5, with a tolerance of 0.0001. A value left equal would
    // shrink the packet and break the size that the memcpy benchmark assumes.
    old.position = Vector3f(0, 0, 0);
    old.rotation = Quaternionf(0.5f, 0.5f, 0.5f, 0.5f);
    old.scale = Vector3f(2, 2, 2);
    PackTransform(packer, old);
    return previous;
}

void StatePacketThroughPacker(benchmark::State& state)
{
    const std::vector<uint8_t> previous = PreviousState();
    const NetworkViewID id = NetworkViewID::Allocated(1234);
    std::vector<uint8_t> recorded, seen;
    recorded.reserve(64);
    seen.reserve(64);
    BitStream stream;
    for (auto _ : state)
    {
        // Without the reset each iteration would append to the last one's bits.
        stream.Reset();
        recorded.clear();
        id.Write(stream);
        TransformValues values;
        StatePacker writer(stream, &recorded, previous.data(), previous.size(), false);
        PackTransform(writer, values);

        seen.clear();
        NetworkViewID read;
        read.Read(stream);
        TransformValues out;
        // The reader needs the same baseline as the writer, because a delta is only meaningful
        // against the state it was made from.
        StatePacker reader(stream, &seen, previous.data(), previous.size(), true);
        PackTransform(reader, out);
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(read);
    }
    state.counters["bytes"] = double(stream.GetNumberOfBytesUsed());
}
BENCHMARK(StatePacketThroughPacker);

void StatePacketMemcpy(benchmark::State& state)
{
    // The same number of bytes the packed packet takes: 2 for the view ID and 10 changed values of 33 bits.
    const size_t size = (16 + 10 * 33 + 7) / 8;
    // The size comes to (16 + 330 + 7) / 8 = 44 bytes, which fits the 64-byte buffers; adding 7
    // rounds a partial byte up.
    uint8_t source[64] = {}, packet[64], target[64];
    for (size_t i = 0; i < size; i++)
        source[i] = uint8_t(i);
    for (auto _ : state)
    {
        memcpy(packet, source, size);
        // Makes the compiler treat the packet as observed, so it cannot fold the two copies into
        // one.
        benchmark::ClobberMemory();
        memcpy(target, packet, size);
        benchmark::DoNotOptimize(target);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(StatePacketMemcpy);

void AlignedBlockThroughBitStream(benchmark::State& state)
{
    std::vector<uint8_t> block(1200, 0x5A), out(1200);
    BitStream stream;
    for (auto _ : state)
    {
        stream.Reset();
        stream.WriteBytes(block.data(), block.size());
        stream.ReadBytes(out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(AlignedBlockThroughBitStream);

void AlignedBlockMemcpy(benchmark::State& state)
{
    std::vector<uint8_t> block(1200, 0x5A), packet(1200), out(1200);
    for (auto _ : state)
    {
        memcpy(packet.data(), block.data(), block.size());
        benchmark::ClobberMemory();
        memcpy(out.data(), packet.data(), packet.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(AlignedBlockMemcpy);
} // namespace

BENCHMARK_MAIN();
