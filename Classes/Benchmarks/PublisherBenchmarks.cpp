/*
 * Measures two parts of the metrics client, each beside a hand-written baseline. The text pair
 * builds and encodes one event per iteration from the shared parameters. The file pair works in a
 * temporary sandbox that PublisherBenchRoot sets up on first use; it must exist before events are
 * prepared, because preparation deletes a folder under the documents directory. The fwrite
 * baseline first runs a flush itself to obtain its bytes, so it doesn't depend on the other
 * benchmark having run. The main function removes the sandbox after the last benchmark.
 */
#include "Classes/ZorMetrics.h"
#include "Classes/ZorShared.h"
#include "Platform/Device/DeviceFacts.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <unistd.h>

// The metrics client's event text against a plain loop formatting and percent-encoding the same text, and
// its move of 10,000 events into the event files against one fwrite of the same bytes.
namespace
{
// Being a map, this is walked in key order (car, cash, race, result, tier, time), not in the order
// written here.
const std::map<std::string, std::string> kBenchParameters = {{"car", "Coupe 7"}, {"tier", "2"},
                                                             {"race", "12"},     {"result", "win"},
                                                             {"time", "12.345"}, {"cash", "1500"}};

// The static root makes the setup happen once per process; later calls return the same folder.
const std::string& PublisherBenchRoot()
{
    static std::string root;
    if (root.empty())
    {
        // mkdtemp replaces the X characters in place, so this has to be a writable array, not a
        // pointer to a literal.
        char name[] = "/tmp/vantle-publisher-bench-XXXXXX";
        root = mkdtemp(name);
        SetSandboxRoot(root + "/Sandbox");
        CreateDirectoryRecursive(root + "/Sandbox/Documents");
        SetDeviceFacts(DeviceFacts());
    }
    return root;
}

void BM_CreateMetricsEvent(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ZorMetrics::CreateMetricsEvent("RaceFinished", kBenchParameters));
}
BENCHMARK(BM_CreateMetricsEvent);

void BM_PlainEventFormatAndEncode(benchmark::State& state)
{
    static const char kHex[] = "0123456789ABCDEF";
    for (auto _ : state)
    {
        std::string text;
        text.reserve(768);
        text += "{\"event\":\"RaceFinished\",\"parameters\":{";
        for (const auto& entry : kBenchParameters)
        {
            text += '"';
            text += entry.first;
            text += "\":\"";
            text += entry.second;
            text += "\",";
        }
        // The clock read and time formatting are inside the loop, so they count towards the
        // baseline's time.
        const time_t now = time(nullptr);
        struct tm calendar = {};
        gmtime_r(&now, &calendar);
        char stamp[64];
        snprintf(stamp, sizeof(stamp), "\"timestamp\":\"%ld\"}}", (long)mktime(&calendar));
        text += stamp;
        std::string encoded;
        // The worst case is three characters for each byte, so the encoding loop never has to
        // reallocate.
        encoded.reserve(text.size() * 3);
        // The bytes are taken as unsigned so that the shift below gives 0 to 15. A negative char
        // would index outside kHex.
        for (unsigned char c : text)
        {
            if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
                c == '.' || c == '_' || c == '~')
                encoded += char(c);
            else
            {
                // A quote, 0x22, becomes %22 and a colon, 0x3A, becomes %3A: the high four bits
                // pick the first digit, the low four the second.
                encoded += '%';
                encoded += kHex[c >> 4];
                encoded += kHex[c & 15];
            }
        }
        benchmark::DoNotOptimize(encoded);
    }
}
BENCHMARK(BM_PlainEventFormatAndEncode);

// A new client with 10,000 events in memory and an empty ring.
void PrepareTenThousandEvents()
{
    // The client is reset and its folder deleted first, so neither events in memory nor files of
    // an earlier iteration add to this one.
    ZorMetrics::Reset();
    DeleteFileOrDirectory(GetDocumentsDirectory() + "/ZorMetrics");
    ZorMetrics::SetSystemParams(1049600, 1048576, 16, 1048576);
    ZorMetrics::StartSession("psk", "product");
    for (int i = 0; i < 10000; ++i)
        ZorMetrics::LogEvent("e", {{"k", "v"}});
}

// Joins the event files of indexes 0 to 15 in index order. A file that can't be read adds nothing,
// so an incomplete set still gives a result.
std::string FlushedBytes()
{
    std::string bytes;
    for (int i = 0; i < 16; ++i)
    {
        std::string text;
        if (ReadTextFile(text, ZorMetrics::GetFilenameFromIndex(i)))
            bytes += text;
    }
    return bytes;
}

void BM_FlushFromMemoryToFile(benchmark::State& state)
{
    PublisherBenchRoot();
    for (auto _ : state)
    {
        // Every flush needs a fresh set of events, but making them is not what is measured. Manual
        // time reports only the span between the two clock reads around the flush.
        PrepareTenThousandEvents();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ZorMetrics::FlushFromMemoryToFile());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // Each preparation deletes the files of the one before, so this counts the bytes of the last
    // iteration, not a sum.
    state.counters["bytes"] = (double)FlushedBytes().size();
    ZorMetrics::Reset();
}
BENCHMARK(BM_FlushFromMemoryToFile)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OneFwriteOfTheSameBytes(benchmark::State& state)
{
    PublisherBenchRoot();
    PrepareTenThousandEvents();
    ZorMetrics::FlushFromMemoryToFile();
    // The bytes are read into memory before the loop, so only opening, writing and closing are
    // timed.
    const std::string bytes = FlushedBytes();
    ZorMetrics::Reset();
    const std::string path = PublisherBenchRoot() + "/plain.evt";
    for (auto _ : state)
    {
        // Opening with "wb" empties the file, so each iteration writes the same length instead of
        // growing it. The close belongs to the measured work, as it hands over what stdio still
        // buffers.
        FILE* file = std::fopen(path.c_str(), "wb");
        benchmark::DoNotOptimize(std::fwrite(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
    }
    state.counters["bytes"] = (double)bytes.size();
}
BENCHMARK(BM_OneFwriteOfTheSameBytes)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DeleteFileOrDirectory(PublisherBenchRoot());
    return 0;
}
