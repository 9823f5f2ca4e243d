#include "Runtime/Utilities/Tests/PlayerFrameBenchmark.h"

// A race frame on the software renderer: the real player shows the start line for a number of frames, once
// with the whole strip and both cars of the game's art, once with the bare strip of box cars it replaced.
namespace
{
void RaceFrame(benchmark::State& state, const char* name)
{
    PlayerFrame(state, VANTLE_PLAYER_PATH, std::filesystem::path(VANTLE_TEST_BUNDLES_DIR) / name / "Data", 330);
}

void BM_RaceFrameBareStrip(benchmark::State& state)
{
    RaceFrame(state, "art-race-bare");
}

void BM_RaceFrameWholeStrip(benchmark::State& state)
{
    RaceFrame(state, "art-race");
}
} // namespace

BENCHMARK(BM_RaceFrameBareStrip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RaceFrameWholeStrip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
