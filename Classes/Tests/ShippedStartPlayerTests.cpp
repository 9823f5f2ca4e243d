#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

// The shipped player's start as a player meets it: a tap through the UI manager that the start-up creates.
namespace
{
namespace fs = std::filesystem;

// The shipped start-up on the shipped levels, whose menu level holds a push button on the UI layer at the
// centre (1 x 0.5 units: magenta, blue while pressed) on the shipped device's 640 x 960 pixels, 300 a unit.
// The UI manager comes from the start-up's prefab before the menu level loads, and the UI camera draws the UI
// layer. The input script captures the button, presses it, captures it held, lifts the finger and captures it
// again.
TEST(ShippedStartPlayer, ATapReachesAControlThroughTheStartUpsUIManager)
{
    const Rgb kUp{255, 0, 255}, kPressed{0, 0, 160};
    const fs::path script =
        fs::temp_directory_path() / ("vantle-shipped-tap-script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << "560 capture tap-before\n565 touch-began 0 160 240\n580 capture tap-held\n"
                             "585 touch-ended 0\n595 capture tap-after\n";
    FramePicture before, held, after;
    const CommandResult run = RunPlayerInOwnBundle(
        "shipped-tap",
        "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\nscreenScale = 2\nframeCount = 600\n"
        "frameClock = 0.05\ndrawnFrames = captured\ninputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "tap-before.png", before));
            EXPECT_TRUE(ReadFramePNG(documents / "tap-held.png", held));
            EXPECT_TRUE(ReadFramePNG(documents / "tap-after.png", after));
            KeepCaptures(bundle, {"tap-before.png", "tap-held.png", "tap-after.png"});
        },
        fs::path(VANTLE_SHIPPED_BUNDLE_DIR) / "BuildConfiguration.txt");
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_NE(std::string::npos, run.output.find("GameModeState: level MenuScene loaded")) << run.output;
    ASSERT_EQ(640, held.width);
    ASSERT_EQ(960, held.height);
    ExpectSquare(before, 320, 480, 60, kUp, "before the press: the button");
    ExpectSquare(held, 320, 480, 60, kPressed, "while held: the button");
    ExpectSquare(after, 320, 480, 60, kUp, "after the lift: the button");
}
} // namespace
