#include "Classes/Tests/PlayerBundleRun.h"

// The real player on the lit cube's test bundle: the first level's script reaches the level's camera through
// the camera API (the engine's camera component behind the bindings' camera services).
namespace
{
TEST(CameraApiPlayer, TheFirstLevelsScriptReachesTheEnginesCamera)
{
    const CommandResult run = RunPlayerInOwnBundle("camera-api-player",
                                                   "machine = iPhone4,1\nscreenWidth = 320\n"
                                                   "screenHeight = 480\nscreenScale = 1\n"
                                                   "frameCount = 3\nframeClock = 0.0166667\n",
                                                   std::filesystem::path(VANTLE_TEST_BUNDLE_DIR) / "Data");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> reported = LinesAfterPrefix(run.output, "-> CameraApiReport ");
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
        "rendered, current after none",
        "disabled main none",
        "enabled again True",
    };
    EXPECT_EQ(reported, expected) << run.output;
}
} // namespace
