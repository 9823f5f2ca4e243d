// The occlusion town's frame in the real player on the software renderer: the street seen through the
// level's occlusion bake, and the same level without one (frustum culling alone).
#include "Runtime/Utilities/Tests/PlayerFrameBenchmark.h"

namespace
{
void TownFrame(benchmark::State& state, const char* name)
{
    PlayerFrame(state, VANTLE_PLAYER_PATH, std::filesystem::path(VANTLE_TEST_BUNDLES_DIR) / name / "Data", 230);
}

void BM_TownFrameFrustumOnly(benchmark::State& state)
{
    TownFrame(state, "occlusion-town-plain");
}

void BM_TownFrameWithOcclusion(benchmark::State& state)
{
    TownFrame(state, "occlusion-town");
}
} // namespace

BENCHMARK(BM_TownFrameFrustumOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TownFrameWithOcclusion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
