#include "Classes/Tests/PlayerBundleRun.h"

// The real player on the lit cube's test bundle: a script component of its first level reports what the
// engine API's internal calls answer.
namespace
{
TEST(EngineApiPlayer, TheFirstLevelsScriptReachesTheEngineThroughTheInternalCalls)
{
    const CommandResult run = RunPlayerInOwnBundle("engine-api-player",
                                                   "machine = iPhone4,1\nscreenWidth = 320\n"
                                                   "screenHeight = 480\nscreenScale = 1\n"
                                                   "frameCount = 5\nframeClock = 0.0166667\n",
                                                   std::filesystem::path(VANTLE_TEST_BUNDLE_DIR) / "Data");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> reported = LinesAfterPrefix(run.output, "-> EngineApiReport ");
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
