// The occlusion town's frame in the real player on the software renderer: the street seen through the
// level's occlusion bake, and the same level without one (frustum culling alone). The frame's cost is the
// player's processor time per frame, from the difference of a long and a short run so that start-up drops out.
#include "Runtime/Utilities/Tests/RunCommand.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

double ChildSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double RunFrames(const fs::path& bundle, int frames)
{
    std::ofstream(bundle / "Device.txt") << "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\n"
                                            "screenScale = 2\nframeCount = "
                                         << frames << "\n";
    const double before = ChildSeconds();
    const CommandResult run = RunCommand((bundle / "vantle-player").string());
    if (run.status != 0)
        return -1.0;
    return ChildSeconds() - before;
}

void TownFrame(benchmark::State& state, const char* name)
{
    const fs::path bundle =
        fs::temp_directory_path() / ("vantle-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(bundle);
    fs::create_directories(bundle);
    fs::copy_file(VANTLE_PLAYER_PATH, bundle / "vantle-player");
    fs::copy(fs::path(VANTLE_TEST_BUNDLES_DIR) / name / "Data", bundle / "Data", fs::copy_options::recursive);
    const int shortRun = 30, longRun = 230;
    for (auto _ : state)
    {
        const double a = RunFrames(bundle, shortRun);
        const double b = RunFrames(bundle, longRun);
        if (a < 0 || b < 0)
        {
            state.SkipWithError("the player failed");
            break;
        }
        state.SetIterationTime((b - a) / (longRun - shortRun));
    }
    fs::remove_all(bundle);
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
