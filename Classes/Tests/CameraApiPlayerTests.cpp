#include "Runtime/Utilities/Tests/RunCommand.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The real player in a bundle of its own: the first level's script reaches the level's camera through
// the camera API (the engine's camera component behind the bindings' camera services).
namespace
{
namespace fs = std::filesystem;

TEST(CameraApiPlayer, TheFirstLevelsScriptReachesTheEnginesCamera)
{
    const fs::path bundle =
        fs::temp_directory_path() / ("vantle-camera-api-player-" + std::to_string(::getpid()));
    fs::remove_all(bundle);
    fs::create_directories(bundle / "Data");
    fs::copy_file(VANTLE_PLAYER_PATH, bundle / "vantle-player");
    fs::copy(fs::path(VANTLE_PLAYER_PATH).parent_path() / "Data" / "Managed", bundle / "Data" / "Managed",
             fs::copy_options::recursive);
    const CommandResult made = RunCommand(std::string(VANTLE_CONTENT_PATH) + " " + VANTLE_CONTENT_DIR + " " +
                                          (bundle / "Data").string());
    ASSERT_EQ(made.status, 0) << made.output;
    std::ofstream(bundle / "Device.txt") << "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\n"
                                            "screenScale = 1\nframeCount = 3\n";

    const CommandResult run = RunCommand((bundle / "vantle-player").string());
    fs::remove_all(bundle);
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<std::string> reported;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("-> CameraApiReport ", 0) == 0)
            reported.push_back(line.substr(19));
    // "Main Camera" stands at (0, 2, -6) looking along +z on a 320 x 480 screen; (0, 2, 4) is straight
    // ahead at 10 units.
    const std::vector<std::string> expected = {
        "main before tagging none",
        "main Main Camera, same True, mainCamera True",
        "fov 60, current none",
        "fieldOfView 45",
        "rect 0 0 1 1",
        "pixels 320 x 480",
        "ahead on screen 160 240 10",
        "ray 0 0 1",
        "half width 160, left 160",
        "disabled main none",
        "enabled again True",
    };
    EXPECT_EQ(reported, expected) << run.output;
}
} // namespace
