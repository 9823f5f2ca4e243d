#pragma once

// Runs the real player executable in a bundle of its own: the content built from Content/, the script
// assemblies, and a simulated device. Needs VANTLE_PLAYER_PATH, VANTLE_CONTENT_PATH and
// VANTLE_CONTENT_DIR.

#include "Runtime/Utilities/Tests/RunCommand.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The player's run in a temporary bundle named after the test; a failed content build fails the test.
// The content comes from contentDir; inspect sees the bundle after the run, before it is removed.
inline CommandResult
RunPlayerInOwnBundle(const std::string& name, const std::string& device,
                     const std::string& contentDir = VANTLE_CONTENT_DIR,
                     const std::function<void(const std::filesystem::path&)>& inspect = {})
{
    namespace fs = std::filesystem;
    const fs::path bundle = fs::temp_directory_path() / ("vantle-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(bundle);
    fs::create_directories(bundle / "Data");
    fs::copy_file(VANTLE_PLAYER_PATH, bundle / "vantle-player");
    fs::copy(fs::path(VANTLE_PLAYER_PATH).parent_path() / "Data" / "Managed", bundle / "Data" / "Managed",
             fs::copy_options::recursive);
    const CommandResult made =
        RunCommand(std::string(VANTLE_CONTENT_PATH) + " " + contentDir + " " + (bundle / "Data").string());
    EXPECT_EQ(made.status, 0) << made.output;
    if (made.status != 0)
    {
        fs::remove_all(bundle);
        return made;
    }
    std::ofstream(bundle / "Device.txt") << device;
    const CommandResult run = RunCommand((bundle / "vantle-player").string());
    if (inspect)
        inspect(bundle);
    fs::remove_all(bundle);
    return run;
}

// The lines of the output that begin with the prefix, without it.
inline std::vector<std::string> LinesAfterPrefix(const std::string& output, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line.substr(prefix.size()));
    return lines;
}
