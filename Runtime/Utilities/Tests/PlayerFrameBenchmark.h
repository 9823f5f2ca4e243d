#pragma once

// A frame of the real player on a test bundle, for the benchmarks: the player's processor time (all its
// threads, the software renderer's included) per frame, taken from the difference of a long and a short run so
// that start-up drops out.
#include "Runtime/Utilities/Tests/RunCommand.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

inline double PlayerChildSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Processor seconds of a run of the player in the bundle over frames frames; -1 when it fails.
inline double RunPlayerFrames(const std::filesystem::path& bundle, int frames)
{
    std::ofstream(bundle / "Device.txt") << "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\n"
                                            "screenScale = 2\nframeCount = "
                                         << frames << "\n";
    const double before = PlayerChildSeconds();
    const CommandResult run = RunCommand((bundle / "vantle-player").string());
    if (run.status != 0)
        return -1.0;
    return PlayerChildSeconds() - before;
}

// The player (at player) on the test bundle's data (data), each iteration timed as the frames between a run of
// 30 frames and one of longRun.
inline void PlayerFrame(benchmark::State& state, const std::string& player, const std::filesystem::path& data,
                        int longRun)
{
    namespace fs = std::filesystem;
    const fs::path bundle = fs::temp_directory_path() / ("vantle-bench-" + data.parent_path().filename().string() +
                                                         "-" + std::to_string(::getpid()));
    fs::remove_all(bundle);
    fs::create_directories(bundle);
    fs::copy_file(player, bundle / "vantle-player");
    fs::copy(data, bundle / "Data", fs::copy_options::recursive);
    const int shortRun = 30;
    for (auto _ : state)
    {
        const double a = RunPlayerFrames(bundle, shortRun);
        const double b = RunPlayerFrames(bundle, longRun);
        if (a < 0 || b < 0)
        {
            state.SkipWithError("the player failed");
            break;
        }
        state.SetIterationTime((b - a) / (longRun - shortRun));
    }
    fs::remove_all(bundle);
}
