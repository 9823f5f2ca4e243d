#include "Runtime/Utilities/Tests/RunCommand.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

// A race frame on the software renderer: the real player shows the start line for a number of frames, once
// with the whole strip and both cars of the game's art, once with the bare strip of box cars it replaced.
// The frame's cost is the player's processor time (all its threads, the renderer's included) per frame,
// taken from the difference of a long and a short run so that start-up drops out.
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

// Processor seconds of a run of the player over frames frames of the bundle.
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

void RaceFrame(benchmark::State& state, const char* name)
{
    const fs::path bundle =
        fs::temp_directory_path() / ("vantle-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(bundle);
    fs::create_directories(bundle);
    fs::copy_file(VANTLE_PLAYER_PATH, bundle / "vantle-player");
    fs::copy(fs::path(VANTLE_TEST_BUNDLES_DIR) / name / "Data", bundle / "Data", fs::copy_options::recursive);
    const int shortRun = 30, longRun = 330;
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
