/*
 * Measures UTF-8 to UTF-16 conversion on texts with different shares of multi-byte characters, and
 * vertex welding on grid meshes of two sizes. The conversion cases differ only in their text and
 * share RunConversion, which reports throughput in input bytes. Inputs are built outside the timed
 * work, so the figures cover the conversion or the welding alone.
 */
#include "Runtime/Utilities/UTF8.h"
#include "Runtime/Utilities/VertexWelding.h"
#include <benchmark/benchmark.h>
#include <random>
#include <string>

namespace
{
// About 1 MB of text made of the given pieces.
std::string MakeText(const std::initializer_list<const char*>& pieces)
{
    std::string text;
    // The size is checked only between full rounds of the pieces, so the text ends on a whole
    // piece, slightly above 1 MB, and no multi-byte character is cut.
    while (text.size() < (1 << 20))
        for (const char* piece : pieces)
            text += piece;
    return text;
}

void RunConversion(benchmark::State& state, const std::string& text)
{
    dynamic_array<UTF16> out(kMemUTF16String);
    for (auto _ : state)
    {
        bool ok = UTF8StringToUTF16Vector(text, out);
        // Keeps the compiler from dropping a conversion whose result nobody reads.
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)text.size());
}
} // namespace

static void BM_UTF8ToUTF16_Ascii(benchmark::State& state)
{
    // Static, so the text is built once although the library may call this function several times
    // to settle the iteration count.
    static const std::string text = MakeText({"Race 4 of 12: quarter mile, ", "best shift 0.12 s. "});
    RunConversion(state, text);
}
BENCHMARK(BM_UTF8ToUTF16_Ascii);

static void BM_UTF8ToUTF16_MostlyAscii(benchmark::State& state)
{
    static const std::string text = MakeText({"Caf\xC3\xA9 de la Course, ", "prix 12 \xE2\x82\xAC. "});
    RunConversion(state, text);
}
BENCHMARK(BM_UTF8ToUTF16_MostlyAscii);

static void BM_UTF8ToUTF16_Cyrillic(benchmark::State& state)
{
    static const std::string text =
        MakeText({"\xD0\x93\xD0\xBE\xD0\xBD\xD0\xBA\xD0\xB0 ", "\xD0\xBC\xD0\xB8\xD0\xBB\xD1\x8F "});
    RunConversion(state, text);
}
BENCHMARK(BM_UTF8ToUTF16_Cyrillic);

static void BM_UTF8ToUTF16_Japanese(benchmark::State& state)
{
    static const std::string text =
        MakeText({"\xE3\x83\xAC\xE3\x83\xBC\xE3\x82\xB9", "\xE9\x96\x8B\xE5\xA7\x8B"});
    RunConversion(state, text);
}
BENCHMARK(BM_UTF8ToUTF16_Japanese);

// A grid mesh whose interior vertices repeat as often as triangle lists repeat them (about 6 times).
static void BM_WeldVertices(benchmark::State& state)
{
    const int side = (int)state.range(0);
    dynamic_array<Vector3f> grid;
    dynamic_array<uint16_t> gridIndices;
    for (int y = 0; y + 1 < side; ++y)
        for (int x = 0; x + 1 < side; ++x)
        {
            const Vector3f corners[4] = {Vector3f((float)x, 0, (float)y), Vector3f((float)x + 1, 0, (float)y),
                                         Vector3f((float)x, 0, (float)y + 1),
                                         Vector3f((float)x + 1, 0, (float)y + 1)};
            // Two triangles, 0-2-1 and 1-2-3, which share the edge between corners 1 and 2.
            const int order[6] = {0, 2, 1, 1, 2, 3};
            for (int k : order)
            {
                // Taken before the push, so it is the index of the corner about to be added. It
                // must fit 16 bits.
                gridIndices.push_back((uint16_t)grid.size());
                grid.push_back(corners[k]);
            }
        }
    dynamic_array<Vector3f> positions;
    dynamic_array<uint16_t> indices, remap;
    for (auto _ : state)
    {
        // Refilling the arrays is not timed, and it lets every iteration weld the same full grid
        // instead of the previous result.
        state.PauseTiming();
        positions = grid;
        indices = gridIndices;
        state.ResumeTiming();
        bool merged = WeldVertices(positions, indices, remap);
        benchmark::DoNotOptimize(merged);
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)grid.size());
    state.counters["vertices"] = (double)grid.size();
}
// Side 105 gives 104 * 104 * 6 = 64896 corners, just within 16-bit indices; side 106 would give
// 66150 and wrap around.
BENCHMARK(BM_WeldVertices)->Arg(32)->Arg(105);

BENCHMARK_MAIN();
