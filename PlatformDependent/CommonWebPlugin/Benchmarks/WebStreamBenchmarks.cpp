// The web stream's whole path (feeding in download-sized pieces, blocks, the worker's decoding into
// memory blocks) against one LzmaDec_DecodeToBuf of the same compressed bytes, on one core's worth of
// work each. The feeder's time blocked in Feed is reported as a counter.
#include "PlatformDependent/CommonWebPlugin/VantleWebStream.h"
#include "Tools/WebStreamTool/WebStreamWriter.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern "C"
{
#include <lzma/LzmaDec.h>
}

namespace
{
const size_t kPayloadSize = 20u << 20;

struct Fixture
{
    std::string container;
    size_t headerSize = 0;
    size_t payloadSize = 0;

    Fixture()
    {
        std::string data(kPayloadSize, '\0');
        unsigned x = 12345;
        for (size_t i = 0; i < data.size(); i++)
        {
            x = x * 1103515245u + 12345u;
            // Text-like bytes: runs and a small alphabet compress about as asset files do.
            data[i] = char((i % 64 < 40) ? 'a' + (x >> 16) % 16 : ' ' + (i / 64) % 32);
        }
        WebStreamWriteOptions options;
        options.level = 1;
        options.dictionarySize = 1u << 22;
        container = WriteWebStream({{"CustomAssetBundle-bench", data}}, options);
        WebStreamHeader header;
        const UInt8* bytes = reinterpret_cast<const UInt8*>(container.data());
        ReadWebStreamHeader(header, bytes, bytes + container.size());
        headerSize = header.headerSize;
        payloadSize = BuildWebStreamPayload({{"CustomAssetBundle-bench", data}}).size();
    }
};

Fixture& GetFixture()
{
    static Fixture fixture;
    return fixture;
}

void* Alloc(void*, size_t size)
{
    return malloc(size);
}
void Free(void*, void* p)
{
    free(p);
}
ISzAlloc gAlloc = {&Alloc, &Free};

void BM_WebStreamMemory(benchmark::State& state)
{
    Fixture& f = GetFixture();
    const size_t piece = 65536;
    double blocked = 0;
    for (auto _ : state)
    {
        VantleWebStream* stream = new VantleWebStream(nullptr, 0);
        stream->Retain();
        const UInt8* bytes = reinterpret_cast<const UInt8*>(f.container.data());
        for (size_t at = 0; at < f.container.size(); at += piece)
        {
            const size_t count = std::min(piece, f.container.size() - at);
            const auto start = std::chrono::steady_clock::now();
            stream->Feed(bytes + at, count, at + count == f.container.size());
            blocked += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        stream->WaitForWorker();
        if (!stream->GetError().empty() || !stream->HasEnoughEntries())
            state.SkipWithError(stream->GetError().c_str());
        stream->Release();
    }
    state.counters["feed_blocked_ms"] = benchmark::Counter(blocked * 1000.0 / double(state.iterations()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.payloadSize));
}
BENCHMARK(BM_WebStreamMemory)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_LzmaDecodeToBuf(benchmark::State& state)
{
    Fixture& f = GetFixture();
    const UInt8* lzma = reinterpret_cast<const UInt8*>(f.container.data()) + f.headerSize;
    const SizeT lzmaSize = f.container.size() - f.headerSize;
    std::vector<UInt8> out(f.payloadSize);
    for (auto _ : state)
    {
        CLzmaDec decoder;
        LzmaDec_Construct(&decoder);
        LzmaDec_Allocate(&decoder, lzma, 5, &gAlloc);
        LzmaDec_Init(&decoder);
        SizeT outSize = out.size();
        SizeT inSize = lzmaSize - 13;
        ELzmaStatus status;
        const SRes result =
            LzmaDec_DecodeToBuf(&decoder, out.data(), &outSize, lzma + 13, &inSize, LZMA_FINISH_END, &status);
        LzmaDec_Free(&decoder, &gAlloc);
        if (result != SZ_OK || outSize != out.size())
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.payloadSize));
}
BENCHMARK(BM_LzmaDecodeToBuf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
} // namespace

BENCHMARK_MAIN();
