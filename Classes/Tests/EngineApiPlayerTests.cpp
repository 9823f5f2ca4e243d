#include "Runtime/Utilities/Tests/RunCommand.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The real player in a bundle of its own: a script component of the first level reports what the
// engine API's internal calls answer.
namespace
{
namespace fs = std::filesystem;

TEST(EngineApiPlayer, TheFirstLevelsScriptReachesTheEngineThroughTheInternalCalls)
{
    const fs::path bundle =
        fs::temp_directory_path() / ("vantle-engine-api-player-" + std::to_string(::getpid()));
    fs::remove_all(bundle);
    fs::create_directories(bundle / "Data");
    fs::copy_file(VANTLE_PLAYER_PATH, bundle / "vantle-player");
    fs::copy(fs::path(VANTLE_PLAYER_PATH).parent_path() / "Data" / "Managed", bundle / "Data" / "Managed",
             fs::copy_options::recursive);
    const CommandResult made = RunCommand(std::string(VANTLE_CONTENT_PATH) + " " + VANTLE_CONTENT_DIR + " " +
                                          (bundle / "Data").string());
    ASSERT_EQ(made.status, 0) << made.output;
    std::ofstream(bundle / "Device.txt") << "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\n"
                                            "screenScale = 1\nframeCount = 5\n";

    const CommandResult run = RunCommand((bundle / "vantle-player").string());
    fs::remove_all(bundle);
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<std::string> reported;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("-> EngineApiReport ", 0) == 0)
            reported.push_back(line.substr(19));
    // The car sits at (0, 0.5, 0) under the garage; the generator seeded with 0 draws 526 first.
    const std::vector<std::string> expected = {
        "position (0.0, 0.5, 0.0)",
        "parent Garage, root Garage",
        "moved (1.0, 0.5, 0.0), local (1.0, 0.5, 0.0)",
        "forward 1 0 0",
        "made Made By Script under nothing",
        "destroyed equals null True",
        "found Garage, tag Untagged",
        "random 526",
        "mathf 2 1 True",
        "fixed step above zero True",
    };
    EXPECT_EQ(reported, expected) << run.output;
}
} // namespace
